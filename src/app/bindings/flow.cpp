/*
 * Registers the objects that run a play session: long-lived controllers, helpers that belong to
 * one room, screen overlays and the town's shopkeepers. Controllers are persistent and so survive
 * a change of room, while the level, camera and spawners are not and go with theirs. Overlays take
 * their depths from screen_depths.h, which keeps their order in one place for other binders that
 * draw over the game.
 */
#include "catalog/sprites/flow.h"

#include "app/bindings/bindings.h"
#include "core/flow/boss_effect.h"
#include "core/flow/camera.h"
#include "core/flow/control.h"
#include "core/flow/display_manager.h"
#include "core/flow/hud.h"
#include "core/flow/level.h"
#include "core/flow/level_name.h"
#include "core/flow/parallax_layer.h"
#include "core/flow/screen_depths.h"
#include "core/flow/spawn_enemies.h"
#include "core/flow/spawn_point.h"
#include "core/flow/transitions.h"
#include "core/settings/engine_settings.h"
#include "core/town/shopkeeper.h"

namespace corvaleth {
namespace {

constexpr int kShopkeeperDepth = 10;
constexpr int kParallaxDepth = 200;

// The parent is registered plain, without a shop. The six keepers then reuse its class and differ
// only in type, picture and the Shop they are given, so a new keeper needs one more line and no
// new class.
void bind_shopkeepers(Catalog& catalog) {
  catalog.bind<objTownCharacterParent>();
  const auto keeper = [&](TypeId type, SpriteId sprite, const Shop& shop) {
    catalog.bind_kind<objTownCharacterParent, objTownCharacterParent>(
        type, {.sprite = sprite, .depth = kShopkeeperDepth}, shop);
  };
  keeper(type::objAlchemist, sprAlchemist, kAlchemist);
  keeper(type::objCollectionist, sprCollectionist, kCollectionist);
  keeper(type::objMeleeStore, sprMeleeStore, kMeleeStore);
  keeper(type::objRangedStore, sprRangedStore, kRangedStore);
  keeper(type::objSpecialStore, sprSpecialStore, kSpecialStore);
  keeper(type::objArmorStore, sprArmorStore, kArmorStore);
}

}  // namespace

void bind_flow(Catalog& catalog) {
  catalog.bind<objControl>({.visible = false, .persistent = true});
  catalog.bind<objDisplayManager>({.visible = false, .persistent = true});
  // Alone among these controllers it is always active as well, so a pause does not stop it.
  catalog.bind<obj_engine_settings>({.visible = false, .persistent = true, .always_active = true});
  catalog.bind<obj_Multiplayer_Init>({.visible = false});

  catalog.bind<objLevel>({.visible = false});
  catalog.bind<objCamera>({.visible = false});
  catalog.bind<objPlayerSpawnPoint>({.sprite = sprSpawnPoint});
  catalog.bind<objSpawnEnemies>({.visible = false});
  // At 200 the layers lie well behind terrain, which bind_creatures puts at 20.
  catalog.bind<objParallaxLayer>({.depth = kParallaxDepth});

  catalog.bind<objHUD>({.depth = kHudDepth});
  catalog.bind<objLevelName>({.depth = kHudDepth});
  catalog.bind<objBossEffect>({.depth = kFrozenFrameDepth});
  // The fades and both game over screens share one depth, so none of them is placed in front of
  // another by depth alone.
  catalog.bind<objTransition>({.depth = kFadeDepth});
  catalog.bind<objTransitionOut>({.depth = kFadeDepth});
  catalog.bind<objGameOver>({.depth = kFadeDepth});
  catalog.bind<objGameOver_new>({.sprite = sprGameOver, .depth = kFadeDepth});

  bind_shopkeepers(catalog);
}

}  // namespace corvaleth
