#pragma once

#include "foes/bosses/fights/executioner.h"
#include "foes/bosses/fights/fire_golem.h"
#include "foes/bosses/fights/fire_wisp.h"
#include "foes/bosses/fights/ice_golem.h"
#include "foes/bosses/fights/imp.h"
#include "foes/bosses/fights/minotaur.h"
#include "foes/bosses/fights/rock_golem.h"
#include "foes/bosses/fights/slug.h"
#include "foes/bosses/fights/wind_wisp.h"
#include "foes/bosses/necromancer/phantom.h"

// The nine summons, and all that sets them apart from the fights that they repeat. None is of its world
// boss's family, so no rule that names that boss holds for it.

namespace corvaleth {

// Burns twice as hot, and its rain falls from lower down.
class objElaniofFireGolem final : public Phantom<FireGolemFight> {
 public:
  objElaniofFireGolem() : Phantom({.damage = 40, .rain_y = -16}) {}

  void create() override {
    Phantom::create();
    spawn<objBossDrawPart>(x, y);
    set_alarm(kAttackAlarm, kReleaseSteps);
  }
};

// Sinks in from above, and sings stronger fire.
class objElaniofFireWispBoss final : public Phantom<FireWispFight> {
 public:
  objElaniofFireWispBoss() : Phantom({.ball = type::objElaniofFireWispProjectile}) {}

  void create() override {
    constexpr Point kHome{184, 120};
    constexpr int kDescentSteps = 220;

    Phantom::create();
    head_for(kHome);
    set_alarm(kAttackAlarm, kDescentSteps);
  }
};

// The same as in its last phase.
class objElaniofRockGolem final : public Phantom<RockGolemFight> {};

// Flies higher, for the floor of this arena is higher.
class objElaniofWindWispBoss final : public Phantom<WindWispFight> {
 public:
  objElaniofWindWispBoss() : Phantom({.flight_line = 128, .burst_alarm = objEffect::kWindBurstAlarm}) {}
};

// Hits far harder, and is not safe to stand behind.
class objElaniofMinotaur final : public Phantom<MinotaurFight> {
 public:
  objElaniofMinotaur() : Phantom({.damage = 100, .blasts = true}) {}
};

// Creeps from its first step.
class objElaniofSlugBoss final : public Phantom<SlugFight> {
 public:
  objElaniofSlugBoss() : Phantom({.slams_all = true}) {}

  void create() override {
    Phantom::create();
    state = boss_state_run;
  }
};

// Arrives crouching for a leap.
class objElaniofIceGolem final : public Phantom<IceGolemFight> {
 public:
  objElaniofIceGolem() : Phantom({.shuns_spikes = false}) {}

  void create() override {
    Phantom::create();
    state = boss_state_leap;
  }
};

// Waits within reach of the sword, and flies straight through the hero.
class objElaniofIMP final : public Phantom<ImpFight> {
 public:
  objElaniofIMP() : Phantom({.station_y = 140, .eye_y = -10, .touch_ends_dive = false}) {}

  void create() override {
    Phantom::create();
    prepare_passes();
    set_alarm(kAttackAlarm, kReleaseSteps);
  }
};

// The one summon that is met nowhere else.
class objExecutioner final : public Phantom<ExecutionerFight> {};

}  // namespace corvaleth
