/*
 * Turns the platform's events into one steady view of keyboard, pads, pointers and drags for each
 * step. begin_step drives it: it wipes the old edges, applies deferred key changes and then the
 * events, and only then follows drags and virtual keys, which need the pointers' final positions.
 * Real, simulated and virtual key changes all end in apply(KeyChange), which feeds two keyboards:
 * raw gets everything, seen gets no presses during a capture.
 */
#include "runtime/input.h"

#include <utility>

#include "runtime/numbers.h"
#include "runtime/screen.h"

namespace corvaleth {
namespace {

constexpr double kDragDistance = 3;  // GUI pixels that a pointer travels before it counts as dragging
constexpr double kFlickSpeed = 2;    // GUI pixels a step
constexpr int kFlickPatience = 3;    // steps that a finger may rest before it lifts and still flick

bool inside(Rectangle area, Point point) {
  return point.x >= area.x1 && point.x <= area.x2 && point.y >= area.y1 && point.y <= area.y2;
}

}  // namespace

void Keyboard::forget_edges() {
  presses.reset();
  releases.reset();
  real_press = Key::none;
  letters.clear();
}

// The edge is set even if the key is down already, so a second press on a held key counts again.
void Keyboard::press(Key key) {
  down[code(key)] = true;
  presses[code(key)] = true;
}

void Keyboard::release(Key key) {
  if (held(key)) releases[code(key)] = true;
  down[code(key)] = false;
}

double Gamepad::axis(PadAxis axis) const {
  // The raw value is kept and cut only on reading, so a new dead zone acts at once. With 0.2, an
  // axis at -0.15 reads as 0.
  const double value = axes[static_cast<std::size_t>(axis)];
  return std::abs(value) < dead_zone ? 0 : value;
}

void Gamepad::set(PadButton button, bool is_down) {
  if (is_down == held(button)) return;
  down[code(button)] = is_down;
  (is_down ? presses : releases)[code(button)] = true;
}

const Gamepad& Input::pad(int index) const { return index >= 0 && index < kPads ? pads[index] : no_pad; }

const Pointer& Input::pointer(int index) const {
  return index >= 0 && index < kPointers ? pointers[index] : no_pointer;
}

void Input::simulate_press(Key key) { simulate({key, true}); }

void Input::simulate_release(Key key) { simulate({key, false}); }

void Input::simulate(KeyChange change) {
  if (deferring) {
    deferred.push_back(change);
  } else {
    apply(change);
  }
}

// Handles count up from 1 and are not reused, even after remove_virtual_keys, so an old handle or
// VirtualKey::none removes nothing.
VirtualKey Input::add_virtual_key(Rectangle area, Key key) {
  return virtual_keys.emplace_back(KeyArea{VirtualKey{++last_virtual_key}, area, key}).handle;
}

void Input::remove_virtual_key(VirtualKey handle) {
  std::erase_if(virtual_keys, [handle](const KeyArea& area) { return area.handle == handle; });
}

void Input::capture_keyboard(bool capture) {
  captured = capture;
  // Held keys vanish from seen without a release edge. Nothing is copied back from raw when the
  // capture ends: a key still down shows in seen only after another press.
  if (capture) seen = {};
}

void Input::set_pad_limits(double dead_zone, double button_threshold) {
  for (Gamepad& pad : pads) pad.dead_zone = dead_zone;
  press_threshold = button_threshold;
}

void Input::begin_step(std::span<const InputEvent> events, const Screen& screen) {
  forget_edges();
  deferring = false;
  // This must follow forget_edges, or the edges of these changes would be wiped at once. The
  // exchange empties the list, so each change is applied once.
  for (const KeyChange change : std::exchange(deferred, {})) apply(change);
  for (const InputEvent& event : events) apply(event, screen);

  for (int index = 0; index < kPointers; ++index) {
    pointers[index].room = screen.gui_to_room(pointers[index].gui);
    follow_gesture(index, screen);
  }
  hold_virtual_keys();
}

void Input::forget_edges() {
  raw.forget_edges();
  seen.forget_edges();
  for (Gamepad& pad : pads) {
    pad.presses.reset();
    pad.releases.reset();
  }
  for (Pointer& pointer : pointers) pointer.pressed = pointer.released = false;
  right.pressed = right.released = false;
  step_drags.clear();
}

void Input::apply(KeyChange change) {
  if (change.down) {
    raw.press(change.key);
    if (!captured) seen.press(change.key);
  } else {
    raw.release(change.key);
    // Passed on even during a capture: seen was emptied when it began, so there is no held key to
    // give a release edge.
    seen.release(change.key);
  }
}

void Input::apply(const InputEvent& event, const Screen& screen) {
  using enum InputEvent::Kind;
  const auto key = static_cast<Key>(event.code);
  switch (event.kind) {
    case key_down:
      apply({key, true});
      // Only key events set this; simulated and virtual keys go through apply(KeyChange) alone.
      raw.real_press = raw.last_real_press = key;
      if (!captured) seen.real_press = seen.last_real_press = key;
      break;
    case key_up: apply({key, false}); break;
    case text:
      raw.letters += static_cast<char32_t>(event.code);
      if (!captured) seen.letters += static_cast<char32_t>(event.code);
      break;
    case pointer_down:
    case pointer_move:
    case pointer_up: apply_pointer(event, screen); break;
    case right_button_down: apply_right_button(true); break;
    case right_button_up: apply_right_button(false); break;
    case pad_connected:
    case pad_lost:
    case pad_button:
    case pad_axis: apply_pad(event); break;
    case quit: break;
  }
}

void Input::apply_pointer(const InputEvent& event, const Screen& screen) {
  if (event.device < 0 || event.device >= kPointers) return;
  Pointer& pointer = pointers[event.device];
  pointer.known = true;
  // Events carry positions as fractions of the GUI: 0.5, 0.25 on one of 320 by 180 becomes 160,
  // 45.
  pointer.gui = {event.x * screen.gui.width, event.y * screen.gui.height};

  if (event.kind == InputEvent::Kind::pointer_down) {
    pointer.held = pointer.pressed = true;
    gestures[event.device] = {.down_at = pointer.gui, .last = pointer.gui};
  } else if (event.kind == InputEvent::Kind::pointer_up && pointer.held) {
    pointer.held = false;
    pointer.released = true;
  }
}

void Input::apply_right_button(bool down) {
  if (down == right.held) return;
  right.held = down;
  (down ? right.pressed : right.released) = true;
}

void Input::apply_pad(const InputEvent& event) {
  if (event.device < 0 || event.device >= kPads) return;
  Gamepad& pad = pads[event.device];
  if (event.kind == InputEvent::Kind::pad_connected) {
    pad.plugged_in = true;
  } else if (event.kind == InputEvent::Kind::pad_lost) {
    pad.plugged_in = false;
    pad.axes = {};
    pad.down.reset();
  } else if (event.kind == InputEvent::Kind::pad_button && event.code >= 0 && event.code < kPadButtons) {
    // With a threshold of 0.5, readings of 0.4, 0.6 and 0.9 give one press, at 0.6, for set()
    // ignores an unchanged state.
    pad.set(static_cast<PadButton>(event.code), event.x >= press_threshold);
  } else if (event.kind == InputEvent::Kind::pad_axis && event.code >= 0 && event.code < kPadAxes) {
    pad.axes[event.code] = event.x;
  }
}

// Travel below kDragDistance leaves `last` where the pointer went down, so the first move covers
// the whole way. Down at 10, 10 and then at 12, 10 reports nothing; 14, 10 reports a start at 10,
// 10 and a move by 4, 0. A swipe within one step gives start, move and end together.
void Input::follow_gesture(int index, const Screen& screen) {
  const Pointer& pointer = pointers[index];
  Gesture& gesture = gestures[index];
  if (!pointer.held && !pointer.released) return;

  const auto report = [&](Drag::Phase phase, Point gui, bool flick = false) {
    step_drags.push_back({phase, index, gui, screen.gui_to_room(gui), gesture.movement, flick});
  };

  if (!gesture.dragging) {
    const Point from = gesture.down_at;
    if (point_distance(from.x, from.y, pointer.gui.x, pointer.gui.y) < kDragDistance) return;
    gesture.dragging = true;
    report(Drag::Phase::start, from);
  }

  if (pointer.gui == gesture.last) {
    ++gesture.still_steps;
  } else {
    gesture.movement = {pointer.gui.x - gesture.last.x, pointer.gui.y - gesture.last.y};
    gesture.last = pointer.gui;
    gesture.still_steps = 0;
    report(Drag::Phase::move, pointer.gui);
  }

  if (!pointer.held) {
    const bool fast = point_distance(0, 0, gesture.movement.x, gesture.movement.y) >= kFlickSpeed;
    // The step of lifting counts as a rest too if the pointer did not move in it: two resting
    // steps and the lift make 3 and still flick, three and the lift make 4 and do not.
    report(Drag::Phase::end, pointer.gui, fast && gesture.still_steps <= kFlickPatience);
    gesture.dragging = false;
  }
}

void Input::hold_virtual_keys() {
  std::bitset<256> touched;
  for (const KeyArea& key : virtual_keys) {
    for (const Pointer& pointer : pointers) {
      // A tap that began and ended between two steps still holds the key for one.
      if ((pointer.held || pointer.pressed) && inside(key.area, pointer.gui)) {
        touched[Keyboard::code(key.key)] = true;
      }
    }
  }
  if (touched == virtually_down) return;
  // Only differences are applied, so a steady touch gives one press edge, and of two areas for the
  // same key, one that is still touched keeps it down.
  for (std::size_t code = 0; code < touched.size(); ++code) {
    if (touched[code] != virtually_down[code]) apply({static_cast<Key>(code), touched[code]});
  }
  virtually_down = touched;
}

}  // namespace corvaleth
