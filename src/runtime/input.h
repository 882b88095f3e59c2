#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/input_event.h"
#include "runtime/geometry.h"

namespace corvaleth {

struct Screen;

// The keys as one step sees them. A press and a release between two steps show as both edges.
class Keyboard {
 public:
  bool held(Key key) const { return down[code(key)]; }
  bool pressed(Key key) const { return presses[code(key)]; }
  bool released(Key key) const { return releases[code(key)]; }
  bool any_pressed() const { return presses.any(); }
  bool any_released() const { return releases.any(); }

  // The key of the real keyboard that went down last in this step, or Key::none.
  Key real_key_pressed() const { return real_press; }
  // The same in this step or any before, or Key::none while no key has gone down.
  Key last_real_key() const { return last_real_press; }
  // The characters typed in this step.
  const std::u32string& typed() const { return letters; }

 private:
  friend class Input;
  static constexpr std::size_t code(Key key) { return static_cast<std::size_t>(key); }

  void forget_edges();
  void press(Key key);
  void release(Key key);

  std::bitset<256> down, presses, releases;
  Key real_press = Key::none;
  Key last_real_press = Key::none;
  std::u32string letters;
};

class Gamepad {
 public:
  bool connected() const { return plugged_in; }
  bool held(PadButton button) const { return down[code(button)]; }
  bool pressed(PadButton button) const { return presses[code(button)]; }
  bool released(PadButton button) const { return releases[code(button)]; }
  bool any_pressed() const { return presses.any(); }
  // From -1 to 1; 0 within the dead zone.
  double axis(PadAxis axis) const;

 private:
  friend class Input;
  static constexpr std::size_t code(PadButton button) { return static_cast<std::size_t>(button); }

  void set(PadButton button, bool is_down);

  bool plugged_in = false;
  std::bitset<kPadButtons> down, presses, releases;
  std::array<double, kPadAxes> axes{};
  double dead_zone = 0;
};

// The mouse with its left button, or one finger.
struct Pointer {
  Point gui;
  Point room;
  bool known = false;  // false until it has first been seen, so that it hovers over nothing
  bool held = false;
  bool pressed = false;
  bool released = false;
};

// The mouse's right button, which no finger stands for.
struct ButtonEdges {
  bool held = false;
  bool pressed = false;
  bool released = false;
};

// A pointer that moved while it was down. It starts, moves in each step in which it moves, and ends.
struct Drag {
  enum class Phase : std::uint8_t { start, move, end };

  Phase phase = Phase::start;
  int pointer = 0;
  Point gui;  // at the start: where the pointer went down
  Point room;
  Point movement;      // since the last report, in GUI pixels; at the end: the last movement
  bool flick = false;  // it ended while still moving fast
};

enum class VirtualKey : int { none = 0 };

class Input {
 public:
  // Empty while the keyboard is captured.
  const Keyboard& keyboard() const { return seen; }
  // A pad that is never connected for an index that names none, such as -1.
  const Gamepad& pad(int index) const;
  const Pointer& pointer(int index = 0) const;
  const std::vector<Drag>& drags() const { return step_drags; }
  const ButtonEdges& right_button() const { return right; }

  // Acts like the real key. A press gives one pressed edge, even if the key is down already or is released
  // straight away: in this step if the Step events are still to come, else in the next.
  void simulate_press(Key key);
  void simulate_release(Key key);

  // A rectangle of the GUI that holds `key` down while a pointer is down on it. They end with the room.
  VirtualKey add_virtual_key(Rectangle area, Key key);
  void remove_virtual_key(VirtualKey handle);

  // While captured, keys reach captured_keyboard() alone; the others miss even their later releases.
  void capture_keyboard(bool capture);
  const Keyboard& captured_keyboard() const { return raw; }

  void set_pad_limits(double dead_zone, double button_threshold);

  // The game's own calls.
  void begin_step(std::span<const InputEvent> events, const Screen& screen);
  void defer_simulated_keys() { deferring = true; }
  void remove_virtual_keys() { virtual_keys.clear(); }

 private:
  struct KeyChange {
    Key key;
    bool down;
  };
  struct KeyArea {
    VirtualKey handle;
    Rectangle area;
    Key key;
  };
  struct Gesture {
    Point down_at, last, movement;
    bool dragging = false;
    int still_steps = 0;
  };

  void forget_edges();
  void apply(const InputEvent& event, const Screen& screen);
  void apply(KeyChange change);
  void apply_pointer(const InputEvent& event, const Screen& screen);
  void apply_right_button(bool down);
  void apply_pad(const InputEvent& event);
  void simulate(KeyChange change);
  void follow_gesture(int index, const Screen& screen);
  void hold_virtual_keys();

  Keyboard raw, seen;
  bool captured = false;
  bool deferring = false;
  std::vector<KeyChange> deferred;

  std::array<Gamepad, kPads> pads;
  Gamepad no_pad;
  double press_threshold = 0.5;

  std::array<Pointer, kPointers> pointers;
  Pointer no_pointer;
  std::array<Gesture, kPointers> gestures;
  std::vector<Drag> step_drags;
  ButtonEdges right;

  std::vector<KeyArea> virtual_keys;
  std::bitset<256> virtually_down;
  int last_virtual_key = 0;
};

}  // namespace corvaleth
