/*
 * Sends a blow along the floor as two separate objects, a hit box that harms and a picture that
 * shows it, with equal life and starting speed so that they set out together.
 */
#include "foes/weapons/wave.h"

#include "core/combat/hit_box.h"
#include "core/effects/slash_effect.h"

namespace corvaleth {

void send_wave(Body& sender, const Wave& wave) {
  constexpr Point kHalfSize{8, 15};
  constexpr double kLead = 8;
  constexpr int kLife = 120;

  auto& box = sender.spawn<objHitBox>(sender.x + kLead * sender.facing, sender.y);
  box.parent = &sender;
  box.width = kHalfSize.x;
  box.height = kHalfSize.y;
  box.x_offset = wave.push_offset;
  box.life = kLife;
  box.damage = wave.damage;
  box.knockback = wave.knockback;
  // No stick_to is set, unlike in objEnemyMelee::strike(), so the box travels on its own: speed 2
  // carries it 240 pixels in 120 steps.
  box.set_velocity(wave.speed * sender.facing, 0);

  auto& picture = sender.spawn<objSlashEffect>(box.x, box.y + wave.picture_drop);
  picture.life = kLife;
  picture.image_xscale = wave.picture_scale * sender.facing;
  picture.image_yscale = wave.picture_scale;
  picture.set_velocity(box.hspeed(), 0);
}

}  // namespace corvaleth
