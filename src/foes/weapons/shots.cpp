/*
 * Flies the foes' shots and settles what they do on contact. fire_shot() spawns one and records
 * its shooter, end_step() limits its speed and bends its course, and collision() passes a creature
 * to meet() and anything else to meet_obstacle(). Some kinds do their harm in on_destroy(),
 * through a blast; others write take_damage in meet() and leave only show to on_destroy().
 */
#include "foes/weapons/shots.h"

#include "catalog/sprites/core.h"
#include "catalog/sprites/foes.h"
#include "core/effects/effect.h"
#include "core/helpers/space.h"
#include "core/sound.h"
#include "foes/weapons/blasts.h"
#include "platform/clock.h"
#include "runtime/game.h"
#include "world/debris/piece.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

constexpr int kShards = 4;

}  // namespace

void FoeShot::create() {
  objProjectile::create();
  target = type::objPlayer;
  damage = kind.damage;
  set_motion(kind.launch_speed, 0);
  collide_with(type::objEntity);
  collide_with(type::objSolid);
}

void FoeShot::collision(Instance& other) {
  // A shot can start within its shooter's own bounds, where it would otherwise burst at once.
  if (parent == &other) return;
  if (auto* creature = other.as<objEntity>()) {
    meet(*creature);
  } else {
    meet_obstacle();
  }
}

void FoeShot::end_step() {
  if (exists(type::obj_textbox)) return leave_for_conversation();
  if (is_lost()) return discard();

  image_angle = direction();
  // std::clamp needs its bounds in order, so min and max sort them: a maxspd of 0.3 gives a range
  // of 0.3 to 0.5.
  set_motion(std::clamp(speed(), std::min(min_speed, maxspd), std::max(min_speed, maxspd)), direction());
  if (const Instance* prey = target.get(world())) {
    // The pull comes after the clamp, so a shot at its limit of 2 can leave this step at 2.15,
    // until the next clamp. With follow_speed 0 it flies straight.
    const double toward = direction_to(*prey);
    set_velocity(hspeed() + lengthdir_x(follow_speed, toward), vspeed() + lengthdir_y(follow_speed, toward));
  }
}

Blast& FoeShot::explode() const {
  Blast& blast = set_off(*this, explosion);
  blast.max_damage = damage;
  return blast;
}

// In a room 800 wide, a shot is lost left of -1000 or right of 1800. The margin lets one that
// leaves the room curve back.
bool FoeShot::is_lost() const {
  constexpr double kMargin = 1000;
  return x < -kMargin || y < -kMargin || x > room().width + kMargin || y > room().height + kMargin;
}

FoeShot& fire_shot(Instance& shooter, TypeId shot, double x, double y) {
  auto& fired = dynamic_cast<FoeShot&>(shooter.spawn(shot, x, y));
  fired.parent = &shooter;
  return fired;
}

// ---- Shots that hurt through a blast.

objFireWispProjectile::objFireWispProjectile() : FoeShot({.maxspd = 2, .follow_speed = 0.15, .damage = 20}) {}

void objFireWispProjectile::create() {
  FoeShot::create();
  tint_in_last_arena(*this, kPhantomAlpha);
}

// The inherited meet() only destroys the ball, so this blast is what hurts, whether it met a
// creature or a wall.
void objFireWispProjectile::on_destroy() {
  explode();
  scr_play_sfx(*this, sndExplosion);
}

objElaniofFireWispProjectile::objElaniofFireWispProjectile()
    : FoeShot({.launch_speed = 0.5, .maxspd = 2.5, .follow_speed = 0.14, .damage = 30}) {}

void objElaniofFireWispProjectile::create() {
  FoeShot::create();
  tint_in_last_arena(*this, kPhantomAlpha);
}

void objElaniofFireWispProjectile::on_destroy() {
  explode().radius = 27;
  scr_play_sfx(*this, sndExplosion);
}

objElaniofProjectile::objElaniofProjectile() : FoeShot({.maxspd = 3, .damage = 100}) {}

void objElaniofProjectile::on_destroy() {
  constexpr Colour kGraveGreen{0, 128, 0};

  explode();
  create_effect(*this, x, y, sprBoltBurst, 1).image_blend = kGraveGreen;
  scr_play_sfx(*this, sndBoltBurst);
}

// ---- Shots that hurt by touch. They replace the damage that is waiting, so a volley costs no more than one.

objShadeProjectile::objShadeProjectile() : FoeShot({.launch_speed = 4, .maxspd = 4, .damage = 100'000}) {}

void objShadeProjectile::on_destroy() {
  constexpr double kPace = 2.5, kScale = 0.5;

  objEffect& burst = create_effect(*this, x, y, sprBoltBurst, kPace);
  burst.image_xscale = burst.image_yscale = kScale;
  scr_play_sfx(*this, sndExplosion);
}

void objShadeProjectile::meet(objEntity& creature) {
  // can_damage is not asked, unlike in the imp's and the water wisp's shots, so a guarded creature
  // is hit too.
  creature.take_damage = damage;
  destroy();
}

objImpProjectile::objImpProjectile() : FoeShot({.maxspd = 3.5, .follow_speed = 0.15, .damage = 50}) {}

void objImpProjectile::create() {
  FoeShot::create();
  collide_with(type::obj_MultiplayerPlayer);
}

void objImpProjectile::on_destroy() {
  constexpr double kPace = 1.5;
  constexpr int kDepth = -200;

  create_effect(*this, x, y, sprBoltBurst, kPace).depth = kDepth;
  scr_play_sfx(*this, sndBoltBurst);
}

void objImpProjectile::end_step() {
  FoeShot::end_step();
  // The 90th call ends it. It then leaves no ice pieces, since only meet_obstacle() throws them.
  if (--life <= 0) destroy();
}

void objImpProjectile::meet(objEntity& creature) {
  // A guarded creature loses nothing, but the shard still breaks on it.
  if (creature.can_damage) creature.take_damage = damage;
  meet_obstacle();
}

void objImpProjectile::meet_obstacle() {
  constexpr Range kOpacity{0.5, 1};
  constexpr double kScale = 0.5;

  for (int made = 0; made < kShards; ++made) {
    objPiece& shard = throw_rubble(*this, bbox(), sprIcePiece);
    shard.image_alpha = roll(random(), kOpacity);
    shard.xscale = shard.yscale = kScale;
  }
  destroy();
}

objWaterWispProjectile::objWaterWispProjectile()
    : FoeShot({.maxspd = 2, .follow_speed = 0.15, .damage = 75}) {}

void objWaterWispProjectile::on_destroy() { scr_play_sfx(*this, sndExplosion); }

void objWaterWispProjectile::meet(objEntity& creature) {
  if (creature.can_damage) creature.take_damage = damage;
  meet_obstacle();
}

void objWaterWispProjectile::meet_obstacle() {
  constexpr double kFrameRateForShards = 60;

  // The pieces are only for show, so below 60 frames a second they are skipped. The sound and the
  // end of the shot come either way.
  if (game().platform().clock.uncapped_frame_rate() >= kFrameRateForShards) {
    for (int made = 0; made < kShards; ++made) throw_rubble(*this, bbox(), sprIcePiece);
  }
  scr_play_sfx(*this, sndShatter);
  destroy();
}

objWindWispProjectile::objWindWispProjectile() : FoeShot({.launch_speed = 2.5, .maxspd = 4, .damage = 20}) {}

void objWindWispProjectile::meet(objEntity& creature) {
  constexpr double kPush = 6;

  creature.take_damage = damage;
  // Measured from centre to centre, so the push is away from the gust, whichever way it was
  // blowing.
  creature.add_speed(kPush, point_direction(mid_x(*this), mid_y(*this), mid_x(creature), mid_y(creature)));
  destroy();
}

void objWindWispProjectile::meet_obstacle() {
  constexpr int kSpentAlarm = 0;
  constexpr int kUnseenSteps = 200;

  // visible doubles as the mark of a spent gust. Without this check, each further touch of a wall
  // would restart the 200 steps.
  if (!visible) return;
  visible = false;
  set_alarm(kSpentAlarm, kUnseenSteps);
  puff();
}

void objWindWispProjectile::puff() const {
  create_effect(*this, x, y, sprGustPuff, 1).set_motion(speed(), direction());
}

}  // namespace corvaleth
