/*
 * Reads numbers out of a room's values, traces a placed instance's id back to its room, and finds
 * layers by name.
 */
#include "runtime/room.h"

#include <charconv>

#include "runtime/load_error.h"

namespace corvaleth {

double RoomValue::number() const {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Leftover text, as in "12px", is refused, and so is "inf", which from_chars accepts.
  if (error != std::errc{} || stop != end || !std::isfinite(value)) {
    throw LoadError(key + " needs a number, not \"" + text + "\"");
  }
  return value;
}

RoomId room_of_placed_id(InstanceId id) {
  const int number = number_of(id);
  if (number <= kCarrierIdBase || number >= kFirstRunTimeId) return RoomId::none;
  // 100,601 gives 601 / 600, so room 1.
  if (number < kPlacedIdsPerRoom) return static_cast<RoomId>((number - kCarrierIdBase) / kCarrierIdsPerRoom);
  // 20,000,005 gives 2 - 1, so room 1.
  return static_cast<RoomId>(number / kPlacedIdsPerRoom - 1);
}

Layer* Room::layer(std::string_view name) {
  for (Layer& candidate : layers) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

}  // namespace corvaleth
