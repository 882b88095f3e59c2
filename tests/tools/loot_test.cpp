#include "catalog/objects.h"
#include "core/hero/player.h"
#include "drive/pilot/pilot.h"
#include "runtime/scenery.h"
#include "support/game_test.h"

namespace corvaleth {
namespace {

using LootTest = GameTest;

// A coin on his left lies on bare floor; the one on his right lies past spikes. He takes the first and leaves
// the second, and the steps that tried out the way to each leave no trace in the game that he plays.
TEST_F(LootTest, TrialsOfTheWayToEachPickupLeaveTheGameAsItWas) {
  enter_text(
      "include places/palace.inc\n"
      "grid\n"
      "..............\n"
      "......1.^.....\n"
      "##############\n"
      "end\n"
      "put objLevel 24 8\n"
      "put objGoldSmall 56 31\n"
      "put objGoldSmall 168 31\n");
  step(60);  // until the coins can be taken
  int seen_steps = 0;
  after_step = [&seen_steps] { ++seen_steps; };
  const int began = game().steps();
  const double health = the<objPlayer>().hp;

  Pilot(*this).loot();

  EXPECT_EQ(the<objPlayer>().hp, health) << "a trial's wounds reached the hero";
  EXPECT_EQ(seen_steps, game().steps() - began) << "the driver missed steps of the game";
  EXPECT_FALSE(game().service<Curtain>().closed) << "the room's backdrop is left out of the picture";
  const Instance* lying = world().first(type::objGoldSmall);
  EXPECT_TRUE(count(type::objGoldSmall) == 1 && lying->x > 160)
      << "he must take the coin on bare floor, and leave the one past the spikes";
}

}  // namespace
}  // namespace corvaleth
