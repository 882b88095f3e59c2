/*
 * Sets the figures of the ice golem and picks its move by phase, on top of the golem's own states.
 * Raising knights is a state of its own: act() holds it while the dialogue count is 1, and the end
 * of its animation turns it into a rest. That rest goes through Golem::act(), where a conversation
 * can begin and calm_down() clears what the phase before left behind.
 */
#include "foes/bosses/fights/ice_golem.h"

#include "catalog/sprites/bosses.h"
#include "catalog/sprites/core.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr GolemKind kKind{.gait = {.idle = sprIceGolemIdle,
                                   .run = sprIceGolemRun,
                                   .smash = sprIceGolemSmash,
                                   .stuck = sprIceGolemStuck,
                                   .rubble = sprIcePiece,
                                   .rest_rate = 0.5,
                                   .stuck_loops = 4},
                          .summon = sprIceGolemSummon,
                          .crouch = sprIceGolemCrouch,
                          .rise = sprIceGolemRise,
                          .drop = sprIceGolemDrop,
                          .rock = type::objFallingIceRock,
                          .rock_y = -20,
                          .wisp = type::objIceGolemWaterWisp,
                          .leap_phase = 1,
                          .tires = false};

struct KnightCall {
  int frame;
  Point at;
  int facing;
};

constexpr std::array<KnightCall, 2> kKnightCalls{{{3, {24, 187}, 1}, {7, {318, 187}, -1}}};
// Measured from the side that calls: in a room 400 wide the right pair starts at 380 and 310, and
// both wisps start above the room.
constexpr std::array<Point, 2> kWispInsets{{{20, -48}, {90, -16}}};
constexpr int kFirstWait = 10'000;
constexpr int kRestAfterKnights = 300;
constexpr int kBodyBoxLife = 200;

}  // namespace

IceGolemFight::IceGolemFight(const IceGolemTuning& tuning) : Golem(kKind), tuning(tuning) {}

void IceGolemFight::create() {
  Golem::create();
  damage = 20;
  set_alarm(kAttackAlarm, kFirstWait);
}

void IceGolemFight::animation_end() {
  // Comes before Golem::animation_end(), so that the base already finds the golem at rest.
  if (state == boss_state_knights) rest_for(kRestAfterKnights);
  Golem::animation_end();
}

void IceGolemFight::begin_attack() {
  Golem::begin_attack();
  // Replaces the state chosen by the base: phase 3 opens with a summons, the others with a run.
  enter(phase == 3 ? boss_state_summon : boss_state_run);
  // The count picks the side, so a new summons must start from 0 to call from the left first.
  fire_wisps = 0;
  if (phase == 1) bear_body_box(kBodyBoxLife);
}

void IceGolemFight::fight() {
  constexpr double kSinkThroughSpikes = 2;

  Golem::fight();
  // It sinks 2 pixels a step while it touches spikes, until a main block lies right below it.
  if (meets_at(0, 0, type::objSpikes) && !meets_at(0, 1, type::objMainBlock)) y += kSinkThroughSpikes;
}

// Between its two conversations it does nothing but raise knights and rest. The creature step clears that
// state each time, so it is set anew.
void IceGolemFight::act() {
  step_away_from_spikes();
  // A rest is left to Golem::act(), or the knights would start again before it was over.
  if (dialogue != 1 || state == boss_state_rest) return Golem::act();

  state = boss_state_knights;
  hold_still();
  step_away_from_spikes();
  raise_knights();
}

void IceGolemFight::raise_knights() {
  show(kKind.summon, kActionRate);
  for (const KnightCall& call : kKnightCalls) {
    // One knight for each call frame: the left one on frame 3, facing right, and the right one on
    // frame 7, facing left.
    if (!at_frame(call.frame)) continue;

    throw_debris();
    scr_play_sfx(*this, sndBossCast);
    if (auto* knight = spawn(type::objIceGolemPhantomKnight, call.at.x, call.at.y).as<objEnemy>()) {
      knight->facing = call.facing;
      knight->image_xscale = call.facing;
    }
  }
}

void IceGolemFight::summon_wisps(int side) const {
  for (const Point inset : kWispInsets) summon_wisp(side, inset);
}

void IceGolemFight::calm_down() const {
  // In phase 2 the rocks of the leaps go; otherwise the knights do.
  world().destroy_all(phase == 2 ? type::objFallingIceRock : type::objIceGolemPhantomKnight);
}

void IceGolemFight::step_away_from_spikes() {
  if (!tuning.shuns_spikes) return;
  if (meets_at(-1, 0, type::objSpikes)) x += 1;
  if (meets_at(1, 0, type::objSpikes)) x -= 1;
}

}  // namespace corvaleth
