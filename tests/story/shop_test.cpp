#include "shop_test.h"

#include <fmt/core.h>

#include "core/globals.h"

namespace corvaleth {
namespace {

class ShopByDeviceTest : public ShopTest, public testing::WithParamInterface<Device> {
 protected:
  ShopByDeviceTest() { device = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(, ShopByDeviceTest, testing::Values(Device::keys, Device::pointer, Device::pad));

TEST_P(ShopByDeviceTest, EveryShopRefusesOneGoldTooFewAndSellsEachLevelAtItsPrice) {
  constexpr std::array kPrices{500,   1000,  2000,  3000,  5000,  7500,  10000, 15000,
                               20000, 30000, 40000, 50000, 60000, 80000, 100000};
  for (const UpgradeShop& shop : kUpgradeShops) {
    walk_up_to(shop.keeper, kPrices.front() - 1);
    start_talk();
    confirm();
    EXPECT_EQ(box().current().text, text(shop.greeting + 19) + "1000? ");
    cancel();
    ASSERT_FALSE(talking());
    EXPECT_EQ(purse(), kPrices.front() - 1);

    for (int level = 1; level <= std::ssize(kPrices); ++level) {
      purse() = kPrices[level - 1];
      start_talk();
      ASSERT_TRUE(shows(shop.greeting + level));
      confirm();
      ASSERT_TRUE(shows(shop.greeting + 17));
      confirm();
      ASSERT_TRUE(shows(shop.greeting + 18));
      go_on();
      ASSERT_FALSE(talking());
      EXPECT_EQ(purse(), 0);
      EXPECT_EQ(saved(save_key::gold), 0);
      EXPECT_EQ(saved(shop.goods), level);
    }
    start_talk();
    EXPECT_TRUE(shows(shop.greeting + 16));
    go_on();
    EXPECT_FALSE(talking());
  }
}

TEST_P(ShopByDeviceTest, ThePotionIsSoldOnceAndNoTakesTheQuestionBackToTheOffer) {
  walk_up_to(type::objAlchemist, 8000);
  start_talk();
  confirm();
  cancel();
  ASSERT_TRUE(shows(73));
  cancel();
  ASSERT_FALSE(talking());
  EXPECT_FALSE(saved(save_key::potion));

  start_talk();
  confirm();
  confirm();
  go_on();
  EXPECT_TRUE(saved(save_key::potion));
  EXPECT_EQ(saved(save_key::gold), 500);

  address_keeper();
  EXPECT_TRUE(shows(72));
  go_on();
  EXPECT_FALSE(talking());
}

TEST_P(ShopByDeviceTest, TheBountyIsPaidOnce) {
  save(save_key::kills, 7);
  walk_up_to(type::objCollectionist, 5);
  start_talk();
  confirm();
  confirm();
  ASSERT_TRUE(shows(80));
  go_on();
  ASSERT_FALSE(talking());
  EXPECT_EQ(saved(save_key::gold), 705);
  EXPECT_EQ(the<objPlayer>().kills, 0);

  start_talk();
  EXPECT_TRUE(shows(81));
  EXPECT_EQ(count(type::objConfirmTextBox), 0);
  go_on();
  EXPECT_FALSE(talking());
  EXPECT_EQ(purse(), 705);
}

TEST_F(ShopTest, ThePressThatClosedTheGreetingDecidesNothingWhenItIsLetGo) {
  device = Device::pad;
  for (const std::string button : {"face1", "face2"}) {
    walk_up_to(type::objMeleeStore, 500);
    address_keeper();
    read_line();
    run_script(fmt::format("pad hold {0}\nwait 200\npad release {0}\nwait 2", button));
    EXPECT_TRUE(shows(83)) << button;
    EXPECT_EQ(the<objLevel>().dialogue, 11) << button;
  }
}

TEST_F(ShopTest, APressThatBeganElsewhereDoesNotFireAButton) {
  walk_up_to(type::objMeleeStore, 500);
  start_talk();
  read_line();
  const Instance& yes = the(type::objConfirmTextBox);
  pointer_down({5, 60});
  step();
  pointer_up({yes.x, yes.y});
  step(3);
  EXPECT_TRUE(shows(83));
}

TEST_F(ShopTest, AnOfferShowsOneVideoAndPaysOnlyWhenItIsWatched) {
  machine().options.system = SystemType::android;
  save(save_key::first_game, false);
  restart();
  save(save_key::armor, 14);
  walk_up_to(type::objArmorStore, 3);
  start_talk();
  confirm();
  // All of these land while the box is still deaf, and so stays open.
  for (const Key key : {Key::enter, Key::enter, Key::enter, Key::del}) {
    machine().services.video_loaded = true;
    tap(key);
  }
  ASSERT_TRUE(talking());
  confirm();
  EXPECT_FALSE(talking());
  EXPECT_EQ(purse(), 3);
  EXPECT_EQ(machine().services.count("show_rewarded_video"), 1);
  machine().services.raise({.type = std::string(kAdvertEvent), .payload = "RewardedAd_UserEarnedReward"});
  step();
  EXPECT_EQ(saved(save_key::gold), 20003);
  EXPECT_EQ(saved(save_key::armor), 14);
}

TEST_F(ShopTest, AShopWithNothingLeftToSellOnlyGreets) {
  save(save_key::melee, 16);
  walk_up_to(type::objMeleeStore, 100000);
  address_keeper();
  EXPECT_TRUE(shows(82));
  go_on();
  EXPECT_FALSE(talking());
}

TEST_F(ShopTest, ThePotionsVideoPaysAFifthOfItsPriceAndTheOfferLastsOnlyWhileShown) {
  walk_up_to(type::objAlchemist, 7499);
  start_talk();
  confirm();
  EXPECT_EQ(box().current().text, text(76) + "1500? ");
  EXPECT_EQ(global(game()).reward, 1500);
  cancel();
  EXPECT_FALSE(talking());
  EXPECT_EQ(global(game()).reward, 0);
}

TEST_F(ShopTest, AConfirmedOfferKeepsItsAmountUntilTheNextTalk) {
  walk_up_to(type::objMeleeStore, 10);
  start_talk();
  confirm();
  confirm();
  ASSERT_FALSE(talking());
  EXPECT_EQ(global(game()).reward, 1000);
  step(5);
  address_keeper();
  EXPECT_EQ(global(game()).reward, 0);
}

// The dialogue key alone closes a line as if no button were there.
TEST_F(ShopTest, TheDialogueKeyRepeatsAnOfferAndSellsAtTheQuestion) {
  walk_up_to(type::objMeleeStore, 5000);
  start_talk();
  read_line();
  const InstanceId offer = box().id();
  tap(kDialogueKey);
  ASSERT_TRUE(shows(83));
  EXPECT_NE(box().id(), offer);
  confirm();
  ASSERT_TRUE(shows(99));
  read_line();
  tap(kDialogueKey);
  EXPECT_TRUE(shows(100));
  EXPECT_EQ(purse(), 4500);

  walk_up_to(type::objAlchemist, 8000);
  start_talk();
  read_line();
  tap(kDialogueKey);
  EXPECT_FALSE(talking());
}

TEST_F(ShopTest, ANoAfterAYesThatCameTooEarlyEndsTheTalk) {
  walk_up_to(type::objMeleeStore, 5000);
  start_talk();
  confirm();
  ASSERT_TRUE(shows(99));
  step(2);
  tap(Key::enter);
  ASSERT_TRUE(shows(99));
  cancel();
  EXPECT_FALSE(talking());
  EXPECT_EQ(saved(save_key::melee), 0);
}

// A yes pressed while the offer is still being written only finishes it; what follows decides.
TEST_F(ShopTest, AYesWhileTheOfferTypesWaitsForTheNextPress) {
  for (const bool take_it_back : {false, true}) {
    walk_up_to(type::objMeleeStore, 5000);
    address_keeper();
    read_line();
    tap(kDialogueKey);
    ASSERT_TRUE(shows(83));
    step(kDeafSteps + 1);
    ASSERT_TRUE(box().typing());
    tap(Key::enter);
    step();
    EXPECT_FALSE(box().typing());
    ASSERT_TRUE(shows(83));

    if (take_it_back) {
      tap(Key::del);
      step();
      EXPECT_FALSE(talking());
    } else {
      tap(kDialogueKey);
      EXPECT_TRUE(shows(99));
    }
  }
}

// The yes stands 30 pixels from the right edge and the no 80, both 24 above the bottom; a purse that has
// shrunk since the offer is asked again at the question, and hears of the video instead of buying.
TEST_F(ShopTest, TheButtonsStandAtTheirCornerAndTheQuestionWeighsThePurseAgain) {
  walk_up_to(type::objMeleeStore, 500);
  start_talk();
  const Size gui = game().screen().gui;
  EXPECT_EQ((Point{the(type::objConfirmTextBox).x, the(type::objConfirmTextBox).y}),
            (Point{gui.width - 30.0, gui.height - 24.0}));
  EXPECT_EQ((Point{the(type::objCancelTextBox).x, the(type::objCancelTextBox).y}),
            (Point{gui.width - 80.0, gui.height - 24.0}));
  confirm();
  ASSERT_TRUE(shows(99));
  purse() = 499;
  confirm();
  EXPECT_EQ(box().current().text, text(101) + "1000? ");
  EXPECT_EQ(saved(save_key::melee), 0);
  EXPECT_EQ(purse(), 499);
}

// The alchemist and the collector each greet, offer, ask and deal in lines of their own; the bounty costs
// nothing, so even an empty purse is asked whether it is sure, never offered a video.
TEST_F(ShopTest, TheAlchemistAndTheCollectorSayTheirOwnLinesInTurn) {
  const struct {
    TypeId keeper;
    int gold, greeting, offer, question, deal;
  } talks[] = {{type::objAlchemist, 7500, 71, 73, 74, 75}, {type::objCollectionist, 0, 77, 78, 79, 80}};
  save(save_key::kills, 3);
  for (const auto& [keeper, gold, greeting, offer, question, deal] : talks) {
    walk_up_to(keeper, gold);
    address_keeper();
    EXPECT_TRUE(shows(greeting));
    go_on();
    EXPECT_TRUE(shows(offer));
    confirm();
    EXPECT_TRUE(shows(question));
    confirm();
    EXPECT_TRUE(shows(deal));
    go_on();
    EXPECT_FALSE(talking());
  }
  EXPECT_EQ(saved(save_key::gold), 300);
  EXPECT_TRUE(saved(save_key::potion));
}

// A press on a button that slides off it fires nothing, and leaves nothing behind for a later release.
TEST_F(ShopTest, APressLetGoOffAButtonIsForgotten) {
  walk_up_to(type::objMeleeStore, 500);
  start_talk();
  read_line();
  const Instance& yes = the(type::objConfirmTextBox);
  pointer_down({yes.x, yes.y});
  step();
  pointer_move({5, 60});
  step();
  pointer_up({5, 60});
  step();
  pointer_down({5, 60});
  step();
  pointer_move({yes.x, yes.y});
  step();
  pointer_up({yes.x, yes.y});
  step(3);
  EXPECT_TRUE(shows(83));
}

// At the offer of a video, a yes while the line is still being written only finishes it, and the next yes
// shows the video; a no while it is written finishes it and ends the talk at once.
TEST_F(ShopTest, AtTheVideosOfferAnEarlyAnswerFirstFinishesTheLine) {
  machine().options.system = SystemType::android;
  save(save_key::first_game, false);
  restart();
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    machine().services.video_loaded = true;
    walk_up_to(type::objMeleeStore, 10);
    start_talk();
    confirm();
    ASSERT_EQ(box().current().text, text(101) + "1000? ");
    step(kDeafSteps + 1);
    ASSERT_TRUE(box().typing());
    const int videos = machine().services.count("show_rewarded_video");
    tap(yes ? Key::enter : Key::del);
    step();
    EXPECT_EQ(machine().services.count("show_rewarded_video"), videos);
    if (yes) {
      ASSERT_TRUE(talking());
      EXPECT_FALSE(box().typing());
      tap(Key::enter);
      step();
      EXPECT_EQ(machine().services.count("show_rewarded_video"), videos + 1);
    }
    EXPECT_FALSE(talking());
  }
}

}  // namespace
}  // namespace corvaleth
