/*
 * Hurts a foe through a real hit box of the hero's, at a cost of two steps, and opens talk with a
 * bare textbox.
 */
#include "foes/foe_test.h"

#include "core/combat/hit_box.h"
#include "core/helpers/space.h"

namespace corvaleth {

void FoeTest::strike(const objEntity& victim, double damage) {
  auto& blow = world().spawn<objHitBox>(mid_x(victim), mid_y(victim));
  blow.parent = &hero();
  blow.damage = damage;
  blow.life = 1;
  step(2);
}

void FoeTest::open_dialogue() { world().spawn(type::obj_textbox, 0, 0); }

}  // namespace corvaleth
