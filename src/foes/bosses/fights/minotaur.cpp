/*
 * Gives Pacer the minotaur's figures, a slash that sends a wave and a stamp that drops a rock.
 * Pacer calls shoot() and call_down() as the animations play, and three crossings and its armour
 * make its guard drop late and briefly.
 */
#include "foes/bosses/fights/minotaur.h"

#include "catalog/sprites/bosses.h"
#include "core/sound.h"
#include "foes/weapons/wave.h"

namespace corvaleth {
namespace {

constexpr Pace kPace{.run = sprMinotaurRun,
                     .attack = sprMinotaurSlash,
                     .summon = sprMinotaurStamp,
                     .speed = 2.5,
                     .run_rate = 2,
                     .footfall = sndMinotaurStep,
                     .footfall_steps = 10,
                     .crossings = 3,
                     .shots = 2,
                     .bare_box_life = 120,
                     .box_life = 120,
                     .armoured = true};

constexpr int kSlashFrame = 6;
constexpr Wave kWave{.speed = 3.5, .push_offset = 8, .picture_scale = 1.5, .picture_drop = 5};
constexpr double kBlastScale = 1.5;
constexpr double kRockY = -32;
constexpr Shake kStampShake{5, 5, 4};

}  // namespace

MinotaurFight::MinotaurFight(const MinotaurTuning& tuning) : Pacer(kPace), tuning(tuning) {}

void MinotaurFight::create() {
  Pacer::create();
  take_shape(sprMinotaurIdle, 1);
  damage = tuning.damage;
  // The middle of the room serves as the column until a hero has been aimed at.
  rock_x = room().width / 2.0;
  set_alarm(kAttackAlarm, kFirstRestSteps);
}

bool MinotaurFight::shoot() {
  // One slash in a run of the animation, so the two shots in kPace take two runs.
  if (!at_frame(kSlashFrame)) return false;

  scr_play_sfx_loud(game(), sndBossCast);
  screen_shake(*this, kCastShake);
  Wave wave = kWave;
  // The wave hurts and pushes as hard as the minotaur itself, tuning included.
  wave.damage = damage;
  wave.knockback = knockback;
  send_wave(*this, wave);
  if (tuning.blasts) {
    spawn(type::objRockGolemExplosion, x, y);
    raise_dust_cloud({x, y}, kBehindScene, kBlastScale);
  }
  return true;
}

void MinotaurFight::call_down() {
  // With no hero the rock falls where the last one did, so a stamp drops one regardless.
  rock_x = aim_drop().value_or(rock_x);
  spawn(type::objFallingRock, rock_x, kRockY);
  scr_play_sfx_loud(game(), sndBossCast);
  screen_shake(*this, kStampShake);
}

}  // namespace corvaleth
