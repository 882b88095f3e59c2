#pragma once

#include <vector>

#include "runtime/room.h"
#include "runtime/screen.h"

namespace corvaleth {

class Canvas;
class Game;

// The pixels of the room that the view shows.
Box box_of(const View& view);

// Sorts a room's layers and scenery, deepest first, and files the pieces by place.
void arrange_scenery(Room& room);

// While it is closed the room's layers and scenery are left out of the frame. They change no state, so steps
// that nobody will see may be spared them.
struct Curtain {
  bool closed = false;
};

// Draws all that belongs to the room itself, in turns with the instances that stand between its depths.
class Backdrop {
 public:
  Backdrop(Game& game, Canvas& canvas);

  // Everything not drawn yet that lies at this depth or deeper.
  void draw_down_to(int depth);
  void draw_rest();

 private:
  double played(SpriteId sprite) const;
  void draw(const Layer& layer);
  void draw(const Scenery& scenery);

  Game& game;
  Canvas& canvas;
  const Room& room;
  std::size_t next_layer = 0;
  std::size_t next_scenery = 0;
};

}  // namespace corvaleth
