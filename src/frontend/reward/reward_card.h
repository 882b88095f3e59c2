#pragma once

#include "frontend/panel/panel_buttons.h"
#include "frontend/reward/series.h"

namespace corvaleth {

// Lays the next three days on the panel.
void deal_reward_cards(objQuestionPanel& panel);
// The ready cards pay now; the others pay by themselves, should their time come while the panel is up.
void claim_reward_cards(const World& world);

// One day of the series. Claimed and ready, it pays, fades, and lets the others move up.
class objDailyReward final : public objButton1 {
 public:
  void alarm(int slot) override;
  void end_step() override;
  void draw(Canvas& canvas) override;
  void on_destroy() override;

  // `place` is 1 to 3, from the left.
  void deal(objQuestionPanel& owner, int place);

  RewardDay when;
  int reward = 0;
  int timer = 0;  // steps until it fades in
  bool claim = false;

  double opacity() const { return alpha; }

 private:
  void on_click() override;
  void pay();
  void slide();
  double home_x() const;

  Ref<objQuestionPanel> panel;
  int number = 1;
  bool paid = false;
  double alpha = 0;
};

}  // namespace corvaleth
