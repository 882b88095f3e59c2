// How a boss's touch hurts each player of a co-op game: every peer runs its own boss, which touches only the
// heroes of that peer.

#include <fmt/core.h>

#include "coop/coop_test.h"
#include "core/save/save.h"
#include "foes/bosses/fight.h"

namespace corvaleth {
namespace {

class BossTouchTogether : public CoopTest {
 protected:
  // Both players in the arena of `room`, its opening heard before and its cut-in over, on a difficulty that
  // gives no grace after a hit, so that the boss alone spaces its touches.
  void meet_boss(RoomId room) {
    for (Driver* peer : {&host, &guest}) {
      Save save(peer->game());
      save.set(save_key::boss_dialogues, kWorlds);
      save.set(save_key::difficulty, 2);
    }
    start_hosting();
    join(guest);
    enter(host, room);
    enter(guest, room);
    ASSERT_TRUE(
        soon([&] { return count(host, type::objBossEffect) + count(guest, type::objBossEffect) > 0; }));
    ASSERT_TRUE(
        soon([&] { return count(host, type::objBossEffect) + count(guest, type::objBossEffect) == 0; }, 10));
  }

  // The steps of `steps` in which each peer's hero was hurt, and by how much, while each is held level with
  // the middle of his own peer's boss, 4 pixels to its right. Each is kept alive by giving him back his
  // health after each step, through his own hp, once its harm is counted.
  std::map<Driver*, std::vector<std::pair<int, double>>> hold_both(TypeId boss, int steps) {
    std::map<Driver*, std::vector<std::pair<int, double>>> hurts;
    int at = 0;
    const auto put = [&](Driver& peer) {
      auto& hero = corvaleth::hero(peer);
      const Box body = the<Instance>(peer, boss).bbox(), his = hero.bbox();
      hero.x += (body.left + body.right) / 2 + 4 - (his.left + his.right) / 2;
      hero.y += (body.top + body.bottom) / 2 - (his.top + his.bottom) / 2;
      hero.hsp = hero.vsp = 0;
      hero.hp = kSturdy;
    };
    party.after_step = [&] {
      for (Driver* peer : {&host, &guest}) {
        if (const double harm = kSturdy - corvaleth::hero(*peer).hp; harm > 0)
          hurts[peer].emplace_back(at, harm);
        put(*peer);
      }
      ++at;
    };
    put(host);
    put(guest);
    party.step(steps);
    party.after_step = nullptr;
    return hurts;
  }

  static constexpr double kSturdy = 1e7;
};

// The steps among `hurts` that cost exactly `harm`.
std::vector<int> costing(const std::vector<std::pair<int, double>>& hurts, double harm) {
  std::vector<int> steps;
  for (const auto& [at, cost] : hurts) {
    if (cost == harm) steps.push_back(at);
  }
  return steps;
}

// In a co-op game the slug's touch is held back by nothing but a hero's grace: each player, the host and the
// one who joined, is hurt by 20 in every step that he stays against his slug (where its slam sets his wound
// to 10 instead), never by both peers' slugs at once.
TEST_F(BossTouchTogether, TheSlugHurtsEachPlayerInEveryStepOfTouch) {
  meet_boss(rm_boss_slug);
  constexpr int kSteps = 120;
  for (auto& [peer, hurts] : hold_both(type::objSlugBoss, kSteps)) {
    SCOPED_TRACE(peer == &host ? "the host" : "the guest");
    EXPECT_GE(std::ssize(costing(hurts, 20)), kSteps / 2);
    EXPECT_EQ(std::ssize(costing(hurts, 20)) + std::ssize(costing(hurts, 10)), kSteps) << "every step hurts";
  }
}

// The wind wisp's touch comes once in 60 steps for each player, as alone, and the fire wisp's in every step.
class WispTouchTogether : public BossTouchTogether, public testing::WithParamInterface<int> {};

TEST_P(WispTouchTogether, HurtsEachPlayerAtItsPaceAlone) {
  struct Case {
    RoomId room;
    TypeId boss;
    double damage;
    int apart;
  };
  constexpr Case kCases[] = {{rm_boss_windwisp, type::objWindWispBoss, 30, 60},
                             {rm_boss_firewisp, type::objFireWispBoss, 10, 1}};
  constexpr int kSteps = 240;
  const Case& test = kCases[GetParam()];
  meet_boss(test.room);
  for (auto& [peer, hurts] : hold_both(test.boss, kSteps)) {
    SCOPED_TRACE(peer == &host ? "the host" : "the guest");
    const std::vector<int> touches = costing(hurts, test.damage);
    ASSERT_GE(std::ssize(touches), kSteps / test.apart / 2);
    for (std::size_t next = 1; next < touches.size(); ++next) {
      EXPECT_EQ((touches[next] - touches[next - 1]) % test.apart, 0) << touches[next];
      EXPECT_GE(touches[next] - touches[next - 1], test.apart) << touches[next];
    }
    // Each peer's boss touches only the heroes of that peer.
    for (const auto& [at, harm] : hurts) EXPECT_NE(harm, 2 * test.damage) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Coop, WispTouchTogether, testing::Values(0, 1));

}  // namespace
}  // namespace corvaleth
