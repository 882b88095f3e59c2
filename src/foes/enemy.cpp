/*
 * The shared life of a foe: damage, foe bar, conversations, walls and death. Hits gather in
 * take_damage, and step shows them on the bar before end_step hands over to objEntity. While a
 * text box is open, end_step then takes back the step's movement. Kinds that replace step or
 * on_destroy can call the smaller parts themselves.
 */
#include "foes/enemy.h"

#include "core/combat/weapon.h"
#include "core/coop/coop_hooks.h"
#include "core/flow/hud.h"
#include "core/globals.h"
#include "core/helpers/space.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr int kMostStepsInWall = 120;

}  // namespace

void objEnemy::create() {
  objEntity::create();
  fall_damage = 0;
  maxhp = hp;
  snd_damage = sndEnemyHurt;
  // A derived create sets hp after this one returns. For an eye maxhp is first taken too early,
  // and the alarm corrects it to 50.
  set_alarm(kFullHealthAlarm, 1);
}

void objEnemy::on_destroy() {
  report_removal();
  release_soul();
  if (snd_die != SoundId::none) scr_play_sfx(*this, snd_die);
  hide_bar();
}

void objEnemy::alarm(int slot) {
  if (slot == kFullHealthAlarm) maxhp = hp;
}

void objEnemy::step() {
  if (dies_in_walls()) die_if_walled_in();
  if (destroyed() || !greater(take_damage, 0)) return;
  show_wound();
  if (!people_talk()) scr_play_sfx(*this, snd_damage);
}

void objEnemy::end_step() {
  objEntity::end_step();
  if (destroyed() || !people_talk()) return;
  // Must follow objEntity::end_step, or the movement made there would remain.
  hold_still();
  if (!flying) settle();
}

// With 50 of 50 health and 20 damage waiting this is 0.6. Overkill gives 0, and so does a maxhp of
// 0, which must not be divided by.
double objEnemy::health_left() const { return maxhp > 0 ? std::max(0.0, (hp - take_damage) / maxhp) : 0; }

void objEnemy::show_bar_as(const std::string& name) const {
  for (objHUD* hud : all<objHUD>()) hud->show_foe(name, health_left());
}

double objEnemy::scaled_by_difficulty(double health) const {
  constexpr double kEasiestShare = 0.6, kSharePerLevel = 0.2;
  // Difficulties 0 to 3 give 60, 80, 100 and 120 percent: 2500 becomes 1500, 2000, 2500 or 3000.
  return round_int(health * (kEasiestShare + kSharePerLevel * global(game()).difficulty));
}

void objEnemy::hold_still() {
  x = xprevious;
  y = yprevious;
}

void objEnemy::show(SpriteId picture, double frames_a_step) {
  sprite_index = picture;
  image_speed = frames_a_step;
}

Instance* objEnemy::nearest_player() const {
  return world().nearest(
      coop().scr_Multiplayer_IS_CONNECTED() ? type::obj_MultiplayerPlayer : type::objPlayer, x, y);
}

bool objEnemy::has_clear_line_to(const Instance& other) const {
  return !any_in(Line{x, y, other.x, other.y}, type::objSolid);
}

bool objEnemy::weapon_busy() const {
  return (melee_weapon && melee_weapon->busy) || (ranged_weapon && ranged_weapon->busy);
}

void objEnemy::ram(objEntity& victim, double damage, double knockback, double lift) {
  // shove runs first and answers the push's direction. The negative speed along it is the recoil.
  add_speed(-knockback, shove(victim, damage, knockback, lift));
}

double objEnemy::shove(objEntity& victim, double damage, double knockback, double lift) const {
  const double away = point_direction(mid_x(*this), mid_y(*this), mid_x(victim), mid_y(victim));
  // Added and not assigned, so several hits in one step sum up.
  victim.take_damage += damage;
  victim.add_speed(knockback, away);
  victim.vsp -= lift;
  return away;
}

void objEnemy::show_wound() const {
  for (objHUD* hud : all<objHUD>()) hud->show_hurt_foe(type(), health_left());
}

void objEnemy::hide_bar() const {
  for (objHUD* hud : all<objHUD>()) hud->show_dead_foe(type());
}

void objEnemy::return_bar_to(TypeId boss, const std::string& name) const {
  // The type must be a kind of objEnemy, since its health is read as one.
  if (const Instance* master = world().first(boss)) master->as<objEnemy>()->show_bar_as(name);
}

void objEnemy::die_if_walled_in() {
  if (!meets_at(0, 0, type::objSolid)) {
    stuck_count = 0;
  } else if (!meets_at(0, 0, type::objLadder) && !meets_at(0, 0, type::objLadderTop)) {
    // On a ladder inside a solid the count rests, neither growing nor starting over. After 100
    // steps in the wall and a spell on a ladder, 20 more steps in the wall kill.
    if (++stuck_count >= kMostStepsInWall) destroy();
  }
}

void objEnemy::settle() {
  // Since the position was just put back, a foe caught in mid-air sinks one pixel a step until it
  // stands. The next line lifts one that overlaps a block.
  if (!meets_at(0, 1, type::objBlock)) y += 1;
  if (meets_at(0, 0, type::objBlock)) y -= 1;
}

}  // namespace corvaleth
