/*
 * Lets a caller play one game on a headless machine: input is queued on the headless window, and
 * step carries the game on. The waits, taps and room changes here all go through step, which
 * starts the game on first use, runs one step and then calls after_step. Once the game has ended,
 * step does nothing, so step_until gives up there too.
 */
#include "drive/driver.h"

#include <utility>

#include "catalog/rooms.h"
#include "core/flow/control.h"

namespace corvaleth {
namespace {

constexpr int kMostBootSteps = kStepsPerSecond;

}  // namespace

Driver::Driver(const HeadlessOptions& options, const Catalog& catalog)
    : headless(options), running(std::make_unique<Game>(catalog, headless.platform())) {}

void Driver::start() {
  if (!std::exchange(started, true)) running->start();
}

void Driver::step(int count) {
  for (; count > 0 && !running->ended(); --count) {
    start();
    headless.advance_step();
    running->step();
    if (after_step) after_step();
  }
}

// With most_steps of 3 the condition is asked up to four times, the last time after the third
// step.
bool Driver::step_until(const std::function<bool()>& condition, int most_steps) {
  for (; !condition(); --most_steps) {
    if (most_steps <= 0 || running->ended()) return false;
    step();
  }
  return true;
}

void Driver::boot() {
  step_until([this] { return started && room_id() != roomStart; }, kMostBootSteps);
}

void Driver::enter(RoomId room, int marker) {
  start();
  skip_to_room(*running, room, marker);
  step(2);
}

void Driver::restart() {
  // A game that has not started is not stepped, since the step would start it just to close it.
  if (started) {
    headless.window.close();
    step();
  }
  const Catalog& catalog = running->catalog();
  // The old game goes before the new one is made, so two never share the platform.
  running.reset();
  headless.window.forget_input();
  running = std::make_unique<Game>(catalog, headless.platform());
  started = false;
}

void Driver::tap(Key key) {
  hold(key);
  step();
  release(key);
  step();
}

void Driver::tap(PadButton button, int pad) {
  for (const bool down : {true, false}) {
    headless.window.pad_button(pad, button, down);
    step();
  }
}

void Driver::type_text(std::string_view text) {
  headless.window.type(decode_utf8(text));
  step();
}

void Driver::point(InputEvent::Kind kind, Point at, int pointer) {
  // The window takes fractions of the GUI: x 240 on a GUI 480 wide is queued as 0.5.
  const Size gui = running->screen().gui;
  headless.window.queue({kind, pointer, 0, at.x / gui.width, at.y / gui.height});
}

void Driver::click(Point at) {
  pointer_move(at);
  step();
  pointer_down(at);
  step();
  pointer_up(at);
  step();
}

Screenshot Driver::whole_room() {
  Screen& screen = running->screen();
  const Screen usual = screen;
  const Size size{running->room().width, running->room().height};
  screen = {.view = {0, 0, size.width, size.height}, .gui = size, .surface = size};
  step();
  // The usual screen can return before the screenshot, which reads the frame already drawn.
  screen = usual;
  return screenshot();
}

}  // namespace corvaleth
