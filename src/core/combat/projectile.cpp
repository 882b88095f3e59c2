#include "core/combat/projectile.h"

#include "core/coop/coop_hooks.h"
#include "core/coop/delay_line.h"
#include "core/helpers/approach.h"

namespace corvaleth {
namespace {

// These cannot be hurt, but are too slight to stop a shot.
bool is_slight(const Instance& creature) {
  return creature.is_a(type::objPickup) || creature.is_a(type::objPieceLeaf) ||
         creature.is_a(type::objArrowBounce);
}

}  // namespace

void objProjectile::create() {
  hsp_max = vsp_max = 50;
  fallthrough = true;
}

void objProjectile::end_step() {
  if (spent) return;

  hsp += lengthdir_x(grav, grav_dir);
  vsp += lengthdir_y(grav, grav_dir);
  grav = std::min(grav + grav_add, grav_max);
  limit_speed();
  fly();
  hsp = approach(hsp, 0, frict);
  vsp = approach(vsp, 0, frict);
}

// The pool takes away only what it holds: anything else left to it would hang where it landed.
void objProjectile::remove() {
  const CoopHooks& coop = coop_hooks(game());
  if (pooled && coop.scr_Multiplayer_IS_CONNECTED() &&
      coop.Network_Recorder_Projectile_USING_BULLET_HANDLER()) {
    spent = true;
  } else {
    destroy();
  }
}

void objProjectile::fly() {
  const LivePlatforms live(game());
  const double distance = std::hypot(hsp, vsp);
  for (double left = distance; greater(left, 0); left -= 1) {
    const double share = std::min(1.0, left) / distance;
    if (!enter({x + hsp * share, y + vsp * share})) return;
  }
}

// Moves to the point, or deals with what is there. False when this step's flight is over.
bool objProjectile::enter(Point point) {
  Instance* block = first_in(point, type::objSolid);
  if (!block && !fallthrough) block = first_in(point, type::objSemiSolid);
  if (block) {
    meet_terrain(*block, point);
    return false;
  }

  for (objEntity* creature : all_in<objEntity>(point)) {
    if (target.covers(*creature) && is_new(*creature) && !is_slight(*creature))
      return meet_creature(*creature);
  }
  for (Instance* avatar : all_in(point, type::obj_MultiplayerPlayer)) {
    if (is_new(*avatar)) return pass_through(*avatar);
  }
  x = point.x;
  y = point.y;
  return true;
}

void objProjectile::meet_terrain(Instance& block, Point point) {
  if (bounce > 0) {
    --bounce;
    hsp *= -bounce_x;
    vsp *= -bounce_y;
    return;
  }
  hit = &block;
  x = point.x;
  y = point.y;
  remove();
}

bool objProjectile::meet_creature(objEntity& creature) {
  if (!creature.can_damage) {
    on_glance();
    remove();
    return false;
  }
  creature.hurt(damage, parent.get());
  if (creature.is_a(type::objDead)) ++pierce;  // a corpse costs it nothing
  return pass_through(creature);
}

bool objProjectile::pass_through(Instance& other) {
  if (--pierce >= 0) {
    collided.emplace_back(&other);
    return true;
  }
  hit = &other;
  remove();
  return false;
}

bool objProjectile::is_new(const Instance& other) const {
  return parent != &other && std::find(collided.begin(), collided.end(), &other) == collided.end();
}

}  // namespace corvaleth
