/*
 * Registers the furniture of the rooms: moving blocks, zones and liquids, items, pickups, debris,
 * traps and doors. Small helpers build the traits for each group, so a line here mostly states the
 * class, parent, picture and depth. Many things also have a once-only form, made by wrapping the
 * class in Once, by passing a flag or a different kind, or by a separate class. Parents such as
 * objBlock, objSolid, objSemiSolid and objEntity come from bind_creatures.
 */
#include "catalog/sprites/world.h"
#include "app/bindings/bindings.h"
#include "catalog/sounds.h"
#include "world/areas/liquid.h"
#include "world/areas/zone.h"
#include "world/blocks/big_block.h"
#include "world/blocks/circular_platform.h"
#include "world/blocks/crushing_block.h"
#include "world/blocks/falling_block.h"
#include "world/blocks/lift.h"
#include "world/blocks/push_block.h"
#include "world/blocks/rope.h"
#include "world/debris/piece.h"
#include "world/items/breakables.h"
#include "world/items/chest.h"
#include "world/items/dead.h"
#include "world/items/pickup.h"
#include "world/items/spring.h"
#include "world/once.h"
#include "world/traps/blades.h"
#include "world/traps/emitters.h"
#include "world/traps/falling_rock.h"
#include "world/ways/doors.h"
#include "world/ways/exit.h"
#include "world/ways/key.h"
#include "world/ways/portal_gate.h"
#include "world/ways/switches.h"

namespace corvaleth {
namespace {

// The higher the number, the farther back. From the rear these run far scenery, traps, blocks,
// doors, items, and last the liquids, which at -5 are drawn over whatever stands in them at depth
// 0.
constexpr int kFarDepth = 100;
constexpr int kTrapDepth = 21;  // behind the terrain that it is set in
constexpr int kBlockDepth = 20;
constexpr int kDoorDepth = 10;
constexpr int kItemDepth = 5;
constexpr int kLiquidDepth = -5;

// For blocks that take along whatever stands on them. The default depth of 20 equals that of the
// terrain, so moving blocks line up with the tiles.
constexpr Traits carrier(SpriteId sprite, int depth = kBlockDepth) {
  return {.sprite = sprite, .depth = depth, .carries_riders = true};
}
// Marks the object as fixed, so it is not for anything that moves. Here the depth has no default
// and must be chosen each time.
constexpr Traits fixture(SpriteId sprite, int depth) {
  return {.sprite = sprite, .depth = depth, .fixed = true};
}
// Neither fixed nor a carrier, as pots, boxes and bombs may be moved about.
constexpr Traits item(SpriteId sprite, int depth = kItemDepth) { return {.sprite = sprite, .depth = depth}; }
// Its creator changes the picture, but all debris collides alike.
constexpr Traits debris(SpriteId sprite) { return {.sprite = sprite, .mask = sprPotPiece}; }

// A kind and its once-only form.
template <class Class, class Parent>
void bind_with_once(Catalog& catalog, TypeId once, const Traits& traits) {
  // The plain form is registered first, and its once form becomes its child with the same traits.
  // For pots this gives objPot under objItem, then objPot_Once with the class Once<objPot> under
  // objPot.
  catalog.bind<Class, Parent>(traits);
  catalog.bind_kind<Once<Class>, Class>(once, traits);
}

void bind_blocks(Catalog& catalog) {
  // The two moving parents, one solid and one semi-solid, come first because the lines below hang
  // from them.
  catalog.bind<objSolidMoving, objSolid>(carrier(sprBigBlock));
  catalog.bind<objSemiSolidMoving, objSemiSolid>(carrier(sprMovingPlatform));
  bind_with_once<objLift, objSolidMoving>(catalog, type::objLift_Once, carrier(sprLift));
  bind_with_once<objMovingPlatform, objSemiSolidMoving>(catalog, type::objMovingPlatform_Once,
                                                        carrier(sprMovingPlatform));
  bind_with_once<objCrushingBlock, objSolidMoving>(catalog, type::objCrushingBlock_Once,
                                                   carrier(sprCrushingBlock));

  // Gives the bare bool a name at the calls below. BigBlock and CircularPlatform take this flag in
  // place of being wrapped in Once.
  constexpr bool kOnce = true;
  // One class serves both directions, and the axis alone tells them apart. Only the horizontal
  // block has a once form here.
  catalog.bind_kind<BigBlock, objSolidMoving>(type::objBigBlock, carrier(sprBigBlock), Axis::horizontal);
  catalog.bind_kind<BigBlock, objSolidMoving>(type::objBigBlockVertical, carrier(sprBigBlock),
                                              Axis::vertical);
  catalog.bind_kind<BigBlock, objSolidMoving>(type::objBigBlock_Once, carrier(sprBigBlock), Axis::horizontal,
                                              kOnce);
  // The plain platform lies at 100, behind the terrain, while its once form below keeps the
  // carrier default of 20.
  catalog.bind_kind<CircularPlatform, objSolidMoving>(type::objCircularPlatform,
                                                      carrier(sprCircularPlatform, kFarDepth));
  catalog.bind_kind<CircularPlatform, objSolidMoving>(type::objCircularPlatform_Once,
                                                      carrier(sprCircularPlatform), kOnce);

  catalog.bind_kind<FallingBlock, objSolidMoving>(type::objFallingBlock, carrier(sprFallingBlock),
                                                  kFallingBlock);
  // Besides being a different type, the once form has a different kind from the plain block, so
  // the two need not fall under the same conditions.
  catalog.bind_kind<FallingBlock, objSolidMoving>(type::objFallingBlock_Once, carrier(sprFallingBlock),
                                                  kAnyWeightFallingBlock);
  catalog.bind_kind<FallingBlock, objSolidMoving>(
      type::objFallingBlockMountain, carrier(sprFallingBlockMountain, kFarDepth), kMountainFallingBlock);

  // Hangs from objSolid and not objSolidMoving, although it carries riders like the other moving
  // blocks. Code that looks for objSolidMoving will therefore not find it.
  catalog.bind_kind<PushBlock, objSolid>(type::objPushBlock, carrier(sprPushBlock), kPushBlock);
  // Its parent is objSolid too, not objPushBlock, unlike the forms made by bind_with_once.
  catalog.bind_kind<Once<PushBlock>, objSolid>(type::objPushBlock_Once, carrier(sprPushBlock),
                                               kOncePushBlock);
  catalog.bind<objRope>(fixture(sprRopeAnchor, kDoorDepth));
}

void bind_areas(Catalog& catalog) {
  // All zones share these traits and the class objZone, and the kind passed last decides what a
  // zone does. The plain objZone is registered without a kind and is the parent of the other
  // three.
  const Traits zone = fixture(sprZone, kTrapDepth);
  catalog.bind<objZone>(zone);
  catalog.bind_kind<objZone, objZone>(type::objSlowmoZone, zone, kSlowmoZone);
  catalog.bind_kind<objZone, objZone>(type::objFastZone, zone, kFastZone);
  catalog.bind_kind<objZone, objZone>(type::objSuperJumpZone, zone, kSuperJumpZone);

  catalog.bind<objLiquid>(fixture(sprLiquid, kLiquidDepth));
  // Same traits as its parent, so water differs from other liquid by class alone.
  catalog.bind<objWater, objLiquid>(fixture(sprLiquid, kLiquidDepth));
  catalog.bind<objLiquidPoint>({.visible = false});
  catalog.bind<objLiquidDrop>({.depth = kLiquidDepth});
}

void bind_items(Catalog& catalog) {
  // The root of everything that lies about in a room, and of objPickup in the next function.
  catalog.bind<objItem, objEntity>();
  bind_with_once<objPot, objItem>(catalog, type::objPot_Once, item(sprPot));
  bind_with_once<objBox, objItem>(catalog, type::objBox_Once, item(sprBox));
  bind_with_once<objBomb, objItem>(catalog, type::objBomb_Once, item(sprBomb));

  // Chests of both sizes share Chest. Plain ones are set at door depth, 10, while the once forms
  // and the opened big chest lie at item depth, 5.
  catalog.bind_kind<Chest, objItem>(type::objChest, item(sprChest, kDoorDepth), kChest);
  catalog.bind_kind<Chest, objItem>(type::objBigChest, item(sprBigChest, kDoorDepth), kBigChest);
  // Once forms of chests hang from objItem and have kinds of their own, so they are siblings of
  // the plain chests and not their children.
  catalog.bind_kind<Once<Chest>, objItem>(type::objChest_Once, item(sprChest), kOnceChest);
  catalog.bind_kind<Once<Chest>, objItem>(type::objBigChest_Once, item(sprBigChest), kOnceBigChest);
  catalog.bind<objBigChestOpen, objItem>(item(sprBigChest));

  catalog.bind<objSpringUp, objItem>(item(sprSpringUp));
  // The two sideways springs share one picture and the class of the upward spring, so the
  // direction passed last is what separates right from left.
  catalog.bind_kind<objSpringUp, objSpringUp>(type::objSpringRight, item(sprSpringSide), Spring::kRight);
  catalog.bind_kind<objSpringUp, objSpringUp>(type::objSpringLeft, item(sprSpringSide), Spring::kLeft);
  // A class of its own rather than Once<objSpringUp>, and a child of objItem. Its sideways forms
  // hang from it just as the plain ones hang from objSpringUp.
  catalog.bind<objSpringUp_Once, objItem>(item(sprSpringUp));
  catalog.bind_kind<objSpringUp_Once, objSpringUp_Once>(type::objSpringRight_Once, item(sprSpringSide),
                                                        Spring::kRight);
  catalog.bind_kind<objSpringUp_Once, objSpringUp_Once>(type::objSpringLeft_Once, item(sprSpringSide),
                                                        Spring::kLeft);
}

void bind_pickups(Catalog& catalog) {
  // One row of the table below: the two types of a coin, the picture they share, and the kind that
  // holds its worth and its sound.
  struct Coin {
    TypeId plain, once;
    SpriteId sprite;
    CoinKind kind;
  };
  // Keeps worth, sound and picture of each coin together, so the plain and the once form cannot
  // come to differ in value. A new coin needs only a new row.
  constexpr Coin kCoins[] = {
      {type::objGoldSmall, type::objGoldSmall_Once, sprGoldSmall, {2, sndCoinSmall}},
      {type::objGoldLarge, type::objGoldLarge_Once, sprGoldLarge, {10, sndCoinLarge}},
      {type::objGemSmall, type::objGemSmall_Once, sprGemSmall, {12, sndGemSmall}},
      {type::objGem, type::objGem_Once, sprGem, {20, sndGem}},
  };

  catalog.bind<objPickup, objItem>();
  catalog.bind<objGold, objPickup>({.sprite = sprGoldSmall});
  // Registers two types for each row. For the large gold coin, the plain type gets the kind {10,
  // sndCoinLarge}, while the once type gets CoinKind{10}, which keeps the worth and leaves the
  // sound at its default.
  for (const Coin& coin : kCoins) {
    catalog.bind_kind<objGold, objGold>(coin.plain, {.sprite = coin.sprite}, coin.kind);
    // These lie in rooms from the start, and do not ring out as one is entered.
    catalog.bind_kind<Once<objGold>, objGold>(coin.once, {.sprite = coin.sprite},
                                              CoinKind{coin.kind.gold_value});
  }
  bind_with_once<objExtraHeart, objPickup>(catalog, type::objExtraHeart_Once, {.sprite = sprExtraHeart});
  bind_with_once<objHealthPotion, objPickup>(catalog, type::objHealthPotion_Once,
                                             {.sprite = sprHealthPotion});
}

void bind_remains(Catalog& catalog) {
  // Depth 1 puts the dead just behind anything at depth 0.
  catalog.bind<objDead, objEntity>({.depth = 1});
  // The common parent of all debris, and itself the piece of a pot.
  catalog.bind<objPiece, objEntity>(debris(sprPotPiece));
  catalog.bind<objPieceTrail, objPiece>(debris(sprGreyPiece));
  catalog.bind<objPieceLeaf, objPiece>(debris(sprLeafPiece));
  catalog.bind<objSlimePiece, objPiece>(debris(sprSlimePiece));
  catalog.bind<objSlugPiece, objPiece>(debris(sprSlugPiece));
  // Does not go through debris, so it is the one piece here without the shared mask.
  catalog.bind<objArrowBounce, objPiece>({.sprite = sprArrowBounce});
}

void bind_traps(Catalog& catalog) {
  // A depth of 21 sets the spikes behind the terrain at 20, so their base is hidden by the block
  // they stand in.
  catalog.bind<objSpikes, objBlock>(fixture(sprSpikes, kTrapDepth));
  catalog.bind<objSpikes_Once, objSpikes>(fixture(sprSpikes, kTrapDepth));
  // Saws and axes are not marked fixed, unlike the spikes. The axe is a child of objBlock, the saw
  // has no parent.
  catalog.bind<objSaw>({.sprite = sprSaw, .depth = kTrapDepth});
  catalog.bind<objAxeObstacle, objBlock>({.sprite = sprAxeObstacle, .depth = kTrapDepth});

  // The rocks use default depth and are not fixed, whereas the emitters that follow are fixed and
  // set at door depth.
  catalog.bind<objFallingRock>({.sprite = sprFallingRock});
  catalog.bind<objFallingIceRock>({.sprite = sprFallingIceRock});
  catalog.bind<objFallingRockEmitter>(fixture(sprRockEmitter, kDoorDepth));
  catalog.bind<objFireEmitter>(fixture(sprFireEmitter, kDoorDepth));
  catalog.bind<objFireBallEmitter>(fixture(sprFireBallEmitter, kDoorDepth));
}

void bind_ways(Catalog& catalog) {
  // Both exits share one class and get no further argument, so only type and picture set them
  // apart.
  catalog.bind_kind<Exit>(type::objNextLevel, fixture(sprNextLevel, kDoorDepth));
  catalog.bind_kind<Exit>(type::objPreviousLevel, fixture(sprPreviousLevel, kDoorDepth));

  catalog.bind<objBossDoor>(fixture(sprBossDoor, kDoorDepth));
  catalog.bind<objDoorAnimation>(fixture(sprDoorAnimation, kDoorDepth));
  catalog.bind<objKeyDoor>(fixture(sprKeyDoor, kDoorDepth));
  catalog.bind<objOpenDoor>(fixture(sprOpenDoor, kDoorDepth));
  catalog.bind<objOpenDoorCave>(fixture(sprOpenDoorCave, kDoorDepth));
  // Not drawn and without a sprite, in contrast to the other doors.
  catalog.bind<objDoor>({.visible = false});
  // Named with its closed picture, and not marked fixed as most doors are.
  catalog.bind<objPortalGate>({.sprite = sprPortalGateClosed, .depth = kDoorDepth});

  catalog.bind<objKey>({.sprite = sprKey});
  catalog.bind<objLever>(fixture(sprLever, kDoorDepth));
  catalog.bind<objPressurePlate>(fixture(sprPressurePlate, kDoorDepth));
}

}  // namespace

// Items have to stay ahead of pickups if parents are to be registered before their children,
// because objPickup hangs from objItem. The other groups do not name one another's types as
// parents.
void bind_world(Catalog& catalog) {
  bind_blocks(catalog);
  bind_areas(catalog);
  bind_items(catalog);
  bind_pickups(catalog);
  bind_remains(catalog);
  bind_traps(catalog);
  bind_ways(catalog);
}

}  // namespace corvaleth
