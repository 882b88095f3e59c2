#pragma once

#include <string_view>

#include "platform/window.h"

namespace corvaleth {

// A window whose input is queued by a script or a test, and reaches the game in its next step.
// Given a real window, it passes the picture on and lets the real input through.
class ScriptedWindow final : public Window {
 public:
  explicit ScriptedWindow(Size display, Window* real = nullptr) : display(display), real(real) {}

  Size display;
  Size size;  // the latest that the game asked for
  int times_centred = 0;
  std::vector<int> sheets_read_ahead;

  void queue(const InputEvent& event) { queued.push_back(event); }
  // As on a real keyboard, pressing a held key or releasing a free one does nothing.
  void press(Key key) { set_key(key, true); }
  void release(Key key) { set_key(key, false); }
  void type(std::u32string_view letters);

  // Places run from (0, 0) to (1, 1) across the picture.
  void pointer_down(int pointer, double x, double y) { queue({Kind::pointer_down, pointer, 0, x, y}); }
  void pointer_move(int pointer, double x, double y) { queue({Kind::pointer_move, pointer, 0, x, y}); }
  void pointer_up(int pointer, double x, double y) { queue({Kind::pointer_up, pointer, 0, x, y}); }
  void right_button(bool down) { queue({down ? Kind::right_button_down : Kind::right_button_up}); }

  void connect_pad(int pad) { queue({Kind::pad_connected, pad}); }
  void lose_pad(int pad) { queue({Kind::pad_lost, pad}); }
  void pad_button(int pad, PadButton button, bool down) {
    queue({Kind::pad_button, pad, static_cast<int>(button), down ? 1.0 : 0.0});
  }
  void pad_axis(int pad, PadAxis axis, double value) {
    queue({Kind::pad_axis, pad, static_cast<int>(axis), value});
  }

  void close() { queue({Kind::quit}); }
  // For a game that starts anew: nothing is queued and no key is down.
  void forget_input();

  Size display_size() const override { return display; }
  void resize(Size wanted) override;
  void centre() override;
  void poll(std::vector<InputEvent>& events) override;
  void present(const Frame& frame) override;
  void read_ahead(const Sheet& sheet) override;

 private:
  using Kind = InputEvent::Kind;

  void set_key(Key key, bool down);

  Window* real;
  std::vector<InputEvent> queued;
  std::array<bool, 256> held{};
};

}  // namespace corvaleth
