#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/input_event.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/subsystem.h"

union SDL_Event;

namespace corvaleth {

// Turns SDL's events into ours, and gives each finger and gamepad the lowest free number.
class InputReader {
 public:
  InputReader();

  void poll(const Letterbox& letterbox, std::vector<InputEvent>& events);

 private:
  using Kind = InputEvent::Kind;
  using Device = std::optional<std::int64_t>;  // SDL's name for a finger or a pad

  std::optional<InputEvent> read(const SDL_Event& event, const Letterbox& letterbox);
  std::optional<InputEvent> read_finger(Kind kind, const SDL_Event& event, const Letterbox& letterbox);
  std::optional<InputEvent> read_pad_button(const SDL_Event& event) const;
  std::optional<InputEvent> read_pad_axis(const SDL_Event& event) const;
  std::optional<InputEvent> connect_pad(int device_index);
  std::optional<InputEvent> lose_pad(int id);

  Subsystem controllers;
  std::array<Device, kPointers> fingers;
  std::array<Device, kPads> pads;
};

}  // namespace corvaleth
