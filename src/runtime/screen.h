#pragma once

#include "platform/frame.h"
#include "runtime/geometry.h"

namespace corvaleth {

// The camera: the rectangle of the room that is shown. Every room starts with it at (0, 0).
struct View {
  double x = 0, y = 0;
  int width = 0, height = 0;
};

// The view and the GUI layer both fill the drawing surface.
struct Screen {
  View view;
  Size gui;
  Size surface;

  Point gui_to_room(Point point) const {
    return {view.x + point.x * view.width / gui.width, view.y + point.y * view.height / gui.height};
  }
};

}  // namespace corvaleth
