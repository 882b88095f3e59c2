/*
 * Registers the bosses in the catalog, most of them two at a time: a warden and its phantom, each
 * with a class of its own but one idle picture between them. A phantom is no child of its warden;
 * both hang straight from objEnemy, which bind_foes registers.
 */
#include "catalog/sprites/bosses.h"

#include "app/bindings/bindings.h"
#include "foes/bosses/necromancer/elaniof.h"
#include "foes/bosses/necromancer/phantoms.h"
#include "foes/bosses/necromancer/soul_ghost.h"
#include "foes/bosses/world_bosses.h"

namespace corvaleth {
namespace {

template <class Warden, class ItsPhantom>
void bind_pair(Catalog& catalog, SpriteId sprite) {
  // No mask is named here, whereas the lesser foes pin theirs through shaped_as.
  catalog.bind<Warden, objEnemy>({.sprite = sprite});
  catalog.bind<ItsPhantom, objEnemy>({.sprite = sprite});
}

}  // namespace

void bind_bosses(Catalog& catalog) {
  bind_pair<objFireGolem, objElaniofFireGolem>(catalog, sprFireGolemIdle);
  bind_pair<objFireWispBoss, objElaniofFireWispBoss>(catalog, sprFireWispIdle);
  bind_pair<objRockGolem, objElaniofRockGolem>(catalog, sprRockGolemIdle);
  bind_pair<objWindWispBoss, objElaniofWindWispBoss>(catalog, sprWindWispIdle);
  bind_pair<objMinotaur, objElaniofMinotaur>(catalog, sprMinotaurIdle);
  bind_pair<objSlugBoss, objElaniofSlugBoss>(catalog, sprSlugBossIdle);
  bind_pair<objIceGolem, objElaniofIceGolem>(catalog, sprIceGolemIdle);
  bind_pair<objIMP, objElaniofIMP>(catalog, sprImpIdle);
  catalog.bind<objElaniof, objEnemy>({.sprite = sprNecromancerIdle});
  catalog.bind<objExecutioner, objEnemy>({.sprite = sprExecutionerIdle});

  // One step in front of depth 0.
  catalog.bind<objBossDrawPart>({.depth = -1});
  catalog.bind<objSoulGhost>();
  catalog.bind<objSoulGhostStatic>();
}

}  // namespace corvaleth
