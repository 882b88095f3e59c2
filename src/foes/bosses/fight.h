#pragma once

#include <array>

#include "core/effects/shake.h"
#include "foes/enemy.h"

namespace corvaleth {

// The creature step knows only the first of these; it takes the knights' for a frozen step. Flyers stay in
// the first throughout.
inline constexpr State boss_state_run{0};
inline constexpr State boss_state_leap{7};
inline constexpr State boss_state_knights{8};
inline constexpr State boss_state_rest{9};
inline constexpr State boss_state_stuck{10};
inline constexpr State boss_state_summon{11};
inline constexpr State boss_state_attack{12};

// The kinds of foe and shot that end with a boss.
using Minions = std::array<TypeId, 2>;
inline constexpr Minions kNoMinions{TypeId::none, TypeId::none};

// How a boss moves and attacks, in all its phases. A fight knows nothing of the story around it: WorldBoss
// gives it phases, conversations and a reward, and Phantom holds it at one phase for the last arena.
class Fight : public objEnemy {
 public:
  static constexpr int kAttackAlarm = 0;

  void create() override;
  void alarm(int slot) override;
  void end_step() override;
  bool is_recorded() const override { return false; }

  int phase = 1;
  double max_hp = 1;

 protected:
  static constexpr int kReleaseSteps = 60;  // from the end of a conversation to the next attack
  static constexpr int kFirstRestSteps = 120;
  static constexpr double kActionRate = 0.5;  // frames a step: each whole frame is met exactly once
  static constexpr double kRestRate = 0.6;
  static constexpr Shake kCastShake{4, 3, 4};
  static constexpr int kBehindScene = 200, kBeforeScene = -200;  // depths

  // ---- For the fight to fill in.

  // Its End Step, while it lives and nobody talks.
  virtual void fight() = 0;
  virtual void begin_attack() {}
  virtual void wait_for_talk() { show(spr_idle, kActionRate); }
  // A conversation is over; see Boss::release().
  virtual void resume(int /*block*/) { set_alarm(kAttackAlarm, kReleaseSteps); }
  // What its death shows besides a corpse.
  virtual void burst_apart() {}

  // ---- For its shell to fill in. The fight calls them at the moments that suit it.

  // Moves on to the phase that its health calls for. Answers whether that is a new one.
  virtual bool advance_phase() { return false; }
  // Opens the conversation of a new phase, if one is due.
  virtual bool raise_conversation() { return false; }

  // ---- Tools.

  bool dies_in_walls() const override { return !people_talk(); }

  // Its idle picture, which is its mask too, and its size.
  void take_shape(SpriteId idle, double scale);
  void stand_on_ground();
  void set_health(double health) { hp = max_hp = maxhp = health; }
  void show_full_bar() const;
  // Whoever it shows: a friend's kill comes without a wound on this peer.
  void drain_bar() const;
  void put_heroes_at_depth(int hero_depth) const;
  void end_minions(const Minions& minions) const;

  // The first hero.
  Instance* prey() const { return target.get(world()); }
  void face_prey();
  // The strip in front of it, from `above` its origin to `below`.
  Rectangle ahead(double reach, double above, double below) const {
    return {x, y - above, x + reach * facing, y + below};
  }
  // Starts an action from its first frame.
  void enter(State next);
  // Plays the sound every so many steps, counted over the whole fight.
  void tread(SoundId sound, int period);
  // For that many steps its front hurts each creature that it meets, once.
  void bear_body_box(int life);
  void raise_dust_cloud(Point at, int cloud_depth, double scale = 1) const;

  double damage = 0, knockback = 0;  // of its body
  int dialogue = 0;                  // how many phase conversations it has raised

 private:
  int steps_since_tread = 0;
};

}  // namespace corvaleth
