/*
 * A constant table of the phantoms in the necromancer's fight, with a lookup by type. Each row
 * holds the settings of one phantom, and find_summon leads from a living instance's type back to
 * its row. That is how objSoulGhostStatic, which knows just its host, learns which glow to draw.
 */
#pragma once

#include <array>

#include "catalog/sounds.h"
#include "foes/bosses/fight.h"
#include "world/debris/piece.h"

namespace corvaleth {

// The static ghost takes this as its own depth instead of following its host's. Lower depths are
// drawn in front.
inline constexpr int kPhantomDepth = -100;

// One of the phantoms that the necromancer calls.
struct Summon {
  // The points of its body that glow.
  enum class Glow { core, tall, towering, wide };

  // The key for find_summon, so it must be unique: of two rows with one type, the second would not
  // be found.
  TypeId type;
  Point at;
  int phase;
  double hp;
  SoundId cry;
  // Its number is the index into kGlows in soul_ghost.cpp, so a new glow needs its points there at
  // the same place.
  Glow glow;
  // From here on the fields have defaults, and a row names just what differs. The minotaur's row,
  // for one, leaves out the minions and turns `scaled` off.
  Minions minions = kNoMinions;
  bool towers = false;  // the hero is drawn in front of it
  bool scaled = true;   // its health follows the difficulty
  Colour tint = kPurple;
  double alpha = kPhantomAlpha;
};

// In the order of their coming.
inline constexpr std::array<Summon, 9> kSummons{{
    {.type = type::objElaniofFireGolem,
     .at = {312, 154},
     .phase = 3,
     .hp = 4000,
     .cry = sndBossRoar,
     .glow = Summon::Glow::towering,
     .minions = {type::objBossDrawPart, TypeId::none},
     .towers = true},
    {.type = type::objElaniofFireWispBoss,
     .at = {176, -20},
     .phase = 3,
     .hp = 1500,
     .cry = sndFireWispCry,
     .glow = Summon::Glow::core,
     .minions = {type::objElaniofFireWispProjectile, TypeId::none}},
    {.type = type::objElaniofRockGolem,
     .at = {307, 160},
     .phase = 3,
     .hp = 6000,
     .cry = sndRockGolemCry,
     .glow = Summon::Glow::tall,
     .minions = {type::objRockGolemEarthWisp, TypeId::none},
     .towers = true},
    {.type = type::objElaniofWindWispBoss,
     .at = {176, -20},
     .phase = 1,
     .hp = 1500,
     .cry = sndWindWispCry,
     .glow = Summon::Glow::core,
     .minions = {type::objWindWispSpawn, type::objWindWispProjectile}},
    {.type = type::objElaniofMinotaur,
     .at = {315, 171},
     .phase = 2,
     .hp = 5000,
     .cry = sndMinotaurCry,
     .glow = Summon::Glow::tall,
     .scaled = false},
    {.type = type::objElaniofSlugBoss,
     .at = {304, 178},
     .phase = 1,
     .hp = 3000,
     .cry = sndSlugCry,
     .glow = Summon::Glow::wide,
     .minions = {type::objSlug, TypeId::none}},
    {.type = type::objElaniofIceGolem,
     .at = {310, 157},
     .phase = 1,
     .hp = 300,
     .cry = sndIceGolemCry,
     .glow = Summon::Glow::tall,
     .towers = true,
     .tint = kPhantomIce},
    {.type = type::objElaniofIMP,
     .at = {176, -20},
     .phase = 3,
     .hp = 900,
     .cry = sndImpCry,
     .glow = Summon::Glow::core,
     .minions = {type::objOculothoraxExecutioner, TypeId::none}},
    {.type = type::objExecutioner,
     .at = {309, 163},
     .phase = 1,
     .hp = 2000,
     .cry = sndExecutionerCry,
     .glow = Summon::Glow::tall,
     .minions = {type::objOculothoraxExecutioner, TypeId::none},
     .alpha = 0.9},
}};

// Null for any other type.
constexpr const Summon* find_summon(TypeId type) {
  for (const Summon& summon : kSummons) {
    // The pointer leads into kSummons itself, which lasts as long as the program, so a caller may
    // keep it and must not delete it.
    if (summon.type == type) return &summon;
  }
  return nullptr;
}

}  // namespace corvaleth
