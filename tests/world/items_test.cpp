#include <cmath>
#include <numbers>

#include "catalog/sprites/corpses.h"
#include "world/items/chest.h"
#include "world/items/dead.h"
#include "world/items/pickup.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

class Items : public WorldTest {
 protected:
  void strike_until_gone(TypeId kind) {
    for (int blow = 0; blow < 5 && count(kind) > 0; ++blow) {
      tap(Key{'Z'});
      step_until([&] { return count(kind) == 0; }, 40);
    }
    ASSERT_EQ(count(kind), 0);
  }
};

TEST_F(Items, TheSwordBreaksPotsCratesAndChestsAndTheGoldIsCollected) {
  enter_hall("put objPot 56 185\nput objBox 200 184");
  strike_until_gone(type::objPot);
  walk_to(170);
  strike_until_gone(type::objBox);

  enter_hall("put objBigChest_Once 60 183");
  strike_until_gone(type::objBigChest_Once);
  EXPECT_GE(count(type::objGold), 4);
  EXPECT_TRUE(wait_until_gone(type::objBigChestOpen, 501));
  const int gold = hero().gold;
  walk_to(400);
  EXPECT_GT(hero().gold, gold + 100);
}

TEST_F(Items, OneChestInThreeIsAMimicUnlessTheRoomInsists) {
  std::string chests;
  for (int index = 0; index < 90; ++index) {
    chests += "put objChest " + std::to_string(200 + 4 * index) + " 184\n";
    chests += "put objBigChest " + std::to_string(200 + 4 * index) + " 183 mimic=1\n";
  }
  enter_hall(chests);
  const auto mimics = [&](TypeId kind) {
    return std::ranges::count_if(World::cast<Chest>(world().all(kind)), &Chest::mimic);
  };
  EXPECT_NEAR(mimics(type::objChest), 30, 15);
  EXPECT_EQ(mimics(type::objBigChest), 90);

  the(type::objBigChest).destroy();
  EXPECT_EQ(std::ranges::count(world().everything(), type::objMimic, &Instance::type), 1);
  EXPECT_EQ(count(type::objPickup), 0);
}

TEST_F(Items, PickupsWaitThirtyStepsAndThenGiveTheirDue) {
  struct Due {
    TypeId kind;
    int gold;
    double hp, max_hp;
  };
  enter_hall();
  for (const Due& due : {
           Due{type::objGoldSmall, 20, 0, 0},
           Due{type::objGoldLarge_Once, 100, 0, 0},
           Due{type::objGemSmall, 120, 0, 0},
           Due{type::objGem, 200, 0, 0},
           Due{type::objExtraHeart, 0, 2, 2},
           Due{type::objHealthPotion, 0, 25, 0},
           Due{type::objHealthPotion_Once, 0, 25, 0},
       }) {
    SCOPED_TRACE(game().catalog().types.name(due.kind));
    const double max_hp = hero().max_hp;
    hero().gold = 0;
    hero().hp = 1;
    world().spawn(due.kind, hero().x, hero().y);
    step(31);
    ASSERT_EQ(count(due.kind), 1);
    step();
    EXPECT_EQ(count(due.kind), 0);
    EXPECT_EQ(hero().gold, due.gold);
    EXPECT_EQ(hero().hp, 1 + due.hp);
    EXPECT_EQ(hero().max_hp, max_hp + due.max_hp);
  }
}

// Ninety coins taken in one step: the first sounds, and each later one only one time in three while it does.
TEST_F(Items, CoinsTakenTogetherSoundOnceAndThenOnlyNowAndThen) {
  enter_hall();
  for (int coin = 0; coin < 90; ++coin) world().spawn(type::objGoldSmall, hero().x, hero().y);
  step(31);
  ASSERT_EQ(count(type::objGoldSmall), 90);
  ASSERT_EQ(played("sndPickUp"), 0);
  step();
  EXPECT_EQ(count(type::objGoldSmall), 0);
  EXPECT_NEAR(played("sndPickUp"), 1 + 89 / 3.0, 9);
}

// Blows and blasts pass over loot: a coin before the sword or beside a blast neither breaks nor moves.
TEST_F(Items, BlowsAndBlastsPassOverPickups) {
  enter_hall();
  Instance& coin = world().spawn(type::objGem, hero().x + 14, hero().y - 4);
  coin.as<objEntity>()->set_speed(0, 0);
  step(40);
  const double x = coin.x;
  for (int blow = 0; blow < 3; ++blow) {
    tap(Key{'Z'});
    step(20);
  }
  world().spawn(type::objSmallExplosion, coin.x + 6, coin.y);
  step(5);
  ASSERT_EQ(count(type::objGem), 1);
  EXPECT_EQ(coin.x, x);
}

TEST_F(Items, FarLootExpiresUnlessTheMagnetFetchesIt) {
  enter_hall();
  world().spawn(type::objGem, 200, 191);
  hero().magnet = true;
  world().spawn(type::objGoldSmall, 200, 150);
  step(599);
  EXPECT_EQ(hero().gold, 20);
  EXPECT_EQ(count(type::objGem), 1);
  step();
  EXPECT_EQ(count(type::objGem), 0);
}

// In the air the pull of 0.08 a step meets an air friction of 0.02 from the next step on.
TEST_F(Items, TheMagnetDrawsLootTowardTheHeroByItsPull) {
  enter_hall();
  hero().magnet = true;
  auto& coin = static_cast<objEntity&>(world().spawn(type::objGoldSmall, 400, 40));
  coin.set_speed(0, 0);
  step(5);
  EXPECT_NEAR(coin.hsp, -(5 * 0.08 - 4 * 0.02), 1e-9);
}

// The magnet pulls down toward a hero below as well as across, 0.08 a step on each; loot made before he had
// the magnet never feels it.
TEST_F(Items, TheMagnetPullsOnBothAxesButOnlyLootMadeAfterHeHadIt) {
  enter_hall();
  auto& before = static_cast<objEntity&>(world().spawn(type::objGoldSmall, 400, 40));
  before.set_speed(0, 0);
  hero().magnet = true;
  auto& after = static_cast<objEntity&>(world().spawn(type::objGoldSmall, 300, 40));
  after.set_speed(0, 0);
  step(5);
  EXPECT_EQ(before.hsp, 0);
  EXPECT_NEAR(after.vsp - before.vsp, 5 * 0.08, 1e-9);
  EXPECT_LT(after.hsp, 0);
}

TEST_F(Items, ABombGoesOffAtItsTwoHundredAndFortyFirstStep) {
  enter_hall();
  const double health = hero().hp;
  world().spawn(type::objBomb, 50, 187);
  step(240);
  EXPECT_EQ(count(type::objBomb), 1);
  step();
  EXPECT_EQ(count(type::objBomb), 0);
  step(3);
  EXPECT_LT(hero().hp, health);
}

// The slug and the two wisps share their death with the small foes of their kind, whose corpses hold nobody.
TEST_F(Items, ACorpseScattersItsLootAndOnlyThatOfABossHoldsTheHero) {
  for (const SpriteId death : {sprSlugDie, sprWindWispDie, sprFireWispDie})
    for (const auto& [boss, life] : {std::pair{false, 101}, std::pair{true, 501}}) {
      SCOPED_TRACE(testing::Message()
                   << game().catalog().sprites.name(death) << (boss ? " of the boss" : ""));
      enter_hall();
      auto& corpse = world().spawn<objDead>(400, 180);
      corpse.sprite_index = death;
      corpse.boss = boss;
      corpse.min_gold = corpse.max_gold = 12;
      step(2);
      hold(Key::right);
      step(life - 3);
      release(Key::right);
      EXPECT_EQ(hero().x < 50, boss);
      EXPECT_EQ(count(type::objPickup), 0);
      step();
      EXPECT_EQ(count(type::objPickup), 12);
      EXPECT_TRUE(hero().can_move);
    }
}

// Many corpses and chests broken one by one: what each throws lies within its range, reaches both ends of it,
// flies off at 1 to 3 pixels a step, and is a potion one time in 25 (a corpse's only).
TEST_F(Items, LootComesInItsCountsAtItsSpeedsAndNowAndThenAsAPotion) {
  struct Tally {
    int fewest = 1000, most = 0, pickups = 0, potions = 0;
    double slowest = 1000, fastest = 0;
  };
  const auto open = [&](Instance& source) {
    source.destroy();
    const std::vector<Instance*> loot = world().all(type::objPickup);
    Tally tally;
    tally.pickups = static_cast<int>(loot.size());
    for (Instance* pickup : loot) {
      const auto& body = *pickup->as<objEntity>();
      const double speed = std::hypot(body.hsp, body.vsp);
      tally.slowest = std::min(tally.slowest, speed);
      tally.fastest = std::max(tally.fastest, speed);
      tally.potions += pickup->type() == type::objHealthPotion;
      pickup->destroy();
    }
    return tally;
  };
  const auto add = [](Tally& sum, const Tally& one) {
    sum.fewest = std::min(sum.fewest, one.pickups);
    sum.most = std::max(sum.most, one.pickups);
    sum.pickups += one.pickups;
    sum.potions += one.potions;
    sum.slowest = std::min(sum.slowest, one.slowest);
    sum.fastest = std::max(sum.fastest, one.fastest);
  };

  enter_hall();
  const struct {
    int least, most;
    bool given;
  } corpses[] = {{5, 10, false}, {2, 4, true}, {20, 25, true}};
  for (const auto& range : corpses) {
    SCOPED_TRACE(testing::Message() << range.least << " to " << range.most);
    Tally sum;
    for (int corpse = 0; corpse < 400; ++corpse) {
      auto& dead = world().spawn<objDead>(300, 100);
      if (range.given) {
        dead.min_gold = range.least;
        dead.max_gold = range.most;
      }
      add(sum, open(dead));
    }
    EXPECT_EQ(sum.fewest, range.least);
    EXPECT_EQ(sum.most, range.most);
    EXPECT_NEAR(static_cast<double>(sum.potions) / sum.pickups, 0.04, 0.012);
    EXPECT_GE(sum.slowest, 1 - 1e-9);
    EXPECT_LT(sum.slowest, 1.1);
    EXPECT_LE(sum.fastest, 3 + 1e-9);
    EXPECT_GT(sum.fastest, 2.9);
  }

  Tally chests;
  int bombs = 0;
  for (int chest = 0; chest < 400; ++chest) {
    auto& shut = static_cast<Chest&>(world().spawn(type::objChest_Once, 300, 100));
    const Tally one = open(shut);
    if (one.pickups == 0) {
      ++bombs;
      for (Instance* bomb : world().all(type::objBomb)) bomb->destroy();
      for (Instance* blast : world().all(type::objExplosion)) blast->destroy();
      continue;
    }
    add(chests, one);
  }
  EXPECT_EQ(chests.fewest, 4);
  EXPECT_EQ(chests.most, 8);
  EXPECT_EQ(chests.potions, 0);
  EXPECT_GE(chests.slowest, 1 - 1e-9);
  EXPECT_LE(chests.fastest, 3 + 1e-9);
  EXPECT_NEAR(bombs, 8, 7);  // one chest in fifty
}

// A pot breaks into 5 shards and half the time leaves a coin that flies on with the pot's own speed; a crate
// breaks into 8 and leaves nothing.
TEST_F(Items, APotLeavesACoinHalfTheTimeAndACrateNothingButShards) {
  enter_hall();
  int coins = 0;
  for (int pot = 0; pot < 200; ++pot) {
    auto& it = static_cast<objEntity&>(world().spawn(type::objPot, 300, 60));
    it.hsp = 1.5;
    it.vsp = -0.5;
    it.destroy();
    EXPECT_EQ(count(type::objPiece), 5);
    for (Instance* coin : world().all(type::objPickup)) {
      ++coins;
      EXPECT_EQ(coin->as<objEntity>()->hsp, 1.5);
      EXPECT_EQ(coin->as<objEntity>()->vsp, -0.5);
      coin->destroy();
    }
    world().destroy_all(type::objPiece);
  }
  EXPECT_NEAR(coins, 100, 25);

  for (int crate = 0; crate < 20; ++crate) {
    world().spawn(type::objBox, 300, 60).destroy();
    EXPECT_EQ(count(type::objPiece), 8);
    EXPECT_EQ(count(type::objPickup), 0);
    world().destroy_all(type::objPiece);
  }
}

// A big chest that is no mimic always leaves an opened chest and a handful of coins, never a bomb.
TEST_F(Items, ABigChestLeavesAnOpenedChestAndNeverABomb) {
  enter_hall();
  for (int chest = 0; chest < 100; ++chest) {
    auto& big = static_cast<Chest&>(world().spawn(type::objBigChest, 300, 100));
    step();
    big.mimic = false;
    big.destroy();
    ASSERT_EQ(count(type::objBigChestOpen), 1);
    ASSERT_EQ(count(type::objBomb), 0);
    ASSERT_GE(count(type::objPickup), 4);
    ASSERT_LE(count(type::objPickup), 8);
    world().destroy_all(type::objPickup);
    for (Instance* open : world().all(type::objBigChestOpen)) open->destroy();
    world().destroy_all(type::objPickup);
  }
}

TEST_F(Items, AGroundCorpseSinksAPixelAStepAndAFlyersVanishesWithItsAnimation) {
  enter_hall();
  auto& corpse = world().spawn<objDead>(300, 150);
  corpse.sprite_index = sprSlugDie;
  step(5);
  EXPECT_EQ(corpse.y, 155);
  step(60);
  EXPECT_EQ(corpse.bbox().bottom, kFloor - 1);

  // Any terrain holds it, one-way planks too, and it lies there for its whole life, riding one that moves.
  struct Floor {
    const char* room;
    TypeId kind;
  };
  for (const Floor& floor : {
           Floor{"put objSolid 300 120", type::objSolid},
           Floor{"put objSemiSolid 300 120 xscale=2", type::objSemiSolid},
           Floor{"put objMainPlatform 300 120 xscale=2", type::objMainPlatform},
           Floor{"put objMovingPlatform 300 120", type::objMovingPlatform},
           Floor{"put objMovingPlatform 300 120 hsp=1 vsp=0", type::objMovingPlatform},
       }) {
    SCOPED_TRACE(floor.room);
    enter_hall(floor.room);
    const Instance& plank = the_exactly(floor.kind);
    constexpr int kDrop = 10;
    auto& body = world().spawn<objDead>((plank.bbox().left + plank.bbox().right) / 2.0, 0);
    body.sprite_index = sprSlugDie;
    body.y += plank.bbox().top - 1 - kDrop - body.bbox().bottom;
    step(kDrop);
    const double across = body.x - plank.x;  // where on the plank it landed
    const auto resting = [&] {
      return body.bbox().bottom == plank.bbox().top - 1 && body.x == plank.x + across;
    };
    int life = kDrop, strayed = 0;
    for (; count(type::objDead) > 0; ++life, step()) {
      if (!strayed && !resting()) strayed = life;
    }
    EXPECT_EQ(strayed, 0) << "it left its place on the floor after " << strayed << " steps";
    EXPECT_EQ(life, 101);
  }

  enter_hall();
  auto& flyer = world().spawn<objDead>(400, 100);
  flyer.sprite_index = sprSlugDie;
  flyer.flying_enemy = true;
  flyer.min_gold = flyer.max_gold = 3;
  const int frames = flyer.image_number();
  step(static_cast<int>(frames / 0.6) - 2);
  ASSERT_EQ(count(type::objDead), 1);
  EXPECT_GT(flyer.y, 110);  // it falls
  step(4);
  EXPECT_EQ(count(type::objDead), 0);
  EXPECT_EQ(count(type::objPickup), 3);
}

// Every boss's corpse holds the heroes for its 500 steps, again every 20 steps whatever frees them, sends up
// a soul one step in eight until 200 steps are left, from 20 px below its origin (a wisp's from the origin),
// and lets them go as it ends.
TEST_F(Items, EveryBossCorpseHoldsTheHeroesAndSendsUpSoulsWhileItLasts) {
  const struct {
    SpriteId death;
    bool boss;
    double soul_drop;
  } ends[] = {
      {sprFireGolemDie, false, 20}, {sprFireWispDie, true, 0},   {sprRockGolemDie, false, 20},
      {sprWindWispDie, true, 0},    {sprMinotaurDie, false, 20}, {sprSlugDie, true, 20},
      {sprIceGolemDie, false, 20},  {sprImpDie, false, 20},      {sprNecromancerDie, false, 20},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(game().catalog().sprites.name(end.death));
    enter_hall();
    auto& corpse = world().spawn<objDead>(300, 180);
    corpse.sprite_index = end.death;
    corpse.boss = end.boss;
    step(2);
    ASSERT_FALSE(hero().can_move);

    std::vector<int> held;
    int souls = 0, late_souls = 0;
    for (int steps = 3; steps <= 500; ++steps) {
      hero().can_move = true;
      const int before = count(type::objSoulBoss);
      step();
      if (!hero().can_move && steps < 100) held.push_back(steps);
      if (count(type::objSoulBoss) > before) {
        ++(steps <= 300 ? souls : late_souls);
        const std::vector<Instance*> all = world().all(type::objSoulBoss);
        const Instance* newest = *std::ranges::max_element(all, {}, &Instance::id);
        ASSERT_NEAR(newest->ystart - corpse.y, end.soul_drop, 1e-9);
        ASSERT_NEAR(newest->xstart, corpse.x, 1e-9);
      }
      ASSERT_EQ(count(type::objDead), 1) << steps;
    }
    ASSERT_GE(held.size(), 3);
    for (std::size_t i = 1; i < held.size(); ++i) EXPECT_EQ(held[i] - held[i - 1], 20);
    EXPECT_NEAR(souls, 300 / 8.0, 15);
    EXPECT_EQ(late_souls, 0);
    hero().can_move = false;
    step(2);
    EXPECT_EQ(count(type::objDead), 0);
    EXPECT_TRUE(hero().can_move);
  }
}

TEST_F(Items, ABossCorpseClearsAwayItsBossesHelpers) {
  const struct {
    SpriteId death;
    bool boss;
    std::vector<TypeId> helpers;
  } ends[] = {
      {sprRockGolemDie, false, {type::objRockGolemEarthWisp}},
      {sprWindWispDie, true, {type::objWindWispSpawn}},
      {sprSlugDie, true, {type::objSlug}},
      {sprIceGolemDie, false, {type::objIceGolemWaterWisp, type::objIceGolemPhantomKnight}},
      {sprImpDie, false, {type::objOculothoraxExecutioner}},
      {sprNecromancerDie, false, {type::objElaniofProjectile}},
  };
  for (const auto& [death, boss, helpers] : ends) {
    SCOPED_TRACE(game().catalog().sprites.name(death));
    enter_hall();
    for (const TypeId helper : helpers) world().spawn(helper, 500, 150);
    auto& corpse = world().spawn<objDead>(300, 180);
    corpse.sprite_index = death;
    corpse.boss = boss;
    step(2);
    for (const TypeId helper : helpers) EXPECT_EQ(count(helper), 0) << game().catalog().types.name(helper);
  }
}

TEST_F(Items, OnlyAnImpactAboveItsLimitHurtsAnItem) {
  constexpr double kBroken = 0;
  // Each falls its last pixel onto the floor, gaining 0.2 of gravity on the way.
  const struct {
    TypeId kind;
    double speed, health_left;
  } drops[] = {{type::objPot, 1.7, 1},        {type::objPot, 2, kBroken},
               {type::objBox, 4, 1},          {type::objBox, 5.5, kBroken},
               {type::objChest_Once, 4.7, 2}, {type::objChest_Once, 4.9, kBroken},
               {type::objChest, 9, 2}};
  for (const auto& drop : drops) {
    SCOPED_TRACE(game().catalog().types.name(drop.kind));
    enter_hall();
    auto& item = static_cast<objEntity&>(world().spawn(drop.kind, 400, 100));
    step(3);
    item.y += kFloor - 2 - item.bbox().bottom;
    item.vsp = drop.speed;
    step(3);
    EXPECT_EQ(count(drop.kind) == 0 ? kBroken : item.hp, drop.health_left) << drop.speed;
  }
}

// Pots, crates and chests slide to a stop at a tenth of a pixel a step on the ground; in the air they lose
// only 0.02 a step across while falling faster by 0.2 a step.
TEST_F(Items, ItemsSlideAndFallByTheirOwnFriction) {
  for (const TypeId kind : {type::objPot, type::objBox, type::objChest}) {
    SCOPED_TRACE(game().catalog().types.name(kind));
    enter_hall();
    auto& item = static_cast<objEntity&>(world().spawn(kind, 400, 100));
    step(3);
    item.y += kFloor - 2 - item.bbox().bottom;  // gently, as a fall would break a pot
    item.vsp = 0;
    step(30);
    ASSERT_EQ(item.vsp, 0);
    item.hsp = 2;
    for (int steps = 1; steps <= 25; ++steps) {
      step();
      ASSERT_NEAR(item.hsp, std::max(0.0, 2 - 0.1 * steps), 1e-9) << steps << " steps along";
    }

    item.y -= 100;
    item.hsp = 2;
    item.vsp = 0;
    for (int steps = 1; steps <= 10; ++steps) {
      step();
      ASSERT_NEAR(item.hsp, 2 - 0.02 * steps, 1e-9) << steps << " steps in the air";
      ASSERT_NEAR(item.vsp, 0.2 * steps, 1e-9) << steps << " steps in the air";
    }
  }

  // A chest dropped at 4 px/step takes it, and it rebounds at three tenths of its speed.
  enter_hall();
  auto& chest = static_cast<objEntity&>(world().spawn(type::objChest, 400, 100));
  step(3);
  chest.y += kFloor - 2 - chest.bbox().bottom;
  chest.vsp = 4;
  double rebound = 0;
  for (int steps = 0; steps < 5; ++steps, step()) rebound = std::min(rebound, chest.vsp);
  EXPECT_NEAR(rebound, -0.3 * 4.2, 0.07);
}

// What lands bounces back up at a share of the speed it strikes with (that of its last step of fall and one
// more step of gravity): items 0.3, a flyer's corpse 0.5.
TEST_F(Items, ThingsBounceOffTheFloorAtTheirOwnShareOfTheirSpeed) {
  const struct {
    TypeId kind;
    double bounce;
  } things[] = {{type::objBox, 0.3}, {type::objChest, 0.3}, {type::objGem, 0.3}, {type::objDead, 0.5}};
  for (const auto& thing : things) {
    SCOPED_TRACE(game().catalog().types.name(thing.kind));
    enter_hall();
    auto& it = static_cast<objEntity&>(world().spawn(thing.kind, 300, 120));
    if (auto* corpse = it.as<objDead>()) {
      corpse->sprite_index = sprImpDie;  // a boss's, which does not end with its animation
      corpse->flying_enemy = true;
    }
    it.hsp = 0;
    it.vsp = 0;
    double falling = 0, gravity = 0;
    ASSERT_TRUE(step_until(
        [&] {
          if (it.vsp > 0) {
            gravity = it.vsp - falling;
            falling = it.vsp;
          }
          return it.vsp < 0;
        },
        100));
    EXPECT_NEAR(it.vsp, -thing.bounce * (falling + gravity), 1e-9);
  }
}

TEST_F(Items, ABombFlashesEverSooner) {
  enter_hall();
  const auto& bomb = static_cast<const objEntity&>(world().spawn(type::objBomb, 400, 187));
  std::vector<int> flashes;
  for (int steps = 1; steps <= 240 && flashes.size() < 6; ++steps) {
    step();
    if (bomb.white == 5) flashes.push_back(steps);
  }
  EXPECT_EQ(flashes, (std::vector{60, 96, 118, 131, 141, 151}));
}

TEST_F(Items, AChestsBombHasHalfTheFuse) {
  enter_hall();
  for (int chest = 0; chest < 1000 && count(type::objBomb) == 0; ++chest) {
    world().spawn(type::objChest, 400, 184).destroy();  // before it settles whether it is a mimic
    world().destroy_all(type::objPickup);
  }
  ASSERT_EQ(count(type::objBomb), 1);
  step(120);
  EXPECT_EQ(count(type::objBomb), 1);
  step();
  EXPECT_EQ(count(type::objBomb), 0);
}

TEST_F(Items, AnOpenedBigChestTakesTwoHundredPointsAndScattersCoinsAsItCloses) {
  enter_hall();
  auto& chest = static_cast<objEntity&>(world().spawn(type::objBigChestOpen, 400, 183));
  step();
  chest.take_damage = 199;
  step();
  ASSERT_EQ(count(type::objBigChestOpen), 1);
  world().destroy_all(type::objPickup);
  chest.take_damage = 1;
  step();
  EXPECT_EQ(count(type::objBigChestOpen), 0);
  EXPECT_GE(count(type::objPickup), 4);
  EXPECT_LE(count(type::objPickup), 9);  // and perhaps one from the spout
}

// Every 11 steps through the 500 that it lasts an opened big chest spouts a small coin (three times in four)
// or a small gem upward, 45 in all; closing, it scatters a handful more.
TEST_F(Items, AnOpenedBigChestSpoutsASmallCoinOrGemEveryElevenSteps) {
  enter_hall();
  world().spawn(type::objBigChestOpen, 400, 183);
  int coins = 0, gems = 0, step_of_first = 0;
  for (int steps = 1; steps < 500; ++steps) {
    step();
    for (Instance* pickup : world().all(type::objPickup)) {
      const auto& spouted = *pickup->as<objEntity>();
      EXPECT_LT(spouted.vsp, 0);
      EXPECT_LE(std::abs(spouted.x - 400), 5 + 10);
      coins += pickup->type() == type::objGoldSmall;
      gems += pickup->type() == type::objGemSmall;
      if (step_of_first == 0) step_of_first = steps;
      pickup->destroy();
    }
    ASSERT_EQ(count(type::objBigChestOpen), 1) << steps;
  }
  EXPECT_EQ(step_of_first, 11);
  EXPECT_EQ(coins + gems, 45);
  EXPECT_NEAR(coins, 45 * 0.75, 8);
  step();
  EXPECT_EQ(count(type::objBigChestOpen), 0);
  EXPECT_GE(count(type::objPickup), 4);
  EXPECT_LE(count(type::objPickup), 8);
}

TEST_F(Items, APotionHealsNoFurtherThanTheLimit) {
  enter_hall();
  for (const auto& [below, healed] : {std::pair{0.0, 0.0}, std::pair{10.0, 10.0}, std::pair{40.0, 25.0}}) {
    hero().hp = hero().max_hp - below;
    world().spawn(type::objHealthPotion, hero().x, hero().y);
    step(32);
    ASSERT_EQ(count(type::objHealthPotion), 0);
    EXPECT_EQ(hero().hp, hero().max_hp - below + healed) << below << " below the limit";
  }
}

TEST_F(Items, APickupBlinksThroughItsLastHundredSteps) {
  enter_hall();
  const Instance& coin = world().spawn(type::objGoldSmall_Once, 300, 185);
  const auto opacity_after = [&](int steps) {
    step(steps);
    return coin.image_alpha;
  };
  EXPECT_EQ(opacity_after(500), 1);
  EXPECT_NEAR(opacity_after(1), 0.9, 1e-9);
  EXPECT_NEAR(opacity_after(9), 0, 1e-9);
  EXPECT_NEAR(opacity_after(10), 1, 1e-9);
  EXPECT_NEAR(opacity_after(1), 0.9, 1e-9);
}

TEST_F(Items, AChestSoundsEvenAsAMimicButAOnceOnlyOneBreaksSilently) {
  for (const auto& [room, sounds] :
       {std::pair{"put objChest 400 184 mimic=1", 1}, std::pair{"put objChest_Once 400 184", 0}}) {
    enter_hall(room);
    const int before = played("sndChest");
    step(3);
    the(type::objItem).destroy();
    EXPECT_EQ(played("sndChest") - before, sounds) << room;
  }
}

TEST_F(Items, DebrisClearsItselfAway) {
  enter_hall();
  for (const TypeId kind : {type::objPiece, type::objPieceTrail, type::objPieceLeaf, type::objArrowBounce,
                            type::objSlimePiece, type::objSlugPiece}) {
    world().spawn(kind, 320, 150);
  }
  EXPECT_TRUE(wait_until_gone(type::objPiece, 330));
}

TEST_F(Items, AShardLastsTwoHundredAndFiftyToThreeHundredAndTwentyFiveSteps) {
  enter_hall();
  for (int made = 0; made < 20; ++made) world().spawn(type::objPiece, 300, 150);
  auto& rubble = world().spawn(type::objPieceTrail, 500, 150);
  rubble.image_alpha = 1.5;
  step(75);
  EXPECT_EQ(count(type::objPieceTrail), 1);
  step();
  EXPECT_EQ(count(type::objPieceTrail), 0);
  step(250 - 76);
  EXPECT_EQ(count(type::objPiece), 20);
  step(326 - 250);
  EXPECT_EQ(count(type::objPiece), 0);
}

// Each kind flies off at its own speeds, falls at 0.18 a step, and lasts as long as its opacity over its
// fade: a shard 5 to 6.5 over 0.02, a leaf 2 to 2.5 over 0.04 (and upward), a bounced arrow 3 to 3.5 over
// 0.02.
TEST_F(Items, EachPieceFliesAtItsSpeedsAndLastsItsOwnTime) {
  const struct {
    TypeId kind;
    double slowest, fastest;
    int shortest, longest;
    bool upward;
  } pieces[] = {
      {type::objPiece, 1, 4, 250, 325, false},
      {type::objPieceLeaf, 1, 4, 50, 63, true},
      {type::objArrowBounce, 4, 7, 150, 175, false},
  };
  for (const auto& piece : pieces) {
    SCOPED_TRACE(game().catalog().types.name(piece.kind));
    enter_hall();
    std::vector<objEntity*> made;
    double slowest = 100, fastest = 0;
    for (int n = 0; n < 60; ++n) {
      auto& it = static_cast<objEntity&>(world().spawn(piece.kind, 200 + 4 * n, 40));
      const double speed = std::hypot(it.hsp, it.vsp);
      slowest = std::min(slowest, speed);
      fastest = std::max(fastest, speed);
      if (piece.upward) {
        EXPECT_LE(it.vsp, 1e-9);
      }
      made.push_back(&it);
    }
    EXPECT_GE(slowest, piece.slowest - 1e-9);
    EXPECT_LT(slowest, piece.slowest + 0.3);
    EXPECT_LE(fastest, piece.fastest + 1e-9);
    EXPECT_GT(fastest, piece.fastest - 0.3);

    const objEntity& first = *made.front();
    const double vsp = first.vsp;
    step();
    EXPECT_NEAR(first.vsp - vsp, 0.18, 1e-9);

    int steps = 1, shortest = 0;
    for (; count(piece.kind) > 0 && steps < 400; ++steps) {
      if (shortest == 0 && count(piece.kind) < 60) shortest = steps;
      step();
    }
    EXPECT_GE(shortest, piece.shortest);
    EXPECT_LE(shortest, piece.shortest + 10);
    EXPECT_NEAR(steps, piece.longest, 8);
  }
}

// A bounced arrow spins by 1 to 6 degrees a step in the air, and on the floor turns by at most 5 a step until
// it lies flat; about half of all shards fall through a one-way platform.
TEST_F(Items, ABouncedArrowSpinsAndComesToLieFlatAndHalfTheShardsFallThroughPlatforms) {
  enter_hall();
  std::vector<Instance*> arrows;
  for (int n = 0; n < 20; ++n) arrows.push_back(&world().spawn(type::objArrowBounce, 200 + 10 * n, 60));
  double turn_least = 360, turn_most = 0;
  for (int steps = 0; steps < 5; ++steps) {
    std::vector<double> before;
    for (const Instance* arrow : arrows) before.push_back(arrow->image_angle);
    step();
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      const double turned = std::abs(std::remainder(arrows[i]->image_angle - before[i], 360));
      turn_least = std::min(turn_least, turned);
      turn_most = std::max(turn_most, turned);
    }
  }
  EXPECT_GE(turn_least, 1 - 1e-9);
  EXPECT_LE(turn_most, 6 + 1e-9);
  EXPECT_GT(turn_most, 5);
  step(140);
  int resting = 0;
  for (const Instance* arrow : arrows) {
    if (!arrow->place_meeting(arrow->x, arrow->y + 1, type::objBlock)) continue;  // thrown out of the hall
    ++resting;
    EXPECT_NEAR(std::remainder(arrow->image_angle, 180), 0, 1e-6) << arrow->image_angle;
  }
  EXPECT_GE(resting, 8);

  enter_hall("put objSemiSolid 0 120 xscale=40");
  for (int n = 0; n < 200; ++n)
    world().spawn(type::objPiece, 20 + 3 * n, 60).as<objEntity>()->set_speed(0, 0);
  step(120);
  int below = 0;
  for (const Instance* shard : world().all(type::objPiece)) below += shard->y > 130;
  EXPECT_NEAR(below, 100, 25);
}

TEST_F(Items, BlobsBurstOnTheFloorOrAWall) {
  enter_hall("put objMainBlock 320 160");
  for (const TypeId kind : {type::objSlimePiece, type::objSlugPiece}) {
    SCOPED_TRACE(game().catalog().types.name(kind));
    static_cast<objEntity&>(world().spawn(kind, 200, 150)).set_speed(0, 0);
    EXPECT_TRUE(step_until([&] { return count(kind) == 0; }, 30));

    auto& flung = static_cast<objEntity&>(world().spawn(kind, 300, 168));
    flung.set_speed(0, 0);
    flung.hsp = 4;
    flung.grav = 0;
    EXPECT_TRUE(step_until([&] { return count(kind) == 0; }, 10));
  }
}

// A leaf and a bounced arrow set out in a whole number of degrees.
TEST_F(Items, LeavesAndBouncedArrowsSetOutInWholeDegrees) {
  enter_hall();
  for (const TypeId kind : {type::objPieceLeaf, type::objArrowBounce}) {
    for (int n = 0; n < 30; ++n) {
      const auto& piece = static_cast<const objEntity&>(world().spawn(kind, 200 + 8 * n, 40));
      const double degrees = std::atan2(-piece.vsp, piece.hsp) * 180 / std::numbers::pi;
      EXPECT_NEAR(degrees, std::round(degrees), 1e-6) << game().catalog().types.name(kind);
    }
  }
}

}  // namespace
}  // namespace corvaleth
