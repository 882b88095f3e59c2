/*
 * Runs the necromancer's fight as chains of alarms, with `phase` counting every attack he begins.
 * Up to the last summon an attack makes him vanish and call a phantom, and he comes back when that
 * phantom reports its end. Later attacks cast bolts at the ends of the cast animation, and a wound
 * sends him through a similar chain to the other side. While away he is parked far outside the
 * arena, and end_step() holds him there.
 */
#include "foes/bosses/necromancer/elaniof.h"

#include "catalog/sprites/bosses.h"
#include "core/effects/effect.h"
#include "core/flow/hud.h"
#include "core/localization.h"
#include "foes/bosses/necromancer/summons.h"
#include "foes/weapons/shots.h"

namespace corvaleth {
namespace {

// The stages of a summons, then those of a teleport. Each takes a second.
constexpr int kCallAlarm = 2, kReturnAlarm = 9, kComeBackAlarm = 3;
constexpr int kLeaveAlarm = 5, kArriveAlarm = 6;
constexpr int kStageSteps = 60;
constexpr int kSpeakAlarm = 7;

constexpr int kLastSummon = static_cast<int>(kSummons.size());
constexpr int kSummonsPerBlock = 3;
constexpr int kStepsBetweenSummons = 120;
constexpr int kOwnNameText = 881;

constexpr Point kHome{308, 182}, kLeftPoint{44, 182}, kParking{1000, 1000};
// From his origin down to a summoning: where he stands, comes back from a summons, and teleports to.
constexpr double kAtHisFeet = 7, kForReturn = -4, kForArrival = 2;

constexpr int kRowLoops = 4, kCastLoops = 8;
constexpr int kStepsBetweenCasts = 240;
constexpr int kInvincibleSteps = 100;

}  // namespace

void NecromancerFight::create() {
  Fight::create();
  take_shape(sprNecromancerIdle, 1);
  image_speed = kActionRate;
  state = boss_state_rest;
  facing = -1;
  phase = 0;
  can_damage = false;
}

// Stays false through the talk after the last summon, because only the next begin_attack() lifts
// the phase to 10.
bool NecromancerFight::is_open_to_shock_wave() const { return phase > kLastSummon; }

// call_phantom() leaves no alarm running for his return, so without this call he would stay away.
// From here it takes two stages of 60 steps: the column of light, then he himself.
void NecromancerFight::on_phantom_gone() { set_alarm(kReturnAlarm, kStageSteps); }

void NecromancerFight::resume(int block) {
  Fight::resume(block);
  if (block == kLastSummon / kSummonsPerBlock) show_bar_as(scr_localization(game(), kOwnNameText));
}

// A friend who is further on may end the fight while a phantom still stands here.
void NecromancerFight::burst_apart() {
  for (const Summon& summon : kSummons) world().destroy_all(summon.type);
}

void NecromancerFight::alarm(int slot) {
  Fight::alarm(slot);
  switch (slot) {
    case kCallAlarm: return call_phantom();
    case kReturnAlarm:
      show_summoning({kHome.x, kHome.y + kForReturn});
      return set_alarm(kComeBackAlarm, kStageSteps);
    case kComeBackAlarm: return come_back();
    case kSpeakAlarm: return speak(phase / kSummonsPerBlock);
    case kLeaveAlarm:
      dissapear = true;
      // Must pick the same side as reappear_after_wound(), which flips `teleport` only after using
      // it. One height serves both places, since both points lie at y 182.
      show_summoning({teleport ? kHome.x : kLeftPoint.x, kHome.y + kForArrival});
      return set_alarm(kArriveAlarm, kStageSteps);
    case kArriveAlarm: return reappear_after_wound();
    default: return;
  }
}

void NecromancerFight::end_step() {
  // Comes before Fight::end_step(), so that damage from this step is already cleared when that
  // runs.
  if (invincible2 > 0) shrug_off_damage();
  face_prey();
  if (dissapear) {
    x = kParking.x;
    y = kParking.y;
  } else if (!std::exchange(appear, false)) {
    // Skipped while he is away and once more in the step of his return, when exchange() uses up
    // the flag.
    Fight::end_step();
  }
}

void NecromancerFight::fight() {
  state = boss_state_rest;
  hold_still();
  image_speed = kRestRate;
  // Compares with the health of the step before, so one wound starts one departure. With nothing
  // stored yet, max_hp stands in.
  if (!equal(hp, old_hp.value_or(max_hp))) vanish_in(kLeaveAlarm);
  old_hp = hp;
}

void NecromancerFight::begin_attack() {
  // The phase goes up first, so the first attack is summon 1, which call_phantom() finds at index
  // 0. After the ninth summon each attack is a cast.
  if (++phase <= kLastSummon) return vanish_in(kCallAlarm);
  sprite_index = sprNecromancerCast;
  image_index = 0;
}

// ---- The summons.

void NecromancerFight::call_phantom() {
  const Summon& summon = kSummons.at(phase - 1);
  dissapear = true;
  spawn(summon.type, summon.at.x, summon.at.y);
}

void NecromancerFight::come_back() {
  reappear_at(kHome);
  if (phase % kSummonsPerBlock == 0) {
    // After summons 3, 6 and 9 he talks instead of setting the next attack, and speak() gets 1, 2
    // and 3.
    set_alarm(kSpeakAlarm, 1);
  } else {
    set_alarm(kAttackAlarm, kStepsBetweenSummons);
  }
}

// ---- His own fight.

void NecromancerFight::animation_end() {
  if (sprite_index != sprNecromancerCast) return;

  // Loops 0 to 3 each drop a row and 4 to 7 each throw a level bolt. The ninth throws nothing: it
  // resets the count and starts the pause of 240 steps.
  const int loop = meteorite_counter++;
  if (loop < kRowLoops) {
    cast_row(loop);
  } else if (loop < kCastLoops) {
    cast_level_bolt();
  } else {
    meteorite_counter = 0;
    show(spr_idle, kActionRate);
    set_alarm(kAttackAlarm, kStepsBetweenCasts);
  }
}

// Each row falls into the gaps of the one before.
void NecromancerFight::cast_row(int loop) {
  constexpr int kEvenStart = 60, kOddStart = 20, kSpacing = 80, kLastColumn = 340;
  constexpr double kTop = -10, kSpeed = 2.5, kScale = 1.3;

  scr_play_sfx(*this, sndBossCast);
  // Even loops place four bolts, at 60, 140, 220 and 300; odd ones place five, from 20 to 340. The
  // two sets lie 40 pixels apart.
  for (int column = loop % 2 == 0 ? kEvenStart : kOddStart; column <= kLastColumn; column += kSpacing) {
    FoeShot& bolt = fire_shot(*this, type::objElaniofProjectile, column, kTop);
    bolt.set_velocity(0, kSpeed);
    bolt.image_xscale = bolt.image_yscale = kScale;
  }
}

void NecromancerFight::cast_level_bolt() {
  constexpr Point kLantern{10, 5};
  constexpr double kSpeed = 6;

  FoeShot& bolt = fire_shot(*this, type::objElaniofProjectile, x + kLantern.x * facing, y + kLantern.y);
  bolt.set_velocity(kSpeed * facing, 0);
}

void NecromancerFight::reappear_after_wound() {
  reappear_at(teleport ? kHome : kLeftPoint);
  teleport = !teleport;
  // Lasts 100 steps against the 60 until his next attack, so he begins that cast while damage is
  // still thrown away.
  invincible2 = kInvincibleSteps;
  // The wound may have broken off a cast halfway, and the next one must start again with its rows.
  meteorite_counter = 0;
  set_alarm(kAttackAlarm, kStageSteps);
}

// The bar has already shown the wound that is not taken.
void NecromancerFight::shrug_off_damage() {
  --invincible2;
  take_damage = 0;
  show_wound();
  for (objHUD* hud : all<objHUD>()) hud->enemy_hp_flash = 0;
}

// ---- Coming and going.

void NecromancerFight::vanish_in(int slot) {
  // Leaving the cast picture also stops the bolts, since animation_end() acts on that picture
  // alone.
  sprite_index = sprNecromancerSummon;
  show_summoning({x, y + kAtHisFeet});
  set_alarm(slot, kStageSteps);
}

void NecromancerFight::reappear_at(Point point) {
  dissapear = false;
  appear = true;
  x = point.x;
  y = point.y;
  sprite_index = spr_idle;
}

void NecromancerFight::show_summoning(Point at) const {
  constexpr double kRate = 0.6, kScale = 2.5;

  objEffect& column = create_effect(*this, at.x, at.y, sprSummoning, kRate);
  column.depth = kPhantomDepth;
  column.image_xscale = column.image_yscale = kScale;
  scr_play_sfx_loud(game(), sndElaniofSummon);
}

}  // namespace corvaleth
