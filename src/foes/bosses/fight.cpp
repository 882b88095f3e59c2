/*
 * Holds the step loop and the shared tools of a boss fight. After the common enemy step,
 * end_step() either keeps the boss still during a conversation or runs fight(), which the concrete
 * boss supplies. Attacks begin from an alarm, and the tools set states, sounds, hit boxes and the
 * health bar.
 */
#include "foes/bosses/fight.h"

#include "catalog/sprites/core.h"
#include "core/combat/hit_box.h"
#include "core/effects/effect.h"
#include "core/flow/foe_names.h"
#include "core/flow/hud.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "core/sound.h"

namespace corvaleth {

void Fight::create() {
  objEnemy::create();
  target = type::objPlayer;
}

void Fight::alarm(int slot) {
  objEnemy::alarm(slot);
  if (slot == kAttackAlarm) begin_attack();
}

void Fight::end_step() {
  objEnemy::end_step();
  // The base step may have destroyed the boss, and a dead one must not attack or wait.
  if (destroyed()) return;

  if (people_talk()) {
    hold_still();
    wait_for_talk();
  } else {
    // Does not count during conversations, so the rhythm of tread() pauses with the fight.
    ++steps_since_tread;
    fight();
  }
}

void Fight::take_shape(SpriteId idle, double scale) {
  spr_idle = sprite_index = mask_index = idle;
  image_xscale = image_yscale = xscale = yscale = scale;
}

void Fight::stand_on_ground() {
  state = boss_state_rest;
  facing = -1;
  knockback = 6;
  grav = 10;
  air_frict = 0.04;
  ground_frict = 0.08;
  air_acc = 0;
  ground_acc = 0.09;
  jump_height = 0;
}

void Fight::show_full_bar() const {
  // A foe without a name text gets no bar.
  if (const std::optional<int> name = foe_name_text(type())) show_bar_as(scr_localization(game(), *name));
}

void Fight::drain_bar() const {
  for (objHUD* hud : all<objHUD>()) {
    if (hud->enemy_target && !hud->enemy_hp_dissapear) hud->show_foe(*hud->enemy_target, 0);
  }
}

void Fight::put_heroes_at_depth(int hero_depth) const {
  for (objPlayer* hero : all<objPlayer>()) hero->depth = hero_depth;
}

void Fight::end_minions(const Minions& minions) const {
  for (const TypeId kind : minions) {
    // Unused places in the pair hold none and are skipped.
    if (kind != TypeId::none) world().destroy_all(kind);
  }
}

void Fight::face_prey() {
  // Without a hero the old facing stays.
  if (const Instance* hero = prey()) facing = x > hero->x ? -1 : 1;
}

void Fight::enter(State next) {
  state = next;
  image_index = 0;
  image_speed = kActionRate;
}

void Fight::tread(SoundId sound, int period) {
  // With a period of 20 the sound plays once the count reaches 20, then the count restarts. All
  // sounds share this one counter, and enter() does not reset it.
  if (steps_since_tread < period) return;
  scr_play_sfx(*this, sound);
  steps_since_tread = 0;
}

void Fight::bear_body_box(int life) {
  constexpr Point kHalfSize{8, 30}, kOffset{8, 15};

  auto& box = spawn<objHitBox>(x, y);
  box.width = kHalfSize.x;
  box.height = kHalfSize.y;
  box.x_offset = kOffset.x;
  box.y_offset = kOffset.y;
  box.life = life;
  box.parent = box.stick_to = this;
  box.damage = damage;
  box.knockback = knockback;
}

void Fight::raise_dust_cloud(Point at, int cloud_depth, double scale) const {
  objEffect& cloud = create_effect(*this, at.x, at.y, sprExplosion2, 1);
  cloud.depth = cloud_depth;
  cloud.image_xscale = cloud.image_yscale = scale;
}

}  // namespace corvaleth
