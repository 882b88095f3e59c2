#pragma once

#include "core/physics/object.h"
#include "runtime/target.h"

namespace corvaleth {

class objBlock;

// A creature, or anything else that falls, slides and takes hits. Its logic sets the controls, and its End
// Step turns them into speeds, takes the damage that is waiting, and moves it.
class objEntity : public objObject {
 public:
  void create() override;
  // Takes `hp` and `facing`.
  bool set_value(const RoomValue& value) override;
  void end_step() override;
  void draw(Canvas& canvas) override;
  void scr_Multiplayer_STOP_Control_Receiver() override { state = State::frozen; }

  // Adds to the damage of its next End Step. Testing `can_damage` is the attacker's business.
  void hurt(double amount, Instance* attacker);
  // The jump attack's shock wave hurts it even while `can_damage` is off.
  virtual bool is_open_to_shock_wave() const { return false; }
  // It is in a gap of the blink of invulnerability.
  bool blinked_out() const;

  // ---- Tuning, in pixels and steps.

  double move_speed = 3;
  double ground_acc = 0.4, air_acc = 0.2;
  double ground_frict = 0.4, air_frict = 0.04;
  double grav = 0.25;
  double jump_height = 5, djump_height = 3;  // upward speeds, from the ground and from the air
  int jumps_max = 1;

  bool wall_jump = false;
  double grav_slide = 0.12, slide_speed = 2;
  double climb_up_speed = 1, climb_down_speed = 1;
  bool can_grab = false;
  // Steps of pressing away before it lets go of a wall, a ladder, a ledge.
  int stick_time = 12, ladder_stick = 10, ledge_stick = 10;

  // ---- Factors on the tuning. They last for one End Step, and the last writer wins.

  double move_factor = 1, acc_factor = 1, frict_factor = 1, grav_factor = 1, jump_factor = 1;

  // ---- Controls.

  double move_x = 0, move_y = 0;  // -1 to 1
  double move_jump = 0;           // 1 for a plain jump; used up by the jump
  bool climb_up = false, climb_down = false;
  bool can_move = true;  // for the creature's own logic; weapons clear it

  // ---- Health.

  double hp = 1;
  double take_damage = 0;
  Ref<> damager;
  bool can_damage = true;
  bool invincible_when_hit = false;
  int invincible = 0;      // steps left
  int white = 0;           // steps of flash left
  double fall_damage = 5;  // at the greater of these two speeds
  double fall_damage_min_speed = 5, fall_damage_max_speed = 10;

  // ---- Where it stands.

  bool ground = false;
  int jumps = 0;            // used since the ground
  int permissive_jump = 0;  // while above 0, a jump counts as one from the ground
  bool cling_left = false, cling_right = false;
  Ref<objBlock> ledge_grab_block;
  Target target;
  int kills = 0;

 protected:
  // The picture, unless it is blinked out; `flash` makes it white.
  void draw_creature(Canvas& canvas, bool flash) const;

 private:
  void run_state();
  void walk();
  void jump();
  void slide_on_wall();
  void jump_off_wall(int away);
  void climb_ladder();
  void hang_from_ledge();
  void try_ledge_grab();
  bool offers_ledge(const objBlock& block) const;
  void push_out_of_terrain();
  void charge_impact();
  void take_in_damage();

  int stuck_time = 0, ladder_stuck = 0, ledge_stuck = 0;
  double ledge_grab_x = 0, ledge_grab_y = 0;  // from the block's origin
  bool impact_charged = false;                // the latest stop has been paid for
};

}  // namespace corvaleth
