/*
 * The stock of ready-made flyer settings. A Flyer copies one into itself when it is built, so
 * these constants stay as they are. Values go by position and must keep the order of FlyerKind's
 * fields.
 */
#pragma once

#include "catalog/sprites/corpses.h"
#include "catalog/sprites/foes.h"
#include "foes/flyers/flyer.h"

namespace corvaleth {

// Pictures asleep, in flight and dying; health, speed, damage, sight.
inline constexpr FlyerKind kEye{sprOculothoraxIdle, sprOculothoraxMove, sprOculothoraxDie, 50, 1.5, 150, 250};
// A weaker bite than kEye, 50 instead of 150 for each step of touch, but it sees 450 far instead
// of 250.
inline constexpr FlyerKind kSummonedEye{
    sprOculothoraxIdle, sprOculothoraxMove, sprOculothoraxDie, 50, 1.5, 50, 450};
inline constexpr FlyerKind kWasp{sprWaspIdle, sprWaspMove, sprWaspDie, 250, 1, 70, 250};
inline constexpr FlyerKind kFireWisp{
    sprSmallFireWispIdle, sprSmallFireWispIdle, sprFireWispDie, 10, 1, 10, 200};
inline constexpr FlyerKind kWindWisp{
    sprSmallWindWispIdle, sprSmallWindWispMove, sprWindWispDie, 20, 2, 10, 200};
inline constexpr FlyerKind kEarthWisp{sprEarthWispIdle, sprEarthWispMove, sprEarthWispDie, 50, 1.5, 30, 200};
// The summoned kinds see at least 400 far, the others at most 250.
inline constexpr FlyerKind kSummonedEarthWisp{
    sprEarthWispIdle, sprEarthWispMove, sprEarthWispDie, 20, 1, 20, 400};
inline constexpr FlyerKind kSummonedWaterWisp{
    sprWaterWispIdle, sprWaterWispMove, sprWaterWispDie, 50, 0.7, 20, 400};
inline constexpr FlyerKind kSummonedWindWisp{
    sprSmallWindWispIdle, sprSmallWindWispMove, sprWindWispDie, 10, 1.5, 20, 500};
// No damage by touch, though Flyer::collision would still push its target away.
inline constexpr FlyerKind kWispBomb{
    sprSmallFireWispIdle, sprSmallFireWispIdle, sprFireWispDie, 10, 1, 0, 200};

}  // namespace corvaleth
