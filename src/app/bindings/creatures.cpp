/*
 * Registers the ground layer of the game: terrain, the hero and his weapons, combat objects and
 * effects. Types with behaviour of their own get a class through bind, while types that differ
 * only in data share a class through bind_kind, which takes the type, its traits and then the
 * data. Other binders build on the parents named here, such as objEntity, objWeapon,
 * objProjectile, objSolid and objBlock.
 */
#include "app/bindings/bindings.h"
#include "catalog/sprites/core.h"
#include "catalog/sprites/hero.h"
#include "core/combat/arrows.h"
#include "core/combat/explosions.h"
#include "core/combat/hit_box.h"
#include "core/effects/effect.h"
#include "core/effects/slash_effect.h"
#include "core/effects/souls.h"
#include "core/hero/bow.h"
#include "core/hero/sword.h"
#include "core/terrain/tiles.h"

namespace corvaleth {
namespace {

// A greater depth lies farther back, so a stuck arrow at 21 is covered by terrain at 20, and
// effects at -10 come out in front of both.
constexpr int kTerrainDepth = 20;
constexpr int kStuckArrowDepth = 21;  // its tip is hidden in the block
constexpr int kCompanionDepth = 1;
constexpr int kEffectDepth = -10;
constexpr int kWaveDepth = -300;

// Traits shared by blocks, platforms and ladders. The mask stays none unless the tile must collide
// with another shape than it shows, as mud does. Designators have to follow the order in which
// Traits declares its members, or this will not compile.
constexpr Traits tile(SpriteId sprite, SpriteId mask = SpriteId::none) {
  return {.sprite = sprite, .mask = mask, .depth = kTerrainDepth, .fixed = true};
}

// Leaves breakable at its default, in contrast to frail. The shards may still be named, as they
// are for the main block.
constexpr TileKind lasting(SpriteId shards = SpriteId::none) { return {.shards = shards}; }
constexpr TileKind frail(SpriteId shards = SpriteId::none) { return {.breakable = true, .shards = shards}; }
// Takes the kind by value and returns the changed copy, so it can wrap either of the two above.
// For example, once(frail(sprDirtPiece)) yields a kind with breakable and once both true and
// sprDirtPiece as its shards.
constexpr TileKind once(TileKind kind) {
  kind.once = true;
  return kind;
}

void bind_terrain(Catalog& catalog) {
  catalog.bind<objBlock>({.sprite = sprMainBlock, .depth = kTerrainDepth, .terrain = true});
  catalog.bind<objSolid, objBlock>(tile(sprMainBlock));
  catalog.bind<objSemiSolid, objBlock>(tile(sprSemiSolid));
  // Has no parent, so it sets the terrain trait itself, as objBlock does. It uses the plain
  // Instance class and is not drawn.
  catalog.bind_kind<Instance>(
      type::objPlatformReverse,
      {.sprite = sprPlatformReverse, .visible = false, .fixed = true, .terrain = true});

  // Every tile made here shares the class Tile<objSolid> and the parent objSolid; only the picture
  // and the kind tell them apart. A once form repeats the picture of its plain twin, so the two
  // look alike in a room.
  const auto solid = [&catalog](TypeId type, SpriteId sprite, TileKind kind) {
    catalog.bind_kind<Tile<objSolid>, objSolid>(type, tile(sprite), kind);
  };
  solid(type::objMainBlock, sprMainBlock, lasting(sprBrickPiece));
  solid(type::objMainSlope, sprMainSlope, lasting(sprDirtPiece));
  solid(type::objMainSlopeRight, sprMainSlopeRight, lasting(sprDirtPiece));
  solid(type::objDirtBlock, sprDirtBlock, frail(sprDirtPiece));
  solid(type::objDirtBlock_Once, sprDirtBlock, once(frail(sprDirtPiece)));
  solid(type::objBricksBlock, sprBricksBlock, frail(sprBrickPiece));
  solid(type::objBrickBlock_Once, sprBricksBlock, once(frail(sprBrickPiece)));
  // Has a class of its own in place of Tile<objSolid>, so it cannot go through the helper above.
  catalog.bind_kind<objEnemyLimit, objSolid>(type::objEnemyLimit, tile(sprEnemyLimit),
                                             lasting(sprBrickPiece));

  // Ice and mud share FootingBlock and differ by the footing passed last, which has to agree with
  // the picture chosen in the same lambda.
  const auto ice = [&catalog](TypeId type, TileKind kind) {
    catalog.bind_kind<FootingBlock, objSolid>(type, tile(sprIceBlock), kind, FootingBlock::Footing::ice);
  };
  const auto mud = [&catalog](TypeId type, TileKind kind) {
    catalog.bind_kind<FootingBlock, objSolid>(type, tile(sprMudBlock, sprMudMask), kind,
                                              FootingBlock::Footing::mud);
  };
  ice(type::objIceBlock, frail(sprIcePiece));
  // Names no shards, unlike the plain ice block and the once form of mud.
  ice(type::objIceBlock_Once, once(frail()));
  mud(type::objMudBlock, frail(sprDirtPiece));
  mud(type::objMudBlock_Once, once(frail(sprDirtPiece)));

  catalog.bind_kind<Tile<objSemiSolid>, objSemiSolid>(type::objMainPlatform, tile(sprMainPlatform),
                                                      lasting());
  catalog.bind_kind<Tile<objSemiSolid>, objSemiSolid>(type::objPlatform_Once, tile(sprSemiSolid),
                                                      once(frail()));
  catalog.bind<objLadder, objBlock>(tile(sprLadder));
  // The same class serves both ladders; this one is a child of the plain ladder and receives a
  // kind, where the plain ladder receives none.
  catalog.bind_kind<objLadder, objLadder>(type::objLadder_Once, tile(sprLadder), once(lasting()));
  catalog.bind<objLadderTop, objSemiSolid>(tile(sprLadderTop));
}

void bind_hero(Catalog& catalog) {
  catalog.bind<objObject>();
  catalog.bind<objEntity, objObject>();
  catalog.bind<objPlayer, objEntity>();
  // The mask is pinned to the idle picture, so the hero's outline for collisions does not change
  // with each frame of animation.
  catalog.bind<objAdventurer, objPlayer>({.sprite = sprAdventurerIdle, .mask = sprAdventurerIdle});
  catalog.bind<objWeapon>({.visible = false});
  catalog.bind<objAdventurerSword, objWeapon>({.visible = false});
  catalog.bind<objAdventurerBow, objWeapon>({.visible = false});
}

void bind_combat(Catalog& catalog) {
  catalog.bind<objHitBox>({.depth = kEffectDepth});
  catalog.bind<objSwordExplosion>();
  catalog.bind<objSmallExplosion>();
  catalog.bind<objExplosion>();
  catalog.bind<objProjectile>();
  catalog.bind<objArrow, objProjectile>({.sprite = sprArrow});
  catalog.bind<objSpecialArrow, objProjectile>({.sprite = sprSpecialArrow});
  catalog.bind<objArrowStuck>({.sprite = sprArrowStuck, .depth = kStuckArrowDepth});
  catalog.bind<objArrowTrail>();
}

void bind_effects(Catalog& catalog) {
  catalog.bind<objEffect>({.depth = kEffectDepth});
  catalog.bind<objShake>({.visible = false});
  // At -300 this lies in front of everything else registered in this file.
  catalog.bind<objSlashEffect>({.sprite = sprSlash, .depth = kWaveDepth});
  catalog.bind<objSoulLight>({.depth = kCompanionDepth});
  catalog.bind<objSoulBoss>({.depth = kEffectDepth});
  catalog.bind<objSoulKill>({.depth = kEffectDepth});
}

}  // namespace

void bind_creatures(Catalog& catalog) {
  bind_terrain(catalog);
  bind_hero(catalog);
  bind_combat(catalog);
  bind_effects(catalog);
}

}  // namespace corvaleth
