/*
 * Registers every common foe along with its weapons, projectiles and path markers. Most foes are a
 * class plus a constant kind: the class holds the behaviour, the kind the figures and pictures,
 * and one class often serves several types. Small templates take the idle picture out of the kind
 * and use it for both sprite and mask. The parents objEntity, objWeapon and objProjectile come
 * from bind_creatures, and bosses in turn hang from the objEnemy registered here.
 */
#include "app/bindings/bindings.h"
#include "foes/flyers/eye.h"
#include "foes/flyers/flyer_kinds.h"
#include "foes/flyers/wasp.h"
#include "foes/flyers/wisp_turret.h"
#include "foes/flyers/wisps.h"
#include "foes/paths/pathfinding_enemy.h"
#include "foes/walkers/fighter_kinds.h"
#include "foes/walkers/fighters.h"
#include "foes/walkers/hopper.h"
#include "foes/walkers/lurkers.h"
#include "foes/walkers/ogre.h"
#include "foes/walkers/patrollers.h"
#include "foes/weapons/blasts.h"
#include "foes/weapons/melee.h"
#include "foes/weapons/shots.h"

namespace corvaleth {
namespace {

constexpr int kFrontDepth = -10;

// A foe keeps the mask of its first picture, whatever it shows.
Traits shaped_as(SpriteId picture) { return {.sprite = picture, .mask = picture}; }

void bind_weapons(Catalog& catalog) {
  catalog.bind<objEnemyMelee, objWeapon>({.visible = false});
  catalog.bind<objBossGroundAttack, objWeapon>({.visible = false});

  // One class covers all four blasts; they have no parent and default traits, and only the kind
  // passed last sets them apart.
  catalog.bind_kind<FoeBlast>(type::objSmallExplosionEnemy, {}, kSmallBlast);
  catalog.bind_kind<FoeBlast>(type::objBigExplosionEnemy, {}, kBigBlast);
  catalog.bind_kind<FoeBlast>(type::objHugeExplosionEnemy, {}, kHugeBlast);
  catalog.bind_kind<FoeBlast>(type::objRockGolemExplosion, {}, kRockGolemBlast);

  // Shots name no mask, unlike walkers and flyers. The depth of -10 puts them in front of the
  // terrain.
  const auto shot = [](SpriteId picture) { return Traits{.sprite = picture, .depth = kFrontDepth}; };
  catalog.bind<objFireWispProjectile, objProjectile>(shot(sprFireWispProjectile));
  catalog.bind<objElaniofFireWispProjectile, objProjectile>(shot(sprFireWispProjectile));
  catalog.bind<objElaniofProjectile, objProjectile>(shot(sprElaniofProjectile));
  catalog.bind<objShadeProjectile, objProjectile>(shot(sprShadeProjectile));
  catalog.bind<objImpProjectile, objProjectile>(shot(sprImpProjectile));
  catalog.bind<objWaterWispProjectile, objProjectile>(shot(sprWaterWispProjectile));
  catalog.bind<objWindWispProjectile, objProjectile>(shot(sprWindWispProjectile));
}

// The type defaults to the one that belongs to Class, which suits a class used once, such as
// objGoblin. A class shared by several types must be given each type by name: without that,
// kPhantomKnight and kUndead would both be registered under type_of<Revenant>.
template <class Class>
void bind_fighter(Catalog& catalog, const FighterKind& kind, TypeId type = type_of<Class>) {
  // The parent is always objNewEnemy, and the picture is read from the kind, so sprite and kind
  // cannot disagree.
  catalog.bind_kind<Class, objNewEnemy>(type, shaped_as(kind.pictures.idle), kind);
}

void bind_fighters(Catalog& catalog) {
  // Bound directly, since bind_fighter would make objNewEnemy its own parent. It hangs from
  // objEnemy instead and becomes the parent of all the fighters below.
  catalog.bind_kind<objNewEnemy, objEnemy>(type::objNewEnemy, shaped_as(sprGoblinIdle), kPlainFighter);
  bind_fighter<objNewEnemy>(catalog, kBandit, type::objBandit);
  bind_fighter<objNewEnemy>(catalog, kSatyr, type::objSatyr);
  bind_fighter<objNewEnemy>(catalog, kWolf, type::objWolf);
  bind_fighter<objNewEnemy>(catalog, kKobold, type::objKobold);
  bind_fighter<Revenant>(catalog, kPhantomKnight, type::objPhantomKnight);
  bind_fighter<Revenant>(catalog, kUndead, type::objUndead);
  bind_fighter<objGoblin>(catalog, kGoblin);
  bind_fighter<objRat>(catalog, kRat);
  bind_fighter<objGhoul>(catalog, kGhoul);
  bind_fighter<objMandrake>(catalog, kMandrake);
  bind_fighter<objMimic>(catalog, kMimic);
  bind_fighter<objIceGolemPhantomKnight>(catalog, kSummonedKnight);
  catalog.bind<objMandrakePlant>({.sprite = sprMandrakePlant, .depth = kFrontDepth});
}

void bind_other_walkers(Catalog& catalog) {
  // Three types share Ogre. Their idle pictures are named here by hand, so picture and kind have
  // to be kept in step when one is changed.
  catalog.bind_kind<Ogre, objEnemy>(type::objOgre, shaped_as(sprOgreIdle), kOgre);
  catalog.bind_kind<Ogre, objEnemy>(type::objWerewolf, shaped_as(sprWerewolfIdle), kWerewolf);
  catalog.bind_kind<Ogre, objEnemy>(type::objRedOgre, shaped_as(sprRedOgreIdle), kRedOgre);

  // These three have a class each and take no kind.
  catalog.bind<objBandit1, objEnemy>(shaped_as(sprBanditIdle));
  catalog.bind<objReaper, objEnemy>(shaped_as(sprReaperIdle));
  catalog.bind<objShade, objEnemy>(shaped_as(sprShadeIdle));

  // Slime and the normal slug are plain Hoppers, while objSlug brings its own class but is still
  // given a kind. All three read their picture from that kind.
  catalog.bind_kind<Hopper, objEnemy>(type::objSlime, shaped_as(kSlime.picture), kSlime);
  catalog.bind_kind<Hopper, objEnemy>(type::objSlugNormal, shaped_as(kSlug.picture), kSlug);
  catalog.bind_kind<objSlug, objEnemy>(type::objSlug, shaped_as(kSmallSlug.picture), kSmallSlug);
}

// Kind is left open so that each family of flyers can bring its own struct. All this asks is that
// it has an idle member fit for shaped_as and that Class accepts it. The type default works as in
// bind_fighter: Wisp and WispTurret serve several types and must name each one.
template <class Class, class Kind>
void bind_flyer(Catalog& catalog, const Kind& kind, TypeId type = type_of<Class>) {
  catalog.bind_kind<Class, objEnemy>(type, shaped_as(kind.idle), kind);
}

void bind_flyers(Catalog& catalog) {
  bind_flyer<objOculothorax>(catalog, kEye);
  bind_flyer<objOculothoraxExecutioner>(catalog, kSummonedEye);
  bind_flyer<objWasp>(catalog, kWasp);
  bind_flyer<Wisp>(catalog, kFireWisp, type::objFireWisp);
  bind_flyer<Wisp>(catalog, kWindWisp, type::objWindWisp);
  bind_flyer<Wisp>(catalog, kEarthWisp, type::objEarthWisp);
  // The summoned wisps have classes of their own, so the default type is enough for them, and they
  // hang from objEnemy rather than from the wisp they resemble.
  bind_flyer<objRockGolemEarthWisp>(catalog, kSummonedEarthWisp);
  bind_flyer<objIceGolemWaterWisp>(catalog, kSummonedWaterWisp);
  bind_flyer<objWindWispSpawn>(catalog, kSummonedWindWisp);
  bind_flyer<objFireWispExplosion>(catalog, kWispBomb);
  bind_flyer<WispTurret>(catalog, kFireTurret, type::objFireWispUpDown);
  bind_flyer<WispTurret>(catalog, kIceTurret, type::objIceWispUpDown);
}

void bind_paths(Catalog& catalog) {
  // Nodes are marked fixed, the two zones below are not.
  catalog.bind<objNode>({.sprite = sprNode, .depth = kFrontDepth, .fixed = true});
  catalog.bind<objWallJumpNode, objNode>({.sprite = sprWallJumpNode, .depth = kFrontDepth, .fixed = true});
  catalog.bind<objNoNodeZone>({.sprite = sprNoNodeZone});
  catalog.bind<objDangerZone>({.sprite = sprDangerZone});
  // The one foe here whose mask is not its own idle picture: it collides with the shape of
  // sprPathfinderMask while showing the phantom knight.
  catalog.bind<objPathfindingEnemy, objEnemy>({.sprite = sprPhantomKnightIdle, .mask = sprPathfinderMask});
}

}  // namespace

void bind_foes(Catalog& catalog) {
  // Registered before the calls below, which name it as a parent.
  catalog.bind<objEnemy, objEntity>();
  bind_weapons(catalog);
  bind_fighters(catalog);
  bind_other_walkers(catalog);
  bind_flyers(catalog);
  bind_paths(catalog);
}

}  // namespace corvaleth
