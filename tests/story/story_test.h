#pragma once

#include "core/flow/level.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "core/save/save.h"
#include "story/dialogue/textbox.h"
#include "support/flow_test.h"

namespace corvaleth {

// Plays conversations in a bare room that stands in for any room of the game.
class StoryTest : public FlowTest {
 protected:
  static constexpr int kDeafSteps = 30;

  // `more` is further lines of the room's text. The hero stands at (100, 191).
  void visit(RoomId room, const std::string& more = "") {
    enter_text(
        "size 352 224\nlayer Text depth=-100\nkey # objMainBlock\ngrid 0 12\n######################\nend\n"
        "put objPlayerSpawnPoint 100 191 spawn_point=1\nput objLevel 100 180\n" +
            more,
        room);
  }
  // A level with nothing to say, once its own conversation has had its chance.
  void visit_quiet_level(const std::string& more = "") {
    visit(rm_level2, more);
    step(10);
  }

  obj_textbox& box() { return the<obj_textbox>(); }
  bool talking() { return world().exists(type::obj_textbox); }
  std::string text(int id) { return scr_localization(game(), id); }
  bool shows(int id) { return talking() && box().current().text == text(id); }

  // Waits until the box listens and has typed its line.
  void read_line() {
    step(kDeafSteps);
    box().finish_typing();
  }
  void next_line() {
    read_line();
    tap(kDialogueKey);
  }
};

}  // namespace corvaleth
