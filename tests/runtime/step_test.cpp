/*
 * Steps a game of probes that log their events and compares the log, narrowed by a piece of text,
 * with the exact order expected. The Step tests cover the passes within a step and who takes part
 * in them; the Lifetime tests cover destruction, room changes and the game's end.
 */
#include "runtime/bare_runtime.h"
#include "runtime/target.h"

namespace corvaleth {
namespace {

using Step = BareRuntime;
using Lifetime = BareRuntime;

TEST_F(Step, RaisesEventsInTheirOrder) {
  Probe& a = add("a", 50, 50);
  add<Slab>("wall", 50, 40).rest();
  // The sprite has four frames, so this speed wraps it within the one step.
  a.image_speed = 4;
  a.set_alarm(3, 1);
  a.set_alarm(1, 1);
  a.collide_with(type_of<Slab>);
  a.listen_to_pointer();
  window.press(Key::space);
  window.pointer_down(0, 0.5, 0.45);
  window.pointer_up(0, 0.5, 0.45);
  window.connect_pad(0);
  game->goto_room(kSecond);
  // Without this, a would go with its room and log no room_start.
  a.persistent = true;

  EXPECT_EQ(run(1, "a."),
            "a.animation_end a.begin_step a.alarm1 a.alarm3 a.key a.own_release a.global_release a.step "
            "a.collision a.end_step a.draw a.draw_end a.gui a.room_end a.room_start a.system");
}

TEST_F(Step, VisitsInCreationOrderAndTakesInNewcomers) {
  add<Lift>("a").on["step"] = [this] { world().spawn<Probe>(0, 0).name = "c"; };
  add("b");
  // c is spawned during a's event, before b has had its turn, and still gets its own step last in
  // the same pass.
  EXPECT_EQ(run(1, ".step"), "a.step b.step c.step");
}

TEST_F(Step, DrawsByDepthAndOncePerStepEvenForNewcomers) {
  add("near").depth = -5;
  add("far").on["draw"] = [this] { world().spawn<Probe>(0, 0).name = "late"; };
  add<Slab>("tile").rest();
  add<Slab>("unseen", 500, 400).rest();
  // The lower depth is drawn later. The newcomer joins at the end of the pass, and the resting
  // tile far outside raises nothing.
  EXPECT_EQ(run(1, ".gui"), "tile.gui far.gui near.gui late.gui");
}

TEST_F(Step, AnAlarmWaitsItsFullTimeWhoeverSetsIt) {
  Probe& a = add("a");
  a.on["alarm0"] = [&] { a.set_alarm(9, 1); };
  a.set_alarm(0, 3);
  EXPECT_EQ(run(2, "alarm"), "");
  EXPECT_EQ(run(1, "alarm"), "a.alarm0");
  EXPECT_FALSE(a.alarm_running(0));
  // Alarm 9 was set for 1 step while alarm 0 rang; it waits for the next step although its number
  // comes later.
  EXPECT_EQ(run(1, "alarm"), "a.alarm9");
}

TEST_F(Step, AnimationWrapsBothWaysAndKeepsItsFraction) {
  Probe& a = add("a");
  a.image_speed = 0.1;
  EXPECT_EQ(run(39, "animation"), "");
  EXPECT_EQ(run(1, "animation"), "a.animation_end");
  EXPECT_TRUE(a.at_frame(0));

  a.image_speed = -0.75;
  EXPECT_EQ(run(1, "animation"), "a.animation_end");
  // From frame 0, -0.75 wraps to 4 - 0.75 = 3.25.
  EXPECT_TRUE(a.at_frame(3.25));
}

TEST_F(Step, BuiltInMotionAppliesFrictionThenGravity) {
  Probe& a = add("a");
  a.set_motion(2, 0);
  a.friction = 0.5;
  a.gravity = 1;
  run();
  // Friction takes the speed from 2 to 1.5 before gravity adds 1 downwards. The other way round
  // would give about 1.55 and 0.78.
  EXPECT_NEAR(a.x, 1.5, kTolerance);
  EXPECT_NEAR(a.y, 1, kTolerance);
}

TEST_F(Step, ARestingTileIsPassedByAndWakesIntoItsOldPlace) {
  Slab& tile = add<Slab>("tile");
  Probe& a = add("a");
  add("b");
  tile.rest();
  EXPECT_EQ(run(2, "tile.step"), "");

  a.on["step"] = [&] { tile.wake(); };
  // The tile wakes during a's step, when its own turn has passed, so it joins at end_step, ahead
  // of a because it is older.
  EXPECT_EQ(run(1, "_step"), "a.begin_step b.begin_step tile.end_step a.end_step b.end_step");
  EXPECT_EQ(run(1, ".step"), "tile.step a.step b.step");
}

TEST_F(Step, DeactivationActsMidPassStopsAlarmsAndSparesLaterCreations) {
  Probe& menu = add("menu");
  Probe& a = add("a");
  a.set_alarm(0, 2);
  menu.on["step"] = [&] { world().deactivate_all(&menu); };
  EXPECT_EQ(run(1, "a."), "a.begin_step");
  // Otherwise the menu would deactivate the later probe as well in the coming steps.
  menu.on.clear();

  add("later");
  EXPECT_EQ(world().count(type_of<Probe>), 2);
  window.connect_pad(0);
  EXPECT_EQ(run(5, "a."), "a.system");
  world().activate_all();
  // One of the alarm's 2 steps passed before a was deactivated and none during the five after it,
  // so one remains.
  EXPECT_EQ(run(1, "alarm"), "a.alarm0");
}

TEST_F(Lifetime, DestroyRunsOnceMayNestAndHidesTheDying) {
  Probe& a = add("a");
  Probe& b = add("b");
  const Ref<Probe> kept = &a;
  a.on["destroy"] = [&] {
    EXPECT_EQ(world().first<Probe>(), &b);
    EXPECT_EQ(world().all_even_hidden<Probe>().size(), 2U);
    b.destroy();
  };
  b.on["destroy"] = [&] { a.destroy(); };
  a.destroy();

  // b is destroyed from within a's destroy event, so it is cleaned up first. Its call back to a,
  // already dying, raises no second event.
  EXPECT_EQ(run(), "a.destroy b.destroy b.clean_up a.clean_up");
  EXPECT_TRUE(kept.expired());
}

TEST_F(Lifetime, ARoomChangeRunsNoDestroyAndSparesThePersistentEvenWhenDeactivated) {
  const Ref<Probe> lost = &add("lost");
  const Ref<Probe> kept = &add("kept");
  kept->persistent = true;
  world().deactivate_all();
  game->goto_room(kSecond);
  EXPECT_EQ(game->room().id, kFirst);

  EXPECT_EQ(run(), "lost.room_end kept.room_end lost.clean_up kept.room_start");
  EXPECT_FALSE(lost);
  EXPECT_EQ(world().first<Probe>(), kept.get());
}

TEST_F(Lifetime, ClosingTheWindowRaisesGameEnd) {
  add("a");
  window.close();
  EXPECT_EQ(run(2, "game_end"), "a.game_end");
  EXPECT_TRUE(game->ended());
}

TEST_F(Lifetime, ATypeAsTargetStandsForItsFirstInstanceButNeverEqualsIt) {
  Probe& a = add("a");
  Probe& b = add("b");
  const Target any = type_of<Probe>;
  const Target one = &a;
  EXPECT_FALSE(any.is(a));
  a.destroy();
  // The type is looked up at each get, so it now yields b, while the target made from a yields
  // null.
  EXPECT_EQ(any.get(world()), &b);
  EXPECT_EQ(one.get(world()), nullptr);
}

}  // namespace
}  // namespace corvaleth
