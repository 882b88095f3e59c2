/*
 * Joins each fight to its world. The fight class supplies the combat, and WorldBoss wraps it with
 * music, conversations and rewards, so the classes need no body of their own.
 */
#pragma once

#include "foes/bosses/fights/fire_golem.h"
#include "foes/bosses/fights/fire_wisp.h"
#include "foes/bosses/fights/ice_golem.h"
#include "foes/bosses/fights/imp.h"
#include "foes/bosses/fights/minotaur.h"
#include "foes/bosses/fights/rock_golem.h"
#include "foes/bosses/fights/slug.h"
#include "foes/bosses/fights/wind_wisp.h"
#include "foes/bosses/world_boss.h"

// The wardens of the first eight worlds. role.cpp has their health, conversations and rewards.

namespace corvaleth {

// The number picks the row of kRoles: 1 gives 2500 health, which WorldBoss sets after the fight's
// own create. A wrong number would bring another boss's health, music and reward.
class objFireGolem final : public WorldBoss<FireGolemFight, 1> {};
class objFireWispBoss final : public WorldBoss<FireWispFight, 2> {};
class objRockGolem final : public WorldBoss<RockGolemFight, 3> {};
class objWindWispBoss final : public WorldBoss<WindWispFight, 4> {};
class objMinotaur final : public WorldBoss<MinotaurFight, 5> {};
class objSlugBoss final : public WorldBoss<SlugFight, 6> {};
class objIceGolem final : public WorldBoss<IceGolemFight, 7> {};
class objIMP final : public WorldBoss<ImpFight, 8> {};

}  // namespace corvaleth
