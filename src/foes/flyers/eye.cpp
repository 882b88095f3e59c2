/*
 * The eye's own picture and death on top of Flyer. Its steer_toward is called from Flyer's
 * pursuit, and the summoned kind adds what ties it to a boss: the foe bar and an end when people
 * talk.
 */
#include "foes/flyers/eye.h"

#include "core/effects/effect.h"
#include "core/helpers/space.h"
#include "world/debris/piece.h"

namespace corvaleth {

void objOculothorax::on_destroy() {
  objEnemy::on_destroy();
  drop_dead();
}

// Turned to the left, the picture is mirrored so that it is never upside down.
void objOculothorax::steer_toward(const Instance& prey) {
  image_angle = point_direction(x, y, mid_x(prey), mid_y(prey));
  head(image_angle);

  // The side is judged by the prey's origin but the angle by its middle, so the two can disagree.
  // Then facing is -1.
  const bool prey_is_right = prey.x > x;
  const bool looks_right = image_angle <= 90 || image_angle >= 270;
  xscale = prey_is_right ? 1 : -1;
  yscale = looks_right ? 1 : -1;
  facing = prey_is_right && looks_right ? 1 : -1;
}

void objOculothoraxExecutioner::create() {
  objOculothorax::create();
  tint_in_last_arena(*this, kPhantomAlpha);
}

void objOculothoraxExecutioner::on_destroy() {
  objOculothorax::on_destroy();
  // Comes after the base has marked the bar's foe as dead, so that the boss's health replaces it.
  return_bar_to(type::objIMP, "Almater");
}

void objOculothoraxExecutioner::end_step() {
  objOculothorax::end_step();
  if (people_talk()) destroy();
}

}  // namespace corvaleth
