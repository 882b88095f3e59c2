#pragma once

#include "core/helpers/space.h"
#include "runtime/input.h"

namespace corvaleth {

// The frames of every button's sprite.
enum ButtonFrame { idle_index, hover_index, press_index };

// Follows the mouse, or the first finger, over a button. A click begins and ends on it.
struct Click {
  enum class Event { none, began, completed };

  // Call it once a step.
  Event follow(const Instance& button) {
    const Pointer& pointer = button.input().pointer();
    const bool over = mouse_over(button);
    Event event = Event::none;
    if (!press) {
      hover = over;
      press = over && pointer.pressed;
      if (press) event = Event::began;
    }
    // A quick tap goes down and up within one step.
    if (press && !pointer.held) {
      press = false;
      if (over) event = Event::completed;
    }
    return event;
  }

  ButtonFrame frame() const { return press ? press_index : hover ? hover_index : idle_index; }

  bool hover = false;
  bool press = false;
};

}  // namespace corvaleth
