/*
 * Runs the hero's step. The base class moves him first, then his input becomes `wish`, and
 * steering, weapons and the rope turn that into flags and states for the next move. Sounds and
 * pictures follow from the state reached, and finish_abilities closes the step. These stages share
 * `wish`, `state`, `jumps` and `sprite_index`, so their order matters.
 */
#include "core/hero/adventurer.h"

#include "catalog/sprites/core.h"
#include "catalog/sprites/hero.h"
#include "core/effects/effect.h"
#include "core/flow/gamepads.h"
#include "core/globals.h"
#include "core/hero/bow.h"
#include "core/hero/sword.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr int kGraceSteps = 6;  // after walking off an edge, a jump in these costs no air jump
constexpr double kJumpCut = 0.65;
constexpr double kSoftLanding = 1;
constexpr int kSlopeReach = 8;
constexpr int kPitDepth = 20;  // below the room
constexpr int kDustPuffs = 4;
constexpr int kFootstepSteps = 15;

// Frames a step.
constexpr double kRunRate = 0.1;  // for each pixel of speed
constexpr double kIdleRate = 0.08;
constexpr double kRollRate = 0.15;
constexpr double kAirRate = 0.1;
constexpr double kSlideRate = 0.5;
constexpr double kClimbRate = 0.1;
constexpr double kDashRate = 1.8;

constexpr std::array kFootsteps{sndFootstep1, sndFootstep2, sndFootstep3,
                                sndFootstep4, sndFootstep5, sndFootstep6};
constexpr std::array kHurtCries{sndHeroHurt1, sndHeroHurt2, sndHeroHurt3, sndHeroHurt4};

}  // namespace

void objAdventurer::create() {
  objPlayer::create();
  sprDie = sprAdventurerDie;
  // He faces the middle of the room.
  facing = x > room().width / 2.0 ? -1 : 1;
  hand_out_gamepads(game());
  read_controls();
  tune_movement();
  equip();
}

void objAdventurer::tune_movement() {
  move_speed = 2.2;
  ground_acc = 0.3;
  air_acc = 0.15;
  ground_frict = 0.2;
  air_frict = 0.08;
  grav = 0.2;
  grav_slide = 0.08;
  slide_speed = 1;
  jump_height = 4.6;
  jumps_max = kAirJumpUsed;
  wall_jump = can_grab = true;
  permissive_jump = kGraceSteps;
  fall_damage_min_speed = 8;
  fall_damage_max_speed = 14;
}

void objAdventurer::animation_end() {
  // Lets animate_normal change from the roll to the falling picture for the rest of the air jump.
  if (sprite_index == sprAdventurerRoll) roll_completed = true;
  if (state == State::dash || sprite_index == sprAdventurerDash) end_dash();
}

void objAdventurer::end_step() {
  // Taken before the base class moves him, so that a landing, a wound or a turn shows as a
  // difference later in the step.
  const bool was_on_ground = ground;
  const double hp_before = hp;
  const int facing_before = facing;

  objPlayer::end_step();
  // The base step may have destroyed him, and nothing below should act for him then.
  if (destroyed()) return;
  if (sprite_index == sprAdventurerAttack && is_above_slope(1)) {
    // On a slope, an attack holds him where he was before the move.
    x = xprevious;
    y = yprevious;
  }
  if (ground && !was_on_ground && greater(std::abs(previous_vsp), kSoftLanding)) land();

  read_intent();
  steer();
  use_sword();
  use_bow();
  if (wish.interaction.pressed && may_use_sword()) grab_rope();

  play_sounds(hp_before);
  animate(facing_before);
  finish_abilities();
  if (y > room().height + kPitDepth) destroy();
}

void objAdventurer::read_intent() {
  wish = controls.read(game(), player_number);
  // This rewrites the attack buttons in `wish`, so it must come before anything acts on them.
  if (global(game()).mobile) assist_rope();
  Elevator_check_up = wish.up;
  Elevator_check_down = wish.down;
}

// Against a wall or over a slope, down is more often a slip of the thumb than a wish to drop.
bool objAdventurer::ignores_down() const {
  // Sliding down a wall, he ignores down only while a direction is held; otherwise a wall on the
  // side he faces is enough.
  const bool at_wall = state == State::wall_slide ? wish.left || wish.right : check_collision(facing, 0);
  return at_wall || is_above_slope(kSlopeReach);
}

bool objAdventurer::is_above_slope(int pixels) const {
  return meets_at(0, pixels, type::objMainSlope) || meets_at(0, pixels, type::objMainSlopeRight);
}

void objAdventurer::land() {
  image_index = 0;
  squash(1);
  kick_up_dust();
  for (int count = 0; count < kDustPuffs; ++count) scr_play_sfx(*this, sndLand);
}

void objAdventurer::kick_up_dust() {
  Random& dice = random();
  for (int count = 0; count < kDustPuffs; ++count) {
    const double puff_x = x + dice.integer(-5, 5);
    const double puff_y = y - dice.integer(0, 3);
    objEffect& puff = create_effect(*this, puff_x, puff_y, sprDust, dice.real(0.2, 0.4));
    puff.image_alpha = dice.real(0.5, 1);
  }
}

void objAdventurer::steer() {
  if (!can_move) {
    move_x = move_jump = 0;
    climb_up = climb_down = false;
    // He can still turn while he may not move, as during a long charge.
    if (wish.sideways() != 0) facing = wish.sideways();
    return;
  }

  // With both directions held, the earlier `move_x` stays.
  if (!wish.left || !wish.right) move_x = wish.sideways();
  if (move_x != 0 && state == State::normal) facing = sign(move_x);

  const bool down = wish.down && !ignores_down();
  fallthrough = down && !wish.bow.held;
  if (fallthrough) step_away_from(type::objSolid, kRightSide);

  permissive_jump = ground ? kGraceSteps : permissive_jump - 1;
  // After he leaves the ground, the counter falls from 6. While it is above 0 a jump counts as one
  // from the ground, at 0 `jumps` becomes 1, and below 0 this line leaves `jumps` alone.
  if (permissive_jump >= 0) jumps = permissive_jump > 0 ? 0 : 1;
  if (wish.jump.pressed) request_jump();
  // Letting go early shortens the rise: a speed of -4 becomes -2.6.
  if (wish.jump.released && vsp < 0) vsp *= kJumpCut;

  climb_up = wish.up && !down;
  climb_down = down && !wish.up;
}

void objAdventurer::request_jump() {
  // Set even when no jump is left; the return below only withholds the squash, the sound and the
  // dust.
  move_jump = 1;
  roll_completed = false;
  // Ends the grace at once. Otherwise the next step in the air would set `jumps` back to 0 and
  // give him another free jump.
  permissive_jump = 0;
  if (!ground && jumps >= jumps_max) return;

  squash(-1);
  scr_play_sfx(*this, ground ? sndJump : sndAirJump);
  if (ground) kick_up_dust();
}

// Moves him sideways, unless that is into a solid.
void objAdventurer::nudge(double dx) {
  // The solid is looked for only at the full distance, so keep `dx` small.
  if (!meets_at(dx, 0, type::objSolid)) x += dx;
}

void objAdventurer::step_away_from(TypeId family, int first) {
  // If both sides touch, `first` decides which one he leaves, and nudge keeps him from entering a
  // solid on the other side.
  if (meets_at(first, 0, family)) {
    nudge(-first);
  } else if (meets_at(-first, 0, family)) {
    nudge(first);
  }
}

void objAdventurer::play_sounds(double hp_before) {
  Audio& audio = game().audio();
  if (state != State::wall_slide) {
    audio.stop(sndWallSlide);
  } else if (!audio.is_playing(sndWallSlide)) {
    // Started again whenever it has run out, so the sound lasts as long as the slide.
    scr_play_sfx(*this, sndWallSlide);
  }
  if (is_cue(dash_charge) || is_cue(bow_special_charge)) scr_play_sfx(*this, sndChargeReady);
  if (hp < hp_before) scr_play_sfx(*this, random().choose(kHurtCries));
}

void objAdventurer::animate(int facing_before) {
  // A busy weapon chooses his picture. It must not hold up the plunge, in which he has no gravity.
  if ((is_busy(melee_weapon) || is_busy(ranged_weapon)) && state != State::jump_attack) return;

  switch (state) {
    case State::normal: animate_normal(); break;
    case State::wall_slide: show(sprAdventurerSlide, kSlideRate); break;
    case State::ladder:
      show(sprAdventurerClimb, 0);
      // The difference is 1, 0 or -1, so the frames run backwards on the way down and stand still
      // when he does.
      image_index += (climb_up - climb_down) * kClimbRate;
      break;
    case State::rope_swing: swing_on_rope(facing_before); break;
    case State::ledge_hang:
      show(sprAdventurerGrab, 0);
      image_index = 0;
      break;
    case State::dash:
      show(sprAdventurerDash, kDashRate);
      // Repeated in each step of the dash, so a vulnerable alarm left from an earlier move can't
      // expose him for long.
      become_untouchable();
      break;
    case State::jump_attack: plunge(); break;
    default: break;
  }
}

void objAdventurer::animate_normal() {
  // Counts while he stands or falls as well, so a run after a pause sounds its first footstep at
  // once.
  ++steps_since_footstep;
  if (ground && move_x != 0) {
    show(sprAdventurerRun, kRunRate * std::abs(hsp));
    if (steps_since_footstep < kFootstepSteps) return;
    steps_since_footstep = 0;
    scr_play_sfx(*this, random().choose(kFootsteps));
  } else if (ground) {
    // From here on he is in the air. An air jump shows the roll until its animation ends, and then
    // the fall.
    show(sprAdventurerIdle, kIdleRate);
  } else if (jumps != kAirJumpUsed) {
    show(vsp > 0 ? sprAdventurerFall : sprAdventurerJump, kAirRate);
  } else if (roll_completed) {
    show(sprAdventurerFall, kAirRate);
  } else {
    // Only the first step of a roll resets the frame; doing it in each step would freeze the roll,
    // and animation_end would not complete it.
    if (sprite_index != sprAdventurerRoll) image_index = 0;
    show(sprAdventurerRoll, kRollRate);
  }
}

void objAdventurer::show(SpriteId sprite, double speed) {
  sprite_index = sprite;
  image_speed = speed;
}

}  // namespace corvaleth
