#pragma once

#include <string>

#include "catalog/objects.h"
#include "frontend/panel/shop_sale.h"
#include "frontend/stick_pulses.h"
#include "runtime/instance.h"

namespace corvaleth {

// What a panel asks. It decides the title, the buttons and what they do.
enum class Question {
  daily_reward,
  not_enough_coins,
  confirm_purchase,
  confirm_upgrade,
  first_things_first,
  privacy_policy,
  no_ads_available,
  video_not_completed,
  reward_ready,
};

// A board that slides down over the darkening screen and takes all input. There is one at a time. Its
// creator sets its fields; the buttons follow a step later.
class objQuestionPanel final : public Instance {
 public:
  void create() override;
  void alarm(int slot) override;
  void end_step() override;
  void draw(Canvas& canvas) override;
  void on_destroy() override;

  void accept();
  void cancel();
  // For a creator that keeps the panel between two sales: takes the saved gold, and forgets the price.
  void refresh_sale();
  // Lifts it out of sight with its question still open.
  void retract();
  // A reward panel with no card left to claim.
  bool without_cards() const;
  // Where its buttons and cards measure from: on whole pixels, so that they slide as one.
  Point centre() const { return {x, std::floor(y)}; }
  // How dark the screen behind it is.
  double backdrop() const { return alpha; }

  Question title = Question::daily_reward;
  std::string text;
  Sale sale;
  bool rewarded_videos = true;

 private:
  static constexpr int kStickRest = 15;  // steps between two counts of a held stick

  void build_buttons();
  void move_focus();
  void slide_away();
  void leave();

  double alpha = 0;  // of the backdrop
  double alpha_target = 0.8;
  double target_y = 0;
  bool leaving = false;

  Ref<objButton1> yes, no;
  bool yes_focused = true;
  StickRest stick_rest{kStickRest};
};

}  // namespace corvaleth
