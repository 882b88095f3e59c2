/*
 * Gives loose items their common friction, gravity and bounce; derived kinds call create first and
 * then change what differs.
 */
#include "world/items/item.h"

namespace corvaleth {

void objItem::create() {
  objEntity::create();
  air_frict = 0.02;
  ground_frict = 0.1;
  grav = 0.2;
  x_bounce = y_bounce = 0.3;
}

void objItem::set_fragility(const Fragility& fragility) {
  fall_damage = fragility.damage;
  fall_damage_min_speed = fragility.least_speed;
  fall_damage_max_speed = fragility.full_speed;
}

}  // namespace corvaleth
