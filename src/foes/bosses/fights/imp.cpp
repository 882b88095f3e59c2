/*
 * Runs the imp's three phases from fight(), which acts for the phase, then lets the phase advance,
 * then moves. Movement has two modes, told apart by `attack`: a glide to the target through fly(),
 * or a dive by built-in motion along attack_dir. dive() starts the second mode, and stop_diving(),
 * on its own or through pull_up(), goes back to the first. attack_timer is shared by the patrol
 * and the station, so it is rolled anew whenever one of them is about to use it.
 */
#include "foes/bosses/fights/imp.h"

#include "catalog/sprites/bosses.h"
#include "core/sound.h"
#include "foes/weapons/shots.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

constexpr FlightKind kFlight{.idle = sprImpIdle,
                             .attack = sprImpAttack,
                             .scale = 1,
                             .idle_rate = 0.5,
                             .damage = 100,
                             .lift = 1,
                             .air_frict = 0.8,
                             .ground_frict = 0.8,
                             .acc = 0.5};

// Directions in degrees, counter-clockwise from the right.
constexpr double kRight = 0, kUp = 90, kLeft = 180, kDown = 270;
constexpr double kGlide = 0.5;  // pixels a step on top of `spd`
constexpr double kDiveSpeed = 4;
constexpr double kOffStage = 100;  // beyond the edge of the room

constexpr int kThrowFrame = 4;
constexpr Point kHand{20, -8};
constexpr int kShards = 4;
constexpr int kRestSteps = 300;

constexpr double kPatrolMargin = 20;
// Heights at which it patrols: at first, after a dive that touched the hero, and after one that
// missed.
constexpr double kFirstLine = 42, kLineAfterHit = 32, kLineAfterMiss = 50;
constexpr double kSpeedAfterHit = 1.5;
constexpr Count kPatrolSteps{200, 300};

constexpr double kStationInset = 40, kEyeInset = 48;
constexpr Count kStationSteps{100, 200};
constexpr int kRightEyeAt = 100, kLeftEyeAt = 50;  // steps before the plunge
constexpr Count kRiseDepth{150, 300};              // below the room
constexpr double kRiseTilt = 45, kDropTilt = 315;
constexpr double kReturnDistance = 200;
constexpr double kWallClearance = 17;  // just over half its width when tilted

}  // namespace

ImpFight::ImpFight(const ImpTuning& tuning) : FlyingFight(kFlight), tuning(tuning) {}

void ImpFight::create() {
  FlyingFight::create();
  attack_timer = roll(random(), kPatrolSteps);
  set_alarm(kAttackAlarm, kFirstRestSteps);
}

void ImpFight::collision(Instance& other) {
  FlyingFight::collision(other);
  // In phase 3 this does not end the pass, since phase3_phase stays as it is and make_passes()
  // dives again in the next step.
  if (attack && tuning.touch_ends_dive) pull_up(kLineAfterHit, kSpeedAfterHit);
}

void ImpFight::prepare_passes() { attack_timer = roll(random(), kStationSteps); }

void ImpFight::fight() {
  const Instance* hero = prey();
  // Without a hero the rest of the step is skipped, the phase change and the movement included.
  if (!hero) return;

  face(*hero);
  if (raise_conversation()) open_phase();
  if (phase == 1) {
    throw_shards(*hero);
  } else if (phase == 2) {
    patrol(*hero);
  } else {
    make_passes(*hero);
  }

  const bool shards_fly = phase == 1 && exists(type::objImpProjectile);
  // While shards fly in phase 1, advance_phase() is not even called, so the phase waits for the
  // last of them to go.
  if (!shards_fly && advance_phase() && phase == 3) prepare_passes();
  move();
}

void ImpFight::open_phase() {
  if (phase == 3) {
    // The conversation of phase 3 leads straight to the plunge, with no wait at the station before
    // the first round.
    phase3_phase = Pass::plunge;
    return;
  }
  stop_diving();
  head_for({kPatrolMargin, kFirstLine});
  spd = 1;
}

void ImpFight::throw_shards(const Instance& hero) {
  if (!attacking() || !at_frame(kThrowFrame)) return;

  FoeShot& shard = fire_shot(*this, type::objImpProjectile, x + kHand.x * facing, y + kHand.y);
  // Keeps the speed the shard was made with and turns it towards the hero.
  shard.set_motion(shard.speed(), direction_to(hero));
  scr_play_sfx(*this, sndBossCast);
  if (++bullets_shot < kShards) return;

  sprite_index = spr_idle;
  bullets_shot = 0;
  set_alarm(kAttackAlarm, kRestSteps);
}

void ImpFight::patrol(const Instance& hero) {
  if (attack) return;
  // The timer is rolled again by pull_up(), so the next countdown starts when this dive is over.
  if (--attack_timer <= 0) return dive(direction_to(hero));

  sprite_index = sprImpMove;
  // In a room 400 wide the target swaps between 20 and 380. After a dive it may come from
  // pull_up(), which uses the same two margins.
  if (equal(x, target_x)) target_x = equal(x, kPatrolMargin) ? room().width - kPatrolMargin : kPatrolMargin;
  facing = target_x > x ? 1 : -1;
}

// Each pass ends off stage, and the next one is lined up on the hero.
void ImpFight::make_passes(const Instance& hero) {
  // Rests on the order of Pass: plunge and sweep_left face left, and the passes after them face
  // right. At the station it goes on facing the hero.
  if (phase3_phase != Pass::station) facing = phase3_phase <= Pass::sweep_left ? -1 : 1;

  switch (phase3_phase) {
    case Pass::station: return wait_at_station();
    // The plunge has no end here; move() finds it and goes on to the sweep.
    case Pass::plunge: return dive(kDown);
    case Pass::sweep_left:
      dive(kLeft);
      if (x >= -kOffStage) return;
      phase3_phase = Pass::sweep_right;
      y = hero.y;
      return;
    case Pass::sweep_right:
      dive(kRight);
      if (x <= room().width + kOffStage) return;
      phase3_phase = Pass::rise;
      line_up_with(hero);
      // The random depth delays the rise: at 4 pixels a step, 150 to 300 pixels take about 38 to
      // 75 steps up to the room's lower edge.
      y = room().height + roll(random(), kRiseDepth);
      return;
    case Pass::rise:
      dive(kUp);
      image_angle = kRiseTilt;
      if (y >= -kOffStage) return;
      phase3_phase = Pass::drop;
      line_up_with(hero);
      return;
    case Pass::drop:
      dive(kDown);
      image_angle = kDropTilt;
      if (y > room().height + kOffStage) return_to_station();
      return;
  }
}

// Clear of the walls: a rise and a drop inside one would last long enough to kill it.
void ImpFight::line_up_with(const Instance& hero) {
  // A hero at 5 gives a column of 17.
  x = std::max(kWallClearance, std::min(hero.x, room().width - kWallClearance));
}

void ImpFight::wait_at_station() {
  head_for({room().width - kStationInset, tuning.station_y});
  // The wait does not count down until the imp has arrived.
  if (!is_at({target_x, target_y})) return;

  if (attack_timer <= 0) {
    phase3_phase = Pass::plunge;
  } else if (--attack_timer == kRightEyeAt || attack_timer == kLeftEyeAt) {
    const double column = attack_timer == kLeftEyeAt ? kEyeInset : room().width - kEyeInset;
    spawn(type::objOculothoraxExecutioner, column, tuning.eye_y);
    scr_play_sfx(*this, sndEyeSummon);
  }
}

void ImpFight::return_to_station() {
  phase3_phase = Pass::station;
  // It flies back in from the right: 240 pixels at 4 + 0.5 a step, as spd is still that of the
  // dive, so 54 steps.
  x = room().width + kReturnDistance;
  y = tuning.station_y;
  head_for({room().width - kStationInset, y});
  image_angle = 0;
  stop_diving();
  prepare_passes();
}

void ImpFight::dive(double direction) {
  attack = true;
  attack_dir = direction;
  spd = kDiveSpeed;
  image_speed = 1;
}

void ImpFight::move() {
  if (!attack) return fly(kGlide + spd);

  set_motion(spd, attack_dir);
  const bool plunging = phase3_phase == Pass::plunge;
  // Terrain ends the dives of phase 2 and the plunge alone. The other passes go through it, and
  // make_passes() ends them by position.
  if (phase != 2 && !plunging) return;
  if (!meets_at(0, 0, type::objBlock) && !has_left_the_room()) return;

  // For a plunge the new target and line go unused, because sweep_left starts a dive in the next
  // step from where the plunge stopped.
  pull_up(kLineAfterMiss, 1);
  if (plunging) {
    phase3_phase = Pass::sweep_left;
    world().destroy_all(type::objSpringUp);
  }
}

// A dive at a hero above it meets no terrain.
bool ImpFight::has_left_the_room() const {
  return x < -kOffStage || x > room().width + kOffStage || y < -kOffStage || y > room().height + kOffStage;
}

// It makes for the far side of the room.
void ImpFight::pull_up(double line, double flight_speed) {
  stop_diving();
  // In a room 400 wide, a dive that ends at 250 makes for 20, and one that ends at 150 makes for
  // 380.
  head_for({x > room().width / 2.0 ? kPatrolMargin : room().width - kPatrolMargin, line});
  spd = flight_speed;
  attack_timer = roll(random(), kPatrolSteps);
}

void ImpFight::stop_diving() {
  attack = false;
  // Built-in motion must stop here, or it would go on alongside the steps of fly().
  set_motion(0, 0);
  image_speed = kFlight.idle_rate;
}

}  // namespace corvaleth
