/*
 * Defines three blasts on top of Blast, which does the striking. The two that take their damage
 * from the saved stats do so in create(), in time for the End Step that deals it. Their hurts()
 * decides only who loses health: the push reaches whatever `target` covers within range, apart
 * from the parent.
 */
#include "core/combat/explosions.h"

#include "catalog/sounds.h"
#include "catalog/sprites/core.h"
#include "catalog/sprites/hero.h"
#include "core/hero/stats.h"
#include "core/hero/sword.h"

namespace corvaleth {
namespace {

constexpr BlastKind kShockWave{.target = type::objEntity,
                               .radius = 50,
                               .max_knockback = 8,
                               .min_knockback = 1,
                               .burst = sprSwordBlast,
                               .burst_speed = 1,
                               .sound = sndSwordBlast,
                               .shake = {3, 2, 2}};

// The damage is left at 0 here because create() fills it in.
constexpr BlastKind kArrowBurst{.target = type::objEnemy,
                                .radius = 20,
                                .max_knockback = 4,
                                .min_knockback = 1,
                                .burst = sprExplosion1,
                                .burst_scale = 0.5,
                                .sound = sndExplosion,
                                .shake = {4, 3, 4}};

// With no least damage, the harm keeps falling beyond the radius: a centre 50 away takes 10 * 40 /
// 50 = 8.
constexpr BlastKind kBomb{.target = type::objPlayer,
                          .radius = 40,
                          .max_damage = 10,
                          .max_knockback = 8,
                          .min_knockback = 1,
                          .breaks_blocks = false,
                          .burst = sprExplosion1,
                          .sound = sndExplosion,
                          .shake = {6, 5, 6}};

}  // namespace

objSwordExplosion::objSwordExplosion() : Blast(kShockWave) {}

void objSwordExplosion::create() {
  Blast::create();
  max_damage = saved_stats(game()).shock_wave_damage;
  // Puts the wielder of each busy sword on the first frame of the attack picture, whoever made
  // this blast. A sword whose wielder is gone is passed over.
  for (const objAdventurerSword* sword : all<objAdventurerSword>()) {
    if (sword->busy && sword->parent) objWeapon::pose(*sword->parent, sprAdventurerAttack, 0);
  }
}

bool objSwordExplosion::hurts(const objEntity& victim) const {
  // The slug boss is pushed but not hurt while it can be damaged. A creature that cannot be
  // damaged is asked whether the shock wave hurts it all the same.
  return victim.can_damage ? !victim.is_a(type::objSlugBoss) : victim.is_open_to_shock_wave();
}

objSmallExplosion::objSmallExplosion() : Blast(kArrowBurst) {}

void objSmallExplosion::create() {
  Blast::create();
  max_damage = saved_stats(game()).arrow_burst_damage;
  // The floor matters far from the centre: with damage 8, radius 20 and a centre 100 away, 8 * 0.2
  // = 1.6 is raised to 2.
  min_damage = max_damage / 4;
}

bool objSmallExplosion::hurts(const objEntity& victim) const {
  // The two golems are hurt even while `can_damage` is false.
  return victim.can_damage || victim.is_a(type::objIceGolem) || victim.is_a(type::objElaniofIceGolem);
}

objExplosion::objExplosion() : Blast(kBomb) {}

}  // namespace corvaleth
