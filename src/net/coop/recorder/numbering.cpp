/*
 * Translates object types and sprites to numbers for the recorder and back. Objects go by their
 * position in a table, sprites by their own id. What cannot be translated comes back as nullopt or
 * none, so callers must check; all but Network_Recorder_NumberToObject() and sprite_numbered()
 * also log it.
 */
#include "net/coop/recorder/numbering.h"

#include <fmt/core.h>

#include "net/matchmaking/object_table.h"
#include "runtime/game.h"
#include "runtime/numbers.h"

namespace corvaleth {

std::optional<int> Network_Recorder_ObjectToNumber(Game& game, TypeId object) {
  if (const std::optional<int> number = scr_Connection_Handler_ObjectToNumber(object)) return number;
  game.log(fmt::format("Warning - Network_Recorder_ObjectToNumber cant find: {}",
                       game.catalog().types.name(object)));
  return std::nullopt;
}

TypeId Network_Recorder_NumberToObject(int number) {
  // The number may lie outside the table, so both ends are checked before indexing.
  const bool listed = number >= 0 && number < std::ssize(Network_Recorde_object_array);
  return listed ? Network_Recorde_object_array[number] : TypeId::none;
}

std::optional<int> Network_Recorder_SpriteToNumber(Game& game, SpriteId sprite) {
  if (game.catalog().sprites.has(number_of(sprite))) return number_of(sprite);
  game.log(
      fmt::format("Warning - Network_Recorder_SpriteToNumber cant find: {}", game.sprites()[sprite].name));
  return std::nullopt;
}

SpriteId Network_Recorder_NumberToSprite(Game& game, double number) {
  const SpriteId sprite = sprite_numbered(game, number);
  if (sprite == SpriteId::none) game.log("Network_Recorder_NumberToSprite - No sprite!");
  return sprite;
}

SpriteId sprite_numbered(Game& game, double number) {
  const int whole = floor_int(number);
  const auto sprite = static_cast<SpriteId>(whole);
  // The cast can lose bits if the id is narrower than int: with 16 bits, 65537 would pass for
  // sprite 1. Comparing the number back rejects that. A fraction is floored first, so 12.9 names
  // sprite 12.
  return number_of(sprite) == whole && game.sprites().find(sprite) ? sprite : SpriteId::none;
}

}  // namespace corvaleth
