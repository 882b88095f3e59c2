/*
 * Holds what the flying bosses share: their shape and friction, the hurt they do by touch, and
 * straight flight towards target_x and target_y. A boss sets the target with head_for() and must
 * call fly() in each step in which it is to move.
 */
#include "foes/bosses/fights/flyer.h"

#include "core/effects/effect.h"
#include "core/helpers/approach.h"
#include "core/hero/player.h"
#include "world/roll.h"

namespace corvaleth {

void FlyingFight::create() {
  Fight::create();
  take_shape(flight.idle, flight.scale);
  spr_attack = flight.attack;
  image_speed = flight.idle_rate;
  facing = roll_sign(random());
  flying = true;
  grav = 0;
  air_frict = flight.air_frict;
  ground_frict = flight.ground_frict;
  air_acc = ground_acc = flight.acc;
  x_bounce = y_bounce = 0.6;
  damage = flight.damage;
  knockback = 3;
  head_for({x, y});
  collide_with(type::objPlayer);
}

void FlyingFight::collision(Instance& other) {
  auto* hero = other.as<objPlayer>();
  if (!hero || !hero->can_damage || hit > 0) return;

  ram(*hero, damage, knockback, flight.lift);
  // With touch_steps at 0 this class sets no pause between hurting touches.
  hit = flight.touch_steps;
}

void FlyingFight::end_step() {
  // The pause does not run down while people talk.
  if (hit > 0 && !people_talk()) --hit;
  Fight::end_step();
}

void FlyingFight::begin_attack() {
  sprite_index = spr_attack;
  image_index = 0;
}

void FlyingFight::wait_for_talk() {
  show(spr_idle, flight.idle_rate);
  look_at_prey();
}

void FlyingFight::look_at_prey() {
  if (const Instance* hero = prey()) face(*hero);
}

void FlyingFight::head_for(Point point) {
  target_x = point.x;
  target_y = point.y;
}

void FlyingFight::fly(double pixels) {
  // The axes move apart from each other: with 2 pixels a step, a target 10 across and 4 down is
  // level after 2 steps and reached after 5.
  x = approach(x, target_x, pixels);
  y = approach(y, target_y, pixels);
}

void FlyingFight::go_up_in(const Bursts& bursts) const {
  struct Burst {
    Point offset;
    int delay;
    double scale = 1;
  };
  constexpr std::array<Burst, 6> kChain{
      {{{0, 0}, 1}, {{5, -5}, 20}, {{-5, 5}, 40}, {{5, 5}, 60}, {{-5, -5}, 80}, {{0, 0}, 100, 1.5}}};

  int burst_depth = kBeforeScene;
  for (const Burst& burst : kChain) {
    objEffect& effect = create_effect(*this, x + burst.offset.x, y + burst.offset.y, bursts.sprite, 0);
    // Just the first burst shows at once; the other five start hidden, with their alarms 20 steps
    // apart.
    effect.visible = burst.delay == 1;
    effect.depth = burst_depth--;
    effect.image_xscale = effect.image_yscale = bursts.scale * burst.scale;
    effect.set_alarm(bursts.alarm, burst.delay);
  }
}

}  // namespace corvaleth
