/*
 * Puts written rooms into the game, runs script lines and looks up instances for the tests.
 */
#include "support/game_test.h"

#include "drive/script.h"

namespace corvaleth {

void GameTest::enter_text(std::string text, RoomId room, int marker) {
  game().replace_room(room, std::move(text));
  // Entered only after the replacement, so that the hero arrives in the new room.
  enter(room, marker);
}

std::string GameTest::run_script(std::string_view lines) {
  std::string printed;
  Script script(*this);
  // Holds a reference to the local string, which outlives the script.
  script.print = [&printed](const std::string& line) { printed += line + "\n"; };
  script.run(lines);
  return printed;
}

Instance& GameTest::the(TypeId family) {
  Instance* instance = world().first(family);
  if (!instance) throw std::runtime_error("there is no " + std::string(game().catalog().types.name(family)));
  return *instance;
}

}  // namespace corvaleth
