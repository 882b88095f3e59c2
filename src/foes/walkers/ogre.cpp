/*
 * Runs the heavy walkers, which carry two weapons: a club for close by and a ground wave for
 * farther off. create() arms both from an OgreKind. end_step() stands still through a blow or a
 * flinch; otherwise it patrols, notices the hero, chases and attacks, and shows the motion last.
 */
#include "foes/walkers/ogre.h"

#include "catalog/sprites/foes.h"
#include "foes/remains.h"
#include "foes/weapons/melee.h"

namespace corvaleth {

// A hero nearer than 60 pixels meets the club; from there to 125, and up to 25 more by chance, the
// wave.
const OgreKind kOgre{.pictures = {sprOgreIdle, sprOgreRun, sprOgreJump, sprOgreFall, sprOgreAttack,
                                  sprOgreHurt, sprOgreDie, sprOgreStuck},
                     .hp = 1000,
                     .move_speed = 0.3,
                     .jump_height = 1.5,
                     .club_damage = 20,
                     .wave_damage = 40,
                     .club_reach = 60,
                     .wave_reach = 125,
                     .gold = {20, 30}};

const OgreKind kWerewolf{.pictures = {sprWerewolfIdle, sprWerewolfRun, sprWerewolfJump, sprWerewolfFall,
                                      sprWerewolfAttack, sprWerewolfHurt, sprWerewolfDie, sprWerewolfStuck},
                         .hp = 2000,
                         .move_speed = 0.5,
                         .jump_height = 4,
                         .club_damage = 80,
                         .wave_damage = 100,
                         .club_reach = 40,
                         .wave_reach = 75,
                         .gold = {20, 30}};

// Its speed is 0, so the idle picture fills the place of the running one too.
const OgreKind kRedOgre{.pictures = {sprRedOgreIdle, sprRedOgreIdle, sprRedOgreJump, sprRedOgreFall,
                                     sprRedOgreAttack, sprRedOgreHurt, sprRedOgreDie, sprRedOgreStuck},
                        .hp = 1500,
                        .move_speed = 0,
                        .jump_height = 2.5,
                        .club_damage = 30,
                        .wave_damage = 50,
                        .club_reach = 25,
                        .wave_reach = 225,
                        .gold = {8, 12},
                        .keeps_key = true};

void Ogre::create() {
  Walker::create();
  hp = old_hp = kind.hp;
  move_speed = kind.move_speed;
  jump_height = kind.jump_height;
  can_damage = false;
  melee_weapon = &arm<objEnemyMelee>(*this, kind.club_damage);
  ranged_weapon = &arm<objBossGroundAttack>(*this, kind.wave_damage);
}

// It dies on the peer that kills it and lives on elsewhere.
void Ogre::on_destroy() {
  leave_body(*this, pictures.die, kind.gold);
  // Each peer needs a key of its own, also one that arrives after the fight.
  if (kind.keeps_key) spawn(type::objKey, x, y);
}

void Ogre::animation_end() {
  // end_step() returns early during a flinch and never gets to show_motion(), so the hurt picture
  // has to be dropped here.
  if (flinching()) sprite_index = pictures.idle;
}

void Ogre::alarm(int slot) {
  objEnemy::alarm(slot);
  // Set after the base alarm, so that it matches whatever health that leaves.
  old_hp = hp;
}

void Ogre::end_step() {
  constexpr double kFlinchPace = 0.5, kBreathingPace = 2;

  objEnemy::end_step();
  if (destroyed()) return;
  // Returning before the hero is looked at means that a blow, once begun, is not turned toward him
  // or broken off by a new flinch.
  if (weapon_busy() || flinching()) return hold_still();

  if (steers()) {
    if (is_at_end_of_beat()) turn_round();
    move_x = facing;
  }
  if (const Instance* hero = world().first(type::objPlayer)) {
    if (!target.is_set() && faces(*hero) && has_clear_line_to(*hero)) target = type::objPlayer;
    flinch_if_hurt(kFlinchPace);
    chase(*hero);
    // Asked again because flinch_if_hurt() may have begun a flinch just above.
    if (!flinching()) attack(*hero);
  }
  if (flinching()) {
    move_x = 0;
  } else {
    show_motion(kBreathingPace);
  }
}

void Ogre::chase(const Instance& hero) {
  constexpr double kWakingRange = 400;
  constexpr Point kBrink{15, 2};

  if (distance_to(hero) >= kWakingRange) {
    // Takes back the step that patrolling set, so an ogre rests while the hero is 400 pixels away
    // or more. Nearer than that it walks at the chasing pace even before it has seen him.
    move_x = 0;
    return;
  }
  move_factor = kChaseFactor;
  if (!target.is_set()) return;

  face(hero);
  // With no block 15 pixels ahead and 2 down, it jumps without looking for a landing, where
  // objNewEnemy might turn back.
  if (!meets_at(kBrink.x * facing, kBrink.y, type::objBlock)) move_jump = 1;
  drop_toward(hero);
  if (climb_toward(hero)) facing = -facing;
}

void Ogre::attack(const Instance& hero) {
  constexpr int kEagerness = 25;  // up to this many pixels more
  constexpr double kSameLevel = 10;

  const double distance = distance_to(hero);
  if (std::abs(hero.y - y) >= kSameLevel || distance >= kind.wave_reach + random().integer(0, kEagerness))
    return;
  // Only the kind that keeps a key must already face the hero; the others may start a blow with
  // their back to him.
  if (kind.keeps_key && facing != (hero.x > x ? 1 : -1)) return;
  // With a club reach of 60, a hero at 59 pixels gets the club and one at 60 the wave. If that
  // weapon is gone, nothing is struck.
  if (objWeapon* weapon = (distance < kind.club_reach ? melee_weapon : ranged_weapon).get())
    weapon->press = true;
}

}  // namespace corvaleth
