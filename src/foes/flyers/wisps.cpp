/*
 * Decides what each wisp leaves behind when it goes. The common path is objEnemy's on_destroy
 * followed by burst, and the golems' wisps then also hand the bar back to their boss. The wind
 * wisp replaces objEnemy's part with report_removal, and the fire bomb leaves an explosion in
 * place of the burst.
 */
#include "foes/flyers/wisps.h"

#include "core/effects/effect.h"
#include "core/flow/hud.h"
#include "core/helpers/approach.h"
#include "foes/remains.h"
#include "world/debris/piece.h"

namespace corvaleth {

void Wisp::on_destroy() {
  objEnemy::on_destroy();
  burst();
}

void Wisp::burst() {
  dissolve(*this, kind.die);
  spill_loot(*this, kPocketMoney);
}

void objRockGolemEarthWisp::create() {
  Wisp::create();
  tint_in_last_arena(*this, kPhantomAlpha);
}

void objRockGolemEarthWisp::on_destroy() {
  Wisp::on_destroy();
  return_bar_to(type::objRockGolem, "Theran");
}

void objIceGolemWaterWisp::on_destroy() {
  Wisp::on_destroy();
  return_bar_to(type::objIceGolem, "Blizz");
}

void objWindWispSpawn::on_destroy() {
  report_removal();
  // Touches the bar only while it shows this type, so another foe's bar stays up.
  if (const auto* hud = first<objHUD>(); hud && hud->enemy_object == type()) {
    hide_bar();
    return_bar_to(type::objWindWispBoss, "Eolo");
  }
  burst();
}

void objWindWispSpawn::step() {
  constexpr double kDrag = 0.1;

  Wisp::step();
  // Slows the sideways drift alone: a speed of 2 is gone after 20 steps.
  set_velocity(approach(hspeed(), 0, kDrag), vspeed());
}

void objFireWispExplosion::create() {
  Flyer::create();
  collide_with(type::obj_MultiplayerPlayer);
}

void objFireWispExplosion::on_destroy() {
  objEnemy::on_destroy();
  spawn(type::objSmallExplosionEnemy, x, y);
}

void objFireWispExplosion::collision(Instance& other) {
  // Destroying itself is enough, as on_destroy makes the explosion.
  if (other.is_a(type::objPlayer) || other.is_a(type::obj_MultiplayerPlayer)) destroy();
}

}  // namespace corvaleth
