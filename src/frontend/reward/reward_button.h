#pragma once

#include "frontend/panel/panel_buttons.h"
#include "frontend/reward/series.h"

namespace corvaleth {

// Drops into the title's corner, counts down to the next daily reward, and opens the panel of cards.
class objDailyRewardButton final : public objButton1 {
 public:
  void create() override;
  void alarm(int slot) override;
  void end_step() override;
  void draw(Canvas& canvas) override;

  void recount();
  // Lifts it out of sight again.
  void retract();

  RewardDay next;

 private:
  void on_click() override;

  double target_y = 0;
  int wait_time = 60;  // steps until it drops
};

}  // namespace corvaleth
