#pragma once

#include <string>

#include "catalog/objects.h"
#include "catalog/rooms.h"
#include "runtime/instance.h"

namespace corvaleth {

// The boot object, alive for the whole run: it loads the settings, sizes the screen, opens the first screen
// and hands out the gamepads.
class objControl final : public Instance {
 public:
  void create() override;
  void alarm(int slot) override;
  void begin_step() override;
  void end_step() override;
  void system_event(const SystemEvent& event) override;

  // Goes to `last_room` after that many steps.
  void open_first_screen_in(int steps) { set_alarm(kFirstScreenAlarm, steps); }
  // After a boss: asks for a review once the loot is gone and the hero stands still.
  void ask_for_review_in(int steps) { set_alarm(kReviewAlarm, steps); }

  RoomId last_room = rm_menu;  // the consent screen on a first run, else the title
  std::string Travel_Door_Key;
  int player_number = 0;  // the pad discovered last

 private:
  friend void skip_to_room(Game& game, RoomId room, int marker);

  static constexpr int kCentreAlarm = 0;
  static constexpr int kReadAheadAlarm = 1;
  static constexpr int kLayoutAlarm = 9;
  static constexpr int kFirstScreenAlarm = 10;
  static constexpr int kReviewAlarm = 11;

  void load_settings();
  void check_review();
};

// For the command line, the driver and tests: after game.start(), passes the first screens by. At the end of
// the next step the game is in that room, and one step later the hero stands at that marker.
void skip_to_room(Game& game, RoomId room, int marker = 1);

}  // namespace corvaleth
