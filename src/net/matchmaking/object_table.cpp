/*
 * Turns an object type, given directly or by its catalogue name, into its position in the shared
 * table.
 */
#include "net/matchmaking/object_table.h"

#include <algorithm>

#include "runtime/game.h"

namespace corvaleth {

std::optional<int> scr_Connection_Handler_ObjectToNumber(TypeId object) {
  // Finds the first match, so obj_engine_settings, which is listed twice, gives 0 and never 1.
  const auto* found = std::ranges::find(Network_Recorde_object_array, object);
  if (found == Network_Recorde_object_array.end()) return std::nullopt;
  return found - Network_Recorde_object_array.begin();
}

std::optional<int> scr_Connection_Handler_object_to_index(Game& game, std::string_view object_name) {
  return scr_Connection_Handler_ObjectToNumber(game.catalog().types.named(object_name));
}

}  // namespace corvaleth
