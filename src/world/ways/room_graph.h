#pragma once

#include <optional>

#include "runtime/ids.h"

namespace corvaleth {

// A room, and the marker at which the hero arrives in it.
struct Destination {
  RoomId room;
  int marker;

  friend bool operator==(Destination, Destination) = default;
};

// Where an exit or a door of that type leads from that room, if anywhere.
std::optional<Destination> way_from(RoomId room, TypeId way);

}  // namespace corvaleth
