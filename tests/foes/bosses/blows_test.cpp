#include <fmt/core.h>

#include "core/combat/hit_box.h"
#include "core/effects/slash_effect.h"
#include "core/sound.h"
#include "foes/bosses/arena_test.h"
#include "runtime/audio.h"

namespace corvaleth {
namespace {

enum WorldOf { kFireGolem = 1, kFireWisp, kRockGolem, kWindWisp, kMinotaur, kSlug, kIceGolem, kImp };

// A blow as the boss lets it go: where it starts beside him, how big it is, what it does and how long.
struct Blow {
  double ahead, below;  // of the boss's origin, as he faces
  double half_width, half_height;
  double x_offset, y_offset;
  double damage, knockback;
  double speed;  // ahead, pixels a step
  bool rides;    // stays on the boss
  int life;      // steps
  auto operator<=>(const Blow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Blow& blow) {
  return out << fmt::format(
             "ahead {} below {}, half {} x {}, offsets {}/{}, damage {} push {}, speed {}, {}, {} steps",
             blow.ahead, blow.below, blow.half_width, blow.half_height, blow.x_offset, blow.y_offset,
             blow.damage, blow.knockback, blow.speed, blow.rides ? "rides" : "free", blow.life);
}

class BossBlows : public ArenaTest {
 protected:
  // Waits for the boss's next blow of that kind (riding on him or free) and follows it to its end.
  Blow next_blow(const Fight& boss, bool rides, int most_steps) {
    std::set<InstanceId> old;
    for (const Instance* box : world().all(type::objHitBox)) old.insert(box->id());
    const objHitBox* found = nullptr;
    const auto find = [&] {
      for (const Instance* one : world().all(type::objHitBox)) {
        const auto* box = one->as<objHitBox>();
        if (!old.contains(box->id()) && box->parent.get() == &boss &&
            (box->stick_to.get() != nullptr) == rides) {
          found = box;
        }
      }
      return found != nullptr;
    };
    if (!step_until(find, most_steps)) {
      ADD_FAILURE() << "no blow came";
      return {};
    }
    const InstanceId id = found->id();
    const double facing = boss.facing;
    Blow blow{.ahead = (found->x - boss.x) * facing,
              .below = found->y - boss.y,
              .half_width = found->width,
              .half_height = found->height,
              .x_offset = found->x_offset,
              .y_offset = found->y_offset,
              .damage = found->damage,
              .knockback = found->knockback,
              .speed = found->hspeed() * facing,
              .rides = rides,
              .life = 1};
    while (world().find(id) && blow.life < 1000) {
      step();
      ++blow.life;
    }
    return blow;
  }
};

// The bodies of the walking bosses strike from 8 pixels ahead and 15 below their origins, 16 wide and 60
// high; the minotaur's slash wave runs along the floor at 3.5 pixels a step, 16 wide and 30 high.
TEST_F(BossBlows, EveryBodyBlowAndWaveHasItsSizeHarmAndTime) {
  struct Case {
    int world, phase;
    bool rides;
    Blow blow;
  };
  const auto body = [](double damage, int life) {
    return Blow{8, 15, 8, 30, 8, 15, damage, 6, 0, true, life};
  };
  const Case cases[] = {
      {kFireGolem, 1, true, body(20, 215)},
      {kFireGolem, 2, true, body(20, 200)},
      {kMinotaur, 1, true, body(40, 120)},
      {kMinotaur, 2, false, {8, 0, 8, 15, 8, 0, 40, 6, 3.5, false, 120}},
      {kMinotaur, 2, true, body(40, 120)},
      {kIceGolem, 1, true, body(20, 200)},
  };
  for (const Case& test : cases) {
    Fight& boss = begin_fight(test.world);
    if (test.phase == 2) wound_to(boss, 0.5);
    EXPECT_EQ(next_blow(boss, test.rides, 2000), test.blow) << boss.type_name() << " phase " << test.phase;
  }
}

// Its picture runs with it, 5 pixels lower, at one and a half times its size.
TEST_F(BossBlows, TheMinotaursWaveIsSeenWhereItStrikes) {
  Fight& minotaur = begin_fight(kMinotaur);
  wound_to(minotaur, 0.5);
  ASSERT_TRUE(step_until([&] { return world().exists(type::objSlashEffect); }, 2000));
  const auto& picture = the<objSlashEffect>();
  const objHitBox* wave = nullptr;
  for (const Instance* one : world().all(type::objHitBox)) {
    if (!one->as<objHitBox>()->stick_to) wave = one->as<objHitBox>();
  }
  ASSERT_NE(wave, nullptr);
  const double facing = minotaur.facing;
  EXPECT_EQ(picture.x, wave->x);
  EXPECT_EQ(picture.y, wave->y + 5);
  EXPECT_EQ(picture.hspeed(), 3.5 * facing);
  EXPECT_EQ(picture.image_xscale, 1.5 * facing);
  EXPECT_EQ(picture.image_yscale, 1.5);
  EXPECT_EQ(picture.life, 120);
}

// Where each boss's shots and blasts start, as he faces, and how they set off.
TEST_F(BossBlows, EveryShotAndBlastLeavesFromItsPlace) {
  struct Shot {
    double ahead, below, speed_ahead, speed_down, scale;
    auto operator<=>(const Shot&) const = default;
  };
  struct Case {
    int world, phase;
    TypeId made;
    Shot shot;
    bool aimed = false;  // its speed is set by where the hero is
  };
  const Case cases[] = {
      // Its top speed of 2 holds it from its first step.
      {kFireGolem, 2, type::objFireWispProjectile, {40, 30, 2, 0, 1.5}},
      {kFireGolem, 2, type::objExplosion, {40, 30, 0, 0, 1}},
      {kRockGolem, 1, type::objRockGolemExplosion, {30, 20, 0, 0, 1}},
      {kRockGolem, 2, type::objRockGolemExplosion, {0, 20, 0, 0, 1}},
      {kIceGolem, 1, type::objRockGolemExplosion, {0, 20, 0, 0, 1}},
      {kImp, 1, type::objImpProjectile, {20, -8, 0, 0, 1}, true},
  };
  for (const Case& test : cases) {
    Fight& boss = begin_fight(test.world);
    if (test.phase == 2) wound_to(boss, 0.5);
    std::set<InstanceId> old;
    for (const Instance* one : world().all(test.made)) old.insert(one->id());
    Point from;
    int facing = 0;
    const Instance* made = nullptr;
    after_step = [&, keep_alive = after_step] {
      keep_alive();
      if (made) return;
      for (const Instance* one : world().all(test.made)) {
        if (!old.contains(one->id())) made = one;
      }
    };
    const auto remember = [&] {
      from = {boss.x, boss.y};
      facing = boss.facing;
      return made != nullptr;
    };
    ASSERT_TRUE(step_until(remember, 3000)) << boss.type_name();
    const auto plain = [](double value) { return std::round(value * 1000) / 1000 + 0.0; };
    const Shot shot{plain((made->x - from.x) * facing), plain(made->y - from.y),
                    test.aimed ? 0 : plain(made->hspeed() * facing), test.aimed ? 0 : plain(made->vspeed()),
                    made->image_xscale};
    EXPECT_EQ(shot, test.shot) << boss.type_name() << " phase " << test.phase << " " << type_name(test.made)
                               << ": "
                               << fmt::format("{} {} {} {} {}", shot.ahead, shot.below, shot.speed_ahead,
                                              shot.speed_down, shot.scale);
    after_step = nullptr;  // its watch looks at this case's locals, and the next case's arena steps first
  }
}

// It blows a ring of twelve gusts at the middle, the right end, the middle and the left end of its line at
// 140; in phase 2 it then skims the floor at 196 from 30 pixels off one wall to 30 off the other, four
// passes at 5 pixels a step, and drifts back at 1.
TEST_F(BossBlows, TheWindWispBlowsAtItsStopsAndSkimsBetweenTheWalls) {
  Fight& wisp = begin_fight(kWindWisp);
  const double width = game().room().width;
  std::set<InstanceId> seen;
  std::vector<Point> rings;
  const auto watch = [&] {
    std::vector<double> directions;
    for (const Instance* gust : world().all(type::objWindWispProjectile)) {
      if (seen.insert(gust->id()).second) directions.push_back(std::round(gust->direction()));
    }
    if (directions.empty()) return;
    std::ranges::sort(directions);
    std::vector<double> expected;
    for (int direction = 0; direction < 360; direction += 30) expected.push_back(direction);
    EXPECT_EQ(directions, expected);
    rings.push_back({wisp.x, wisp.y});
  };
  const auto rings_until = [&](std::size_t count) {
    rings.clear();
    return step_until(
        [&] {
          watch();
          return rings.size() >= count;
        },
        3000);
  };
  ASSERT_TRUE(rings_until(4));
  // Each stop sets its next point in the step before the ring, so the ring leaves a pixel on its way.
  const std::vector<Point> stops{{width / 2 + 1, 140}, {width - 33, 140}, {width / 2 - 1, 140}, {33, 140}};
  EXPECT_EQ(rings, stops);

  wound_to(wisp, 0.5);
  std::vector<double> turns;
  double fastest = 0, last_x = wisp.x, heading = 0;
  ASSERT_TRUE(step_until(
      [&] {
        watch();
        const double moved = wisp.x - last_x;
        fastest = std::max(fastest, std::abs(moved));
        if (equal(wisp.y, 196) && moved != 0) {
          if (heading != 0 && sign(moved) != heading) turns.push_back(last_x);
          heading = sign(moved);
        }
        last_x = wisp.x;
        return equal(wisp.y, 140) && !turns.empty();
      },
      3000));
  EXPECT_EQ(turns, (std::vector<double>{width - 30, 30, width - 30, 30}));
  EXPECT_EQ(last_x, width / 2);
  EXPECT_EQ(fastest, 5);
}

// In phase 3 it plunges, sweeps left out of the room, comes back at the hero's height sweeping right, rises
// in his column from 150 to 300 pixels below the room, drops in his column again, and comes in to its
// station 200 pixels right of the room; every pass at 4 pixels a step.
TEST_F(BossBlows, TheImpsPassesCrossTheRoomAndComeBackOnTheHero) {
  Fight& imp = begin_fight(kImp);
  wound_to(imp, 0.5);
  wound_to(imp, 0.2);
  const Point hero{the<objPlayer>().x, the<objPlayer>().y};
  after_step = [this, hero, keep_alive = after_step] {
    keep_alive();
    auto& the_hero = the<objPlayer>();
    the_hero.x = hero.x;
    the_hero.y = hero.y;
    the_hero.hsp = the_hero.vsp = 0;
    the_hero.can_damage = false;  // so that no touch knocks the imp off its line
  };
  const double width = game().room().width, height = game().room().height;
  struct Move {
    double dx, dy;
    auto operator<=>(const Move&) const = default;
  };
  // A pass is told by its axis at 4 pixels a step. It keeps to its line but for the pixel a step by which
  // every creature is lifted out of the terrain it is in.
  std::vector<Move> passes;
  std::vector<Point> arrivals;  // where it comes back in after leaving the room
  int off_line = 0;             // steps of a pass that left its line for another reason
  double drop_column = 0;
  Point last{imp.x, imp.y};
  bool was_in_terrain = false;
  ASSERT_TRUE(step_until(
      [&] {
        const double dx = imp.x - last.x, dy = imp.y - last.y;
        last = {imp.x, imp.y};
        const bool in_terrain = imp.place_meeting(imp.x, imp.y, type::objBlock);
        const bool lifted = (was_in_terrain || in_terrain) && dy == -1;
        was_in_terrain = in_terrain;
        if (std::abs(dx) > 10 || std::abs(dy) > 10) {
          arrivals.push_back(last);
        } else if (std::abs(dx) == 4 && std::abs(dy) <= 1) {
          if (dy != 0 && !lifted) ++off_line;
          if (passes.empty() || passes.back() != Move{dx, 0}) passes.push_back({dx, 0});
        } else if (std::abs(dy) == 4 && std::abs(dx) <= 1) {
          if (dx != 0) ++off_line;
          if (passes.empty() || passes.back() != Move{0, dy}) {
            passes.push_back({0, dy});
            if (passes.size() == 5) drop_column = imp.x;
          }
        }
        return arrivals.size() == 3;
      },
      3000));
  EXPECT_EQ(passes, (std::vector<Move>{{0, 4}, {-4, 0}, {4, 0}, {0, -4}, {0, 4}}));
  EXPECT_EQ(off_line, 0);
  EXPECT_EQ(arrivals[0].y, hero.y);
  EXPECT_EQ(arrivals[1].x, hero.x);
  EXPECT_GE(arrivals[1].y, height + 150);
  EXPECT_LE(arrivals[1].y, height + 300);
  EXPECT_EQ(drop_column, hero.x);
  // It comes in to its station at 4.5 a step, a first step in the step that it appears.
  EXPECT_EQ(arrivals[2].x, width + 200 - 4.5);
  EXPECT_EQ(arrivals[2].y, 60);
  ASSERT_TRUE(step_until([&] { return imp.x == width - 40; }, 100));
  EXPECT_EQ(imp.y, 60);
}

// Once the phase-2 conversation is over it flies to the top left corner of its patrol, 20 pixels in and 42
// down, at 1.5 pixels a step on each axis, and keeps to that line.
TEST_F(BossBlows, TheImpTakesUpItsPatrolAlongTheTop) {
  Fight& imp = begin_fight(kImp);
  wound_to(imp, 0.5);
  after_step = [this, keep_alive = after_step] {
    keep_alive();
    auto& hero = the<objPlayer>();
    hero.x = 176;
    hero.y = 190;
    hero.vsp = 0;
  };
  Point last{imp.x, imp.y};
  std::set<double> steps;
  ASSERT_TRUE(step_until(
      [&] {
        steps.insert(std::max(std::abs(imp.x - last.x), std::abs(imp.y - last.y)));
        last = {imp.x, imp.y};
        return imp.x == 20;
      },
      400));
  EXPECT_EQ(imp.y, 42);
  EXPECT_EQ(*steps.rbegin(), 1.5);
  const double width = game().room().width;
  ASSERT_TRUE(step_until([&] { return imp.x > 20; }, 10));
  // It turns back along the same line toward the far corner.
  EXPECT_TRUE(step_until([&] { return imp.speed() > 0 || imp.y != 42 || imp.x == width - 20; }, 400));
  EXPECT_EQ(imp.y, 42);
}

// A golem resting off the ground sinks a pixel a step; in spikes the ice golem sinks through them at the
// same pace, pushed up out of them as out of any terrain.
TEST_F(BossBlows, ARestingGolemSinksToTheGround) {
  for (const auto& [number, spikes] : {std::pair{kRockGolem, false}, {kIceGolem, false}, {kIceGolem, true}}) {
    SCOPED_TRACE(fmt::format("world {}, spikes {}", number, spikes));
    Fight& golem = begin_fight(number);
    ASSERT_TRUE(step_until([&] { return golem.state == boss_state_rest && !talking(); }, 600));
    const double ground = golem.y;
    golem.y -= 12;
    if (spikes) world().spawn(type::objSpikes, golem.x, golem.y);
    std::vector<double> falls;
    for (int done = 0; done < 8; ++done) {
      const double y = golem.y;
      step();
      falls.push_back(golem.y - y);
    }
    EXPECT_EQ(falls, std::vector<double>(8, 1));
    EXPECT_EQ(golem.y, ground - 4);
  }
}

// The slug creeps in pulses, 0.2 a step before frame 3 of its creep and 0.8 from it; a wound sheds one small
// slug for each phase reached.
TEST_F(BossBlows, TheSlugCreepsInPulsesAndShedsASlugForEachPhase) {
  Fight& slug = begin_fight(kSlug);
  ASSERT_TRUE(step_until([&] { return slug.state == boss_state_run; }, 200));
  std::set<std::pair<bool, double>> speeds;  // from frame 3, and how fast
  for (int done = 0; done < 120; ++done) {
    step();
    speeds.emplace(slug.image_index >= 3, std::abs(slug.hsp));
  }
  EXPECT_EQ(speeds, (std::set<std::pair<bool, double>>{{false, 0.2}, {true, 0.8}}));

  struct Shed {
    int left, right;
    auto operator<=>(const Shed&) const = default;
  };
  const auto wound = [&] {
    std::set<InstanceId> old;
    for (const Instance* one : world().all(type::objSlug)) old.insert(one->id());
    slug.take_damage = 1;
    step();
    Shed shed{};
    for (const Instance* one : world().all(type::objSlug)) {
      if (old.contains(one->id())) continue;
      const auto& small = *one->as<objEntity>();
      EXPECT_LT(small.vsp, -2) << "thrown up";
      ++(small.hsp < 0 ? shed.left : shed.right);
    }
    return shed;
  };
  EXPECT_EQ(wound(), (Shed{0, 1}));
  wound_to(slug, 0.5);
  EXPECT_EQ(wound(), (Shed{1, 1}));
  wound_to(slug, 0.2);
  const Shed third = wound();
  EXPECT_EQ(third.left + third.right, 3);
  EXPECT_GE(third.left, 1);
  EXPECT_GE(third.right, 1);
}

// What each boss brings down from above: from which height, how fast, and how near the hero.
TEST_F(BossBlows, WhatFallsFromAboveStartsAtItsHeight) {
  struct Case {
    int world, phase;
    TypeId made;
    double y, fall;     // its first speed down
    bool on_the_hero;   // within 10 pixels of his x, else set by the boss's place
    double margin = 0;  // kept this far from the walls
  };
  const Case cases[] = {
      {kFireGolem, 3, type::objFireWispProjectile, -48, 4, true, 30},
      {kMinotaur, 3, type::objFallingRock, -32, 0, true},
      {kRockGolem, 2, type::objFallingRock, -60, 0, false},
      {kIceGolem, 1, type::objFallingIceRock, -20, 0, false},
  };
  for (const Case& test : cases) {
    Fight& boss = begin_fight(test.world);
    if (test.phase >= 2) wound_to(boss, 0.5);
    if (test.phase == 3) wound_to(boss, 0.2);
    std::set<InstanceId> old;
    for (const Instance* one : world().all(test.made)) old.insert(one->id());
    const Instance* made = nullptr;
    double hero_x = 0;
    ASSERT_TRUE(step_until(
        [&] {
          for (const Instance* one : world().all(test.made)) {
            if (!old.contains(one->id()) && one->vspeed() >= 0) made = one;
          }
          if (!made) hero_x = the<objPlayer>().x;  // where he stood as it was aimed
          return made != nullptr;
        },
        3000))
        << boss.type_name();
    const std::string what = fmt::format("{} {}", boss.type_name(), type_name(test.made));
    EXPECT_EQ(made->y, test.y) << what;
    EXPECT_EQ(made->vspeed(), test.fall) << what;
    if (test.on_the_hero) {
      const double width = game().room().width;
      EXPECT_LE(std::abs(made->x - std::clamp(hero_x, test.margin, width - test.margin)), 10) << what;
      EXPECT_GE(made->x, test.margin) << what;
      EXPECT_LE(made->x, width - test.margin) << what;
    }
  }
}

// A hero who stays on a boss that hurts by touch: 10 by the fire wisp, 30 by the wind wisp (at most once
// in 60 steps), 20 by the slug (once in 30, alone) and 100 by the imp. Each pushes him away from its
// middle (3, the slug 6) and lifts him (1, the wind wisp 3, the slug 4).
TEST_F(BossBlows, ATouchingBossHurtsByItsKind) {
  struct Case {
    int world;
    double damage;
    int apart;  // steps between two hurting touches
    double push, lift;
  };
  // What the hero's own step in the air takes from a push before it is seen.
  constexpr double kHeroAirDrag = 0.08, kHeroGravity = 0.2;
  for (const Case& test : {Case{kFireWisp, 10, 1, 3, 1},
                           {kWindWisp, 30, 60, 3, 3},
                           {kSlug, 20, 30, 6, 4},
                           {kImp, 100, 1, 3, 1}}) {
    Fight& boss = begin_fight(test.world);
    std::vector<std::pair<int, double>> wounds;
    std::vector<Point> pushes;  // of the touches, less the lift
    int steps = 0;
    after_step = [&] {
      auto* found = world().first<objPlayer>();
      if (!found) return;
      auto& hero = *found;
      if (hero.hp < kDeathless) {
        wounds.emplace_back(steps, kDeathless - hero.hp);
        if (kDeathless - hero.hp == test.damage) {
          pushes.push_back({hero.hsp + kHeroAirDrag * sign(hero.hsp), hero.vsp - kHeroGravity + test.lift});
        }
      }
      hero.hp = kDeathless;
      // Level with the boss's middle and a little to its right, so that the push is mostly sideways.
      const Box body = boss.bbox(), his = hero.bbox();
      hero.x += (body.left + body.right) / 2 + 4 - (his.left + his.right) / 2;
      hero.y += (body.top + body.bottom) / 2 - (his.top + his.bottom) / 2;
      hero.hsp = hero.vsp = 0;
      hero.can_damage = true;  // the boss alone holds its touches apart
      hero.invincible = 0;
    };
    for (; steps < 200; ++steps) step();
    after_step = nullptr;
    // Its shots may hurt him too; the touches are told by their harm.
    std::vector<int> touches;
    for (const auto& [step, harm] : wounds) {
      if (harm == test.damage) touches.push_back(step);
    }
    ASSERT_FALSE(wounds.empty()) << boss.type_name();
    EXPECT_EQ(wounds.front().second, test.damage) << boss.type_name();
    ASSERT_GE(touches.size(), 2U) << boss.type_name();
    EXPECT_EQ(touches[1] - touches[0], test.apart) << boss.type_name();
    ASSERT_FALSE(pushes.empty());
    EXPECT_NEAR(std::hypot(pushes.front().x, pushes.front().y), test.push, 1e-6) << boss.type_name();
    EXPECT_GT(pushes.front().x, 0) << boss.type_name();
  }
}

// A walking golem smashes at a hero whose box meets the rectangle from its origin to 50 pixels ahead,
// from 20 above it to 50 below. It walks a pixel nearer in its step before it looks.
TEST_F(BossBlows, AGolemSmashesAtAHeroJustWithinItsReach) {
  struct Case {
    double ahead, above;  // the near side and the foot of the hero's box, from the golem's origin
    bool smashes;
  };
  for (const auto& [ahead, above, smashes] :
       {Case{51, 0, true}, {52, 0, false}, {30, 20, true}, {30, 21, false}}) {
    SCOPED_TRACE(fmt::format("{} ahead, {} above", ahead, above));
    Fight& golem = begin_fight(kRockGolem);
    ASSERT_TRUE(step_until([&] { return golem.state == boss_state_run; }, 300));
    after_step = [&, ahead = ahead, above = above, keep_alive = after_step] {
      keep_alive();
      auto& hero = the<objPlayer>();
      const Box box = hero.bbox();
      hero.x += golem.facing > 0 ? golem.x + ahead - box.left : golem.x - ahead - box.right;
      hero.y += golem.y - above - box.bottom;
      hero.hsp = hero.vsp = 0;
    };
    after_step();
    EXPECT_EQ(step_until([&] { return golem.state == boss_state_attack; }, 60), smashes);
    after_step = nullptr;
  }
}

// The slug slams at a hero within 50 pixels ahead; past frame 7 the slam strikes 70 pixels ahead for 10
// and throws the hero away at 5 across and 4 up.
TEST_F(BossBlows, TheSlugsSlamReachesSeventyPixels) {
  for (const auto& [ahead, struck] : {std::pair{69.0, true}, {71.0, false}}) {
    SCOPED_TRACE(ahead);
    Fight& slug = begin_fight(kSlug);
    double spot = 40;
    std::vector<Point> throws;
    double first_frame = 0;
    after_step = [&, keep_alive = after_step] {
      keep_alive();
      auto& hero = the<objPlayer>();
      if (hero.hsp != 0 || hero.vsp != 0) {
        if (throws.empty()) first_frame = slug.image_index;
        throws.push_back({hero.hsp * slug.facing, hero.vsp});
      }
      const Box box = hero.bbox();
      hero.x += slug.facing > 0 ? slug.x + spot - box.left : slug.x - spot - box.right;
      hero.y += slug.bbox().bottom - box.bottom;
      hero.hsp = hero.vsp = 0;
      hero.invincible = 0;
    };
    ASSERT_TRUE(step_until([&] { return slug.state == boss_state_attack; }, 600));
    spot = ahead;
    throws.clear();
    ASSERT_TRUE(step_until([&] { return slug.state != boss_state_attack; }, 200));
    after_step = nullptr;
    EXPECT_EQ(!throws.empty(), struck);
    if (struck && !throws.empty()) {
      EXPECT_NEAR(throws.front().x, 5, 0.25) << "less the hero's own friction in his step";
      EXPECT_EQ(throws.front().y, -4);
      EXPECT_EQ(first_frame, 7.5) << "the first frame past 7 at half a frame a step";
    }
  }
}

// In phase 3 the slug drops three burning wisps from above the arena, one on frame 5 of each run of its
// spitting: at 32, at 320 and in the middle.
TEST_F(BossBlows, TheSlugDropsItsWispsAtTheirColumns) {
  Fight& slug = begin_fight(kSlug);
  wound_to(slug, 0.5);
  wound_to(slug, 0.2);
  std::set<InstanceId> seen;
  std::vector<Point> drops;
  std::vector<double> frames;  // of its spitting, when each drops
  ASSERT_TRUE(step_until(
      [&] {
        for (const Instance* wisp : world().all(type::objFireWispExplosion)) {
          if (seen.insert(wisp->id()).second) {
            drops.push_back({wisp->x, wisp->y});
            frames.push_back(slug.image_index);
          }
        }
        return drops.size() >= 3;
      },
      600));
  const double middle = game().room().width / 2;
  EXPECT_EQ(drops, (std::vector<Point>{{32, -16}, {320, -16}, {middle, -16}}));
  EXPECT_EQ(frames, (std::vector<double>{5, 5, 5}));
}

// At half a frame a step, the minotaur's rock call drops its rock on frame 5 and its slash sends its wave
// on frame 6 of each run; the second run's frame 9 sets it charging.
TEST_F(BossBlows, TheMinotaursCallsAndSlashesKeepTheirFrames) {
  Fight& minotaur = begin_fight(kMinotaur);
  wound_to(minotaur, 0.5);
  wound_to(minotaur, 0.2);
  const auto steps_to = [&](TypeId made) {
    const int before = count(made);
    int steps = 0;
    while (count(made) == before && steps < 200) {
      step();
      ++steps;
    }
    return steps;
  };
  ASSERT_TRUE(step_until([&] { return minotaur.state == boss_state_summon; }, 2000));
  EXPECT_EQ(steps_to(type::objFallingRock), 5 * 2);
  ASSERT_TRUE(step_until([&] { return minotaur.state == boss_state_attack; }, 400));
  EXPECT_EQ(steps_to(type::objSlashEffect), 6 * 2);
  const int frames = minotaur.image_number();  // of the slash, shown by now
  int steps = 6 * 2;
  while (minotaur.state == boss_state_attack && steps < 400) {
    step();
    ++steps;
  }
  EXPECT_EQ(steps, frames * 2 + 9 * 2);
}

// The fire golem punches out a ball on frames 4 and 7 of its volley, at half a frame a step.
TEST_F(BossBlows, TheFireGolemPunchesOnItsFrames) {
  Fight& golem = begin_fight(kFireGolem);
  wound_to(golem, 0.5);
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_attack; }, 2000));
  std::vector<int> punches;
  for (int steps = 1; steps <= 30; ++steps) {
    const int before = count(type::objFireWispProjectile);
    step();
    if (count(type::objFireWispProjectile) > before) punches.push_back(steps);
  }
  EXPECT_EQ(punches, (std::vector{4 * 2, 7 * 2}));
}

// Each arena is silent for 20 steps; then the boss's theme plays, or first its opening track, for 80
// steps (the fire golem) or 100 (the minotaur), which the cut-in holds still.
TEST_F(BossBlows, EachArenaStartsItsMusicOnItsStep) {
  struct Case {
    int world;
    SoundId opening, theme;
    int opening_steps;
  };
  const Case cases[] = {
      {kFireGolem, sndSongFireGolemIntro, sndSongFireGolem, 80},
      {kFireWisp, SoundId::none, sndSongFireWisp, 0},
      {kRockGolem, SoundId::none, sndSongRockGolem, 0},
      {kWindWisp, SoundId::none, sndSongWindWisp, 0},
      {kMinotaur, sndSongMinotaurIntro, sndSongMinotaur, 100},
      {kSlug, SoundId::none, sndSongSlug, 0},
      {kIceGolem, SoundId::none, sndSongIceGolem, 0},
      {kImp, SoundId::none, sndSongImp, 0},
  };
  for (const Case& test : cases) {
    const Fight& boss = enter_arena(test.world);
    int steps = -1;  // the first look comes before a step
    const auto playing = [&](SoundId sound) {
      return step_until(
          [&] {
            if (!world().exists(type::objBossEffect)) ++steps;
            return game().audio().is_playing(sound);
          },
          400);
    };
    const SoundId first = test.opening != SoundId::none ? test.opening : test.theme;
    ASSERT_TRUE(playing(first)) << boss.type_name();
    EXPECT_EQ(steps, 20 - 1) << boss.type_name() << ": the step that entered the room is its first";
    if (test.opening == SoundId::none) continue;
    steps = -1;
    ASSERT_TRUE(playing(test.theme)) << boss.type_name();
    EXPECT_EQ(steps, test.opening_steps) << boss.type_name();
  }
}

}  // namespace
}  // namespace corvaleth
