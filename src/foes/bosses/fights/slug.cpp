/*
 * Runs the slug's fight as a small state machine. In each step fight() carries out one state,
 * creep, slam or spit, then checks the phase and the conversation, and last compares health with
 * the step before to shed slugs. Creeping turns into a slam when a hero comes near, and a slam
 * ends in creeping again. An attack begun in phase 3 spits fire first and then slams.
 */
#include "foes/bosses/fights/slug.h"

#include "catalog/sprites/bosses.h"
#include "core/coop/coop_hooks.h"
#include "core/hero/player.h"
#include "core/sound.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

constexpr double kScale = 1.8;
constexpr double kTouchLift = 4;
constexpr int kTouchSteps = 30;  // between two hurting touches, in single play

constexpr double kSight = 30;  // above and below
constexpr int kSurgeFrame = 3;
constexpr double kSurgeSpeed = 0.8, kBunchSpeed = 0.2;

constexpr double kSlamRange = 50, kSlamReach = 70, kSlamHalfHeight = 10;
constexpr double kSlamAfterFrame = 7, kSlamEndFrame = 13.5;
constexpr double kSlamDamage = 10;
constexpr Point kSlamThrow{5, -4};

constexpr int kSpitFrame = 5, kSpitEndFrame = 6;
constexpr double kLeftWispX = 32, kRightWispX = 320, kWispY = -16;

// The speeds of the small slugs that a wound sheds.
constexpr std::array<Count, 3> kShedAcross{{{1, 5}, {-5, -1}, {-3, 3}}};
constexpr Count kShedDown{-6, -3};

}  // namespace

void SlugFight::create() {
  Fight::create();
  stand_on_ground();
  take_shape(sprSlugBossIdle, kScale);
  damage = 20;
  collide_with(type::objPlayer);
}

void SlugFight::collision(Instance& other) {
  auto* hero = other.as<objPlayer>();
  if (!hero || !hero->can_damage || people_talk()) return;
  // The counter starts at 0 and grows by one in each fight() step, so in single play even the
  // first touch needs 30 steps of fighting before it can hurt. In a connected game this wait does
  // not apply.
  if (!coop().scr_Multiplayer_IS_CONNECTED() && damage_limit < kTouchSteps) return;

  ram(*hero, damage, knockback, kTouchLift);
  damage_limit = 0;
}

void SlugFight::begin_attack() {
  // spit_fire() uses this count as its index into the columns, so it must be back at 0 before a
  // new attack begins.
  fire_wisps = 0;
  enter(phase == 3 ? boss_state_summon : boss_state_attack);
}

void SlugFight::resume(int block) {
  if (block == 0) {
    state = boss_state_run;
  } else {
    Fight::resume(block);
  }
}

void SlugFight::fight() {
  ++damage_limit;
  if (state == boss_state_run) {
    creep();
  } else if (state == boss_state_attack) {
    slam();
  } else if (state == boss_state_summon) {
    spit_fire();
  }
  advance_phase();
  raise_conversation();
  shed_slugs();
}

void SlugFight::creep() {
  if (const Instance* hero = prey(); hero && !equal(hero->x, x)) {
    // It turns only towards a hero on about its own level, less than 30 pixels above or below.
    // With one further up or down it still creeps, but in the direction it already faced.
    if (less(std::abs(hero->y - y), kSight)) face(*hero);
    hsp = (at_least(image_index, kSurgeFrame) ? kSurgeSpeed : kBunchSpeed) * facing;
    show(sprSlugBossCreep, kActionRate);
  }
  // The slam goes on from the frame of the creep, so its wind-up varies.
  if (any_in(ahead(kSlamRange, kSlamHalfHeight, kSlamHalfHeight), type::objPlayer, Precision::box)) {
    state = boss_state_attack;
  }
}

void SlugFight::slam() {
  hold_still();
  show(sprSlugBossSlam, kActionRate);
  if (!greater(image_index, kSlamAfterFrame)) return;

  auto heroes = all_in<objPlayer>(ahead(kSlamReach, kSlamHalfHeight, kSlamHalfHeight), Precision::box);
  // The box decides only whether the slam lands. With slams_all one hero inside is enough to put
  // every hero on the list, while an empty box still throws nobody.
  if (tuning.slams_all && !heroes.empty()) heroes = all<objPlayer>();
  for (objPlayer* hero : heroes) {
    if (!hero->can_damage) continue;
    hero->take_damage = kSlamDamage;
    hero->hsp = kSlamThrow.x * facing;
    hero->vsp = kSlamThrow.y;
  }
  if (at_least(image_index, kSlamEndFrame)) state = boss_state_run;
}

void SlugFight::spit_fire() {
  const std::array columns{kLeftWispX, kRightWispX, room().width / 2.0};

  hold_still();
  show(sprSlugBossSpit, kActionRate);
  // Read before the spawn, so it is still false in the step that spits the third wisp. The index
  // therefore stays within 0 to 2, and the change to the slam waits for a later step.
  const bool done = fire_wisps >= std::ssize(columns);
  if (at_frame(kSpitFrame) && !done) {
    scr_play_sfx(*this, sndBossCast);
    spawn(type::objFireWispExplosion, columns[fire_wisps++], kWispY);
    screen_shake(*this, kCastShake);
  }
  if (at_frame(kSpitEndFrame) && done) enter(boss_state_attack);
}

void SlugFight::shed_slugs() {
  // Before the first comparison old_hp is empty and max_hp stands in, so an unhurt slug sheds
  // nothing on its first step.
  const bool wounded = !equal(hp, old_hp.value_or(max_hp));
  old_hp = hp;
  if (!wounded) return;

  // The phase has already been advanced in this step, so a wound that brings on phase 2 sheds two
  // slugs, one thrown right at 1 to 5 and one left. The phase must not exceed 3, the length of the
  // table.
  for (const Count across : std::span(kShedAcross).first(phase)) {
    if (auto* slug = spawn(type::objSlug, x, y).as<objEnemy>()) {
      slug->hsp = roll(random(), across);
      slug->vsp = roll(random(), kShedDown);
    }
  }
}

}  // namespace corvaleth
