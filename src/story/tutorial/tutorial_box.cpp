/*
 * Takes a lesson number from the room's values and, when touched, trades the ghosts and hints on
 * show for its own lesson.
 */
#include "story/tutorial/tutorial_box.h"

#include "story/tutorial/tutorial_player.h"
#include "story/tutorial/tutorial_text.h"

namespace corvaleth {

bool objtutorialBox::set_value(const RoomValue& value) {
  // With twelve lessons, -1 to 11 pass; -1 makes a box that only dismisses.
  if (value.assign("tutorial", tutorial)) return tutorial >= kNoLesson && tutorial < std::ssize(kLessons);
  return Instance::set_value(value);
}

void objtutorialBox::collision(Instance& /*hero*/) {
  // Dismissal comes before the spawn, or the new ghost would be dismissed as well.
  for (objTutorialPlayer* ghost : all<objTutorialPlayer>()) ghost->dismissed = true;
  for (objTutorialText* hint : all<objTutorialText>()) hint->dismissed = true;
  if (tutorial != kNoLesson) spawn<objTutorialPlayer>(x, y).tutorial = tutorial;
  destroy();
}

}  // namespace corvaleth
