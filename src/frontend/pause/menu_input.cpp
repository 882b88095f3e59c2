#include <utility>

#include "core/flow/gamepads.h"
#include "core/pad_scan.h"
#include "frontend/pause/menu.h"
#include "frontend/pause/menu_actions.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr double kSliderStep = 0.01;

// A slider is grabbed this near to its ends, and then follows a pointer that strays this far.
constexpr double kGrabLeft = 8, kGrabRight = 16;
constexpr double kStraySideways = 64;
constexpr double kStrayRows = 6;

bool between(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

// ---- Keys and pad.

menu::Command menu::read_command() {
  const Keyboard& keyboard = this->keyboard();
  const Gamepad& pad = menu_pad(input());
  Stick stick(pad);
  if (game().platform().system == SystemType::macos) stick.y = -stick.y;
  const std::optional<Way> pulse = stick_pulses.read(stick);

  // Each of keyboard, pad and stick counts: a bar held right on two of them goes twice as fast.
  const auto asked = [&](Key key, PadButton button, Way way) {
    return keyboard.pressed(key) + pad.pressed(button) + (pulse == way);
  };
  const auto held = [&](Key key, PadButton button, Way way) {
    return keyboard.held(key) + pad.held(button) + stick.held(way);
  };
  const auto moved = [&](Key key, PadButton button, Way way) { return asked(key, button, way) > 0; };
  return {
      .down = moved(keys.down, PadButton::down, Way::down) - moved(keys.up, PadButton::up, Way::up),
      .right = asked(keys.right, PadButton::right, Way::right) - asked(keys.left, PadButton::left, Way::left),
      .right_held =
          held(keys.right, PadButton::right, Way::right) - held(keys.left, PadButton::left, Way::left),
      .confirm =
          keyboard.pressed(Key::enter) || keyboard.pressed(Key::space) || pad.pressed(PadButton::face1),
      .back = keyboard.pressed(Key::backspace) || keyboard.pressed(Key{'X'}) || keyboard.pressed(Key{'Z'}) ||
              pad.pressed(PadButton::face2),
  };
}

void menu::obey(const Command& command) {
  if (menu_button_pressed(game())) return resume_game(*this);

  const bool capturing = inputting && selected_row().kind == RowKind::menu_action_key;
  if (command.back && !capturing) {
    if (shown == PageId::main) return resume_game(*this);
    return inputting && shown != PageId::character ? stop_inputting() : show(shown_page().back);
  }

  if (inputting) {
    adjust(command);
  } else {
    select((selection() + command.down + row_count()) % row_count());
  }
  if (command.confirm) confirm();
}

void menu::adjust(const Command& command) {
  MenuRow& adjusted = row(selection());
  if (adjusted.kind == RowKind::menu_action_key) {
    // The last key that went down, which may have gone down before the capture began: the Space that began
    // it is bound at once, and the next key replaces it.
    const Key key = keyboard().last_real_key();
    if (key != Key::none && key != Key::enter && key != std::exchange(captured, key))
      change_controls(*this, key);
  } else if (adjusted.kind == RowKind::menu_action_slider) {
    adjusted.value = std::clamp(adjusted.value + kSliderStep * command.right_held, 0.0, 1.0);
  } else {
    adjusted.value = std::clamp<double>(adjusted.value + command.right, 0, adjusted.options.size() - 1);
  }
}

void menu::confirm() {
  const MenuRow& chosen = selected_row();
  // A locked journey still sets where the hero will stand; see travel_to_level.
  if (!chosen.unlocked && chosen.action != travel_to_level) return;

  if (chosen.kind == RowKind::menu_action_script) {
    chosen.action(*this);
  } else if (chosen.kind == RowKind::menu_action_page) {
    show(chosen.target);
    select(0);
  } else if (inputting) {
    stop_inputting();
  } else {
    inputting = true;
    captured = Key::none;
    hold_keyboard(chosen.kind == RowKind::menu_action_key);
  }
}

void menu::select(int index) {
  if (index == selection()) return;
  stop_inputting();
  menu_pages.at(shown).menu_option = index;
}

// However an adjustment ends, what it shows is what holds.
void menu::stop_inputting() {
  if (inputting && selected_row().action) selected_row().action(*this);
  inputting = false;
  hold_keyboard(false);
}

// A press that a capture binds does nothing else: Q resizes no window, T shows no hit boxes, and the Enter
// that ends the capture reaches nobody but the menu.
void menu::hold_keyboard(bool hold) {
  if (hold == holds_keyboard) return;
  holds_keyboard = hold;
  input().capture_keyboard(hold);
}

const Keyboard& menu::keyboard() const {
  return holds_keyboard ? input().captured_keyboard() : input().keyboard();
}

// ---- Mouse and touch.

void menu::follow_pointer() {
  const Pointer& pointer = input().pointer();
  if (pointer.held || pointer.pressed) {
    const MenuLayout rows = layout();
    press_label(rows, pointer.gui);
    if (!dragging()) grab_slider(rows, pointer.gui);
    if (dragging()) drag_slider(pointer.gui);
  }
  if (pointer.released) release_pointer();
}

// Where two bars' rows meet, the upper bar is taken.
void menu::grab_slider(const MenuLayout& rows, Point at) {
  if (!between(at.x - rows.value_x(), -kGrabLeft, MenuLayout::kSliderLength + kGrabRight)) return;
  for (int index = 0; index < row_count(); ++index) {
    if (row(index).kind == RowKind::menu_action_slider && rows.holds(index, at.y)) {
      held_slider = index;
      return;
    }
  }
}

// Where two labels' rows meet, the lower row is taken. The column reaches one row past the last, and there a
// pointer neither takes a row nor lets go of one.
void menu::press_label(const MenuLayout& rows, Point at) {
  const bool in_column = between(rows.label_x() - at.x, 0, MenuLayout::kLabelWidth);
  int touched = -1;
  for (int index = 0; in_column && index < row_count(); ++index) {
    if (rows.holds(index, at.y)) touched = index;
  }
  if (touched >= 0) {
    select(touched);
    pressed = true;
  } else if (const double half = rows.pitch / 2;
             !in_column || !between(at.y, rows.row_y(0) - half, rows.row_y(row_count()) + half)) {
    pressed = false;
  }
}

void menu::drag_slider(Point at) {
  const MenuLayout rows = layout();
  const double along = at.x - rows.value_x();
  if (between(along, -kStraySideways, MenuLayout::kSliderLength + kStraySideways) &&
      std::abs(at.y - rows.row_y(held_slider)) <= kStrayRows * rows.pitch) {
    row(held_slider).value = std::clamp(along / MenuLayout::kSliderLength, 0.0, 1.0);
  }
}

void menu::release_pointer() {
  // A volume is set by its bar, not by its label.
  if (std::exchange(pressed, false) && selected_row().kind != RowKind::menu_action_slider) confirm();
  let_go_of_slider();
}

// What the bar shows is what holds.
void menu::let_go_of_slider() {
  if (!dragging()) return;
  if (const MenuRow& slider = adjusted_row(); slider.action) slider.action(*this);
  held_slider = -1;
}

}  // namespace corvaleth
