// Foes and bosses as a guest meets them, who only replays the room.

#include <fmt/core.h>

#include "catalog/sprites/world.h"
#include "coop/coop_test.h"
#include "core/save/save.h"
#include "foes/enemy.h"

namespace corvaleth {
namespace {

struct Placed {
  const char* type;
  const char* place = "220 189 facing=-1";
};

void PrintTo(const Placed& foe, std::ostream* out) { *out << foe.type; }

constexpr Placed kOneOfEachFamily[]{
    {"objSatyr"},
    {"objUndead"},
    {"objRedOgre"},
    {"objPathfindingEnemy"},
    {"objBandit1"},
    {"objShade", "220 189"},
    {"objSlime"},
    {"objOculothorax", "220 150"},
    {"objEarthWisp", "220 150"},
    {"objFireWispUpDown", "220 170\nput objPlatformReverse 212 140"},
};

class ReplayedFoe : public CoopTest, public testing::WithParamInterface<Placed> {};

TEST_P(ReplayedFoe, HurtsTheGuestAndDiesOnBothScreensWhenHeKillsIt) {
  constexpr double kSturdy = 1e7;
  party.after_step = [this] {
    for (objPlayer* owner : host.world().all<objPlayer>()) owner->hp = kSturdy;
  };
  meet_in_hall(fmt::format("put {} {}", GetParam().type, GetParam().place));
  hero(guest).hp = kSturdy;
  EXPECT_TRUE(soon([&] { return put_hero(host, {hero(guest).x, 191}), hero(guest).hp < kSturdy; }, 30));

  the<objEnemy>(guest).take_damage = kSturdy;
  EXPECT_TRUE(soon([&] { return count(host, type::objEnemy) + count(guest, type::objEnemy) == 0; }));
  const int keys = std::string_view(GetParam().type) == "objRedOgre";
  for (Driver* peer : {&host, &guest}) EXPECT_EQ(count(*peer, type::objKey), keys);
}

INSTANTIATE_TEST_SUITE_P(Coop, ReplayedFoe, testing::ValuesIn(kOneOfEachFamily),
                         testing::PrintToStringParamName());

using SharedRoom = CoopTest;

TEST_F(SharedRoom, WhatWentBeforeAGuestCameGoesQuietlyButLeavesHimTheKey) {
  std::string things = "put objGhoul 400 189 sight_distance=1\nput objRedOgre 340 189\n";
  for (int place = 440; place < 600; place += 4) things += fmt::format("put objChest {} 184\n", place);
  meet_in_hall(things);
  enter(guest, rm_town);
  for (const TypeId family : {type::objEnemy, type::objChest}) host.world().destroy_all(family);
  ASSERT_GT(count(host, type::objMimic), 0) << "one of so many chests should bite";
  host.world().destroy_all(type::objMimic);
  party.step(kSecond / 2);
  EXPECT_EQ(row_of(rm_level2).removed.size(), 42) << "a mimic is the host's alone";

  int commotion = 0;
  party.after_step = [&] {
    for (const TypeId kind : {type::objMimic, type::objDead, type::objExplosion})
      commotion += count(guest, kind);
  };
  enter(guest, rm_level2);
  party.after_step = {};
  EXPECT_EQ(commotion, 0);
  EXPECT_EQ(count(guest, type::objEnemy) + count(guest, type::objChest), 0);
  EXPECT_EQ(count(guest, type::objKey), 1);
}

using SharedBoss = CoopTest;

// This golem's death counts only before a hero, and the cut-in hides both of them.
TEST_F(SharedBoss, ItsDeathReachesOneWhoWatchesTheCutInAndOneWhoComesLate) {
  start_hosting();
  join(guest);
  Driver& latecomer = add_guest();
  enter(host, rm_boss_rockgolem);
  party.step(6 * kSecond);
  enter(guest, rm_boss_rockgolem);
  ASSERT_TRUE(soon([&] { return count(guest, type::objBossEffect) > 0; }));

  the<objEnemy>(host, type::objRockGolem).destroy();
  party.step(6 * kSecond);
  enter(latecomer, rm_boss_rockgolem);
  for (Driver* peer : {&host, &guest, &latecomer}) {
    EXPECT_EQ(count(*peer, type::objRockGolem), 0);
    EXPECT_TRUE(Save(peer->game()).get(save_key::world_completed(3)));
    EXPECT_EQ(the<Instance>(*peer, type::objPortalGate).sprite_index, sprPortalGateBrown);
  }
}

}  // namespace
}  // namespace corvaleth
