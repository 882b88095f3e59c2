#include <fmt/core.h>

#include "catalog/sprites/corpses.h"
#include "catalog/sprites/world.h"
#include "platform/frame.h"
#include "world/debris/piece.h"
#include "world/items/dead.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

using Traps = WorldTest;

TEST_F(Traps, EachHurtsAHeroWhoWalksIntoIt) {
  constexpr double kDeadly = -1;
  struct Trap {
    const char* room;
    double damage;
  };
  for (const Trap& trap : {
           Trap{"put objFallingRockEmitter 104 40 load=100", 50},
           Trap{"put objFireEmitter 104 191 load=100", 5},
           Trap{"put objFireEmitter 104 191 load=100 damage=15", 15},
           Trap{"put objFireBallEmitter 200 182 xscale=-1", 20},
           Trap{"put objSaw 130 182 acc=-0.025", kDeadly},
           Trap{"put objAxeObstacle 104 120", kDeadly},
       }) {
    SCOPED_TRACE(trap.room);
    enter_hall(trap.room);
    const double health = hero().hp;
    walk_to(100);
    ASSERT_TRUE(step_until([&] { return hero_is_dead() || hero().hp < health; }, 200));
    EXPECT_EQ(hero_is_dead() ? kDeadly : health - hero().hp, trap.damage);
  }
}

TEST_F(Traps, SpikesWoundTheHeroOnceAndThrowHimAsTheRoomSays) {
  enter_hall("put objSpikes 96 176 spikehsp=-3");
  const double health = hero().hp;
  hold(Key::right);
  ASSERT_TRUE(step_until([&] { return hero().hp < health; }, 60));
  release(Key::right);
  EXPECT_LT(hero().hsp, -2);
  EXPECT_LT(hero().vsp, -3);
  step(60);
  EXPECT_EQ(hero().hp, health - hero().spikes_damage);
}

// Thrown up by the spikes after both his jumps, the hero has his air jump again.
TEST_F(Traps, SpikesGiveTheHeroHisAirJumpBack) {
  enter_hall("put objSpikes 96 176");
  put_hero(104, 40);
  step(10);
  tap(Key::space);  // the air jump
  const double health = hero().hp;
  ASSERT_TRUE(step_until([&] { return hero().hp < health; }, 120));
  ASSERT_TRUE(step_until([&] { return hero().vsp > 0; }, 60));
  tap(Key::space);
  step();
  EXPECT_LT(hero().vsp, 0);
}

// On the middle difficulty a piece of spikes costs the hero half his health, and a strip of them no more,
// wherever he meets it: dropped onto one cell of the glacier's floor spikes or across two, or walking into a
// wall's column of three.
TEST_F(Traps, AStripOfSpikesCostsWhatOnePieceCostsWhereverItsCellsMeet) {
  constexpr int kFloorSpikes = 43 * kCellSize;  // the pit's floor, just above their points
  constexpr int kWallFloor = 31 * kCellSize - 1;
  const struct {
    const char* how;
    Point at;
    Key walk;
  } touches[] = {{"onto one cell", {600, kFloorSpikes}, Key::none},
                 {"across a seam", {592, kFloorSpikes}, Key::none},
                 {"into a wall's column", {86 * kCellSize, kWallFloor}, Key::right}};
  for (const auto& touch : touches) {
    SCOPED_TRACE(touch.how);
    Save(game()).set(save_key::difficulty, 1);
    enter(rm_level28);
    step(2);
    put_hero(touch.at.x, touch.at.y);
    const double health = hero().max_hp;
    ASSERT_EQ(hero().spikes_damage, health / 2);
    if (touch.walk != Key::none) hold(touch.walk);
    ASSERT_TRUE(step_until([&] { return hero_is_dead() || hero().hp < health; }, 120));
    if (touch.walk != Key::none) release(touch.walk);
    step(10);
    ASSERT_FALSE(hero_is_dead());
    EXPECT_EQ(hero().hp, health / 2);
  }
}

// A strip is drawn as its pieces side by side, each with a look of its own, and not as one picture stretched.
TEST_F(Traps, AStripOfSpikesIsDrawnPieceByPiece) {
  constexpr int kPieces = 16, kFirstColumn = 5;
  enter_hall(fmt::format("grid {} 11\n{}\nend", kFirstColumn, std::string(kPieces, '^')));
  step();
  const Sprite& piece = game().sprites()[sprSpikes];
  std::map<float, int> looks;  // by where they are drawn
  for (const DrawCommand& command : game().frame().commands) {
    const auto* picture = std::get_if<PictureCommand>(&command);
    if (!picture || picture->sheet != piece.sheet) continue;
    for (int look = 0; look < piece.frame_count(); ++look) {
      if (picture->left == piece.frames[look].left && picture->top == piece.frames[look].top)
        looks[picture->x] = look;
    }
  }
  ASSERT_EQ(std::ssize(looks), kPieces);
  const float step_between = std::next(looks.begin())->first - looks.begin()->first;
  EXPECT_NEAR(looks.rbegin()->first - looks.begin()->first, step_between * (kPieces - 1), 1e-3);
  EXPECT_GT(std::ranges::count(looks, 1, &std::pair<const float, int>::second), 0);
  EXPECT_GT(std::ranges::count(looks, 0, &std::pair<const float, int>::second), 0);
}

TEST_F(Traps, OnceOnlySpikesKillFromAboveAlone) {
  enter_hall("put objSpikes_Once 96 176");
  walk_to(100);
  step(120);
  ASSERT_FALSE(hero_is_dead());
  put_hero(104, 100);
  EXPECT_TRUE(wait_until_gone(type::objPlayer, 60));
}

TEST_F(Traps, SpikesDestroyLootAndCorpsesButNotAKeyOrTheMinotaur) {
  enter_hall("put objSpikes 304 176");
  for (const TypeId kind : {type::objGem, type::objBox, type::objKey}) world().spawn(kind, 312, 186);
  for (const SpriteId death : {sprSlugDie, sprMinotaurDie})
    world().spawn<objDead>(312, 188).sprite_index = death;
  step(3);
  EXPECT_EQ(count(type::objGem) + count(type::objBox), 0);
  EXPECT_EQ(count(type::objKey), 1);
  ASSERT_EQ(count(type::objDead), 1);
  EXPECT_EQ(the(type::objDead).sprite_index, sprMinotaurDie);
}

// Without invulnerability after a hit, every step of the burst's hot frames costs its damage.
TEST_F(Traps, AFallingRockGainsATenthOfAPixelEachStep) {
  enter_hall();
  const Instance& rock = world().spawn(type::objFallingRock, 600, 0);
  step(10);
  EXPECT_NEAR(rock.y, 0.1 * (10 * 11 / 2), 1e-6);
  step(20);
  EXPECT_NEAR(rock.y, 0.1 * (30 * 31 / 2), 1e-6);
  // From its fiftieth step it keeps to 5 px/step; one dropped from above the room has the room to show it.
  const Instance& high = world().spawn(type::objFallingRock, 500, -200);
  step(60);
  EXPECT_NEAR(high.y, -200 + 0.1 * (50 * 51 / 2) + 10 * 5, 1e-6);
}

// Shards are for what the player can see: a rock that breaks within the view, widened by 10 px above and to
// the left and by 20 px below and to the right, throws 4 on a fast device and 2 on a slow one; beyond it,
// none.
TEST_F(Traps, ARockThrowsShardsOnlyWhereItCanBeSeen) {
  enter_hall();
  const View& view = game().view();
  const double left = view.x, top = view.y, right = view.x + view.width, bottom = view.y + view.height;
  const double middle_x = (left + right) / 2, middle_y = (top + bottom) / 2;
  const struct {
    double frame_rate, x, y;
    int shards;
  } cases[] = {
      {1000, middle_x, middle_y, 4},    {100, middle_x, middle_y, 4},     {99.5, middle_x, middle_y, 2},
      {1000, left - 9, middle_y, 4},    {1000, left - 10, middle_y, 0},   {1000, right + 19, middle_y, 4},
      {1000, right + 20, middle_y, 0},  {1000, middle_x, top - 9, 4},     {1000, middle_x, top - 10, 0},
      {1000, middle_x, bottom + 19, 4}, {1000, middle_x, bottom + 20, 0}, {60, right + 19, bottom + 19, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y << " and " << c.frame_rate << " a second");
    machine().clock.frame_rate = c.frame_rate;
    world().destroy_all(type::objPieceTrail);
    world().spawn(type::objFallingRock, c.x, c.y).destroy();
    EXPECT_EQ(count(type::objPieceTrail), c.shards);
  }
}

// Only the final boss's ice rocks are haunted: tinted, and each followed by a ghost.
TEST_F(Traps, IceRocksAreHauntedInTheFinalBossRoomAlone) {
  for (const RoomId room : {rm_level2, rm_boss_icegolem, rm_boss_elaniof}) {
    SCOPED_TRACE(static_cast<int>(room));
    const bool haunted = room == rm_boss_elaniof;
    enter_hall("", room);
    world().destroy_all(type::objSoulGhost);
    const Instance& rock = world().spawn(type::objFallingIceRock, 300, 20);
    EXPECT_EQ(count(type::objSoulGhost), haunted ? 1 : 0);
    if (haunted) {
      EXPECT_LE(std::abs(the(type::objSoulGhost).x - 300), 8);
    }
    EXPECT_EQ(rock.image_blend == kPhantomIce, haunted);
    EXPECT_EQ(rock.image_alpha, haunted ? 0.8 : 1);
  }
}

TEST_F(Traps, AFlameJetBurnsSixStepsInARow) {
  Save(game()).set(save_key::difficulty, 3);
  enter_hall("put objFireEmitter 104 191 load=100");
  put_hero(104, kFloor - 1);
  std::vector<double> losses;
  for (int steps = 0; steps < 150; ++steps) {
    const double health = hero().hp;
    step();
    if (hero().hp < health) losses.push_back(health - hero().hp);
  }
  EXPECT_EQ(losses, std::vector<double>(6, 5));
}

// A jet sets the damage of its step rather than adding to it: two jets at once burn no more than one.
TEST_F(Traps, TwoFlameJetsBurnNoMoreThanOne) {
  Save(game()).set(save_key::difficulty, 3);
  enter_hall("put objFireEmitter 104 191 load=100\nput objFireEmitter 106 191 load=100");
  put_hero(105, kFloor - 1);
  double lost = 0;
  for (int steps = 0; steps < 150; ++steps) {
    const double health = hero().hp;
    step();
    lost += health - hero().hp;
  }
  EXPECT_EQ(lost, 30);
}

TEST_F(Traps, RocksFallOnlyNearTheHeroAndBreakHarmlesslyOnLoot) {
  enter_hall("put objFallingRockEmitter 600 40");
  EXPECT_FALSE(wait_for(type::objFallingRock, 400)) << "560 pixels away";

  enter_hall("put objFallingRockEmitter 300 40");
  world().spawn(type::objGoldSmall, 300, 185);
  ASSERT_TRUE(wait_for(type::objFallingRock, 151));
  EXPECT_TRUE(wait_until_gone(type::objFallingRock, 100));
  EXPECT_EQ(count(type::objGoldSmall), 1);
}

// A rock emitter drops only while the hero is less than 400 px away: at exactly 400 it holds its rock.
TEST_F(Traps, ARockEmitterHoldsItsRockFromAHeroFourHundredPixelsAway) {
  for (const double away : {399.0, 400.0}) {
    SCOPED_TRACE(away);
    enter_hall("put objFallingRockEmitter 300 0 load=150");
    Instance& emitter = the(type::objFallingRockEmitter);
    world().destroy_all(type::objFallingRock);
    emitter.x = hero().x + away * 0.6;
    emitter.y = hero().y - away * 0.8;
    ASSERT_NEAR(std::hypot(emitter.x - hero().x, emitter.y - hero().y), away, 1e-9);
    EXPECT_EQ(wait_for(type::objFallingRock, 152), away < 400);
  }
}

TEST_F(Traps, AnAxeWaitsForItsDelayAndKeepsItsSwingForEver) {
  enter_hall("put objAxeObstacle 400 60 delay=60");
  const Instance& axe = the(type::objAxeObstacle);
  step(50);
  EXPECT_EQ(axe.image_angle, 127.5);
  for (int steps = 0; steps < 10'000; ++steps, step()) ASSERT_LT(std::abs(axe.image_angle), 133);
  EXPECT_NEAR(played("sndAxeSwish"), 98, 1);
}

// Each emitter fires in the step after its charge reaches 150: every 151 steps, the first after 151 steps
// less the room's head start. The flame hisses in the step before its burst.
TEST_F(Traps, EmittersFireEveryHundredAndFiftyOneStepsFromTheirHeadStart) {
  const struct {
    const char* emitter;
    TypeId shot;
    int first, period;
  } emitters[] = {
      {"objFallingRockEmitter 300 40", type::objFallingRock, 151, 151},
      {"objFallingRockEmitter 300 40 load=140", type::objFallingRock, 11, 151},
      {"objFallingRockEmitter 300 40 load=150", type::objFallingRock, 1, 151},
      {"objFallingRockEmitter 300 40 load=180", type::objFallingRock, 1, 151},
      {"objFireBallEmitter 300 100", type::objFireWispProjectile, 151, 151},
      {"objFireBallEmitter 300 100 load=100 attack_timer=100", type::objFireWispProjectile, 1, 101},
  };
  for (const auto& emitter : emitters) {
    SCOPED_TRACE(emitter.emitter);
    enter_text(hall(std::string("put ") + emitter.emitter), rm_level2);
    // Entering the room runs its first step.
    std::vector<int> shots;
    int before = 0;
    for (int steps = 1; steps <= 480; ++steps) {
      if (steps > 1) step();
      const int now = count(emitter.shot);
      if (now > before) shots.push_back(steps);
      before = now;
    }
    ASSERT_GE(shots.size(), 2);
    EXPECT_EQ(shots[0], emitter.first);
    EXPECT_EQ(shots[1] - shots[0], emitter.period);
  }

  enter_text(hall("put objFireEmitter 104 191 load=100"), rm_level2);
  const Instance& jet = the(type::objFireEmitter);
  int hiss = 0, burst = 0;
  for (int steps = 1; steps <= 60 && burst == 0; ++steps) {
    if (steps > 1) step();
    if (hiss == 0 && played("sndFlame") > 0) hiss = steps;
    if (jet.image_index > 0) burst = steps;
  }
  EXPECT_EQ(hiss, 49);
  EXPECT_EQ(burst, 52);  // it starts to play in step 51, and shows its next picture a step later
}

// Between two blocks a saw gains 0.025 a step up to 2, stops dead at each block with its whine, steps back a
// pixel and speeds up the other way.
TEST_F(Traps, ASawShuttlesBetweenBlocksGatheringSpeedUpToTwoPixelsAStep) {
  enter_hall("put objSaw 300 182\nput objMainBlock 464 176\nput objMainBlock 120 176");
  const auto& saw = static_cast<const objEntity&>(the(type::objSaw));
  const double start = saw.xstart;
  step(37);
  // The room's first step and two more on entry, then 37: forty steps of its pull.
  EXPECT_NEAR(saw.x, start + 0.025 * 40 * 41 / 2, 1e-6);
  step(60);
  EXPECT_NEAR(saw.x - saw.xprevious, 2, 1e-6);
  ASSERT_TRUE(step_until([&] { return played("sndSaw") > 0; }, 200));
  EXPECT_EQ(saw.hsp, -0.025);
  const double turned = saw.x;
  ASSERT_TRUE(step_until([&] { return played("sndSaw") > 1; }, 600));
  EXPECT_EQ(saw.hsp, 0.025);
  EXPECT_GT(turned, 440);
  EXPECT_LT(saw.x, 150);
}

// The room's knock, or 3.5 up when it gives none; the hero's own step follows at once, and is the same for
// each.
TEST_F(Traps, SpikesThrowTheHeroAsTheRoomSaysOrUpAtThreeAndAHalf) {
  const struct {
    const char* values;
    double hsp, vsp;
  } knocks[] = {
      {" spikevsp=-2", 0, -2}, {"", 0, -3.5}, {" spikehsp=-3", -3, -3.5}, {" spikehsp=2 spikevsp=3", 2, 3}};
  double own_step = 0;
  for (const auto& knock : knocks) {
    SCOPED_TRACE(knock.values);
    enter_hall(std::string("put objSpikes 296 176") + knock.values);
    put_hero(304, 150);
    const double health = hero().hp;
    ASSERT_TRUE(step_until([&] { return hero().hp < health; }, 60));
    if (knock.vsp == -2) own_step = hero().vsp - knock.vsp;
    EXPECT_NEAR(hero().vsp - own_step, knock.vsp, 1e-6);
    EXPECT_NEAR(hero().hsp, knock.hsp, 0.15);
    EXPECT_EQ(hero().hsp == 0, knock.hsp == 0);
  }

  // While he is still invincible, they leave him be.
  enter_hall("put objSpikes 296 176");
  hero().invincible = 100;
  put_hero(304, 175);
  const double health = hero().hp;
  step(30);
  EXPECT_EQ(hero().hp, health);
}

TEST_F(Traps, AnIceRockStrikesForAHundredAndARockForFifty) {
  for (const auto& [rock, damage] :
       {std::pair{type::objFallingIceRock, 100}, std::pair{type::objFallingRock, 50}}) {
    SCOPED_TRACE(game().catalog().types.name(rock));
    enter_hall();
    hero().max_hp = hero().hp = 500;
    const Instance& falling = world().spawn(rock, hero().x, 100);
    EXPECT_EQ(falling.image_xscale, damage == 50 ? 0.5 : 1);  // a rock is half the size of its picture
    EXPECT_EQ(falling.image_yscale, falling.image_xscale);
    ASSERT_TRUE(step_until([&] { return hero().hp < 500; }, 60));
    step(5);
    EXPECT_EQ(500 - hero().hp, damage);
    EXPECT_EQ(count(rock), 0);
  }
}

// From 127.5 degrees the pull of 0.1 a step brings the axe through 0 on its 50th swinging step at 5 degrees a
// step, on to -132.6, and back through 0 to 127.5.
TEST_F(Traps, AnAxeSwingsThroughTheBottomAtFiveDegreesAStep) {
  enter_hall("put objAxeObstacle 400 60 delay=10");
  const Instance& axe = the(type::objAxeObstacle);
  ASSERT_TRUE(step_until([&] { return axe.image_angle < 127.5; }, 20));
  int steps = 1;
  double previous = 127.5;
  for (; !equal(axe.image_angle, 0) && steps < 100; ++steps) {
    previous = axe.image_angle;
    step();
  }
  EXPECT_EQ(steps, 50);
  EXPECT_NEAR(previous - axe.image_angle, 5, 1e-6);
  EXPECT_EQ(played("sndAxeSwish"), 1);
  double lowest = 0, highest = -200;
  for (int more = 0; more < 210; ++more) {
    step();
    lowest = std::min(lowest, axe.image_angle);
    highest = std::max(highest, axe.image_angle);
  }
  EXPECT_NEAR(lowest, -132.6, 0.2);
  EXPECT_NEAR(highest, 127.5, 0.2);
}

TEST_F(Traps, EmittersLeftAloneForAnHourPileNothingUp) {
  constexpr int kCycle = 151;
  constexpr int kMinute = 24 * kCycle;
  // The rocks fall past the end of the floor, and the fire balls meet no wall.
  enter_hall("put objFallingRockEmitter -40 40\nput objFireEmitter 300 191\nput objFireBallEmitter 200 40");
  step(kMinute);
  EXPECT_GT(count(type::objFallingRock), 0);
  EXPECT_GT(count(type::objFireWispProjectile), 0);
  const auto instances = world().everything().size();
  step(59 * kMinute);
  EXPECT_LE(world().everything().size(), instances);
}

}  // namespace
}  // namespace corvaleth
