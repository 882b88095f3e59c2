#pragma once

#include <optional>

#include "runtime/ids.h"

// Types and sprites as numbers in a frame.
namespace corvaleth {

class Game;

// Positions in the recorder's own short table of types.
std::optional<int> Network_Recorder_ObjectToNumber(Game& game, TypeId object);
TypeId Network_Recorder_NumberToObject(int number);

// The catalog's numbers, which every peer shares.
std::optional<int> Network_Recorder_SpriteToNumber(Game& game, SpriteId sprite);
SpriteId Network_Recorder_NumberToSprite(Game& game, double number);

// The sprite that a number from the wire names, or none; without a warning.
SpriteId sprite_numbered(Game& game, double number);

}  // namespace corvaleth
