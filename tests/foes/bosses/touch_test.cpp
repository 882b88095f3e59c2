// What a hero feels who stays against a boss or a phantom for seconds while it fights on: how much each touch
// costs, how far it throws him, and how often it comes.

#include <fmt/core.h>

#include "core/combat/hit_box.h"
#include "foes/bosses/arena_test.h"

namespace corvaleth {
namespace {

enum WorldOf { kFireGolem = 1, kFireWisp, kRockGolem, kWindWisp, kMinotaur, kSlug, kIceGolem, kImp };
constexpr int kPhantom = 100;  // plus its place among the summons
// What the hero's own step in the air takes from a push before it is seen.
constexpr double kHeroAirDrag = 0.08, kHeroGravity = 0.2;

// What the hero felt in one step of the contact.
struct Felt {
  int step;
  double harm;
  Point speed;    // as the step left him
  double boss_x;  // where the step left the boss
};

class BossTouch : public ArenaTest {
 protected:
  // The world's boss as its fight begins, or a phantom as it comes.
  Fight& meet(int who, int difficulty) {
    run_script(fmt::format("save difficulty {}", difficulty));
    restart();
    return who > kPhantom ? meet_phantom(kSummons[who - kPhantom - 1]) : begin_fight(who);
  }

  // Holds the hero against the boss for that many steps, level with its middle and 4 pixels to its right, or
  // ahead of its face if `ahead`, and notes each step. Nothing lets go of him, so one touch follows another
  // as long as the boss allows. He is kept alive by giving him back his health after each step, through his
  // own hp, once its harm is counted; his grace after a hit and his can_damage are left to the game.
  std::vector<Felt> hold_against(const Fight& boss, int steps, bool ahead = false,
                                 const std::function<void()>& also = {}) {
    std::vector<Felt> felt;
    const auto put = [&] {
      auto& hero = the<objPlayer>();
      const Box body = boss.bbox(), his = hero.bbox();
      hero.x += (body.left + body.right) / 2 + 4 * (ahead ? boss.facing : 1) - (his.left + his.right) / 2;
      hero.y += (body.top + body.bottom) / 2 - (his.top + his.bottom) / 2;
      hero.hsp = hero.vsp = 0;
      hero.hp = kDeathless;
    };
    after_step = [&] {
      const auto& hero = the<objPlayer>();
      felt.push_back({static_cast<int>(felt.size()), kDeathless - hero.hp, {hero.hsp, hero.vsp}, boss.x});
      if (also) also();
      if (!boss.destroyed()) put();
    };
    put();
    step(steps);
    after_step = nullptr;
    return felt;
  }

  static std::string name(int who) {
    return type_name(who > kPhantom ? kSummons[who - kPhantom - 1].type : world_info(who).boss);
  }
};

// The steps among `felt` that cost exactly `harm`.
std::vector<int> costing(const std::vector<Felt>& felt, double harm) {
  std::vector<int> steps;
  for (const Felt& one : felt) {
    if (one.harm == harm) steps.push_back(one.step);
  }
  return steps;
}

// A flying boss, the slug and their phantoms hurt by their touch itself, for its damage, throwing the hero
// away from the boss's middle by its knockback and up by its lift. Held against one for over six seconds of
// its fight, he is hurt again and again at the boss's own pace: the wind wisps every 60 steps, the slugs
// every 30, and the others in every step that his own grace allows, every 30 steps after a hit on the two
// easier difficulties, every step on the harder ones.
TEST_F(BossTouch, EachTouchingBossHurtsAtItsPaceThroughALongContact) {
  struct Case {
    int who;
    int difficulty;
    double damage, push, lift;
    int apart;  // steps between two touches
  };
  constexpr int kSteps = 400;
  const Case cases[] = {
      {kFireWisp, 1, 10, 3, 1, 30},     {kFireWisp, 2, 10, 3, 1, 1},     {kImp, 1, 100, 3, 1, 30},
      {kImp, 2, 100, 3, 1, 1},          {kPhantom + 2, 1, 10, 3, 1, 30}, {kPhantom + 2, 2, 10, 3, 1, 1},
      {kPhantom + 8, 1, 100, 3, 1, 30}, {kPhantom + 8, 2, 100, 3, 1, 1}, {kWindWisp, 2, 30, 3, 3, 60},
      {kPhantom + 4, 2, 30, 3, 3, 60},  {kSlug, 2, 20, 6, 4, 30},        {kPhantom + 6, 2, 20, 6, 4, 30},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("{} on difficulty {}", name(test.who), test.difficulty));
    const Fight& boss = meet(test.who, test.difficulty);
    const double start_x = boss.x;
    const std::vector<Felt> felt = hold_against(boss, kSteps);
    const auto push_of = [&](const Felt& one) {
      return Point{one.speed.x + kHeroAirDrag * sign(one.speed.x), one.speed.y - kHeroGravity + test.lift};
    };

    const std::vector<int> touches = costing(felt, test.damage);
    ASSERT_GE(touches.size(), 3U);
    EXPECT_LE(touches.front(), test.apart) << "the first touch hurts as soon as the boss allows";
    int off_beat = 0, too_soon = 0;
    for (std::size_t next = 1; next < touches.size(); ++next) {
      const int apart = touches[next] - touches[next - 1];
      too_soon += apart < test.apart;
      off_beat += apart % test.apart != 0;
    }
    EXPECT_EQ(too_soon, 0);
    EXPECT_EQ(off_beat, 0) << "its attacks may cost him a touch, but never move the beat";
    EXPECT_GE(static_cast<int>(touches.size()), kSteps / test.apart / 2) << "the touches go on";
    if (test.push == 3 && test.apart <= 30) {  // no slam takes the place of a flyer's touch
      int longest = kSteps - touches.back();
      for (std::size_t next = 1; next < touches.size(); ++next)
        longest = std::max(longest, touches[next] - touches[next - 1]);
      EXPECT_LE(longest, 2 * std::max(test.apart, 30)) << "they go on through all it does";
    }
    if (test.push == 3) {
      EXPECT_LT(felt.front().boss_x, start_x - 1) << "a flyer is thrown back by its own first touch";
    }

    int thrown_wrong = 0, pushed_between = 0;
    for (const Felt& one : felt) {
      const Point push = push_of(one);
      const bool touched = one.harm == test.damage;
      const bool pushed =
          std::hypot(one.speed.x, one.speed.y) > 1 && std::abs(std::hypot(push.x, push.y) - test.push) < 0.01;
      if (touched && (!pushed || push.x <= 0)) ++thrown_wrong;
      if (!touched && one.harm == 0 && pushed) ++pushed_between;
    }
    // A blast that goes off beside him in the step of a touch may throw him too.
    EXPECT_LE(thrown_wrong, std::ssize(touches) / 10)
        << "each touch throws him right, away from its middle, by " << test.push;
    // A touch that his grace makes harmless still throws him; one that the boss holds back does nothing.
    if (test.apart > 1 && test.difficulty == 2) {
      EXPECT_EQ(pushed_between, 0);
    }
    if (test.apart == 30 && test.difficulty == 1) {
      EXPECT_GE(pushed_between, kSteps * 3 / 4);
    }
  }
}

// The walking bosses and their phantoms hurt by the boxes that they bear, each of which strikes once in its
// life however long the hero stays in it: held against one through its walks, charges and slashes, on a
// difficulty without grace, he is hurt once by each box the boss lets go, for its body's damage, and thrown
// by half its knockback of 6.
TEST_F(BossTouch, AWalkerStrikesOnceWithEachBoxItBears) {
  struct Case {
    int who;
    double damage;
    int steps;
    int boxes;  // that it bears in that time
  };
  const Case cases[] = {
      {kFireGolem, 20, 400, 1},   {kMinotaur, 40, 400, 4},     {kIceGolem, 20, 400, 1},
      {kPhantom + 1, 40, 400, 1}, {kPhantom + 5, 100, 400, 6}, {kPhantom + 7, 20, 900, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(name(test.who));
    Fight& boss = meet(test.who, 2);
    std::vector<int> born;  // the steps that made its boxes
    std::set<InstanceId> seen;
    int at = 0;
    const std::vector<Felt> felt = hold_against(boss, test.steps, true, [&] {
      for (const Instance* one : world().all(type::objHitBox)) {
        if (one->as<objHitBox>()->parent.get() == &boss && seen.insert(one->id()).second) born.push_back(at);
      }
      ++at;
    });

    const std::vector<int> struck = costing(felt, test.damage);
    EXPECT_EQ(std::ssize(born), test.boxes);
    EXPECT_EQ(struck.size(), born.size()) << "one blow for each box";
    for (std::size_t blow = 0; blow < std::min(struck.size(), born.size()); ++blow) {
      EXPECT_EQ(struck[blow], born[blow] + 1) << "a box strikes as it is made, and the wound shows next step";
      const Point left = felt[born[blow]].speed;  // as the blow left him
      const Point push{left.x + kHeroAirDrag * sign(left.x), left.y - kHeroGravity + 0.5};
      EXPECT_NEAR(std::hypot(push.x, push.y), 3, 0.1) << "half its knockback, and half a pixel up";
      EXPECT_LT(push.y, 0);
    }
  }
}

// The rock golem, its phantom and the executioner hurt nobody by their bodies: a hero who stays against one
// while it walks and smashes feels only its blasts and its minions.
TEST_F(BossTouch, ASmasherHurtsOnlyByWhatItSetsOff) {
  struct Case {
    int who;
    std::set<double> harms;  // that it may deal
  };
  const Case cases[] = {
      {kRockGolem, {30}},        // its blast
      {kPhantom + 3, {30, 20}},  // its blast, and an earth wisp's touch
      {kPhantom + 9, {30, 50}},  // its blast, and an eye's touch
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(name(test.who));
    const std::vector<Felt> felt = hold_against(meet(test.who, 2), 400, true);
    int hurts = 0;
    for (const Felt& one : felt) {
      if (one.harm == 0) continue;
      ++hurts;
      EXPECT_TRUE(test.harms.contains(one.harm)) << one.harm << " at step " << one.step;
    }
    EXPECT_GE(hurts, 2) << "it fought on";
  }
}

// While people talk a touch is held back: the slug's hurts nobody, and the wind wisp's pause does not run
// down, so its next touch comes 60 steps of fighting after the last.
TEST_F(BossTouch, AConversationHoldsATouchBack) {
  for (const int who : {kWindWisp, kSlug}) {
    SCOPED_TRACE(name(who));
    Fight& boss = meet(who, 2);
    std::vector<Felt> felt;
    std::vector<bool> talk;  // in each step
    const auto put = [&] {
      auto& hero = the<objPlayer>();
      const Box body = boss.bbox(), his = hero.bbox();
      hero.x += (body.left + body.right) / 2 + 4 - (his.left + his.right) / 2;
      hero.y += (body.top + body.bottom) / 2 - (his.top + his.bottom) / 2;
      hero.hsp = hero.vsp = 0;
      hero.hp = kDeathless;
    };
    after_step = [&] {
      felt.push_back({static_cast<int>(felt.size()), kDeathless - the<objPlayer>().hp, {}, boss.x});
      talk.push_back(talking());
      put();
    };
    put();
    const double touch = who == kWindWisp ? 30 : 20;
    ASSERT_TRUE(step_until([&] { return !felt.empty() && felt.back().harm == touch; }, 100));
    const int first = felt.back().step;
    // The slug's own pause is just over when the talk begins.
    step(28);
    wound_to(boss, 0.5);
    ASSERT_TRUE(step_until([&] { return felt.back().harm == touch && felt.back().step > first; }, 400));
    after_step = nullptr;

    int talk_steps = 0;
    for (const Felt& one : felt) {
      if (!talk[one.step]) continue;
      ++talk_steps;
      EXPECT_NE(one.harm, touch) << "no touch while people talk, at step " << one.step;
    }
    ASSERT_GT(talk_steps, 0);
    // The wisp counts down in the step in which it opens the conversation, before the box is there.
    if (who == kWindWisp) {
      EXPECT_EQ(felt.back().step - first - (talk_steps - 1), 60);
    }
  }
}

// In phase 1 the imp hovers where it was placed. Every touch throws it back, but only a dive is ended by one:
// once the hero lets go, it flies back to its place.
TEST_F(BossTouch, ATouchLeavesTheHoveringImpItsPlace) {
  const Fight& imp = meet(kImp, 1);
  const Point home{imp.x, imp.y};
  hold_against(imp, 60);
  EXPECT_GT(std::hypot(imp.x - home.x, imp.y - home.y), 10) << "it was thrown back";
  the<objPlayer>().x = 40;
  EXPECT_TRUE(step_until([&] { return std::hypot(imp.x - home.x, imp.y - home.y) < 1; }, 300));
  EXPECT_EQ(imp.phase, 1);
}

// In phase 2 the imp dives at the hero where he stands; the dive that reaches him costs him its touch, 100.
TEST_F(BossTouch, TheImpsDiveHurtsTheHeroItReaches) {
  Fight& imp = meet(kImp, 2);
  wound_to(imp, 0.5);
  std::vector<double> harms;
  after_step = [&] {  // he stands where he is, kept alive as above
    auto& hero = the<objPlayer>();
    if (hero.hp < kDeathless) harms.push_back(kDeathless - hero.hp);
    hero.hp = kDeathless;
  };
  the<objPlayer>().hp = kDeathless;
  EXPECT_TRUE(step_until([&] { return !harms.empty(); }, 900));
  after_step = nullptr;
  EXPECT_EQ(harms, std::vector<double>{100});
}

}  // namespace
}  // namespace corvaleth
