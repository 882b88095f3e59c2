// The commands that look at the game.

#include <fmt/format.h>

#include "core/physics/entity.h"
#include "drive/script.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

// Saves what the last step drew and takes no step. The shot of the whole room below does take one,
// so the game has moved on after it.
void shot(Script& script, Words& words) { script.driver.screenshot().save_png(words.text()); }
void shot_room(Script& script, Words& words) { script.driver.whole_room().save_png(words.text()); }

// The names of types and sprites hold nothing that JSON would escape.
std::string describe(const Instance& instance) {
  std::string fields = fmt::format(R"("type":"{}","id":{},"x":{},"y":{},"sprite":"{}")", instance.type_name(),
                                   number_of(instance.id()), instance.x, instance.y, instance.sprite().name);
  // Instances that are not creatures end with their sprite, after five fields; a creature has four
  // more.
  if (const auto* creature = instance.as<objEntity>()) {
    fields += fmt::format(R"(,"hp":{},"state":{},"hsp":{},"vsp":{})", creature->hp,
                          number_of(creature->state), creature->hsp, creature->vsp);
  }
  // The braces come last, so that fields can be appended until then and the formats above need not
  // double them.
  return "{" + fields + "}";
}

// Prints one line of JSON for each instance, and nothing when there is none.
void show(Script& script, Words& words) {
  for (const Instance* instance : script.driver.world().all(words.type())) script.print(describe(*instance));
}

void sounds(Script& script, Words&) {
  for (const RecordingMixer::Played& sound : script.driver.machine().mixer.playing_now()) {
    script.print(fmt::format(R"({{"sound":"{}","gain":{}}})", sound.name, sound.gain));
  }
}

void letters(Script& script, Words&) {
  // Collects the glyphs in the order in which they were drawn. Spaces are dropped, so "NEW GAME"
  // is printed as "NEWGAME", and a frame without letters gives an empty line.
  std::u32string drawn;
  for (const DrawCommand& command : script.driver.game().frame().commands) {
    if (const auto* glyph = std::get_if<GlyphCommand>(&command); glyph && glyph->letter != ' ')
      drawn += glyph->letter;
  }
  script.print(encode_utf8(drawn));
}

// Compares at once and takes no step; the wait-until commands are for what is still to come.
void expect_room(Script& script, Words& words) {
  const NameList<RoomId>& rooms = script.driver.game().catalog().rooms;
  const RoomId expected = words.room();
  const RoomId actual = script.driver.room_id();
  if (actual == expected) return;
  // Before the first room there is no name to look up, so the message has words for that case.
  throw ScriptError(fmt::format("expected room {}, but the room is {}", rooms.name(expected),
                                actual == RoomId::none ? "none yet" : rooms.name(actual)));
}

void expect_count(Script& script, Words& words) {
  const TypeId type = words.type();
  const int expected = words.integer();
  const int actual = script.driver.world().count(type);
  if (actual == expected) return;
  throw ScriptError(fmt::format("expected {} of {}, but there are {}", expected,
                                script.driver.game().catalog().types.name(type), actual));
}

constexpr Command kCommands[] = {
    {"shot", "FILE", shot},
    {"shot-room", "FILE", shot_room},
    {"show", "TYPE", show},
    {"sounds", "", sounds},
    {"letters", "", letters},
    {"expect room", "ROOM", expect_room},
    {"expect count", "TYPE COUNT", expect_count},
};

}  // namespace

std::span<const Command> inspection_commands() { return kCommands; }

}  // namespace corvaleth
