/*
 * Runs one End Step of a creature: controls become speeds, terrain and waiting damage are settled,
 * and only a survivor moves. hurt merely queues damage, which this step takes in later. Stops are
 * charged before the move, so the collision flags and previous speeds read here come from the
 * preceding move. Drawing then shows the blink and the flash that the damage step started.
 */
#include "core/physics/entity.h"

#include <utility>

#include "catalog/fonts.h"
#include "core/coop/coop_hooks.h"
#include "core/effects/effect.h"
#include "core/globals.h"
#include "core/terrain/block.h"

namespace corvaleth {
namespace {

constexpr int kInvincibleSteps = 30;
constexpr int kFlashSteps = 8;
constexpr int kBlinkSteps = 5;
constexpr int kBlinkCycle = 3;  // it is hidden for one span of steps in this many
constexpr int kStateLabelRise = 4;

}  // namespace

void objEntity::create() {
  objObject::create();
  // Raises the default limit of 10, which limit_speed applies before the move.
  vsp_max = 14;
  ground = on_ground();
}

bool objEntity::set_value(const RoomValue& value) {
  return value.assign("hp", hp) || value.assign("facing", facing) || objObject::set_value(value);
}

void objEntity::end_step() {
  const LivePlatforms live(game());

  ground = on_ground();
  StateWasStopedThisStep = false;
  if (coop().scr_Multiplayer_PAUSE_WHILE_RECONNECTING()) state = State::frozen;
  run_state();
  if (!StateWasStopedThisStep) try_ledge_grab();
  // Reset only after the state and the ledge grab have read them; whatever is written from here on
  // serves the next End Step.
  move_factor = acc_factor = frict_factor = grav_factor = jump_factor = 1;

  push_out_of_terrain();
  charge_impact();
  if (white > 0) --white;
  if (invincible > 0) --invincible;
  take_in_damage();
  if (destroyed()) return;

  objObject::end_step();
  // Cleared only after a real move, which has set fresh collision flags to be charged next time.
  if (!StateWasStopedThisStep) impact_charged = false;
}

void objEntity::hurt(double amount, Instance* attacker) {
  take_damage += amount;
  damager = attacker;
}

void objEntity::push_out_of_terrain() {
  if (state == State::wall_slide || !meets_at(0, 0, type::objBlock)) return;
  // One pixel a step, so a creature sunk 3 pixels into a block needs three steps to come out.
  if (!meets_at(0, 0, type::objLadder) && !meets_at(0, 0, type::objLadderTop)) y -= 1;
}

// A frozen step keeps the flags of the last move, so a stop has to remember that it was paid for.
void objEntity::charge_impact() {
  if (std::exchange(impact_charged, true) || fall_damage <= 0) return;

  const double across = std::abs(previous_hsp);
  const double down = std::abs(previous_vsp);
  const bool hard = (collide_x && greater(across, fall_damage_min_speed)) ||
                    (collide_y && greater(down, fall_damage_min_speed));
  // Landing at 8 with the default tuning costs 8 / 10 * 5 = 4, and at 14 it costs 7. A speed of
  // exactly 5 costs nothing.
  if (hard)
    take_damage += std::max(1, round_int(std::max(across, down) / fall_damage_max_speed * fall_damage));
}

void objEntity::take_in_damage() {
  if (!greater(take_damage, 0)) return;

  if (invincible > 0) {
    // Damage that arrives during invulnerability is dropped, not kept until it ends.
    take_damage = 0;
  } else if (invincible_when_hit) {
    // end_step has already counted down in this step, so all 30 steps still lie ahead.
    invincible = kInvincibleSteps;
  }
  create_hit_spark(*this);
  hp -= std::exchange(take_damage, 0);
  if (at_most(hp, 0)) destroy();
  white = kFlashSteps;
}

// Integer division makes spans of five steps: hidden at 30, visible from 29 to 20, hidden from 19
// to 15, visible from 14 to 5, hidden from 4 to 1.
bool objEntity::blinked_out() const { return invincible > 0 && invincible / kBlinkSteps % kBlinkCycle == 0; }

void objEntity::draw(Canvas& canvas) { draw_creature(canvas, white > 0); }

void objEntity::draw_creature(Canvas& canvas, bool flash) const {
  if (!blinked_out()) {
    canvas.sprite(sprite_index, image_index, x, y,
                  {.xscale = xscale * facing,
                   .yscale = yscale,
                   .angle = image_angle,
                   .colour = flash ? kWhite : image_blend,
                   .alpha = image_alpha,
                   .silhouette = flash});
  }
  if (!global(game()).test_mode) return;

  const Box box = bbox();
  canvas.rectangle_outline(rectangle_of(box), {kRed});
  canvas.text(x, box.top - kStateLabelRise, std::to_string(static_cast<int>(state)),
              {.font = font0, .halign = Horizontal::centre, .valign = Vertical::bottom});
}

}  // namespace corvaleth
