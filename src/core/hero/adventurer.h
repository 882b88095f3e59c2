#pragma once

#include "core/hero/hero_input.h"
#include "core/hero/player.h"
#include "core/hero/rope_swing.h"

namespace corvaleth {

class HeroWeapon;
class objAdventurerBow;
class objAdventurerSword;

// The hero. He moves first and reads his input afterwards, so what is pressed acts in the next step.
// adventurer.cpp has his movement, adventurer_abilities.cpp his stats, weapons, rope and drawing.
class objAdventurer final : public objPlayer {
 public:
  static constexpr int kFullCharge = 20;  // steps of holding for a dash or a special arrow

  void create() override;
  void alarm(int slot) override;
  void animation_end() override;
  void end_step() override;
  void draw(Canvas& canvas) override;
  void read_controls() override { controls.read_settings(game()); }

  // Null while he has none.
  objAdventurerSword* sword() const;
  objAdventurerBow* bow() const;
  // Hands him a new bow, in place of any that he has.
  objAdventurerBow& give_bow();
  // Starts a swing as if the player had asked for one.
  void request_attack();

  const Intent& intent() const { return wish; }
  // The dash, the jump attack and the special arrow share one cooldown.
  bool special_is_ready() const { return dash_cooldown <= 0; }
  void start_cooldown() { dash_cooldown = dash_cooldown_time; }

  double dash_damage = 0, dash_knockback = 2;
  int dash_cooldown = 0, dash_cooldown_time = 0;
  int dash_charge = 0, bow_special_charge = 0;  // the weapons count these up
  int rope_index = 1;                           // the rope's look; each objRope sets it

 private:
  static constexpr int kVulnerableAlarm = 3;
  static constexpr int kDifficultyAlarm = 10;
  static constexpr int kAirJumpUsed = 2;  // `jumps` after it
  static constexpr int kRightSide = 1, kLeftSide = -1;

  static bool is_busy(const Ref<objWeapon>& weapon);
  // A charge flashes and chimes when it is full, and now and then afterwards.
  bool is_cue(int charge) const;

  void tune_movement();
  void read_intent();
  bool ignores_down() const;
  bool is_above_slope(int pixels) const;
  void land();
  void kick_up_dust();
  void steer();
  void request_jump();
  void nudge(double dx);
  // Steps off one of that family touching his side, looking first at the side `first` (1 right, -1 left).
  void step_away_from(TypeId family, int first);
  void play_sounds(double hp_before);
  void animate(int facing_before);
  void animate_normal();
  void show(SpriteId sprite, double speed);

  void equip();
  void apply_difficulty();
  bool has_hands_free() const;
  bool may_use_sword() const;
  void drop_lost_hold(HeroWeapon& weapon) const;
  void use_sword();
  void use_bow();
  void aim(objAdventurerBow& weapon);
  void assist_rope();
  void grab_rope();
  void swing_on_rope(int facing_before);
  void plunge();
  void end_dash();
  void become_untouchable();
  void finish_abilities();
  void lunge();
  void draw_cooldown(Canvas& canvas) const;

  HeroInput controls;
  Intent wish;
  RopeSwing rope;
  bool roll_completed = false;
  int steps_since_footstep = 0;
  bool untouchable_move = false;  // a dash or a plunge has turned `can_damage` off
};

}  // namespace corvaleth
