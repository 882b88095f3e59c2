// Two or three players in one room.

#include <fmt/core.h>

#include <set>
#include <utility>

#include "coop/coop_test.h"
#include "core/combat/arrows.h"
#include "core/coop/coop_hooks.h"
#include "core/globals.h"
#include "core/save/save.h"
#include "core/settings/engine_settings.h"
#include "core/terrain/block.h"
#include "drive/pilot/duellist.h"
#include "foes/enemy.h"
#include "net/coop/room/bullet_handler.h"
#include "net/coop/session.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/connection_handler.h"
#include "world/items/item.h"

namespace corvaleth {
namespace {

constexpr Key kSword{'Z'}, kBow{'X'}, kPause{'P'};
// It cannot see far, so it only patrols.
const std::string kGoblin = "put objGoblin 400 189 sight_distance=1\n";

// In a test that begins with meet_in_hall(), the host owns the room at first and runs its foes and
// moving things; the guest sees copies. Many of the tests below turn on which of the two does
// something.
class Together : public CoopTest {
 protected:
  bool on_both(TypeId family, int wanted) {
    return count(host, family) == wanted && count(guest, family) == wanted;
  }

  // The foe walks on, and the peer sees it do so.
  void expect_foe_to_patrol(Driver& peer) {
    // The distance is looked at on every step, so it does not matter that the foe may turn and
    // come back within the six seconds.
    const double start = the<objEnemy>(peer).x;
    EXPECT_TRUE(soon([&] { return std::abs(the<objEnemy>(peer).x - start) > 20; }, 6));
  }

  void kill_foe_with_sword(Driver& peer) {
    // Before each blow the hero is healed, turned right and set 14 to the left of the foe,
    // wherever it has walked by then. Sixty blows are the limit, so a foe that cannot be hurt
    // fails the test and does not hang it.
    for (int blows = 0; blows < 60 && count(peer, type::objEnemy) > 0; ++blows) {
      hero(peer).hp = hero(peer).max_hp;
      hero(peer).facing = 1;
      put_hero(peer, {the<objEnemy>(peer).x - 14, hero(peer).y});
      peer.tap(kSword);
      party.step(8);
    }
    ASSERT_EQ(count(peer, type::objEnemy), 0);
    // Back near the entrance, well away from the place where the foe stood, so that he does not
    // pick up the loot that the tests want to count.
    put_hero(peer, {104, hero(peer).y});
  }

  void shoot(Driver& peer) {
    peer.hold(kBow);
    party.step(kSecond / 2);
    peer.release(kBow);
  }
};

TEST_F(Together, EachSeesTheOthersHeroAndTheOwnersFoe) {
  meet_in_hall(kGoblin);
  // A few steps to the left give the guest a place and a facing that differ from those he came in
  // with. After a second at rest the copies must match exactly; the foe never rests, so its copy
  // may trail by 15.
  guest.hold(Key::left);
  party.step(10);
  guest.release(Key::left);
  party.step(kSecond);
  for (auto [viewer, viewed] : {std::pair{&host, &guest}, std::pair{&guest, &host}}) {
    EXPECT_EQ(friend_of(*viewer).x, hero(*viewed).x);
    EXPECT_EQ(friend_of(*viewer).y, hero(*viewed).y);
    EXPECT_EQ(friend_of(*viewer).facing, hero(*viewed).facing);
    EXPECT_EQ(friend_of(*viewer).sprite_index, hero(*viewed).sprite_index);
  }
  expect_foe_to_patrol(guest);
  EXPECT_NEAR(the<objEnemy>(guest).x, the<objEnemy>(host).x, 15);

  enter(guest, rm_town);
  EXPECT_TRUE(remote_main_avatars(host.game()).empty());
  EXPECT_TRUE(owns_room(guest));
}

// Counting down from 30, he is hidden at 30, at 19 to 15 and at 4 to 1: runs of 1, 10, 5, 10 and 4 steps.
// Every batch of three frames is played, so a friend who walks on moves on every step.
TEST_F(Together, AFriendWhoWalksOnIsSeenToMoveOnEveryStep) {
  meet_in_hall();
  host.hold(Key::right);
  // Half a second of walking comes first, so that the playback is already running when the steps
  // are counted.
  party.step(kSecond / 2);
  int moved = 0;
  for (int step = 0; step < kSecond; ++step) {
    const double before = friend_of(guest).x;
    party.step();
    moved += friend_of(guest).x != before;
  }
  host.release(Key::right);
  EXPECT_EQ(moved, kSecond);
}

TEST_F(Together, AHeroWhoBlinksAfterAHitBlinksAlikeForHisFriend) {
  meet_in_hall();
  party.step(kSecond);
  hero(guest).invincible = 30;
  // The lengths of the runs of steps in which the friend is hidden and shown, from the first hidden one.
  std::vector<int> runs;
  bool hidden = false;
  for (int steps = 0; steps < 2 * kSecond; ++steps) {
    party.step();
    const bool now_hidden = friend_of(host).sprite_index == SpriteId::none;
    // Steps before the first hidden one are not counted, as it takes a while for the blinking to
    // reach the host.
    if (runs.empty() && !now_hidden) continue;
    if (runs.empty() || now_hidden != hidden) runs.push_back(0);
    hidden = now_hidden;
    ++runs.back();
  }
  ASSERT_GE(runs.size(), 5u);
  // The count from 30 gives 30 hidden, 29 to 20 shown, 19 to 15 hidden, 14 to 5 shown and 4 to 1
  // hidden. The sixth run is the time after that, in which he stays visible.
  EXPECT_EQ(std::vector(runs.begin(), runs.begin() + 5), (std::vector{1, 10, 5, 10, 4}));
  EXPECT_EQ(runs.size(), 6u) << "and then he stays";
}

// A scale travels in hundredths in a byte: one and a half is more than it holds.
TEST_F(Together, AStretchedHeroIsShownAsFarAsTheRecordHolds) {
  meet_in_hall();
  const Screen& screen = host.game().screen();
  // The picture is drawn in pixels of the surface, so the scales that are looked for must be
  // multiplied by the zoom of the view.
  const double zoom = screen.surface.width / screen.view.width;
  for (const auto& [facing, shown] : {std::pair{1, 1.27}, std::pair{-1, -1.28}}) {
    hero(guest).facing = facing;
    for (int steps = 0; steps < kSecond / 2; ++steps) {
      // Set anew before every step, so that the stretch is there whenever a frame is recorded. 1.5
      // would be 150 hundredths; a signed byte stops at 127 and, facing left, at -128.
      hero(guest).xscale = 1.5;
      party.step();
    }
    const auto friend_drawn = [&](const DrawCommand& command) {
      const auto* picture = std::get_if<PictureCommand>(&command);
      return picture && std::abs(picture->xscale - shown * zoom) < 1e-4 &&
             std::abs(picture->yscale - zoom) < 1e-4;
    };
    EXPECT_EQ(std::ranges::count_if(host.game().frame().commands, friend_drawn), 1) << facing;
  }
}

TEST_F(Together, AFoeThatBlinksForItsOwnerBlinksAlikeForTheGuest) {
  meet_in_hall(kGoblin);
  party.step(kSecond);
  the<objEnemy>(host).invincible = 30;
  // At 30, at 19 to 15 and at 4 to 1; the guest's copy holds each a step longer.
  int blinks = 0, hidden_steps = 0, hidden_for_owner = 0;
  bool hidden = false;
  for (int steps = 0; steps < kSecond; ++steps) {
    party.step();
    // The exchange stores whether the foe is hidden now and gives back whether it was before, so a
    // blink is counted on the step where it begins. The right side of the && already reads the new
    // value.
    if (!std::exchange(hidden, the<objEnemy>(guest).blinked_out()) && hidden) ++blinks;
    hidden_steps += hidden;
    hidden_for_owner += the<objEnemy>(host).blinked_out();
  }
  EXPECT_EQ(blinks, 3);
  EXPECT_EQ(hidden_for_owner, 5 + 4) << "the step that set 30 counted it down before it was seen";
  EXPECT_EQ(hidden_steps, hidden_for_owner + blinks) << "each blink a step longer, no more";
}

TEST_F(Together, TheGuestSeesTheFoeFaceTheWayItWalksAndAGemFallForTheOwner) {
  meet_in_hall("put objGoblin 590 189 sight_distance=1\nput objGem 300 100\n");
  std::set<int> facings;
  for (int steps = 0; steps < 8 * kSecond; ++steps) {
    party.step();
    // A foe that walks to and fro must have shown both directions; a copy whose facing is never
    // updated would leave one value in the set.
    facings.insert(the<objEnemy>(guest).facing);
  }
  EXPECT_EQ(facings, (std::set<int>{-1, 1})) << "it turns on its patrol";
  EXPECT_EQ(the<objEnemy>(guest).facing, the<objEnemy>(host).facing);
  EXPECT_GT(the<Instance>(host, type::objGem).y, 150);
  EXPECT_NEAR(the<Instance>(guest, type::objGem).y, the<Instance>(host, type::objGem).y, 1);
}

TEST_F(Together, TheGuestKillsAFoeAndBothSeeItDieAndItsLootFly) {
  meet_in_hall(kGoblin);
  kill_foe_with_sword(guest);
  EXPECT_TRUE(soon([&] { return on_both(type::objEnemy, 0) && on_both(type::objDead, 1); }));

  ASSERT_TRUE(soon([&] { return count(guest, type::objPickup) >= 4; }, 4));
  party.step(4 * kSecond);
  const auto on_host = host.world().all<objEntity>(), on_guest = guest.world().all<objEntity>();
  std::set<double> places;
  for (const objEntity* drop : on_host) {
    // What was placed with the room is passed over. Drops carry a number that is the same for both
    // players, and by it each one finds its twin.
    if (!drop->StateDynamic) continue;
    const auto twin = std::ranges::find(on_guest, drop->multiplayer_id, &objEntity::multiplayer_id);
    ASSERT_NE(twin, on_guest.end());
    EXPECT_NEAR((*twin)->x, drop->x, 1);
    places.insert(drop->x);
  }
  // Matching places alone would prove little if every drop had stayed where it was made.
  EXPECT_GT(places.size(), 1) << "the drops were not thrown";
}

// The room held nothing to record when both came in, yet what drops there later is recorded.
TEST_F(Together, DropsInARoomThatHadNothingToShareFlyAlikeForBoth) {
  meet_in_hall();
  // The guest makes the coins although the host owns the room, and they must still appear for both
  // and come to rest in the same places.
  for (int drop = 0; drop < 4; ++drop)
    coop_hooks(guest.game()).scr_Multiplayer_INSTANCE_CREATE(400, 150, type::objGoldSmall);
  ASSERT_TRUE(soon([&] { return on_both(type::objGoldSmall, 4); }));
  party.step(3 * kSecond);

  const auto on_guest = guest.world().all<objEntity>();
  std::set<double> places;
  for (const objEntity* drop : host.world().all<objEntity>()) {
    if (!drop->StateDynamic) continue;
    const auto twin = std::ranges::find(on_guest, drop->multiplayer_id, &objEntity::multiplayer_id);
    ASSERT_NE(twin, on_guest.end());
    EXPECT_NEAR((*twin)->x, drop->x, 1);
    EXPECT_NEAR((*twin)->y, drop->y, 1);
    places.insert(drop->x);
  }
  EXPECT_GT(places.size(), 1) << "the drops were not thrown";
}

TEST_F(Together, ACoinThatBothTouchPaysOnce) {
  meet_in_hall("put objGem 300 186");
  const auto grab_together = [&] {
    party.step(kSecond);
    // The gem's place is read before the step in which the heroes touch it, since after that the
    // object may be gone.
    const Instance& gem = the<Instance>(host, type::objGem);
    for (Driver* peer : {&host, &guest}) put_hero(*peer, {gem.x, 191});
    party.step(kSecond);
    for (Driver* peer : {&host, &guest}) put_hero(*peer, {40, 191});
    return hero(host).gold + hero(guest).gold;
  };
  // One gem is worth 200, so 400 here would mean that both were paid. A placed gem is then noted
  // as taken in the room's record.
  EXPECT_EQ(grab_together(), 200);
  EXPECT_EQ(row_of(rm_level2).taken.size(), 1);
  ASSERT_TRUE(soon([&] { return on_both(type::objGem, 0); }, 10));

  coop_hooks(host.game()).scr_Multiplayer_INSTANCE_CREATE(400, 186, type::objGem);
  party.step(2 * kSecond);
  EXPECT_EQ(grab_together(), 400);
  // The second gem was made during play, so it stands in the list of dynamic things, and taking it
  // must strike it off there.
  EXPECT_TRUE(row_of(rm_level2).dynamic.empty());
}

TEST_F(Together, BothRideOnePlatformOnBothScreens) {
  meet_in_hall("put objMovingPlatform 300 150 hsp=1 vsp=0");
  for (Driver* peer : {&host, &guest}) {
    const objBlock& platform = the<objBlock>(*peer, type::objMovingPlatform);
    // The box is measured where the object stands, while the live position may be ahead of that.
    // The difference is added, so that the heroes come down on the platform where it really is.
    const double middle =
        platform.live_position().x - platform.x + (platform.bbox().left + platform.bbox().right) / 2.0;
    put_hero(*peer, {middle + 4, platform.bbox().top - 2.0});
  }
  party.step(kSecond);
  const double start = hero(guest).x;
  double farthest = 0;
  for (int step = 0; step < 8 * kSecond; ++step) {
    party.step();
    farthest = std::max(farthest, std::abs(hero(guest).x - start));
    for (Driver* peer : {&host, &guest}) {
      ASSERT_LT(hero(*peer).y, 160) << "fell off at step " << step;
      // The height must agree exactly on every step, or the friend would seem to sink into the
      // platform or to float; along the way of travel he may be off by 4.
      ASSERT_EQ(friend_of(*peer).y, hero(*peer).y);
      ASSERT_NEAR(friend_of(*peer).x, hero(*peer).x, 4);
    }
  }
  // The platform has to have carried them some way, otherwise the checks above would hold for one
  // that stands still.
  EXPECT_GT(farthest, 100);
}

TEST_F(Together, AMovingBlockShowsTheOwnersPictureToTheGuest) {
  meet_in_hall("put objBigBlock 200 100 hsp=1 vsp=0");
  party.step(kSecond);
  Instance& owners = the<Instance>(host, type::objBigBlock);
  Instance& guests = the<Instance>(guest, type::objBigBlock);
  ASSERT_EQ(guests.image_index, owners.image_index);
  // Changed by hand on the owner's side alone, so the guest can have the 3 from nowhere but the
  // record.
  owners.image_index = 3;
  EXPECT_TRUE(soon([&] { return guests.image_index == 3; }));
}

TEST_F(Together, APlatformDoesNotJumpBackWhenItsOwnerDies) {
  meet_in_hall("put objMovingPlatform 200 100 hsp=1 vsp=0");
  party.step(2 * kSecond);
  // Two seconds of travel have taken the platform well away from 200, so a fall back to its
  // starting place on the change of owner would be far more than the 20 allowed in one step.
  hero(host).destroy();
  for (int step = 0; step < kSecond; ++step) {
    const double before = the<Instance>(host, type::objMovingPlatform).x;
    party.step();
    ASSERT_NEAR(the<Instance>(host, type::objMovingPlatform).x, before, 20) << "at step " << step;
  }
}

TEST_F(Together, TheGuestStartsTheOwnersLift) {
  meet_in_hall("put objLift 300 176\ngrid 17 3\n######\nend");
  const auto lift_y = [](Driver& peer) { return the<Instance>(peer, type::objLift).y; };
  const double start = lift_y(host);
  const Box box = the<Instance>(guest, type::objLift).bbox();
  // The guest is set just above the middle of his own copy and given half a second to come to
  // stand on it. His key has to move the lift for the host as well, and the lift has to take him
  // along.
  put_hero(guest, {(box.left + box.right) / 2.0, box.top - 2.0});
  party.step(kSecond / 2);
  guest.tap(Key::up);
  EXPECT_TRUE(soon([&] { return lift_y(host) < start - 30 && lift_y(guest) < start - 30; }));
  EXPECT_LT(hero(guest).y, box.top - 25);
}

TEST_F(Together, AnArrowIsCopiedOrWithABulletHandlerOnlyDrawn) {
  Save(guest.game()).set(save_key::bow_unlocked, true);
  meet_in_hall();
  // The host stands to the left of the guest, so this first arrow, shot without a handler, flies
  // at him; the next is shot the other way, and the host is to see it without getting an arrow
  // object.
  hero(guest).facing = -1;
  shoot(guest);
  EXPECT_TRUE(soon([&] { return hero(host).hp < hero(host).max_hp; })) << "a copied arrow hurts";

  party.step(kSecond);
  guest.world().spawn(type::obj_Bullet_Handler, 0, 0);
  hero(guest).facing = 1;
  shoot(guest);
  ASSERT_TRUE(soon([&] { return count(host, type::objArrowTrail) > 0; }));
  EXPECT_EQ(count(host, type::objArrow), 0);
  const auto& slot = the<obj_Bullet_Handler>(host).replayed()[0];
  // The first slot of the handler holds the arrow, which has already passed the guest's own place
  // at 104.
  EXPECT_GT(slot.x, 104);
  // In hundredths of a degree, from the right: it rises a little, then falls.
  int lowest = 0, highest = 0;
  // The angles are gathered on every step while the slot is shown, and the wait ends when the
  // arrow is gone on both sides. Within 45 degrees either way means that no angle was taken a full
  // turn off.
  ASSERT_TRUE(soon([&] {
    if (slot.is_shown()) {
      lowest = std::min(lowest, slot.angle);
      highest = std::max(highest, slot.angle);
    }
    return !slot.is_shown() && count(guest, type::objArrow) == 0;
  }));
  EXPECT_LT(lowest, 0) << "it was seen to point down";
  EXPECT_GT(lowest, -45 * 100);
  EXPECT_LT(highest, 45 * 100);
}

TEST_F(Together, ABulletHandlerHoldsFiveArrowsAndTheBowWaitsForOneToLand) {
  Save(guest.game()).set(save_key::bow_unlocked, true);
  meet_in_hall();
  auto& handler = static_cast<obj_Bullet_Handler&>(guest.world().spawn(type::obj_Bullet_Handler, 104, 100));
  // The sixth call finds all five slots taken and makes no arrow. The bow must ask for an empty
  // slot as well, so the tap below leaves the count at five.
  for (int shot = 0; shot < 6; ++shot) handler.Network_Recorder_Projectile_Create(type::objArrow, 90);
  EXPECT_EQ(count(guest, type::objArrow), 5);
  EXPECT_FALSE(handler.Network_Recorder_Projectile_Create_Got_Empty_Spot());
  guest.tap(kBow);
  party.step();
  EXPECT_EQ(count(guest, type::objArrow), 5);
}

// Held still in the air by the test, so that each angle stays long enough to be sent.
TEST_F(Together, AFriendsArrowIsShownAtItsAngleAllRoundTheTurn) {
  Save(guest.game()).set(save_key::bow_unlocked, true);
  meet_in_hall();
  auto& handler = static_cast<obj_Bullet_Handler&>(guest.world().spawn(type::obj_Bullet_Handler, 104, 100));
  party.step(kSecond / 2);
  ASSERT_TRUE(soon([&] { return count(host, type::obj_Bullet_Handler) == 1; }));
  const auto& shown = the<obj_Bullet_Handler>(host).replayed();
  Ref<objArrow> arrow;
  // From 320 degrees on, either way, a full turn is taken off: 350 is sent as -10 degrees or
  // -1000, -330 as 30 degrees or 3000. 319.5 is just below that and goes as it is, as 31950.
  // Neighbours in the list differ, so an angle left over from the case before cannot pass for the
  // new one.
  for (const auto& [degrees, hundredths] :
       {std::pair{350.0, -1000}, std::pair{-330.0, 3000}, std::pair{320.0, -4000}, std::pair{319.5, 31950},
        std::pair{-319.5, -31950}, std::pair{90.0, 9000}}) {
    EXPECT_TRUE(soon([&] {
      // An arrow may vanish between two steps, which empties the reference; another is then made
      // and held in its place.
      if (!arrow) {
        handler.Network_Recorder_Projectile_Create(type::objArrow, 0);
        arrow = guest.world().first<objArrow>();
      }
      arrow->x = 300;
      arrow->y = 100;
      arrow->hsp = arrow->vsp = 0;
      arrow->image_angle = degrees;
      return std::ranges::count(shown, hundredths, &obj_Bullet_Handler::Bullet::angle) == 1;
    })) << degrees;
  }
}

TEST_F(Together, TheyChatAndTypingMovesNobody) {
  meet_in_hall();
  const auto shows = [](Driver& peer, std::string_view word) {
    std::u32string drawn;
    // The letters are joined in the order in which they are drawn, so a word is found if its
    // letters come one right after the other.
    for (const DrawCommand& command : peer.game().frame().commands) {
      if (const auto* glyph = std::get_if<GlyphCommand>(&command)) drawn += glyph->letter;
    }
    return encode_utf8(drawn).find(word) != std::string::npos;
  };
  const double stood_at = hero(guest).x;
  guest.tap(Key{'Y'});
  // Right is held while the line is being typed, and the hero must not take a step for it.
  guest.hold(Key::right);
  guest.type_text("onward");
  party.step(10);
  guest.release(Key::right);
  EXPECT_EQ(hero(guest).x, stood_at);
  EXPECT_FALSE(shows(host, "onward"));
  // The text is not yet with the host before this. Holding the key for 70 steps sends the line,
  // and it must not open the pause menu.
  guest.hold(Key::backspace);
  party.step(70);
  guest.release(Key::backspace);
  EXPECT_TRUE(soon([&] { return shows(host, "onward"); }));
  EXPECT_FALSE(global(guest.game()).pause);
}

TEST_F(Together, TheOwnerPausesForAMinuteAndWakesToWhatHeMissed) {
  meet_in_hall(kGoblin);
  coop_hooks(host.game()).scr_Multiplayer_INSTANCE_CREATE(560, 186, type::objGem);
  party.step(2 * kSecond);
  host.tap(kPause);
  // A pausing player gives the room away, so the guest now runs the foe, and the host's hero
  // disappears from his screen.
  ASSERT_TRUE(soon([&] { return owns_room(guest); }));
  EXPECT_TRUE(global(host.game()).pause);
  EXPECT_TRUE(soon([&] { return friend_of(guest).sprite_index == SpriteId::none; }));
  expect_foe_to_patrol(guest);

  party.step(55 * kSecond);  // the gem expires
  kill_foe_with_sword(guest);
  ASSERT_TRUE(soon([&] { return count(guest, type::objPickup) >= 4; }, 4));
  party.step(kSecond);
  // The sleeping room is searched with its hidden objects, to show that the loot of the kill was
  // not made there while the host was away.
  EXPECT_TRUE(host.world().all_even_hidden(type::objPickup).empty());

  host.tap(Key::enter);
  // On waking, the host gets the room as it is now: the foe is gone without a body, because its
  // death is not played again, and the loot lies there as it does for the guest. The guest keeps
  // the room.
  EXPECT_TRUE(soon([&] { return count(host, type::objPlayer) == 1 && count(host, type::objEnemy) == 0; }));
  EXPECT_EQ(count(host, type::objPickup), count(guest, type::objPickup));
  EXPECT_EQ(count(host, type::objDead), 0);
  EXPECT_TRUE(is_connected(host.game()) && is_connected(guest.game()));
  EXPECT_TRUE(owns_room(guest) && !owns_room(host));
}

TEST_F(Together, ACoinWonJustBeforeAPauseIsPaidOnWakingThoughAnotherAskedForItToo) {
  meet_in_hall();
  Driver& rival = add_guest();
  enter(rival, rm_level2);
  coop_hooks(host.game()).scr_Multiplayer_INSTANCE_CREATE(400, 186, type::objGem);
  party.step(3 * kSecond);
  // The delay keeps the answers under way long enough for both to ask and for the winner to pause.
  // The guest asks three steps before the rival, so the gem is his.
  party.internet.conditions.delay_milliseconds = 200;
  for (Driver* peer : {&guest, &rival}) {
    put_hero(*peer, {the<Instance>(*peer, type::objGem).x, 191});
    party.step(3);
    ASSERT_EQ(count(*peer, type::obj_mp_request_object), 1);
  }
  guest.tap(kPause);
  party.step(2 * kSecond);
  // By now the answer has come to a room that sleeps. It must be kept until he wakes, or he would
  // lose the 200 although the gem was given to him.
  ASSERT_TRUE(room_sleeps(guest.game()));

  guest.tap(Key::enter);
  party.step(kSecond);
  EXPECT_EQ(hero(guest).gold, 200);
  EXPECT_EQ(hero(rival).gold, 0);
}

TEST_F(Together, ARoomGrantedToOneWhoHasPausedSinceHeAskedGoesToTheNext) {
  meet_in_hall();
  party.step(kSecond);
  party.internet.conditions.delay_milliseconds = 200;
  enter(host, rm_town);
  // He may pause only once his request for the room is out; paused earlier, he would not have
  // asked at all and the test would show nothing.
  ASSERT_TRUE(soon([&] { return count(guest, type::obj_mp_request_enviroment) == 1; }));
  guest.tap(kPause);
  party.step(2 * kSecond);
  ASSERT_TRUE(room_sleeps(guest.game()));
  // A sleeping player must not hold the room, since nobody would then run its foes. The grant is
  // passed over, and the host gets the room on his return.
  EXPECT_FALSE(owns_room(guest));
  enter(host, rm_level2);
  EXPECT_TRUE(owns_room(host));
}

TEST_F(Together, AFriendWhoFallsIntoWaterSplashesOnceAndAgainWhenHeLeavesIt) {
  meet_in_hall("grid 20 10\n~~~~\n~~~~\nend");
  party.step(kSecond);
  ASSERT_EQ(count(host, type::objLiquidDrop), 0);
  put_hero(guest, {352, 120});
  EXPECT_TRUE(soon([&] { return count(host, type::objLiquidDrop) > 0; }));
  // Five seconds without a new drop show that the splash belongs to the moment of falling in and
  // is not repeated while he stays in the water.
  party.step(5 * kSecond);
  EXPECT_EQ(count(host, type::objLiquidDrop), 0);
  guest.hold(Key::left);
  EXPECT_TRUE(soon([&] { return count(host, type::objLiquidDrop) > 0; })) << "and once as he walks out";
  guest.release(Key::left);
}

TEST_F(Together, WhateverBecomesOfTheOwnerAnotherTakesTheRoomOver) {
  meet_in_hall(kGoblin + "put objPot 560 185");
  Driver& third = add_guest();
  // The guest breaks the pot before the first change of owner. It must still be gone after the
  // later ones, or a new owner would have rebuilt the room from its first state.
  the<Instance>(guest, type::objPot).destroy();

  hero(host).destroy();
  ASSERT_TRUE(soon([&] { return owns_room(guest); })) << "he died";
  // The host comes back to life but not to ownership, which the guest has taken meanwhile.
  ASSERT_TRUE(soon([&] { return count(host, type::objPlayer) == 1; }, 10));
  expect_foe_to_patrol(host);
  EXPECT_FALSE(owns_room(host));
  EXPECT_EQ(count(host, type::objPot), 0);

  guest.game().restart_room();
  party.step(kSecond);
  // After a restart either of them may have the room; what counts is that exactly one does.
  EXPECT_NE(owns_room(host), owns_room(guest)) << "he restarted";
  expect_foe_to_patrol(host);
  expect_foe_to_patrol(guest);
  EXPECT_TRUE(on_both(type::objPot, 0));

  enter(host, rm_town);
  ASSERT_TRUE(soon([&] { return owns_room(guest); }));
  enter(third, rm_level2);
  enter(guest, rm_town);
  ASSERT_TRUE(soon([&] { return owns_room(third); })) << "he left the room";

  enter(guest, rm_level2);
  party.freeze(third);
  // A player who is cut off cannot give the room up, so the others first have to notice his
  // silence. That is why this wait is longer than those above.
  ASSERT_TRUE(soon([&] { return owns_room(guest); }, 12)) << "he was cut off";
  expect_foe_to_patrol(guest);

  enter(host, rm_level2);
  connection_handler(guest.game()).Disconnect = true;
  ASSERT_TRUE(soon([&] { return owns_room(host); })) << "he left the game";
  expect_foe_to_patrol(host);
}

TEST_F(Together, ALostRequestCostsOnlyAMoment) {
  meet_in_hall();
  // With everything lost for ten steps, the first request for the town cannot arrive. He must ask
  // again by himself and have the room within four seconds.
  party.internet.conditions.loss = 1;
  guest.enter(rm_town);
  party.step(10);
  party.internet.conditions.loss = 0;
  EXPECT_TRUE(soon([&] { return owns_room(guest); }, 4));
}

TEST_F(Together, AnAnswerThatMissesItsRoomHoldsUpNoRequestOnReturn) {
  meet_in_hall(kGoblin);
  party.internet.conditions.delay_milliseconds = 300;
  guest.enter(rm_town);
  guest.enter(rm_level2);
  // The answer about the town is slow, and by the time it comes he is back in the hall, where his
  // newer request travels on the faster line. The late answer must not leave a request waiting for
  // ever.
  party.internet.conditions.delay_milliseconds = 30;
  EXPECT_TRUE(soon([&] { return count(guest, type::obj_mp_request_enviroment) == 0; }));
  EXPECT_FALSE(owns_room(guest));
  expect_foe_to_patrol(guest);
}

TEST_F(Together, TheFirstKillEndsABossFightAndAllGetTheReward) {
  start_hosting();
  join(guest);
  Driver& latecomer = add_guest();
  // Everyone is healed after each step, so the fight cannot be lost and one player is enough to
  // win it. The latecomer is included, though he comes in after the end.
  party.after_step = [&] {
    for (Driver* peer : {&host, &guest, &latecomer}) {
      for (objPlayer* player : peer->world().all<objPlayer>()) player->hp = player->max_hp = 1000;
    }
  };
  enter(host, rm_boss_firegolem);
  enter(guest, rm_boss_firegolem);
  Duellist(guest).win();
  // He never fought, yet the boss must be absent for him and the reward his, just as for the two
  // who were there.
  enter(latecomer, rm_boss_firegolem);
  for (Driver* peer : {&host, &guest, &latecomer}) {
    EXPECT_EQ(count(*peer, type::objFireGolem), 0);
    EXPECT_TRUE(Save(peer->game()).get(save_key::world_completed(1)));
    EXPECT_TRUE(Save(peer->game()).get(save_key::bow_unlocked));
  }
}

TEST_F(Together, EveryHeroOfASharedMachineIsSeen) {
  define_room(rm_level2, replace_all(hall(), "objLevel", "objMultiplayerLevel"));
  start_hosting();
  join(guest);
  engine_settings(guest.game()).GameDebugMessages = false;
  // Three players on the guest's machine, but the hall has two markers, so two heroes are made.
  // The host still gets a main avatar and two extra ones, and the one without a hero has no
  // picture and is left out of the places below.
  global(guest.game()).players = 3;
  enter(host, rm_level2);
  enter(guest, rm_level2);
  party.step(kSecond);

  ASSERT_EQ(count(guest, type::objPlayer), 2) << "there are two markers";
  EXPECT_EQ(count(host, type::objPlayer), 1) << "who plays alone has one hero, whatever the markers";
  std::set<double> seen_at;
  for (const obj_MultiplayerPlayer* avatar : host.world().all<obj_MultiplayerPlayer>()) {
    if (avatar->sprite_index != SpriteId::none) seen_at.insert(avatar->x);
  }
  EXPECT_EQ(seen_at, (std::set<double>{40, 104}));
  EXPECT_EQ(count(host, type::obj_MultiplayerPlayer_Extra), 2);
  EXPECT_TRUE(guest.machine().log.mentions("CREATED EXTRA PLAYER: 2")) << "also without debug lines";
}

TEST_F(Together, ABusyRoomCostsItsOwnerOneDatagramInThreeSteps) {
  std::string things = "put objMovingPlatform 200 100 hsp=1 vsp=0\nput objCircularPlatform 500 60\n";
  // Ten goblins and ten pots, from 200 to 560, with two platforms above and sixteen loose coins
  // below.
  for (int place = 200; place < 600; place += 40) {
    things += fmt::format("put objGoblin {} 189 sight_distance=1\nput objPot {} 185\n", place, place + 20);
  }
  meet_in_hall(things);
  for (int coin = 0; coin < 16; ++coin) {
    coop_hooks(host.game()).scr_Multiplayer_INSTANCE_CREATE(300, 100, type::objGoldSmall);
  }
  party.step(10);

  constexpr int kSeconds = 3;
  const auto before = host.machine().network.traffic();
  party.step(kSeconds * kSecond);
  const auto after = host.machine().network.traffic();
  const auto bytes = (after.bytes_sent - before.bytes_sent) / kSeconds;
  RecordProperty("bytes_a_second", static_cast<int>(bytes));
  // At 60 steps a second, one datagram in three steps makes 20 a second. The limit of 35 leaves
  // room for other messages but not for a datagram on every second step and more.
  EXPECT_LT((after.datagrams_sent - before.datagrams_sent) / kSeconds, 35);
  EXPECT_LT(bytes, 25'000);
}

// The host holds the hall. Coming back to it from the town that he held, the guest must not think that he
// holds it before the host's answer says whether he does; and when the host's hero dies, he gives it up at
// once.
TEST_F(Together, OwnershipIsClearedOnEnteringAndOnDyingAndTakenOnlyWhenGranted) {
  meet_in_hall(kGoblin);
  enter(guest, rm_town);
  ASSERT_TRUE(owns_room(guest));
  guest.enter(rm_level2);
  bool claimed = false;
  for (int step = 0; step < kSecond; ++step) {
    party.step();
    // Once true it stays true, so a claim that lasts for a single step is caught too.
    claimed = claimed || owns_room(guest);
  }
  EXPECT_FALSE(claimed) << "the host holds the hall";
  EXPECT_TRUE(owns_room(host));

  hero(host).destroy();
  // The order of the next steps matters: one step after the death the flag must be gone, and one
  // step later the release must not linger as an open request.
  party.step();
  EXPECT_FALSE(owns_room(host)) << "the flag goes with the hero";
  party.step();
  EXPECT_EQ(count(host, type::obj_mp_release_enviroment), 0) << "a release waits for no answer";
  EXPECT_TRUE(soon([&] { return owns_room(guest); }));
}

// A heart at rest sends nothing after its first frame, so the guest's copy beats by its own animation.
TEST_F(Together, AHeartAtRestBeatsForTheGuestToo) {
  meet_in_hall("put objExtraHeart 300 186");
  party.step(kSecond);
  std::set<double> frames;
  for (int step = 0; step < kSecond; ++step) {
    party.step();
    // Whole picture numbers are gathered, so more than eight different ones within a second mean
    // that the copy really goes through its animation.
    frames.insert(std::floor(the<Instance>(guest, type::objExtraHeart).image_index));
  }
  EXPECT_GT(frames.size(), 8u);
}

// Only the owner runs the fuse; the guest must see its warning flashes as well.
TEST_F(Together, ABombFlashesAlikeForTheGuest) {
  meet_in_hall("put objBomb 300 185");
  int flashing_for_host = 0, flashing_for_guest = 0;
  for (int step = 0; step < 10 * kSecond; ++step) {
    party.step();
    if (count(guest, type::objBomb) == 0) break;
    // The host's bomb may go before the guest's copy does, so it is looked for before it is read.
    if (count(host, type::objBomb) > 0) flashing_for_host += the<objItem>(host, type::objBomb).white > 0;
    flashing_for_guest += the<objItem>(guest, type::objBomb).white > 0;
  }
  // Without a single flash for the host, the comparison that follows would pass with nothing
  // shown. The guest may differ by a quarter of the host's flashing steps.
  ASSERT_GT(flashing_for_host, 0);
  EXPECT_NEAR(flashing_for_guest, flashing_for_host, flashing_for_host / 4.0);
}

TEST_F(Together, AGemThatTheGuestTakesLeavesTheHostsScreenAtOnce) {
  meet_in_hall("put objGem 300 186");
  party.step(kSecond);
  put_hero(guest, {the<Instance>(guest, type::objGem).x, 191});
  ASSERT_TRUE(soon([&] { return hero(guest).gold > 0; }));
  // Within one second, which is tighter than the other waits, because a gem that lingers looks as
  // if it could still be taken.
  EXPECT_TRUE(soon([&] { return count(host, type::objGem) == 0; }, 1));
}

// A drop that one guest takes leaves the screens of the host and of every other player in the room.
TEST_F(Together, ADropThatOneTakesIsGoneForEveryoneInTheRoom) {
  meet_in_hall();
  Driver& third = add_guest();
  enter(third, rm_level2);
  coop_hooks(host.game()).scr_Multiplayer_INSTANCE_CREATE(300, 186, type::objGem);
  ASSERT_TRUE(soon([&] { return count(guest, type::objGem) == 1 && count(third, type::objGem) == 1; }));
  party.step(kSecond);
  put_hero(guest, {the<Instance>(guest, type::objGem).x, 191});
  ASSERT_TRUE(soon([&] { return hero(guest).gold > 0; }));
  EXPECT_TRUE(soon([&] { return count(host, type::objGem) == 0 && count(third, type::objGem) == 0; }, 1));
  // The gem disappears for the third player without paying him.
  EXPECT_EQ(hero(third).gold, 0);
}

TEST_F(Together, ADropIsMadeOnlyInItsOwnRoom) {
  meet_in_hall();
  enter(guest, rm_town);
  // The town may have large coins of its own, so the guest's count is compared with what it was
  // before.
  const int in_town = count(guest, type::objGoldLarge);
  coop_hooks(host.game()).scr_Multiplayer_INSTANCE_CREATE(300, 150, type::objGoldLarge);
  party.step(kSecond);
  EXPECT_EQ(count(host, type::objGoldLarge), 1);
  EXPECT_EQ(count(guest, type::objGoldLarge), in_town);
}

TEST_F(Together, WhatAFriendTellsOfAFoeOrMakesForTheRoomIsTakenAsSent) {
  using enum RemoteScript;
  meet_in_hall(kGoblin);
  auto& goblin = the<objEnemy>(host);
  const auto tell_host = [&](RemoteScript script, std::vector<NetValue> arguments) {
    // Calls the script on the host as though the guest's game had sent it, without any blow being
    // struck, so the numbers in the report are exactly those given here.
    call_player(guest.game(), nexo_playerhash(host.game()), script, std::move(arguments));
    party.step(kSecond / 4);
  };
  const int goblin_id = number_of(goblin.id());
  // The foe's number, the damage, the direction and the stagger time. The damage arrives as a
  // change of life, so 3 becomes -3.
  tell_host(scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES, {goblin_id, 3, -1, 20});
  EXPECT_EQ(goblin.reported.myLife, -3);
  EXPECT_EQ(goblin.reported.face, -1);
  EXPECT_EQ(goblin.reported.staggerTimer, 20);
  EXPECT_TRUE(goblin.reported.beenHit);
  tell_host(scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES, {-goblin_id, 2, 1, 5});
  EXPECT_EQ(goblin.reported.myLife, -3) << "a negative number names a dynamic foe, and this one is placed";
  tell_host(scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER, {goblin_id});
  EXPECT_TRUE(goblin.reported.stateSwitched);
  // The later message replaces the whole report: beenHit, set by the blow above, is off again.
  EXPECT_FALSE(goblin.reported.beenHit);

  tell_host(scr_Multiplayer_Create_Temp_Object, {300, 150, type::objGem});
  ASSERT_EQ(count(host, type::objGem), 1);
  EXPECT_TRUE(the<SharedObject>(host, type::objGem).StateWasLoaded)
      << "it leaves nothing and reports nothing";
  EXPECT_EQ(count(guest, type::objGem), 0) << "it is made only where it was sent";
}

// Nothing of ours makes a bullet handler yet. Beside a friend's, a player who has none of his own still
// shoots as ever, and an arrow that holds no slot of a handler goes when it lands, on every peer: no handler
// would ever take it away.
TEST_F(Together, BesideAFriendsBulletHandlerAPlayerWithoutOneShootsAndHisArrowsLand) {
  Save(host.game()).set(save_key::bow_unlocked, true);
  meet_in_hall();
  guest.world().spawn(type::obj_Bullet_Handler, 0, 0);
  ASSERT_TRUE(soon([&] { return count(host, type::obj_Bullet_Handler) == 1; }));
  put_hero(host, {300, 191});
  hero(host).facing = 1;
  shoot(host);
  // The host has no handler, so his arrow must come to the guest as a real object, even though the
  // guest has one.
  EXPECT_TRUE(soon([&] { return count(guest, type::objArrow) > 0; }, 1)) << "the friend sees it fly";
  EXPECT_TRUE(soon([&] { return count(host, type::objArrow) + count(guest, type::objArrow) == 0; }))
      << "it landed on the far wall";
}

}  // namespace
}  // namespace corvaleth
