/*
 * Sets the strength of the foes' blasts and how they shake the screen. A caller gets a blast from
 * set_off() and may adjust it through the returned reference; when it acts, hurts() decides who
 * can be harmed. Fields that a kind leaves out keep the defaults of BlastKind.
 */
#include "foes/weapons/blasts.h"

#include "catalog/sounds.h"
#include "catalog/sprites/core.h"

namespace corvaleth {

// burst_scale follows radius here and in kHugeBlast, at 40 pixels to 1: 20 goes with 0.5, and 100
// with 2.5. Change both together to keep the picture in proportion to the reach.
const FoeBlastKind kSmallBlast{.blast = {.radius = 20,
                                         .max_damage = 10,
                                         .max_knockback = 4,
                                         .min_knockback = 1,
                                         .burst = sprExplosion1,
                                         .burst_scale = 0.5,
                                         .sound = sndExplosion,
                                         .shake = {4, 3, 4}},
                               .shake_without_hero = {4, 3, 4}};

const FoeBlastKind kBigBlast{.blast = {.radius = 32,
                                       .max_damage = 30,
                                       .max_knockback = 8,
                                       .min_knockback = 2,
                                       .burst = sprExplosion1,
                                       .sound = sndExplosion,
                                       .shake = {6, 6, 6}},
                             .shake_without_hero = {5, 5, 4}};

const FoeBlastKind kHugeBlast{.blast = {.radius = 100,
                                        .max_damage = 100,
                                        .max_knockback = 12,
                                        .min_knockback = 3,
                                        .burst = sprExplosion1,
                                        .burst_speed = 0.5,
                                        .burst_scale = 2.5,
                                        .sound = sndExplosion,
                                        .loud = true,
                                        .shake = {8, 8, 8}},
                              .shake_without_hero = {7, 7, 6}};

const FoeBlastKind kRockGolemBlast{.blast = {.radius = 40,
                                             .max_damage = 30,
                                             .max_knockback = 8,
                                             .min_knockback = 2,
                                             .sound = sndExplosion,
                                             .shake = {6, 6, 6}},
                                   .shake_without_hero = {5, 5, 4},
                                   .hurts_the_guarded = true};

void FoeBlast::shake_screen() {
  constexpr double kFeltWithin = 200;

  // With no hero the kind's separate shake plays, within 200 pixels the blast's own does, and from
  // 200 on there is none. Only the first hero found is measured.
  const Instance* hero = world().first(type::objPlayer);
  if (!hero) {
    screen_shake(*this, kind.shake_without_hero);
  } else if (distance_to(*hero) < kFeltWithin) {
    screen_shake(*this, shake);
  }
}

Blast& set_off(const Instance& source, TypeId blast) {
  // The cast to a reference throws std::bad_cast if the type is no Blast, so a wrong TypeId fails
  // here.
  return dynamic_cast<Blast&>(source.spawn(blast, source.x, source.y));
}

}  // namespace corvaleth
