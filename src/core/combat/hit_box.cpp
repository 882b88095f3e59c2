/*
 * Carries one blow through its short life. Each End Step first moves the box with the body it
 * sticks to, then strikes the new creatures in its area, and last counts down `life`.
 */
#include "core/combat/hit_box.h"

#include "core/combat/weapon.h"
#include "core/globals.h"
#include "core/helpers/space.h"
#include "runtime/canvas.h"

namespace corvaleth {
namespace {

// The push comes from this far behind and below the attacker, so that victims fly forward and up.
constexpr double kPushOrigin = 20;
constexpr double kHeroPush = 0.5;

}  // namespace

void objHitBox::end_step() {
  if (stick_to) {
    x = stick_to->x + x_offset * stick_to->facing;
    y = stick_to->y + y_offset;
  }
  // A box whose attacker is gone ends at once; one that never had an attacker stays, and its life
  // does not run.
  if (!parent) {
    if (parent.expired()) destroy();
    return;
  }

  // The walking foes do not cut each other down.
  if (parent->parent_type() == type::objNewEnemy) target = type::objPlayer;

  for (objEntity* victim : World::cast<objEntity>(all_in(area(), target, Precision::box))) {
    if (parent == victim || std::find(collided.begin(), collided.end(), victim) != collided.end()) continue;
    if (victim->can_damage) strike(*victim);
    // Noted even when it could not be hurt, so a creature that becomes open to damage later is not
    // struck by this same box.
    collided.emplace_back(victim);
  }
  if (--life <= 0) destroy();
}

void objHitBox::strike(objEntity& victim) const {
  victim.hurt(damage, parent.get());

  // Undoes the offset to find the attacker, then steps back: a box at 112 with offset 12, facing
  // right, gives 100 - 20 = 80. Since y grows downward, adding to it below means lower.
  const double from_x = x - x_offset * (stick_to ? stick_to->facing : 1) - kPushOrigin * parent->facing;
  const double from_y = y - y_offset + kPushOrigin;
  const bool is_hero = victim.is_a(type::objAdventurer);
  const double share = is_hero ? kHeroPush : 1;
  victim.add_speed(knockback * share, point_direction(from_x, from_y, mid_x(victim), mid_y(victim)));
  // The extra lift is at most 1. A knockback of 4 gives a hero a push of 2 and a lift of 0.5.
  victim.vsp -= std::min(1.0, knockback) * share;

  if (!is_hero && victim.melee_weapon) victim.melee_weapon->interrupt();
}

void objHitBox::draw(Canvas& canvas) {
  if (global(game()).test_mode) canvas.rectangle_outline(area(), {kRed});
}

}  // namespace corvaleth
