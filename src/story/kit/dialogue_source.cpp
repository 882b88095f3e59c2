/*
 * Decides when a speaker's box opens and what the speaker does while it is open. Each fills myText
 * and then calls speak(), which leaves the box in myTextbox; that reference later tells whether
 * the box still lives. The one-off event ends with its box, a standing character waits for the
 * key, and the walker moves only while no box is open.
 */
#include "story/kit/dialogue_source.h"

#include "catalog/fonts.h"
#include "runtime/game.h"
#include "story/conversations/cast.h"
#include "story/dialogue/page_actions.h"

namespace corvaleth {
namespace {

constexpr Point kWalkerMouth{26, 44};

}  // namespace

DialogueSource::DialogueSource(SoundId voice) : Speaker{.myVoice = voice, .myFont = fnt_dialogue} {}

void DialogueSource::reset_dialogue_defaults() {
  myText.clear();
  myTextbox = nullptr;
}

obj_textevent::obj_textevent() : DialogueSource(sndVoice2) {}

void obj_textevent::create() {
  // This event is in the count already, so only a second one makes it more than 1.
  if (world().count(type::obj_textevent) > 1 || exists(type::obj_textbox)) destroy();
}

void obj_textevent::step() {
  if (!myTextbox) destroy();
}

obj_textevent* create_textevent(Game& game, std::vector<Page> pages) {
  auto& holder = game.world().spawn<obj_textevent>(0, 0);
  // The event may have destroyed itself in create, which has run by now.
  if (holder.destroyed()) return nullptr;
  put_on_layer(holder, "Instances");
  holder.myText = std::move(pages);
  // The pages must be in place first, since speak() hands them to the box. It also has to come
  // before the event's first step, which destroys an event without a box.
  holder.speak();
  return &holder;
}

par_speaker::par_speaker() : DialogueSource(sndVoice1) {}

void par_speaker::step() {
  const Instance* walker = world().first(playerobject);
  // The larger of the two distances counts, so the zone is a square: with a radius of 32, a walker
  // 30 across and 30 down is near enough, though about 42 away.
  if (!walker || greater(std::max(std::abs(walker->x - x), std::abs(walker->y - y)), detection_radius))
    return;

  if (myTextbox.expired()) {
    // It lets this step pass, or the press that closed its box would open the next.
    myTextbox = nullptr;
  } else if (input().keyboard().pressed(kDialogueKey) && !exists(type::obj_textbox)) {
    // Runs before speak(), so that a character can choose its pages for this very conversation.
    on_addressed();
    speak();
  }
}

obj_player::obj_player() : DialogueSource(sndVoice2) {
  myName = "ZOZURA";
  myPortrait = cast::zozura.portrait;
  myPortraitTalk = cast::zozura.talking;
  myPortraitTalk_x = kWalkerMouth.x;
  myPortraitTalk_y = kWalkerMouth.y;
  myPortraitIdle = cast::zozura.idle;
}

void obj_player::key_pressed(Key key) {
  if (key != Key::space) return;
  reset_dialogue_defaults();
  myText = {{.text = "Just a little monologue."}};
  speak();
}

void obj_player::step() {
  if (exists(type::obj_textbox)) return;
  const Keyboard& keys = input().keyboard();
  const int across = keys.held(Key::right) - keys.held(Key::left);
  const int down = keys.held(Key::down) - keys.held(Key::up);
  if (across == 0 && down == 0) return;
  // Going by a heading keeps diagonal walking at the same speed: with spd 2, right and down
  // together give about 1.41 on each axis.
  const double heading = point_direction(0, 0, across, down);
  x += lengthdir_x(spd, heading);
  y += lengthdir_y(spd, heading);
}

}  // namespace corvaleth
