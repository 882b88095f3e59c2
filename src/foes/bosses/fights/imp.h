#pragma once

#include "foes/bosses/fights/flyer.h"

namespace corvaleth {

struct ImpTuning {
  double station_y = 60;
  double eye_y = -70;
  bool touch_ends_dive = true;
};

// The imp throws shards of ice in phase 1 and dives at the hero from a patrol in phase 2. In phase 3 it calls
// flying eyes, then crosses the whole screen five times, through floor and walls.
class ImpFight : public FlyingFight {
 public:
  explicit ImpFight(const ImpTuning& tuning = {});
  void create() override;
  void collision(Instance& other) override;

 protected:
  // Sets the wait at its station.
  void prepare_passes();

 private:
  enum class Pass { station, plunge, sweep_left, sweep_right, rise, drop };

  void fight() override;
  // With no hero it does nothing of its own, even while people talk.
  void wait_for_talk() override {
    if (prey()) FlyingFight::wait_for_talk();
  }
  void open_phase();
  void throw_shards(const Instance& hero);
  void patrol(const Instance& hero);
  void make_passes(const Instance& hero);
  void line_up_with(const Instance& hero);
  void wait_at_station();
  void return_to_station();
  void dive(double direction);
  void move();
  bool has_left_the_room() const;
  void pull_up(double line, double flight_speed);
  void stop_diving();

  ImpTuning tuning;
  int bullets_shot = 0;
  Pass phase3_phase = Pass::station;
  bool attack = false;  // it dives, by built-in motion
  double attack_dir = 0;
  int attack_timer = 0;  // steps until the next dive, or the next round of passes
  double spd = 0.5;
};

}  // namespace corvaleth
