/*
 * Presses keys and moves fingers in the fixture's window, steps the game with run, then asks the
 * keyboard or the event log what arrived. An edge lasts a single step, so a probe counts it from
 * inside its own step event.
 */
#include "runtime/bare_runtime.h"

namespace corvaleth {
namespace {

class Keys : public BareRuntime {
 protected:
  // In how many of the coming steps a Step event sees the edge.
  int edges(bool (Keyboard::*edge)(Key) const, Key key) {
    // Four steps let a repeated edge count more than once. The handler holds seen by reference, so
    // it must be erased before this returns.
    int seen = 0;
    reader.on["step"] = [&] { seen += (game->input().keyboard().*edge)(key); };
    run(4);
    reader.on.erase("step");
    return seen;
  }

  Probe& reader = add("reader");
};

TEST_F(Keys, ASimulatedTapGivesOneEdgeFromAnyEventEvenWhileTheKeyIsDown) {
  Probe& button = add("button");
  for (const char* event : {"begin_step", "step", "end_step", "gui"}) {
    window.press(Key{'E'});
    // Spends the real press's own edge, so that the 1 counted below comes from the simulated tap.
    run();
    // The event comes round in each of the counted steps; done limits it to one tap.
    button.on = {{event, [&, done = false]() mutable {
                    if (std::exchange(done, true)) return;
                    game->input().simulate_press(Key{'E'});
                    game->input().simulate_release(Key{'E'});
                  }}};
    EXPECT_EQ(edges(&Keyboard::pressed, Key{'E'}), 1) << event;
    window.release(Key{'E'});
  }
}

TEST_F(Keys, ACaptureSwallowsAKeyAndItsLaterRelease) {
  game->input().capture_keyboard(true);
  window.press(Key::backspace);
  EXPECT_EQ(edges(&Keyboard::pressed, Key::backspace), 0);
  EXPECT_TRUE(game->input().captured_keyboard().held(Key::backspace));

  game->input().capture_keyboard(false);
  window.release(Key::backspace);
  EXPECT_EQ(edges(&Keyboard::released, Key::backspace), 0);
}

TEST_F(Keys, AVirtualKeyFollowsTheFingersAndIsReleasedWithItsRoom) {
  game->input().add_virtual_key({0, 0, 20, 20}, Key::left);
  game->input().add_virtual_key({21, 0, 40, 20}, Key::right);
  const Keyboard& keyboard = game->input().keyboard();
  window.pointer_down(3, 0.1, 0.1);
  EXPECT_EQ(edges(&Keyboard::pressed, Key::left), 1);

  window.pointer_move(3, 0.3, 0.1);
  run();
  EXPECT_TRUE(keyboard.released(Key::left) && keyboard.held(Key::right));

  game->goto_room(kSecond);
  run(2);
  EXPECT_FALSE(keyboard.held(Key::right));
}

TEST_F(Keys, ADragBelongsToTheInstanceItBeganOnAndMayEndInAFlick) {
  add<Lift>("handle").listen_to_pointer();
  add<Lift>("crossed", 40, 0).listen_to_pointer();
  for (const int resting_steps : {0, 10}) {
    window.pointer_down(0, 0.1, 0.1);
    run();
    window.pointer_move(0, 0.45, 0.1);
    // Two drags are logged after 1 step and after 11 alike: a finger at rest adds none, though
    // resting costs the flick.
    EXPECT_EQ(run(1 + resting_steps, "drag"), "handle.drag handle.drag");
    window.pointer_up(0, 0.45, 0.1);
    EXPECT_EQ(run(1, "flick"), resting_steps == 0 ? "handle.flick" : "");
  }
}

}  // namespace
}  // namespace corvaleth
