#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/objects.h"
#include "runtime/ids.h"

namespace corvaleth {

class SpriteBank;

// The hero as he looked in one step.
struct GhostFrame {
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  SpriteId sprite = SpriteId::none;
  double image = 0;

  friend bool operator==(const GhostFrame&, const GhostFrame&) = default;
};

using Recording = std::vector<GhostFrame>;

GhostFrame ghost_frame_of(const objPlayer& hero);

// One line of JSON: {"root": [{"x", "y", "xscale", "yscale", "sprite", "image"}, ...]}.
std::string encode_recording(const Recording& recording);

// Reads the first line. Nothing unless every frame is whole and names a sprite of the game.
std::optional<Recording> decode_recording(std::string_view text, const SpriteBank& sprites);

}  // namespace corvaleth
