/*
 * Tables of constants that set one walking melee foe apart from another: a set of pictures, then a
 * row with health, speeds, damage and cries. objNewEnemy takes such a row in its constructor,
 * hands the pictures to Walker and reads the numbers in create(). The rows are filled by position,
 * so their order must follow the fields of FighterKind.
 */
#pragma once

#include "catalog/sprites/foes.h"
#include "foes/cries.h"
#include "foes/walkers/new_enemy.h"

namespace corvaleth {

// Idle, run, jump, fall, attack, hurt, death.
inline constexpr WalkerPictures kGoblinPictures{sprGoblinIdle,   sprGoblinRun,  sprGoblinJump, sprGoblinFall,
                                                sprGoblinAttack, sprGoblinHurt, sprGoblinDie};
inline constexpr WalkerPictures kBanditPictures{sprBanditIdle,   sprBanditRun,  sprBanditJump, sprBanditFall,
                                                sprBanditAttack, sprBanditHurt, sprBanditDie};
inline constexpr WalkerPictures kSatyrPictures{sprSatyrIdle,   sprSatyrRun,  sprSatyrJump, sprSatyrFall,
                                               sprSatyrAttack, sprSatyrHurt, sprSatyrDie};
inline constexpr WalkerPictures kWolfPictures{sprWolfIdle,   sprWolfRun,  sprWolfJump, sprWolfFall,
                                              sprWolfAttack, sprWolfHurt, sprWolfDie};
inline constexpr WalkerPictures kKoboldPictures{sprKoboldIdle,   sprKoboldRun,  sprKoboldJump, sprKoboldFall,
                                                sprKoboldAttack, sprKoboldHurt, sprKoboldDie};
inline constexpr WalkerPictures kRatPictures{sprRatIdle,   sprRatRun,  sprRatJump, sprRatFall,
                                             sprRatAttack, sprRatHurt, sprRatDie};
inline constexpr WalkerPictures kMandrakePictures{sprMandrakeIdle, sprMandrakeRun,    sprMandrakeJump,
                                                  sprMandrakeFall, sprMandrakeAttack, sprMandrakeHurt,
                                                  sprMandrakeDie};
// Shared by kPhantomKnight and kSummonedKnight, so a change here alters both.
inline constexpr WalkerPictures kPhantomKnightPictures{
    sprPhantomKnightIdle,   sprPhantomKnightRun,  sprPhantomKnightJump, sprPhantomKnightFall,
    sprPhantomKnightAttack, sprPhantomKnightHurt, sprPhantomKnightDie};
inline constexpr WalkerPictures kUndeadPictures{sprUndeadIdle,   sprUndeadRun,  sprUndeadJump, sprUndeadFall,
                                                sprUndeadAttack, sprUndeadHurt, sprUndeadDie};
// The seventh picture, death, is left out: objGhoul::on_destroy sets off a blast and leaves no
// body.
inline constexpr WalkerPictures kGhoulPictures{sprGhoulIdle, sprGhoulRun,    sprGhoulJump,
                                               sprGhoulFall, sprGhoulAttack, sprGhoulHurt};
// No death picture here either, since objMimic::on_destroy drops an open chest in place of a
// corpse.
inline constexpr WalkerPictures kMimicPictures{sprMimicIdle, sprMimicRun,    sprMimicJump,
                                               sprMimicFall, sprMimicAttack, sprMimicHurt};

// Pictures, health, walking speed, jump speed, damage, death cries.
inline constexpr FighterKind kPlainFighter{kGoblinPictures, 100, {0.4, 0.6}, 4, 10, {}};
// The walking speed is rolled once for each foe, so one goblin may keep to 0.35 and its neighbour
// to 0.5.
inline constexpr FighterKind kGoblin{kGoblinPictures, 80, {0.35, 0.5}, 1, 20, kGoblinCries};
inline constexpr FighterKind kBandit{kBanditPictures, 120, {0.3, 0.4}, 1, 30, kDeathCries};
inline constexpr FighterKind kSatyr{kSatyrPictures, 450, {0.25, 0.3}, 1.5, 90, kDeathCries};
// With no cries listed, create() leaves snd_die as it was, because it chooses only from a list
// that has entries.
inline constexpr FighterKind kWolf{kWolfPictures, 500, {0.25, 0.3}, 1, 20, {}};
inline constexpr FighterKind kKobold{kKoboldPictures, 200, {0.3, 0.4}, 2, 40, kDeathCries};
inline constexpr FighterKind kRat{kRatPictures, 100, {0.6, 0.7}, 1, 90, kDeathCries};
inline constexpr FighterKind kMandrake{kMandrakePictures, 300, {0.25, 0.3}, 1.5, 50, kDeathCries};
inline constexpr FighterKind kPhantomKnight{kPhantomKnightPictures, 1000, {0.35, 0.43}, 3, 150, kSoftDeaths};
// The same knight at a fifth of the strength: 200 health against 1000 and 30 damage against 150.
inline constexpr FighterKind kSummonedKnight{kPhantomKnightPictures, 200, {0.35, 0.43}, 3, 30, kSoftDeaths};
inline constexpr FighterKind kUndead{kUndeadPictures, 600, {0.35, 0.43}, 1, 200, kSoftDeaths};
// With 1 health before scaling, nearly any blow sets off the burst. The 90 belongs to its melee
// weapon; the burst has its own 250 in objGhoul::on_destroy.
inline constexpr FighterKind kGhoul{kGhoulPictures, 1, {0.7, 0.9}, 0.1, 90, {}};
// Both ends of the range are 0.4, so mimics do not differ in pace.
inline constexpr FighterKind kMimic{kMimicPictures, 500, {0.4, 0.4}, 2, 30, {}};

}  // namespace corvaleth
