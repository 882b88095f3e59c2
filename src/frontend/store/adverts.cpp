/*
 * Starts the advert services, keeps videos loaded and pays gold for those watched. Results come
 * back as system events: Obj_AdNetwork pays the heroes in the room, obj_admediation the open pause
 * menu. StoreAdverts is the side the game calls, to start up, show a video or ask for a review.
 */
#include "frontend/store/adverts.h"

#include "core/hero/player.h"
#include "core/save/save.h"
#include "frontend/pause/menu.h"
#include "frontend/store/notice.h"
#include "frontend/store/store_settings.h"

namespace corvaleth {

void create_advert_objects(Game& game) {
  for (const TypeId type : {type::obj_admediation, type::Obj_AdNetwork}) {
    // Both the start of the game and the consent screen may call this; the test keeps a living
    // object from being doubled.
    if (!game.world().exists(type)) game.world().spawn(type, 0, 0);
  }
}

void Obj_AdNetwork::create() {
  if (!global(game()).mobile) return destroy();

  const StoreSettings& store = game().service<StoreSettings>();
  Services& services = game().platform().services;
  services.start_adverts(game().platform().system == SystemType::ios ? store.ios_units : store.android_units);
  // The saved answer is turned round: no personalised adverts means child-directed. It is passed
  // on before the first loads are requested.
  services.set_child_directed(!Save(game()).get(save_key::personalized_ads));
  services.load_rewarded_video();
  services.load_interstitial();
}

void Obj_AdNetwork::system_event(const SystemEvent& event) {
  if (event.type != kAdvertEvent) return;
  const std::string& what = event.payload;
  game().log("Adverts: " + what);

  const bool started = what == "initialize";
  const bool earned = what == "RewardedAd_UserEarnedReward";
  if (started) game().platform().services.load_interstitial();
  if (earned) pay_reward();
  // A video that was earned, closed or failed to show is followed by a request for the next, so
  // that one can be ready when asked for.
  if (started || earned || what == "RewardedAd_Closed" || what == "RewardedAd_FailedToShow") {
    game().platform().services.load_rewarded_video();
  }
}

void Obj_AdNetwork::pay_reward() {
  for (objPlayer* hero : all<objPlayer>()) {
    hero->gold += global(game()).reward;
    Save(game()).set(save_key::gold, hero->gold);
  }
}

void obj_admediation::create() {
  if (game().platform().system != SystemType::android || !Save(game()).get(save_key::privacy)) destroy();
}

void obj_admediation::system_event(const SystemEvent& event) {
  menu* paused = first<menu>();
  // A payload other than "1" pays nothing, and neither does a video that closes without a pause
  // menu open.
  if (event.type != kMediatedVideoClosed || event.payload != "1" || !paused) return;
  game().log("The mediated video was watched to its end");
  paused->gold += global(game()).reward;
  // The new total is saved, not the sum added: 120 gold and a reward of 50 write 170.
  Save(game()).set(save_key::gold, paused->gold);
}

void InAppReviewObj::global_pointer_pressed() {
  if (input().pointer(0).pressed) game().platform().services.request_review_flow();
}

void InAppReviewObj::global_right_pressed() { game().platform().services.show_review_flow(); }

void InAppReviewObj::system_event(const SystemEvent& event) {
  if (event.type == kReviewAnswered) Save(game()).set(save_key::game_reviewed, true);
}

void StoreAdverts::start_up() {
  game.platform().services.request_review_flow();
  // During a first game the advert objects are left to the consent screen, which creates them
  // after the age is given.
  if (!Save(game).get(save_key::first_game)) create_advert_objects(game);
}

void StoreAdverts::scr_show_rewarded() {
  Services& services = game.platform().services;
  if (services.rewarded_video_loaded()) {
    services.show_rewarded_video();
  } else {
    show_notice(game, "No rewarded videos available, please try again later :)");
  }
  // Runs in both cases: to replace the video just shown, or to try again for the one that was
  // lacking.
  services.load_rewarded_video();
}

void StoreAdverts::requestReview() {
  const Platform& platform = game.platform();
  // The order of the tests matters: the prompt is tried on iOS alone, and the store page opens if
  // it answers false.
  if (platform.system == SystemType::ios && !platform.services.show_review_prompt()) open_store_page(game);
  if (platform.system == SystemType::android && !Save(game).get(save_key::game_reviewed)) {
    platform.services.show_review_flow();
  }
}

}  // namespace corvaleth
