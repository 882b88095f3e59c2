/*
 * Sleep, waking, pursuit and death of a flying foe. One step after create it fastens itself to the
 * nearest block. From then on end_step first checks for wounds and then roams: a sleeper watches
 * for a player, and a waking one heads for its target. wake_for is the one way out of sleep, and
 * it also lets go of the block.
 */
#include "foes/flyers/flyer.h"

#include "core/coop/coop_hooks.h"
#include "core/helpers/space.h"
#include "core/sound.h"
#include "core/terrain/block.h"
#include "world/items/dead.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

constexpr int kAttachAlarm = 0;
constexpr double kSleepPace = 0.6;

}  // namespace

void Flyer::create() {
  objEnemy::create();
  // Set after objEnemy::create, whose alarm takes maxhp from it one step later.
  hp = kind.hp;
  move_speed = kind.move_speed;
  facing = roll_sign(random());
  flying = true;
  grav = 0;
  air_acc = ground_acc = 0.05;
  air_frict = ground_frict = 0.08;
  x_bounce = y_bounce = 0.6;
  show(kind.idle, kSleepPace);
  set_alarm(kAttachAlarm, 1);
  collide_with(type::objEntity);
}

bool Flyer::set_value(const RoomValue& value) {
  // Sight and damage go into this flyer's own copy of its kind, so others keep theirs. move_speed
  // must be set after create, which overwrites it.
  return value.assign("sight_distance", kind.sight_distance) || value.assign("damage", kind.damage) ||
         value.assign("move_speed", move_speed) || objEnemy::set_value(value);
}

void Flyer::alarm(int slot) {
  objEnemy::alarm(slot);
  if (slot != kAttachAlarm) return;

  auto* nearest = world().nearest<objBlock>(x, y);
  // Without any block in the room it dies, even if awake. One that was woken before this alarm
  // stays unfastened.
  if (!nearest) {
    destroy();
  } else if (sleeping) {
    block = nearest;
    nearest->fasten(*this);
  }
}

// Replaces objEnemy::step without calling it, so there is no death inside walls, which a flyer
// passes through.
void Flyer::step() {
  if (!greater(take_damage, 0)) return;
  show_wound();
  scr_play_sfx(*this, snd_damage);
}

void Flyer::collision(Instance& other) {
  constexpr double kKnockback = 3;
  if (auto* victim = other.as<objEntity>(); victim && may_hurt(*victim))
    ram(*victim, kind.damage, kKnockback);
}

// In co-op its target is an avatar, so there it hurts whichever hero it touches.
bool Flyer::may_hurt(const objEntity& creature) const {
  // watch sets the target to an avatar in co-op, and comparing that with the touched hero would
  // fail.
  return target.is(creature) || (creature.is_a(type::objPlayer) && coop().scr_Multiplayer_IS_CONNECTED());
}

void Flyer::end_step() {
  wake_if_hurt();
  objEnemy::end_step();
  if (!destroyed()) roam();
}

// One who hurt it and has gone since still wakes it, to chase nobody.
void Flyer::wake_if_hurt() {
  // Damage whose damager was never set lets it sleep on.
  if (greater(take_damage, 0) && (damager || damager.expired())) wake_for(damager.get());
}

void Flyer::wake_for(Instance* prey) {
  sleeping = false;
  target = prey;
  leave_block();
}

void Flyer::leave_block() {
  // A second call finds no block and does nothing, so drop_dead may follow wake_for.
  if (block) block->unfasten(*this);
  block = nullptr;
}

void Flyer::roam() {
  if (!is_simulated_here()) return;

  if (sleeping) {
    show(kind.idle, kSleepPace);
    hsp = vsp = 0;
  } else {
    pursue();
  }
  if (meets_at(0, 0, type::objBlock) && !meets_at(0, 0, type::objLadder) &&
      !meets_at(0, 0, type::objLadderTop)) {
    y += sinking();
  }
  // Last, so a flyer that sees a player starts its pursuit in the next step.
  if (sleeping) watch();
}

// Without its target it keeps its heading for ever.
void Flyer::pursue() {
  show(kind.move, 1);
  if (const Instance* prey = target.get(world())) steer_toward(*prey);

  const double dx = move_x * move_speed;
  const double dy = move_y * move_speed;
  // With heading 0 and speed 1.5 it probes 1.5 to the right. A block there is entered by force,
  // unless spikes are there too.
  if (meets_at(dx, dy, type::objBlock) && !meets_at(dx, dy, type::objSpikes)) burrow();
}

void Flyer::watch() {
  constexpr double kSightStep = 4;

  // Just the nearest player is tried: if that one is hidden, another in plain view does not wake
  // it.
  Instance* player = nearest_player();
  if (!player) return;
  const Point centre{mid_x(*player), mid_y(*player)};
  if (point_distance(x, y, centre.x, centre.y) < kind.sight_distance &&
      line_of_sight(*this, x, y, centre.x, centre.y, kSightStep)) {
    wake_for(player);
  }
}

void Flyer::steer_toward(const Instance& prey) {
  head(point_direction(x, y, mid_x(prey), mid_y(prey)));
  face(prey);
}

void Flyer::head(double direction) {
  // A vector of length 1, so speed comes in later. Direction 90 is up and gives (0, -1).
  move_x = lengthdir_x(1, direction);
  move_y = lengthdir_y(1, direction);
}

void Flyer::burrow() {
  x += move_x * move_speed;
  y += move_y * move_speed;
}

void Flyer::drop_dead() {
  leave_block();
  if (shows_effects()) leave_corpse(*this, kind.die).flying_enemy = true;
}

}  // namespace corvaleth
