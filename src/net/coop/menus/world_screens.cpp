/*
 * Lets a host leaf through saved worlds, name a new one, delete one, or start hosting. Changes to
 * the list go through worlds(), and each screen hands over to the next with go_to(). Hosting fills
 * in the connection handler's inputs and flags before the hosting screen takes over.
 */
#include "net/coop/menus/world_screens.h"

#include <utility>

#include "net/coop/world/saved_worlds.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/friend_code.h"

namespace corvaleth {

std::optional<std::string> obj_Multiplayer_SelectWorld::entry() const {
  const SavedWorld* selected = worlds().selected();
  return selected ? selected->name : "There is no spo.. world";
}

void obj_Multiplayer_SelectWorld::press(int button) {
  switch (button) {
    case kPrevious: worlds().scr_Multiplayer_Prev_World(); break;
    case kSelect: start_hosting(); break;
    case kNext: worlds().scr_Multiplayer_Next_World(); break;
    case kNew: go_to(type::obj_MultiplayerNewWorld); break;
    case kDelete: go_to(type::obj_Multiplayer_DeleteWorld); break;
    case kBack: go_to(type::obj_Multiplayer_Select); break;
  }
}

void obj_Multiplayer_SelectWorld::start_hosting() {
  // With no world selected the button does nothing, and the name read below is sure to exist.
  if (!worlds().selected()) return;
  MP_unique_id(game()) = scr_Connection_Handler_generate_uniq_id(game(), IdForm::digits);
  handler().inputs.server_info = worlds().selected()->name;
  handler().GameJoin = false;
  handler().GameHost = handler().ConnectHost = true;
  go_to(type::obj_Multiplayer_Hosting);
}

void obj_MultiplayerNewWorld::press(int button) {
  switch (button) {
    case kSpace: WorldName += ' '; break;
    case kCreate: create_world(); break;
    case kBack: go_back(); break;
    // Buttons 0 to 8 are the letter keys, and their label doubles as the list of letters they
    // offer.
    default: offer_letter(labels().at(button));
  }
}

void obj_MultiplayerNewWorld::offer_letter(std::string_view letters) {
  constexpr int kCommitSteps = 60;
  if (letters.find(NextLetter) == std::string_view::npos) commit_letter();  // another key was clicked
  // Four presses of ABC offer A, B, C and A again. Pressing DEF then adds that A to the name, and
  // since commit_letter() resets the index, D is offered first. Each press restarts the 60 steps.
  NextLetter = letters[NextLetterIndex++ % letters.size()];
  set_alarm(kCommitAlarm, kCommitSteps);
}

void obj_MultiplayerNewWorld::commit_letter() {
  WorldName += std::exchange(NextLetter, "");
  NextLetterIndex = 0;
  stop_alarm(kCommitAlarm);
}

void obj_MultiplayerNewWorld::create_world() {
  // An empty name first takes the letter on offer, so a single letter is enough; with none, the
  // world is called NoName.
  if (WorldName.empty()) commit_letter();
  worlds().scr_Multiplayer_Create_World(WorldName.empty() ? "NoName" : WorldName);
  go_to(type::obj_Multiplayer_SelectWorld);
}

void obj_MultiplayerNewWorld::go_back() {
  if (!WorldName.empty()) {
    // Takes back one letter of the name at a time; the screen is left only when the name and the
    // offered letter are both empty.
    WorldName.pop_back();
  } else if (NextLetter.empty()) {
    go_to(type::obj_Multiplayer_SelectWorld);
  }
}

void obj_Multiplayer_DeleteWorld::press(int button) {
  if (button == kYes) worlds().scr_Multiplayer_Delete_World();
  go_to(type::obj_Multiplayer_SelectWorld);
}

}  // namespace corvaleth
