/*
 * Plays rooms beside a co-op peer that is connected but only records what it is asked, to see what
 * shared objects report and how they obey ownership. The fixture builds the game from a catalog
 * that provides this peer, and puts each test's objects into a level before the start. Tests flip
 * the peer's owner flag in mid-room and read its records back.
 */
#include "app/game_catalog.h"
#include "core/coop/coop_hooks.h"
#include "core/flow/control.h"
#include "world/blocks/moving.h"
#include "world/items/chest.h"
#include "world/items/pickup.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

// A connected peer whose messages go into lists.
class ListeningPeer final : public CoopHooks {
 public:
  using CoopHooks::CoopHooks;

  struct Removal {
    TypeId kind;
    bool once;

    friend bool operator==(Removal, Removal) = default;
  };

  bool scr_Multiplayer_IS_CONNECTED() const override { return true; }
  bool scr_Multiplayer_Owner_Of_Enviroment() const override { return owner; }
  // Copies the type and flag out, so that the record outlives the object being removed.
  void scr_Multiplayer_Send_Destroy_Enviroment(SharedObject& placed) override {
    removals.push_back({placed.type(), placed.StateOnce});
  }
  void scr_Multiplayer_Request_Object_From_Server(SharedObject& /*object*/, bool /*silent*/) override {
    ++takes;
  }
  // Counts the request and creates nothing, so loot asked for here never shows up in the world.
  Instance* scr_Multiplayer_INSTANCE_CREATE(double /*x*/, double /*y*/, TypeId /*type*/) override {
    ++drops;
    return nullptr;
  }

  bool owner = true;
  std::vector<Removal> removals;
  int takes = 0, drops = 0;
};

Catalog listening_catalog() {
  Catalog catalog = game_catalog();
  // This makes the fixture's static_cast of the game's hooks to ListeningPeer valid.
  catalog.provide<CoopHooks, ListeningPeer>();
  return catalog;
}

class SharedWorld : public testing::Test {
 protected:
  void enter(const std::string& things) {
    game.replace_room(rm_level2, hall(things));
    game.start();
    skip_to_room(game, rm_level2);
    step(2);
  }
  void step(int count) {
    for (; count > 0; --count) game.step();
  }

  // Declaration order matters: the game is built from the catalog and the machine, and the
  // references below are taken from the game.
  const Catalog catalog = listening_catalog();
  HeadlessPlatform machine{{}};
  Game game{catalog, machine.platform()};
  World& world = game.world();
  ListeningPeer& peer = static_cast<ListeningPeer&>(coop_hooks(game));
};

TEST_F(SharedWorld, AGrantThatComesAfterThePickersDeathOnlyRemovesThePickup) {
  enter("put objGem_Once 40 191");
  step(40);
  // The peer has not answered the request, so the pickup is still there to be granted after the
  // hero is gone.
  ASSERT_EQ(peer.takes, 1);
  world.destroy_all(type::objPlayer);
  step(1);
  world.first<objPickup>()->grant_take();
  EXPECT_FALSE(world.exists(type::objPickup));
  EXPECT_TRUE(peer.removals.empty());
}

TEST_F(SharedWorld, OnlyWhatIsReallyBrokenOrTakenIsGoneForGood) {
  enter("put objGem_Once 400 191\nput objBox_Once 300 184\nput objFallingRockEmitter 120 100");
  world.destroy_all(type::objBox_Once);
  step(600);
  // The broken box is reported with its once flag set; the gem, which nobody took, goes within the
  // 600 steps with the flag unset.
  const std::vector<ListeningPeer::Removal> expected{{type::objBox_Once, true}, {type::objGem_Once, false}};
  EXPECT_EQ(peer.removals, expected);
}

TEST_F(SharedWorld, AReplayedRemovalLeavesNothingAndLootComesOnlyThroughTheOwner) {
  enter(
      "put objChest 200 184 mimic=1\nput objPot 240 185\nput objBomb 280 187\nput objBigChest_Once 320 183\n"
      "put objBigChest_Once 360 183\nput objBigChest_Once 400 183");
  std::vector<objItem*> items = world.all<objItem>();
  objItem& broken_as_guest = *items[4];
  objItem& broken_as_owner = *items[5];
  // Both references are to the objects themselves, so shrinking the list to the four replayed
  // items leaves them valid.
  items.resize(4);

  const auto before = world.everything().size();
  for (objItem* item : items) {
    // The flag has to be set before destroy() for the removal to count as a replay.
    item->StateWasLoaded = true;
    item->destroy();
  }
  // Four items gone and exactly four instances fewer: no loot, debris or mimic took their place.
  EXPECT_EQ(world.everything().size(), before - items.size());
  EXPECT_TRUE(peer.removals.empty());

  peer.owner = false;
  broken_as_guest.destroy();
  EXPECT_EQ(peer.drops, 0);
  peer.owner = true;
  broken_as_owner.destroy();
  EXPECT_GE(peer.drops, 5);
  EXPECT_FALSE(world.exists(type::objPickup));
}

TEST_F(SharedWorld, PlatformsFollowTheOwnerAndGoOnFromThereOnATakeOver) {
  peer.owner = false;
  enter("put objCircularPlatform 200 100 angle=0\nput objMovingPlatform 400 150");
  auto& circle = *world.first<objSolidMoving>();
  auto& platform = *world.first<objSemiSolidMoving>();
  circle.received_xnew = 200 - 32;
  platform.received_ynew = 120;
  platform.scr_Multiplayer_STOP_Control_Receiver();
  step(1);
  EXPECT_EQ(circle.x, 200 - 32);
  EXPECT_EQ(platform.y, 120);

  peer.owner = true;
  step(5);
  EXPECT_EQ(circle.x, 200 - 32);
  // 58 steps after the take-over the platform is still at 120; the next 20 carry it up to 100, a
  // pixel a step.
  step(53);
  EXPECT_EQ(platform.y, 120);
  step(20);
  EXPECT_EQ(platform.y, 100);
  EXPECT_EQ(platform.live_position().y, 108);
}

// A platform that its room sends sideways sets out sideways again, on the track between its stops that it was
// laid on: sent upward it would leave that track, and the way across with it.
TEST_F(SharedWorld, APlatformLaidSidewaysGoesOnSidewaysAfterATakeOver) {
  peer.owner = false;
  enter("put objMovingPlatform 300 150 hsp=1 vsp=0");
  auto& platform = *world.first<objSemiSolidMoving>();
  platform.received_xnew = 320;
  platform.received_ynew = 150;
  platform.scr_Multiplayer_STOP_Control_Receiver();
  step(1);
  ASSERT_EQ(platform.x, 320);

  peer.owner = true;
  step(60);
  // Measured after 60 steps, once the platform is under way again, so the check doesn't depend on
  // when it set out.
  const double x = platform.x;
  step(20);
  EXPECT_EQ(platform.y, 150);
  EXPECT_EQ(platform.x, x + 20);
}

}  // namespace
}  // namespace corvaleth
