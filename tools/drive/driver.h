#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_catalog.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/screenshot.h"
#include "runtime/game.h"

namespace corvaleth {

// Plays the real game on a headless machine, for a script or a test. The game starts at its first step,
// so until then its saves and its machine can be prepared.
class Driver {
 public:
  explicit Driver(const HeadlessOptions& options = {}, const Catalog& catalog = game_catalog());

  HeadlessPlatform& machine() { return headless; }
  Game& game() { return *running; }
  World& world() { return running->world(); }
  RoomId room_id() { return running->room().id; }

  // ---- Time.

  // Does nothing once the game has ended.
  void step(int count = 1);
  // Answers whether the condition came to hold; it is asked before each step.
  bool step_until(const std::function<bool()>& condition, int most_steps);
  // Steps until the boot room has handed on, unless it has already.
  void boot();
  // Passes the first screens by. The room has had one step, so the hero stands at that marker.
  void enter(RoomId room, int marker = 1);
  // Closes the game as a player would. A new one, not yet started, stands on the same saves.
  void restart();

  std::function<void()> after_step;

  // ---- Input. Holding and releasing take no time, and show in the next step.

  void hold(Key key) { headless.window.press(key); }
  void release(Key key) { headless.window.release(key); }
  // Two steps: one with the key down, one with it up.
  void tap(Key key);
  void tap(PadButton button, int pad = 0);
  // One step.
  void type_text(std::string_view text);

  // At points of the GUI. Pointer 0 is the mouse, or the first finger.
  void pointer_down(Point at, int pointer = 0) { point(InputEvent::Kind::pointer_down, at, pointer); }
  void pointer_move(Point at, int pointer = 0) { point(InputEvent::Kind::pointer_move, at, pointer); }
  void pointer_up(Point at, int pointer = 0) { point(InputEvent::Kind::pointer_up, at, pointer); }
  // Three steps: hovering, pressed, released.
  void click(Point at);

  // ---- Looking.

  // What the last step drew.
  Screenshot screenshot() { return {running->frame(), headless.data}; }
  // Takes a step with a view as large as the room.
  Screenshot whole_room();

 private:
  void start();
  void point(InputEvent::Kind kind, Point at, int pointer);

  HeadlessPlatform headless;
  std::unique_ptr<Game> running;
  bool started = false;
};

}  // namespace corvaleth
