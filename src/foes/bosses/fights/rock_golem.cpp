/*
 * Hands the shared Golem fight the pictures, rock and leap settings of the rock golem, and answers
 * its call for wisps with an inset of its own.
 */
#include "foes/bosses/fights/rock_golem.h"

#include "catalog/sprites/bosses.h"
#include "catalog/sprites/world.h"

namespace corvaleth {
namespace {

// The constructor passes this one constant on, so each rock golem has the same settings. The
// entries must stay in the order in which GolemKind declares its fields, or they do not compile.
constexpr GolemKind kKind{.gait = {.idle = sprRockGolemIdle,
                                   .run = sprRockGolemRun,
                                   .smash = sprRockGolemSmash,
                                   .stuck = sprRockGolemStuck,
                                   .rubble = sprGreyPiece,
                                   .rest_rate = 0.6,
                                   .stuck_loops = 4},
                          .summon = sprRockGolemSummon,
                          .crouch = sprRockGolemCrouch,
                          .rise = sprRockGolemRise,
                          .drop = sprRockGolemDrop,
                          .rock = type::objFallingRock,
                          .rock_y = -60,
                          .wisp = type::objRockGolemEarthWisp,
                          .leap_phase = 2,
                          .tires = true};

constexpr Point kWispInset{50, -16};

}  // namespace

RockGolemFight::RockGolemFight() : Golem(kKind) {}

// The side comes from Golem and goes on unchanged.
void RockGolemFight::summon_wisps(int side) const { summon_wisp(side, kWispInset); }

}  // namespace corvaleth
