#include <algorithm>
#include <map>
#include <vector>

#include "catalog/sprites/foes.h"
#include "core/worlds.h"
#include "foes/foe_test.h"
#include "foes/walkers/lurkers.h"
#include "world/items/dead.h"

namespace corvaleth {
namespace {

// The walking fighters whose own pockets hold 2 to 4 pickups, and the picture of each one's corpse.
struct Pocketed {
  TypeId kind;
  SpriteId corpse;
  const char* name;
};
constexpr Pocketed kPocketed[]{
    {type::objGoblin, sprGoblinDie, "goblin"},       {type::objBandit, sprBanditDie, "bandit"},
    {type::objKobold, sprKoboldDie, "kobold"},       {type::objWolf, sprWolfDie, "wolf"},
    {type::objSatyr, sprSatyrDie, "satyr"},          {type::objRat, sprRatDie, "rat"},
    {type::objMandrake, sprMandrakeDie, "mandrake"},
};

constexpr int kLeastPickups = 2, kMostPickups = 4;

// The room's foes die by the hero's blows, and their corpses are counted out as they fall to loot. Every foe
// is struck wherever it stands, so the hero must be too sturdy to die of what he stands in meanwhile.
class PocketMoney : public FoeTest {
 protected:
  struct Remains {
    Ref<objDead> corpse;
    const char* kind;
    Point last;
    int pickups = 0;
  };

  void enter_among_foes(RoomId room) {
    enter(room);
    global(game()).difficulty = 2;
    step(2);
    hero().hp = kSturdy;
  }

  // Every tuft rises as a mandrake when the hero passes, as one in ten does.
  // A tuft that rises is gone in the next step, so each is held by a checked reference.
  void wake_mandrakes() {
    std::vector<Ref<objMandrakePlant>> tufts;
    for (objMandrakePlant* plant : world().all<objMandrakePlant>()) tufts.emplace_back(plant);
    for (const Ref<objMandrakePlant>& tuft : tufts) {
      if (!tuft) continue;  // it rose already, as the hero stood by a neighbour
      tuft->set_value({"alive", "1"});
      put_hero(tuft->x, tuft->y);
      step();
    }
  }

  // Answers how many there were.
  std::size_t strike_down_fighters() {
    std::vector<Ref<objEnemy>> victims;
    for (const Pocketed& pocketed : kPocketed) {
      for (Instance* foe : world().all(pocketed.kind)) victims.emplace_back(foe->as<objEnemy>());
    }
    for (const Ref<objEnemy>& victim : victims) {
      if (!victim) continue;  // a blow at a neighbour took it too
      strike(*victim, victim->hp + 1);
      note_corpses();
      EXPECT_FALSE(victim) << "it outlived its wounds";
    }
    return victims.size();
  }

  void note_corpses() {
    for (objDead* corpse : world().all<objDead>()) {
      const auto* pocketed = std::ranges::find(kPocketed, corpse->sprite_index, &Pocketed::corpse);
      const bool noted =
          std::ranges::any_of(remains, [&](const Remains& one) { return one.corpse == corpse; });
      if (pocketed == std::end(kPocketed) || noted) continue;
      remains.push_back({corpse, pocketed->name, {corpse->x, corpse->y}});
    }
  }

  // Each pickup that appears where a corpse was, in the step in which it went, is that corpse's.
  void count_out_corpses() {
    constexpr int kMostSteps = 300;
    constexpr double kNear = 2;

    for (int steps = 0; steps < kMostSteps &&
                        std::ranges::any_of(remains, [](const Remains& one) { return bool(one.corpse); });
         ++steps) {
      note_corpses();
      std::vector<Ref<>> before;
      for (Instance* pickup : world().all(type::objPickup)) before.emplace_back(pickup);
      std::vector<Remains*> living;
      for (Remains& one : remains) {
        if (!one.corpse) continue;
        one.last = {one.corpse->x, one.corpse->y};
        living.push_back(&one);
      }
      step();
      for (Instance* pickup : world().all(type::objPickup)) {
        if (std::ranges::find(before, pickup) != before.end()) continue;
        for (Remains* one : living) {
          if (one->corpse || std::abs(pickup->xstart - one->last.x) > kNear ||
              std::abs(pickup->ystart - one->last.y) > kNear) {
            continue;
          }
          ++one->pickups;
          break;
        }
      }
    }
  }

  std::vector<Remains> remains;
};

// A room gives its walking foes no gold of its own: each of them leaves what its kind carries, in every room
// in which it walks. The game is offline; in co-op every corpse leaves a handful.
TEST_F(PocketMoney, EachWalkingFoeLeavesTwoToFourPickupsInEveryRoom) {
  boot();
  std::map<std::string, int> met;
  for (int number = 0; number < game().catalog().rooms.end(); ++number) {
    const auto room = static_cast<RoomId>(number);
    if (!is_play_room(room)) continue;
    SCOPED_TRACE(game().catalog().rooms.name(room));
    remains.clear();
    enter_among_foes(room);
    wake_mandrakes();
    const std::size_t struck = strike_down_fighters();
    count_out_corpses();
    EXPECT_GE(remains.size(), struck) << "a foe left no corpse";
    for (const Remains& one : remains) {
      ++met[one.kind];
      EXPECT_FALSE(one.corpse) << one.kind << " lies on";
      EXPECT_GE(one.pickups, kLeastPickups) << one.kind;
      EXPECT_LE(one.pickups, kMostPickups) << one.kind;
    }
  }
  for (const Pocketed& pocketed : kPocketed) EXPECT_GT(met[pocketed.name], 0) << pocketed.name;
}

}  // namespace
}  // namespace corvaleth
