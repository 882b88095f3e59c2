#include "foes/foe_test.h"
#include "foes/weapons/shots.h"

namespace corvaleth {
namespace {

class Weapons : public FoeTest {
 protected:
  FoeShot& fire_at_hero(TypeId type) {
    FoeShot& shot = fire_shot(the(type::objLevel), type, 120, kFloor - 10);
    shot.set_velocity(-2, 0);
    return shot;
  }
};

TEST_F(Weapons, EachShotCostsTheHeroItsDamageOnce) {
  const std::pair<TypeId, double> shots[]{
      {type::objFireWispProjectile, 20}, {type::objElaniofFireWispProjectile, 30},
      {type::objElaniofProjectile, 100}, {type::objShadeProjectile, 100'000},
      {type::objImpProjectile, 50},      {type::objWaterWispProjectile, 75},
      {type::objWindWispProjectile, 20}};
  for (const auto& [type, damage] : shots) {
    meet("");
    SCOPED_TRACE(fire_at_hero(type).type_name());
    EXPECT_EQ(next_wound(90), damage);
    EXPECT_EQ(count(type), 0);
  }
}

TEST_F(Weapons, AWallStopsAFireBallButOnlyHidesAGust) {
  meet("put objMainBlock 80 176");
  fire_at_hero(type::objFireWispProjectile);
  EXPECT_EQ(next_wound(90), 0);

  const Ref<> gust = &fire_at_hero(type::objWindWispProjectile);
  step(20);
  EXPECT_FALSE(gust->visible);
  EXPECT_EQ(next_wound(90), 20);
}

TEST_F(Weapons, AConversationClearsShotsWithoutABlastAndHoldsFoes) {
  meet("put objRat 200 189");
  fire_at_hero(type::objElaniofProjectile);
  open_dialogue();
  const double rat_x = foe().x;
  step();
  EXPECT_EQ(count(type::objElaniofProjectile) + count(type::objSmallExplosionEnemy), 0);
  step(30);
  EXPECT_EQ(foe().x, rat_x);
}

TEST_F(Weapons, OnlyTheRockGolemsBlastHurtsAGuardedHero) {
  for (const auto& [type, damage] :
       {std::pair{type::objBigExplosionEnemy, 0}, {type::objRockGolemExplosion, 30}}) {
    meet("put objDirtBlock 70 160");
    hero().can_damage = false;
    world().spawn(type, 60, 180);
    EXPECT_EQ(next_wound(5), damage);
    EXPECT_LT(hero().hsp, 0);
    EXPECT_EQ(count(type::objDirtBlock), 0);
  }
}

}  // namespace
}  // namespace corvaleth
