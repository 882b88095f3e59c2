#include <fmt/core.h>

#include "core/combat/hit_box.h"
#include "core/effects/slash_effect.h"
#include "foes/bosses/arena_test.h"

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
  };
  const Case cases[] = {
      // Its top speed of 2 holds it from its first step.
      {kFireGolem, 2, type::objFireWispProjectile, {40, 30, 2, 0, 1.5}},
      {kFireGolem, 2, type::objExplosion, {40, 30, 0, 0, 1}},
      {kRockGolem, 1, type::objRockGolemExplosion, {30, 20, 0, 0, 1}},
      {kRockGolem, 2, type::objRockGolemExplosion, {0, 20, 0, 0, 1}},
      {kIceGolem, 1, type::objRockGolemExplosion, {0, 20, 0, 0, 1}},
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
                    plain(made->hspeed() * facing), plain(made->vspeed()), made->image_xscale};
    EXPECT_EQ(shot, test.shot) << boss.type_name() << " phase " << test.phase << " " << type_name(test.made)
                               << ": "
                               << fmt::format("{} {} {} {} {}", shot.ahead, shot.below, shot.speed_ahead,
                                              shot.speed_down, shot.scale);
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

}  // namespace
}  // namespace corvaleth
