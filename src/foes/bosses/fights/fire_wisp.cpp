/*
 * Fires one ball each time the attack animation ends, until the volley of the current phase is
 * spent, then goes back to idle and sets the attack alarm anew. The turns between balls are made
 * in animation_end(), so fight() faces the hero only outside a volley and when no ball is left.
 */
#include "foes/bosses/fights/fire_wisp.h"

#include "catalog/sprites/bosses.h"
#include "catalog/sprites/core.h"
#include "core/effects/effect.h"
#include "core/hero/player.h"
#include "core/sound.h"
#include "foes/weapons/shots.h"

namespace corvaleth {
namespace {

constexpr FlightKind kFlight{.idle = sprFireWispIdle,
                             .attack = sprFireWispAttack,
                             .scale = 2,
                             .idle_rate = 1,
                             .damage = 10,
                             .lift = 1,
                             .air_frict = 0.08,
                             .ground_frict = 0.08,
                             .acc = 0.05};

struct Volley {
  int balls;
  double speed, last_speed;  // for their first step
};

constexpr std::array<Volley, 3> kVolleys{{{2, 20, 20}, {4, 20, 10}, {6, 10, 10}}};  // by phase
constexpr int kRestSteps = 300;
constexpr double kDrift = 0.5;

}  // namespace

FireWispFight::FireWispFight(const FireWispBossTuning& tuning) : FlyingFight(kFlight), tuning(tuning) {}

void FireWispFight::create() {
  FlyingFight::create();
  set_alarm(kAttackAlarm, kFirstRestSteps);
}

void FireWispFight::animation_end() {
  if (!attacking()) return;

  // Phases count from 1; at() throws for a phase outside 1 to 3.
  const Volley& volley = kVolleys.at(phase - 1);
  // In phase 2 the first three balls leave at 20 and the fourth at 10.
  const bool last = ++bullets_shot >= volley.balls;
  fire_shot(*this, tuning.ball, x, y).set_velocity((last ? volley.last_speed : volley.speed) * facing, 0);
  scr_play_sfx(*this, sndBossCast);
  if (last) {
    sprite_index = spr_idle;
    bullets_shot = 0;
    set_alarm(kAttackAlarm, kRestSteps);
  } else {
    facing = -facing;
  }
}

void FireWispFight::fight() {
  const auto* hero = first<objPlayer>();
  if (hero && !attacking() && !exists(tuning.ball)) {
    face(*hero);
    if (hero->ground) raise_conversation();
  }
  advance_phase();
  // The target is still the spot where it was created, so this brings it back after a push.
  fly(kDrift);
}

void FireWispFight::burst_apart() { go_up_in({sprExplosion1, 1, objEffect::kBurstAlarm}); }

}  // namespace corvaleth
