/*
 * Drives slimes and slugs, which get about by leaping. create() copies a HopperKind into the body
 * and rolls a first wait. end_step() looks for the hero until a target is set; from then on hunt()
 * counts jump_timer down and leap() throws the body at the nearest player. Touching hurts through
 * collision(), paced outside co-op by damage_limit, and both ways of dying end in splatter().
 */
#include "foes/walkers/hopper.h"

#include "catalog/sprites/corpses.h"
#include "catalog/sprites/foes.h"
#include "core/coop/coop_hooks.h"
#include "core/effects/effect.h"
#include "core/flow/foe_names.h"
#include "core/localization.h"
#include "core/sound.h"
#include "foes/cries.h"
#include "foes/remains.h"
#include "platform/clock.h"
#include "world/debris/piece.h"

namespace corvaleth {

const HopperKind kSlime{.picture = sprSlimeHop,
                        .death = sprSlimeDie,
                        .hp = 20,
                        .damage = 30,
                        .leap = {4, 5},
                        .blob = type::objSlimePiece,
                        .frame_rate_for_blobs = 80};

const HopperKind kSlug{.picture = sprSlugHop,
                       .death = sprSlugDie,
                       .scale = 0.5,
                       .hp = 100,
                       .damage = 25,
                       .leap = {5, 6},
                       .polite = true,
                       .blob = type::objSlugPiece,
                       .frame_rate_for_blobs = 100};

// Against kSlug it has a fifth of the health, 7 damage in place of 25 and leaps weaker by 1, at
// the same size.
const HopperKind kSmallSlug{.picture = sprSlugHop,
                            .death = sprSlugDie,
                            .scale = 0.5,
                            .hp = 20,
                            .damage = 7,
                            .leap = {4, 5},
                            .polite = true,
                            .blob = type::objSlugPiece,
                            .frame_rate_for_blobs = 100};

void Hopper::create() {
  constexpr Range kFirstWait{60, 120};

  objEnemy::create();
  hp = kind.hp;
  xscale = yscale = image_xscale = image_yscale = kind.scale;
  image_speed = 1;
  // It gets no push from walking or in the air, so the speed given once in leap() has to carry it.
  move_speed = 0;
  grav = 0.22;
  air_frict = 0.04;
  air_acc = 0;
  ground_frict = ground_acc = 0.09;
  x_bounce = 0.5;
  // Only hunt() counts this down, so the wait begins when a target is set, not at birth.
  jump_timer = roll(random(), kFirstWait);
  collide_with(type::objEntity);
}

void Hopper::on_destroy() {
  objEnemy::on_destroy();
  splatter();
}

void Hopper::splatter() {
  constexpr Count kBlobs{4, 8};
  constexpr double kBlobShare = 1.2;  // of its own speed

  leave_body(*this, kind.death, kPocketMoney);
  // The blobs are decoration, so a machine that runs below the kind's frame rate, 80 for a slime,
  // goes without them.
  if (game().platform().clock.uncapped_frame_rate() >= kind.frame_rate_for_blobs) {
    for (int left = roll(random(), kBlobs); left > 0; --left) {
      objEntity& blob = *spawn(kind.blob, x, y).as<objEntity>();
      // A slime that dies at a speed of 3 adds 3.6 to each blob, so the splash flies on the way
      // the body was going.
      blob.hsp += hsp * kBlobShare;
      blob.vsp += vsp * kBlobShare;
    }
  }
  scr_play_sfx(*this, random().choose(kSoftDeaths));
}

void Hopper::collision(Instance& other) {
  constexpr int kStepsPerHit = 30;
  constexpr double kKnockback = 1;

  objEntity& victim = *other.as<objEntity>();
  if (!victim.can_damage || (kind.polite && people_talk())) return;

  // In co-op its target is an avatar, so there it hurts whichever hero it touches.
  const bool hits = coop().scr_Multiplayer_IS_CONNECTED() ? victim.is_a(type::objPlayer) || target.is(victim)
                                                          : target.is(victim) && damage_limit >= kStepsPerHit;
  if (!hits) return;
  ram(victim, kind.damage, kKnockback);
  damage_limit = 0;
}

void Hopper::end_step() {
  // The test for a block one pixel below lets a slug caught in mid-leap come down before it
  // freezes.
  if (kind.polite && people_talk() && meets_at(0, 1, type::objBlock)) return hold_still();

  objEnemy::end_step();
  if (destroyed()) return;

  // The count starts at 0, so outside co-op a new hopper must also wait 30 steps before its touch
  // hurts.
  ++damage_limit;
  if (target.is_set()) {
    if (is_simulated_here()) hunt();
  } else if (const Instance* hero = world().first(type::objPlayer); hero && has_clear_line_to(*hero)) {
    target = type::objPlayer;
  }
}

void Hopper::hunt() {
  constexpr double kCrouchSteps = 36;
  constexpr Range kWait{120, 180};

  if (--jump_timer < 0) {
    // Rolled anew even in mid-air, so a leap that falls due there is skipped for another 120 to
    // 180 steps.
    jump_timer = roll(random(), kWait);
    if (ground || in_water) leap();
  }
  // The picture runs at double speed through the last 36 steps, which shows the leap coming.
  image_speed = jump_timer < kCrouchSteps ? 2 : 1;
  if (const Instance* hero = world().first(type::objPlayer)) face(*hero);
}

void Hopper::leap() {
  constexpr Range kForward{3, 4};

  Instance* prey = nearest_player();
  target = prey;
  if (prey) {
    face(*prey);
  } else {
    facing = roll_sign(random());
  }
  // Up is negative. A roll of 3.5 while facing left adds -3.5 sideways, on top of the speed it
  // already has.
  hsp += roll(random(), kForward) * facing;
  vsp -= roll(random(), kind.leap);
  scr_play_sfx(*this, random().choose({sndHop1, sndHop2, sndHop3, sndHop4}));
}

void objSlug::create() {
  Hopper::create();
  target = type::objPlayer;
  tint_in_last_arena(*this, kPhantomAlpha);
}

void objSlug::on_destroy() {
  // Hopper::on_destroy is not called, so the report, the bar and the splatter are each seen to
  // here.
  report_removal();
  hide_bar();
  if (const auto name = foe_name_text(type::objSlugBoss))
    return_bar_to(type::objSlugBoss, scr_localization(game(), *name));
  splatter();
}

}  // namespace corvaleth
