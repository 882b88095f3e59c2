// The commands that stand in for a player's hands.

#include "drive/script.h"

namespace corvaleth {
namespace {

// For the pad events that Driver has no method for. They take no step, so they show in the next
// one.
ScriptedWindow& window(Script& script) { return script.driver.machine().window; }

// The device that a line may name last.
int finger(Words& words) { return words.empty() ? 0 : words.integer(0, kPointers - 1); }
// Pads count from 0, so the highest number accepted is kPads - 1. A line that names none means pad
// 0.
int pad(Words& words) { return words.empty() ? 0 : words.integer(0, kPads - 1); }

void hold(Script& script, Words& words) { script.driver.hold(words.key()); }
void release(Script& script, Words& words) { script.driver.release(words.key()); }
void tap(Script& script, Words& words) { script.driver.tap(words.key()); }
// Takes the rest of the line and not one word, so that a text with spaces is typed whole.
void type_text(Script& script, Words& words) { script.driver.type_text(words.rest()); }
void click(Script& script, Words& words) { script.driver.click(words.point()); }

// The action is a template argument, so that one body gives three plain functions for the table. A
// call through a member pointer has no default arguments, so the finger is passed even when it is
// 0.
template <void (Driver::*action)(Point, int)>
void touch(Script& script, Words& words) {
  const Point at = words.point();
  (script.driver.*action)(at, finger(words));
}

void pad_connect(Script& script, Words& words) { window(script).connect_pad(pad(words)); }
void pad_disconnect(Script& script, Words& words) { window(script).lose_pad(pad(words)); }

template <bool down>
void pad_set(Script& script, Words& words) {
  // Read in a statement of its own: C++ leaves the order of a call's arguments open, and the
  // button stands before the pad on the line.
  const PadButton button = words.pad_button();
  window(script).pad_button(pad(words), button, down);
}

void pad_tap(Script& script, Words& words) {
  const PadButton button = words.pad_button();
  script.driver.tap(button, pad(words));
}

void pad_axis(Script& script, Words& words) {
  const PadAxis axis = words.pad_axis();
  // A value beyond the ends of the axis is cut to them: 1.5 becomes 1.
  const double value = std::clamp(words.number(), -1.0, 1.0);
  window(script).pad_axis(pad(words), axis, value);
}

constexpr Command kCommands[] = {
    {"hold", "KEY", hold},
    {"release", "KEY", release},
    {"tap", "KEY", tap},
    {"type", "TEXT", type_text},
    {"click", "X Y", click},
    {"touch down", "X Y [FINGER]", touch<&Driver::pointer_down>},
    {"touch move", "X Y [FINGER]", touch<&Driver::pointer_move>},
    {"touch up", "X Y [FINGER]", touch<&Driver::pointer_up>},
    {"pad connect", "[PAD]", pad_connect},
    {"pad disconnect", "[PAD]", pad_disconnect},
    {"pad hold", "BUTTON [PAD]", pad_set<true>},
    {"pad release", "BUTTON [PAD]", pad_set<false>},
    {"pad tap", "BUTTON [PAD]", pad_tap},
    {"pad axis", "AXIS VALUE [PAD]", pad_axis},
};

}  // namespace

std::span<const Command> input_commands() { return kCommands; }

}  // namespace corvaleth
