/*
 * Plays out a blast in two parts. create() shows the burst, makes the sound and shakes the screen;
 * end_step() later breaks blocks, strikes creatures, scatters dust and destroys the blast. Changes
 * made after create() therefore still count for radius, damage and push, but come too late for the
 * burst, sound and shake.
 */
#include "core/combat/blast.h"

#include "catalog/sprites/core.h"
#include "core/coop/coop_hooks.h"
#include "core/effects/effect.h"
#include "core/helpers/chance.h"
#include "core/helpers/space.h"
#include "core/sound.h"
#include "core/terrain/block.h"

namespace corvaleth {
namespace {

constexpr int kBurstDepth = -200;
constexpr int kDustDepth = -220;
constexpr int kPuffs = 40;
constexpr double kNearPuffPercent = 70;
constexpr double kFarPuffReach = 1.5;  // times the radius
constexpr double kPalePuffPercent = 80;

}  // namespace

void Blast::create() {
  if (burst != SpriteId::none) {
    objEffect& picture = create_effect(*this, x, y, burst, burst_speed);
    picture.depth = kBurstDepth;
    picture.image_xscale = picture.image_yscale = burst_scale;
  }
  if (loud) {
    scr_play_sfx_loud(game(), sound);
  } else {
    scr_play_sfx(*this, sound);
  }
  shake_screen();
}

void Blast::shake_screen() { screen_shake(*this, shake); }

void Blast::end_step() {
  // The timer starts at 1: the first End Step brings it to 0 and returns, the second to -1 and
  // goes on.
  if (--timer >= 0) return;

  const Circle reach{x, y, radius};
  // Only the peer that runs the room breaks blocks; creatures are struck without that test.
  if (breaks_blocks && coop_hooks(game()).scr_Multiplayer_Owner_Of_Enviroment()) {
    for (objBlock* block : all_in<objBlock>(reach, Precision::box)) destroy_block(*block);
  }
  for (objEntity* victim : World::cast<objEntity>(all_in(reach, target, Precision::box))) {
    if (parent != victim) strike(*victim);
  }
  scatter_dust();
  destroy();
}

void Blast::strike(objEntity& victim) const {
  const double centre_x = mid_x(victim);
  const double centre_y = mid_y(victim);
  const double distance = point_distance(x, y, centre_x, centre_y);
  // Full strength within the radius. A creature is found by its box, so its centre may lie farther
  // out: with a radius of 40 and a centre 50 away, strength is 40 / 50 = 0.8. Dividing only beyond
  // the radius also keeps a distance of 0 out of the division.
  const double strength = distance > radius ? radius / distance : 1;

  victim.add_speed(std::max(min_knockback, max_knockback * strength),
                   point_direction(x, y, centre_x, centre_y));
  victim.vsp -= 1;
  // The push above comes first, so creatures that take no damage are still thrown.
  if (!hurts(victim)) return;
  // Added, not set, so that it joins damage already waiting there.
  victim.take_damage += std::max(min_damage, max_damage * strength);
  // A parent gone by now is named all the same, though it names no one living.
  if (parent || parent.expired()) victim.damager = parent;
}

void Blast::scatter_dust() const {
  Random& dice = random();
  for (int count = 0; count < kPuffs; ++count) {
    // With a radius of 40, about 70% of the puffs land within 40 and the rest within 60. The
    // distance is drawn evenly, so the dust is thickest near the centre.
    const double reach = set_chance(dice, kNearPuffPercent, radius, radius * kFarPuffReach);
    const int distance = dice.integer(0, floor_int(reach));
    const int direction = dice.integer(0, 360);
    const SpriteId sprite = set_chance(dice, kPalePuffPercent, sprDust, sprDust2);
    objEffect& puff = create_effect(*this, x + lengthdir_x(distance, direction),
                                    y + lengthdir_y(distance, direction), sprite, dice.real(0.1, 0.4));
    puff.depth = kDustDepth;
    puff.image_alpha = dice.real(0.5, 1);
  }
}

}  // namespace corvaleth
