#pragma once

#include <vector>

#include "platform/frame.h"
#include "platform/input_event.h"

namespace corvaleth {

// Where the player sees the game, and where all input comes from.
class Window {
 public:
  virtual ~Window() = default;

  virtual Size display_size() const = 0;
  virtual void resize(Size size) = 0;
  virtual void centre() = 0;

  // Appends what happened since the last call.
  virtual void poll(std::vector<InputEvent>& events) = 0;
  virtual void present(const Frame& frame) = 0;
  // Reads a sheet now, so that the frame that first shows it need not wait for it.
  virtual void read_ahead(const Sheet& sheet) = 0;
};

}  // namespace corvaleth
