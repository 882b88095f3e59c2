// The commands that set the game up and let it run.

#include <fmt/core.h>

#include <fstream>
#include <sstream>

#include "core/save/save.h"
#include "drive/script.h"

namespace corvaleth {
namespace {

// The form of the value picks its type: a number is stored as a number, other words as text. No
// step is taken, so a script can fill its saves before the game starts.
void save(Script& script, Words& words) {
  const std::string key = words.text();
  Save save(script.driver.game());
  if (words.number_follows()) {
    save.set(SaveKey<double>{key}, words.number());
  } else {
    save.set_text(key, words.text());
  }
}

void room(Script& script, Words& words) {
  const RoomId room = words.room();
  script.driver.enter(room, words.empty() ? 1 : words.integer());
}

// Swaps the text of the room without a step and without entering it, so a script gives this
// command before the one that enters the room. The path goes along with the text.
void room_file(Script& script, Words& words) {
  const RoomId room = words.room();
  const std::string path = words.text();
  const std::ifstream file(path);
  if (!file) throw ScriptError("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  script.driver.game().replace_room(room, text.str(), path);
}

// The words are read before the boot, which may take many steps. The boot comes before the spawn
// so that the instance does not land in the boot room.
void spawn(Script& script, Words& words) {
  const TypeId type = words.type();
  const Point at = words.point();
  script.driver.boot();
  script.driver.world().spawn(type, at.x, at.y);
}

void destroy(Script& script, Words& words) { script.driver.world().destroy_all(words.type()); }

// Moves the first instance of the type and leaves its others where they are. Unlike spawn, this
// does not boot the game.
void move(Script& script, Words& words) {
  Instance* instance = script.driver.world().first(words.type());
  if (!instance) throw ScriptError("there is no such instance to move");
  const Point at = words.point();
  instance->unfix();
  instance->x = at.x;
  instance->y = at.y;
}

void wait(Script& script, Words& words) { script.driver.step(words.integer()); }

void wait_until_room(Script& script, Words& words) {
  Driver& driver = script.driver;
  const RoomId room = words.room();
  const int most_steps = words.integer();
  // The condition is asked before the first step, so a game already in that room goes on without
  // one.
  if (driver.step_until([&] { return driver.room_id() == room; }, most_steps)) return;
  const NameList<RoomId>& rooms = driver.game().catalog().rooms;
  throw ScriptError(fmt::format("expected room {} within {} steps, but the room is {}", rooms.name(room),
                                most_steps, rooms.name(driver.room_id())));
}

// Waits for exactly this count: with 2 expected, a world that holds 3 keeps waiting. The message
// counts again, and so reports the world as the last step left it.
void wait_until_count(Script& script, Words& words) {
  Driver& driver = script.driver;
  const TypeId type = words.type();
  const int count = words.integer();
  const int most_steps = words.integer();
  if (driver.step_until([&] { return driver.world().count(type) == count; }, most_steps)) return;
  throw ScriptError(fmt::format("expected {} of {} within {} steps, but there are {}", count,
                                driver.game().catalog().types.name(type), most_steps,
                                driver.world().count(type)));
}

void restart(Script& script, Words&) { script.driver.restart(); }

// The middle column lists the words in the order in which the function reads them, optional ones
// in brackets.
constexpr Command kCommands[] = {
    {"save", "KEY VALUE", save},
    {"room", "ROOM [MARKER]", room},
    {"room-file", "ROOM FILE", room_file},
    {"spawn", "TYPE X Y", spawn},
    {"destroy", "TYPE", destroy},
    {"move", "TYPE X Y", move},
    {"wait", "STEPS", wait},
    {"wait-until room", "ROOM MOST_STEPS", wait_until_room},
    {"wait-until count", "TYPE COUNT MOST_STEPS", wait_until_count},
    {"restart", "", restart},
};

}  // namespace

// The table is static, so the span stays valid for as long as the program runs.
std::span<const Command> game_commands() { return kCommands; }

}  // namespace corvaleth
