#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "runtime/geometry.h"
#include "runtime/ids.h"
#include "runtime/room_value.h"

namespace corvaleth {

inline constexpr int kCellSize = 16;

// Instance ids fall into three ranges. Blocks that carry riders: the base + 600 * room + 1 to 599.
inline constexpr int kCarrierIdBase = 100'000;
inline constexpr int kCarrierIdsPerRoom = 600;
// Other placed instances: (room + 1) * this + a number made of their place in the room.
inline constexpr int kPlacedIdsPerRoom = 10'000'000;
// Instances made in play count up from here.
inline constexpr int kFirstRunTimeId = 1'000'000'000;

// The room that could have placed an instance of that id, or RoomId::none.
RoomId room_of_placed_id(InstanceId id);

struct Placement {
  TypeId type = TypeId::none;
  InstanceId id = InstanceId::none;
  Point at;
  Point scale{1, 1};
  std::vector<RoomValue> values;
  int line = 0;
};

// A named depth, perhaps with a picture that repeats sideways.
struct Layer {
  std::string name;
  int depth = 0;
  SpriteId sprite = SpriteId::none;
  double x = 0, y = 0;
  double hspeed = 0;   // drift, pixels a step
  bool pinned = true;  // its bottom keeps to the view's bottom, and `y` is an offset from there
  double rise = 0;     // 0 to 1: how much of its spare height it sinks while the view climbs the room
};

// A picture, or a part of one, that belongs to no instance.
struct Piece {
  SpriteId sprite = SpriteId::none;
  int frame = 0;
  Box part;          // of the picture, from its top left corner
  int x = 0, y = 0;  // where that part's corner lies
  bool mirrored = false;
};

// All the pieces at one depth, filed by place so that those out of sight cost nothing.
struct Scenery {
  static constexpr int kPatchSize = 128;

  int depth = 0;
  std::vector<Piece> pieces;
  int columns = 0, rows = 0;
  std::vector<std::vector<int>> patches;  // the pieces that reach into each patch, in order
};

struct Room {
  RoomId id = RoomId::none;
  std::string file;
  int width = 0, height = 0;
  Colour colour = kBlack;
  bool ends_game = false;
  std::vector<Layer> layers;
  std::vector<Scenery> scenery;
  std::vector<Placement> placements;

  // Null if the room has no such layer.
  Layer* layer(std::string_view name);
};

}  // namespace corvaleth
