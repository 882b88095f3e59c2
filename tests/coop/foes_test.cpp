// Foes and bosses as a guest meets them, who only replays the room.

#include <fmt/core.h>

#include "catalog/sprites/world.h"
#include "coop/coop_test.h"
#include "core/save/save.h"
#include "foes/enemy.h"
#include "net/coop/world/world_calls.h"
#include "net/engine/rpc/endpoint.h"

namespace corvaleth {
namespace {

// The place is pasted into the room's text after the type, so it can also set fields or, after a
// newline, put a second thing.
struct Placed {
  const char* type;
  const char* place = "220 189 facing=-1";
};

// gtest builds the test's name from this. The type alone will do, as a name allows only letters,
// digits and underscores.
void PrintTo(const Placed& foe, std::ostream* out) { *out << foe.type; }

constexpr Placed kOneOfEachFamily[]{
    {"objSatyr"},
    {"objPathfindingEnemy"},
    {"objBandit1"},
    {"objShade", "220 189"},
    {"objSlime"},
    {"objOculothorax", "220 150"},
    {"objEarthWisp", "220 150"},
    {"objFireWispUpDown", "220 170\nput objPlatformReverse 212 140"},
};

class ReplayedFoe : public CoopTest, public testing::WithParamInterface<Placed> {};

// The host owns the room and runs the foe, while the guest sees a replay. The guest's hit points
// are set once and must fall below that; his kill must then clear both worlds within two seconds.
TEST_P(ReplayedFoe, HurtsTheGuestAndDiesOnBothScreensWhenHeKillsIt) {
  constexpr double kSturdy = 1e7;
  // Refilled after every step, or the host's hero could die during up to thirty seconds as bait.
  party.after_step = [this] {
    for (objPlayer* owner : host.world().all<objPlayer>()) owner->hp = kSturdy;
  };
  meet_in_hall(fmt::format("put {} {}", GetParam().type, GetParam().place));
  hero(guest).hp = kSturdy;
  // The condition also acts: before each check it moves the host's hero to the guest's x, one
  // pixel above the floor at 192, so that a foe going for the host comes upon the guest. The right
  // side of the comma is the answer.
  EXPECT_TRUE(soon([&] { return put_hero(host, {hero(guest).x, 191}), hero(guest).hp < kSturdy; }, 30));

  the<objEnemy>(guest).take_damage = kSturdy;
  EXPECT_TRUE(soon([&] { return count(host, type::objEnemy) + count(guest, type::objEnemy) == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Coop, ReplayedFoe, testing::ValuesIn(kOneOfEachFamily),
                         testing::PrintToStringParamName());

// Ogres and the undead tell nobody of their deaths: each player fights his own, and wins his own key.
class UntoldDeath : public CoopTest, public testing::WithParamInterface<const char*> {};

TEST_P(UntoldDeath, AFoeThatTheGuestKillsLivesOnForTheOwner) {
  meet_in_hall(fmt::format("put {} 220 189 facing=-1", GetParam()));
  ASSERT_TRUE(soon([&] { return count(guest, type::objEnemy) == 1; }));
  the<objEnemy>(guest).take_damage = 1e7;
  EXPECT_TRUE(soon([&] { return count(guest, type::objEnemy) == 0; }));
  party.step(kSecond);
  EXPECT_EQ(count(host, type::objEnemy), 1);
  EXPECT_EQ(count(guest, type::objEnemy), 0);
  // The comparison gives the expected number of keys, 1 for the ogre and 0 for the undead. Without
  // string_view, two pointers would be compared.
  EXPECT_EQ(count(guest, type::objKey), std::string_view(GetParam()) == "objRedOgre");
  EXPECT_EQ(count(host, type::objKey), 0);
}

INSTANTIATE_TEST_SUITE_P(Coop, UntoldDeath, testing::Values("objRedOgre", "objUndead"));

using SharedRoom = CoopTest;

TEST_F(SharedRoom, WhatWentBeforeAGuestCameGoesQuietlyButHisOwnOgreAndGhoulWait) {
  std::string things =
      "put objGhoul 400 189 sight_distance=1\nput objRedOgre 340 189\nput objSatyr 300 189\n";
  // Forty chests, from 440 to 596 in steps of 4; with the satyr they make the 41 removals expected
  // below.
  for (int place = 440; place < 600; place += 4) things += fmt::format("put objChest {} 184\n", place);
  meet_in_hall(things);
  enter(guest, rm_town);
  for (const TypeId family : {type::objEnemy, type::objChest}) host.world().destroy_all(family);
  ASSERT_GT(count(host, type::objMimic), 0) << "one of so many chests should bite";
  host.world().destroy_all(type::objMimic);
  party.step(kSecond / 2);
  EXPECT_EQ(row_of(rm_level2).removed.size(), 41) << "a mimic, an ogre and a ghoul are the host's alone";

  int commotion = 0;
  // Summed over every step of the entry, as an explosion may be over before enter returns. The
  // hook refers to a local, so it must be cleared before the test ends.
  party.after_step = [&] {
    for (const TypeId kind : {type::objMimic, type::objDead, type::objExplosion})
      commotion += count(guest, kind);
  };
  enter(guest, rm_level2);
  party.after_step = {};
  EXPECT_EQ(commotion, 0);
  EXPECT_EQ(count(guest, type::objChest) + count(guest, type::objSatyr), 0);
  EXPECT_EQ(count(guest, type::objRedOgre) + count(guest, type::objGhoul), 2);
  EXPECT_EQ(count(guest, type::objKey), 0);
}

// Foes that a peer makes for itself: a plant's mandrake, and the slugs, wisps and eyes of the bosses.
class LocalFoe : public CoopTest {
 protected:
  static constexpr auto kNotice = RemoteScript::scr_Multiplayer_Set_Destroy_Enviroment;

  // Notes the number in each removal notice that reaches the peer, which goes on to act on it as before.
  void overhear(Driver& peer) {
    // A second table keeps the ordinary handlers, since the peer's own entry for kNotice is
    // replaced here. The lambda shares ownership of that table, which therefore outlives this
    // function.
    auto real = std::make_shared<RemoteCallTable>();
    define_world_calls(peer.game(), *real);
    rpc_endpoint(peer.game())
        ->scripts.define(kNotice, {{Argument::whole}, {Argument::room}},
                         [this, real](const RemoteCall& call) {
                           heard.push_back(std::abs(call.whole(0)));
                           real->run(kNotice, call);
                         });
  }

  // The number that the peer's next instance will bear.
  static int next_number(Driver& peer) {
    Instance& probe = peer.world().spawn(type::objPlayerSpawnPoint, 0, 0);
    probe.destroy();
    return number_of(probe.id()) + 1;
  }

  // The same foe on both, under one number, as when both run one fight alike.
  std::pair<Instance*, Instance*> make_twins(TypeId kind) {
    // Each probe uses up a number, so the game that lags is probed until both are level. With the
    // host at 105 and the guest at 102, the guest's probes bring it to 103, 104 and 105.
    for (int on_host = next_number(host), on_guest = next_number(guest); on_host != on_guest;) {
      on_host < on_guest ? on_host = next_number(host) : on_guest = next_number(guest);
    }
    return {&host.world().spawn(kind, 300, 150), &guest.world().spawn(kind, 300, 150)};
  }

  std::vector<int> heard;
};

TEST_F(LocalFoe, ReportsNoRemovalThatCouldTakeAnotherPeersFoe) {
  meet_in_hall("put objGoblin 400 189 sight_distance=1");
  overhear(host);
  overhear(guest);
  for (const TypeId kind :
       {type::objMandrake, type::objSlug, type::objWindWispSpawn, type::objOculothoraxExecutioner}) {
    for (const bool host_kills : {false, true}) {
      SCOPED_TRACE(fmt::format("{} killed by the {}", host.game().catalog().types.name(kind),
                               host_kills ? "host" : "guest"));
      auto [mine, twin] = make_twins(kind);
      // make_twins gives the host's foe first; after the swap, mine is the killer's own in both
      // cases.
      if (!host_kills) std::swap(mine, twin);
      ASSERT_EQ(number_of(mine->id()), number_of(twin->id()));
      const Ref<> survivor = twin;
      mine->destroy();
      party.step(kSecond / 2);
      EXPECT_TRUE(heard.empty());
      EXPECT_TRUE(survivor);
      if (survivor) survivor->destroy();
      party.step(kSecond / 2);
      heard.clear();
    }
  }

  // The counterpart to the empty lists above: a removal that has to be reported is heard, so the
  // silence there was not for want of listening.
  const int goblin = number_of(the<objEnemy>(guest).id());
  the<objEnemy>(guest).destroy();
  EXPECT_TRUE(soon([&] { return std::ranges::count(heard, goblin) > 0; })) << "a placed foe is reported";
}

using SharedBoss = CoopTest;

// This golem's death counts only before a hero, and the cut-in hides both of them.
TEST_F(SharedBoss, ItsDeathReachesOneWhoWatchesTheCutInAndOneWhoComesLate) {
  start_hosting();
  join(guest);
  Driver& latecomer = add_guest();
  enter(host, rm_boss_rockgolem);
  // The host gets six seconds alone, so that the guest's cut-in starts later and is still on when
  // the golem is destroyed.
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
