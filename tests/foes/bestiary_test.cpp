/*
 * Runs each foe of one table through two tests in a walled hall: what harm it first does to the
 * hero, and what remains when it is killed. A row holds both the foe's placement text, which goes
 * into the hall's set-up, and the figures that the tests expect. The killing test first waits
 * until the foe can be hurt, or makes sure that it can't.
 */
#include "foes/foe_test.h"

namespace corvaleth {
namespace {

// Tells when a foe begins to take harm: after its entrance, some time after a first blow that does
// nothing, once the hero is also moved far off, or not at all within the 130 steps watched.
enum class Guard { none, until_dazed, until_hero_leaves, always };
enum class Leaves { corpse, loot, nothing };

struct Entry {
  const char* type;
  double health;
  double wound;  // the first that it deals to a hero who stands still
  Guard guard;
  Leaves leaves;
  // How far the hero's kill count must rise, which is 0 for some foes.
  int kills;
  const char* place = "130 189 facing=-1";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Entry's namespace. Its
// output becomes the test's name, so types must be unique in the table and hold no punctuation.
void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.type; }

constexpr const char* kInTheAir = "130 150";
constexpr const char* kUnarmed = "130 189 facing=-1 damage=0";  // or the dice decide which harm comes first
// The line break ends the foe's own put line, so the same text also places a platform.
constexpr const char* kBobbing = "130 170\nput objPlatformReverse 122 140";

constexpr Entry kBestiary[]{
    {"objGoblin", 80, 20, Guard::none, Leaves::corpse, 1},
    {"objBandit", 120, 30, Guard::none, Leaves::corpse, 1},
    {"objSatyr", 450, 90, Guard::none, Leaves::corpse, 1},
    {"objWolf", 500, 20, Guard::none, Leaves::corpse, 1},
    {"objKobold", 200, 40, Guard::none, Leaves::corpse, 1},
    {"objRat", 100, 90, Guard::none, Leaves::corpse, 1},
    {"objMandrake", 300, 50, Guard::none, Leaves::corpse, 1},
    {"objPhantomKnight", 1000, 150, Guard::none, Leaves::corpse, 0},
    {"objUndead", 600, 200, Guard::none, Leaves::corpse, 0},
    {"objGhoul", 1, 250, Guard::none, Leaves::nothing, 1, kUnarmed},
    {"objMimic", 500, 30, Guard::none, Leaves::loot, 0},
    {"objIceGolemPhantomKnight", 200, 30, Guard::none, Leaves::nothing, 0},
    {"objPathfindingEnemy", 1000, 100, Guard::none, Leaves::loot, 1},
    {"objOgre", 1000, 40, Guard::until_dazed, Leaves::corpse, 0},
    {"objWerewolf", 2000, 100, Guard::until_dazed, Leaves::corpse, 0},
    {"objRedOgre", 1500, 50, Guard::until_dazed, Leaves::corpse, 0},
    {"objBandit1", 120, 30, Guard::until_hero_leaves, Leaves::corpse, 1},
    {"objReaper", 100'000, 10'000, Guard::always, Leaves::corpse, 1},
    {"objShade", 100'000, 100'000, Guard::always, Leaves::corpse, 1},
    {"objSlime", 20, 30, Guard::none, Leaves::corpse, 1},
    {"objSlugNormal", 100, 25, Guard::none, Leaves::corpse, 1},
    {"objSlug", 20, 7, Guard::none, Leaves::corpse, 0},
    {"objOculothorax", 50, 150, Guard::none, Leaves::corpse, 1, kInTheAir},
    {"objOculothoraxExecutioner", 50, 50, Guard::none, Leaves::corpse, 1, kInTheAir},
    {"objWasp", 250, 70, Guard::none, Leaves::corpse, 1, kInTheAir},
    {"objFireWisp", 10, 10, Guard::none, Leaves::loot, 1, kInTheAir},
    {"objWindWisp", 20, 10, Guard::none, Leaves::loot, 1, kInTheAir},
    {"objEarthWisp", 50, 30, Guard::none, Leaves::loot, 1, kInTheAir},
    {"objRockGolemEarthWisp", 20, 20, Guard::none, Leaves::loot, 1, kInTheAir},
    {"objIceGolemWaterWisp", 50, 20, Guard::none, Leaves::loot, 1, kInTheAir},
    {"objWindWispSpawn", 10, 20, Guard::none, Leaves::loot, 0, kInTheAir},
    {"objFireWispExplosion", 10, 10, Guard::none, Leaves::nothing, 1, kInTheAir},
    {"objFireWispUpDown", 30, 20, Guard::none, Leaves::loot, 1, kBobbing},
    {"objIceWispUpDown", 100, 75, Guard::none, Leaves::loot, 1, kBobbing},
};

class Bestiary : public FoeTest, public testing::WithParamInterface<Entry> {
 protected:
  // The walls keep a leaper in the hall.
  void SetUp() override {
    meet(fmt::format("put {} {}\nput objMainBlock -16 0 yscale=12", GetParam().type, GetParam().place));
  }

  // A fatal assertion leaves only this function, so the caller has to check for failure itself.
  void wait_for_opening() {
    const Guard guard = GetParam().guard;
    if (guard == Guard::none) return step(45);  // entrances

    strike(foe(), kSturdy);
    ASSERT_EQ(foe().hp, GetParam().health);
    if (guard == Guard::until_hero_leaves) put_hero(600, kFloor - 1);
    // For a foe that is always guarded, all 130 steps must pass without an opening.
    EXPECT_EQ(step_until([&] { return foe().can_damage; }, 130), guard != Guard::always);
  }
};

TEST_P(Bestiary, FindsTheHeroAndHurtsHim) {
  EXPECT_EQ(foe().maxhp, GetParam().health);
  EXPECT_EQ(next_wound(3000), GetParam().wound);
}

TEST_P(Bestiary, DiesAndLeavesWhatItOwes) {
  const Entry& entry = GetParam();
  ASSERT_NO_FATAL_FAILURE(wait_for_opening());
  const int kills = hero().kills;
  put_hero(600, kFloor - 1);

  // A blow would do nothing to a foe still guarded, so its whole health is set as pending harm and
  // one step applies it.
  if (entry.guard == Guard::always) {
    foe().take_damage = entry.health;  // as a trap does
    step();
  } else {
    strike(foe(), entry.health);
  }
  ASSERT_EQ(count(type::objEnemy), 0);
  // The bool compares as 1 or 0: exactly one corpse, or none.
  EXPECT_EQ(count(type::objDead), entry.leaves == Leaves::corpse);

  ASSERT_TRUE(wait_until_gone(type::objDead, 110));
  step(2);
  // Corpse and loot rows both owe at least two pickups, counted after the corpse has gone.
  EXPECT_EQ(count(type::objPickup) >= 2, entry.leaves != Leaves::nothing);
  EXPECT_EQ(hero().kills - kills, entry.kills);
  EXPECT_EQ(count(type::objEnemyMelee) + count(type::objBossGroundAttack), 0);
}

INSTANTIATE_TEST_SUITE_P(Foes, Bestiary, testing::ValuesIn(kBestiary), testing::PrintToStringParamName());

}  // namespace
}  // namespace corvaleth
