/*
 * Plays the whole game in one test on one save, so each world starts with the gold, gear and
 * progress the last one left. The order is fixed: first run, then for each world its gate, its
 * levels, its boss, the way back and the shops. Helpers that use ASSERT return only from
 * themselves, so their callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "core/flow/level.h"
#include "core/hero/player.h"
#include "routes/route_fixture.h"
#include "world/ways/portal_gate.h"

namespace corvaleth {
namespace {

constexpr int kIntroSteps = 6000;
constexpr int kReadingSteps = 600;
constexpr int kButtonDelay = 40;  // a box and its buttons take no answer sooner

// One player from an empty save folder to the last chapter, by keys alone. He lives or dies by his play, in
// the levels and the boss fights alike, and takes a level or a fight again as a player would.
class Playthrough : public RouteFixture {
 protected:
  // Waits for the player to exist, because hero() is read below, and empties the logbook so that
  // it counts from this room on.
  void open_logbook() {
    step_until([this] { return count(type::objPlayer) > 0; }, kFadeSteps);
    game().service<Logbook>() = {};
    fmt::print("{}, health {}, gold {}: ", name_of(room_id()), hero().max_hp, hero().gold);
  }

  void pass_first_run() {
    boot();
    ASSERT_EQ(room_id(), rm_privacy);
    for (const Key key : {Key::right, Key::enter, Key::enter}) tap(key);
    ASSERT_TRUE(reaches(rm_language, kFadeSteps));
    tap(Key::enter);
    ASSERT_TRUE(reaches(rm_intro, kFadeSteps));
    ASSERT_TRUE(reaches(rm_town, kIntroSteps));
  }

  // Starts the game anew on the same save. The menu must lead back to the room that was left.
  void quit_and_resume() {
    const RoomId left = room_id();
    restart();
    boot();
    ASSERT_EQ(room_id(), rm_menu);
    tap(Key::space);
    ASSERT_TRUE(reaches(left, kFadeSteps));
  }

  // Answers whether a deal was made.
  bool trade_with(TypeId keeper) {
    Pilot(*this).go_to(the(keeper));
    const int purse = hero().gold;
    tap(Key::enter);
    step(kButtonDelay);
    // Each answer costs kButtonDelay steps, so at most 600 / 40 = 15 are given before the check
    // below reports a box that will not close.
    for (int steps = 0; count(type::obj_textbox) > 0 && steps < kReadingSteps; steps += kButtonDelay) {
      const bool selling = keeper == type::objCollectionist;
      // Declines only where the box can be cancelled and the price is beyond the purse. When
      // selling, the price is no obstacle.
      const bool too_dear =
          count(type::objCancelTextBox) > 0 && !selling && the<objLevel>().price > hero().gold;
      tap(too_dear ? Key::del : Key::enter);
      step(kButtonDelay);
    }
    EXPECT_EQ(count(type::obj_textbox), 0);
    // Any change of the purse counts, so a sale is a deal as much as a purchase.
    return hero().gold != purse;
  }

  void go_shopping() {
    trade_with(type::objCollectionist);
    fmt::print("In town with {} gold; ", hero().gold);
    // Goes round the shops until a whole round changes nothing, since gold too short for one
    // keeper may still do for another.
    for (bool bought = true; bought;) {
      bought = false;
      for (const TypeId keeper :
           {type::objMeleeStore, type::objArmorStore, type::objRangedStore, type::objSpecialStore}) {
        // Unlike ||, this operator still calls trade_with after a deal, so no keeper is skipped.
        bought |= trade_with(keeper);
      }
    }
    fmt::print("leaves with sword {}, armour {}, bow {}, special {}\n", saved(save_key::melee),
               saved(save_key::armor), saved(save_key::ranged), saved(save_key::special));
  }

  void take_gate(int world_number, RoomId to) {
    for (objPortalGate* gate : world().all<objPortalGate>()) {
      if (gate->world_number() == world_number) Pilot(*this).go_to(*gate);
    }
    tap(Key{'C'});
    ASSERT_TRUE(reaches(to, kFadeSteps)) << "the gate does not lead to " << name_of(to);
  }

  void play_world(const WorldInfo& info) {
    ASSERT_NO_FATAL_FAILURE(take_gate(info.number, info.first_room));
    for (int stage = 1; stage <= kLevelsPerWorld; ++stage) {
      // Quits once in each world and at a shifting stage: world 1 before its second level, with
      // the remainder keeping the stage between 1 and kLevelsPerWorld.
      if (stage == info.number % kLevelsPerWorld + 1) {
        ASSERT_NO_FATAL_FAILURE(quit_and_resume());
      }
      open_logbook();
      play_route();
      // Playing a level must end in the next room of the world. After the last level, that is the
      // room of the fight below.
      ASSERT_EQ(name_of(room_id()), name_of(info.room(stage + 1)));
    }
    open_logbook();
    play_room("win-fight\nreport", name_of(room_id()));
    // Gathers the loot while still in the room, before the gate leads back to town.
    script.run("loot");
    take_gate(info.number, rm_town);
  }
};

TEST_F(Playthrough, LeadsFromTheFirstRunToTheLastChapter) {
  ASSERT_NO_FATAL_FAILURE(pass_first_run());
  script.run("wait 2\nlisten");
  for (const WorldInfo& info : kWorldTable) {
    ASSERT_NO_FATAL_FAILURE(play_world(info));
    script.run("wait 2\nlisten");
    EXPECT_TRUE(saved(save_key::world_completed(info.number)));
    EXPECT_EQ(saved(save_key::dialogue), info.number * kRoomsPerWorld + 1);
    go_shopping();
  }
  EXPECT_EQ(saved(save_key::dialogue), kStoryOver);
}

}  // namespace
}  // namespace corvaleth
