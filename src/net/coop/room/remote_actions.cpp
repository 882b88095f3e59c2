/*
 * Holds both ends of the calls that peers in a room make to each other. The functions with In_Room
 * or Send in their names pack values for the room or its owner; the handlers above them unpack
 * these by position and act on the local world. define_room_calls ties each script to its argument
 * types and its handler. For each call the sender's list, the type list and the handler's enum
 * have to keep the same order. Hits and foes' attacks are only noted in the foe's reported state.
 */
#include "net/coop/room/remote_actions.h"

#include "core/combat/hit_box.h"
#include "core/combat/projectile.h"
#include "core/hero/player.h"
#include "foes/enemy.h"
#include "net/coop/room/avatar.h"
#include "net/coop/room/room_claim.h"
#include "net/coop/session.h"
#include "net/coop/world/changes.h"
#include "world/blocks/lift.h"

namespace corvaleth {
namespace {

// Calls name a hero by the instance hash of his avatar.
std::string avatar_hash_of(const objPlayer& hero) {
  for (const auto* avatar : hero.all<obj_MultiplayerPlayer>()) {
    // Matched by slot, since one machine can have several local avatars. The result is empty when
    // none of them follows this hero.
    if (avatar->nexo_isLocal() && avatar->player_number_to_rec == hero.slot) return avatar->nexo_mp_id;
  }
  return "";
}

obj_MultiplayerPlayer* avatar_named_in(Game& game, const RemoteCall& call) {
  for (auto* avatar : game.world().all<obj_MultiplayerPlayer>()) {
    // The avatar has to belong to the caller as well, so a peer cannot act in the name of
    // another's hero. The result is null then, and also when the avatar is not here.
    if (avatar->nexo_mp_id == call.text(0) && avatar->nexo_mp_player == call.from) return avatar;
  }
  return nullptr;
}

// A placed foe goes by its instance id, a dynamic one by its number negated.
objEnemy* foe_numbered(Game& game, double sent) {
  const int number = floor_int(std::abs(sent));
  // -12 looks for the dynamic foe numbered 12, and a positive number for the placed instance with
  // that id. Something found that is no foe gives null as well.
  SharedObject* found =
      sent < 0 ? dynamic_object(game, type::objEnemy, number) : placed_object(game, InstanceId{number});
  return found ? found->as<objEnemy>() : nullptr;
}

// Shared gate for calls that spawn something: the kind comes from another peer, so it has to
// descend from the family that the handler expects, or the handler's casts would not hold.
bool may_create(Game& game, const RemoteCall& call, TypeId kind, TypeId family) {
  return game.catalog().is_a(kind, family) && has_modest_numbers(call) && !room_sleeps(game);
}

void scr_Multiplayer_Create_Projectile_Object(Game& game, const RemoteCall& call) {
  enum { kShooter, kKind, kX, kY, kAngle, kDamage, kKnockback, kPierce, kSpeed, kHsp };
  if (!may_create(game, call, call.object(kKind), type::objProjectile)) return;
  // The cast can be used unchecked because may_create has confirmed that the kind is a projectile.
  auto& shot = *game.world().spawn(call.object(kKind), call.number(kX), call.number(kY)).as<objProjectile>();
  shot.image_angle = call.number(kAngle);
  // The shooter's avatar stands in for him on this peer. It is null if the avatar is not found,
  // and the shot flies all the same.
  shot.parent = avatar_named_in(game, call);
  shot.target = type::objEntity;
  shot.damage = call.number(kDamage);
  shot.knockback = call.number(kKnockback);
  shot.pierce = call.whole(kPierce);
  shot.set_speed(call.number(kSpeed), shot.image_angle);
  shot.hsp = call.number(kHsp);
}

void scr_Multiplayer_Create_HitBox_Object(Game& game, const RemoteCall& call) {
  enum { kStriker, kKind, kX, kY, kWidth, kHeight, kXOffset, kYOffset, kLife, kDamage, kKnockback };
  if (!may_create(game, call, call.object(kKind), type::objHitBox)) return;
  auto& box = game.world().spawn<objHitBox>(call.number(kX), call.number(kY));
  box.width = call.number(kWidth);
  box.height = call.number(kHeight);
  box.x_offset = call.number(kXOffset);
  box.y_offset = call.number(kYOffset);
  box.life = call.whole(kLife);
  box.damage = call.number(kDamage);
  box.knockback = call.number(kKnockback);
  // Both links go to the striker's avatar, or are null together when it is not here.
  box.parent = box.stick_to = avatar_named_in(game, call);
}

void scr_Multiplayer_Create_Temp_Object(Game& game, const RemoteCall& call) {
  enum { kX, kY, kKind };
  const TypeId kind = call.object(kKind);
  // Two families are allowed, so the gate is asked once for each.
  const bool allowed =
      may_create(game, call, kind, type::objObject) || may_create(game, call, kind, type::objBlock);
  // A second hero would take this player's keys, and end his room when he dies.
  if (!allowed || game.catalog().is_a(kind, type::objPlayer)) return;
  // The mark stops an echo: scr_Multiplayer_Create_Temp_Object_On_Clients_In_Room sends nothing
  // for a maker that has it, so what this object makes in its turn is not announced again.
  static_cast<SharedObject&>(game.world().spawn(kind, call.number(kX), call.number(kY))).StateWasLoaded =
      true;
}

void scr_Multiplayer_Move_Elevator(Game& game, const RemoteCall& call) {
  enum { kRider, kLift, kDirection, kKind, kDynamic };
  // A dynamic lift is looked up by its number and type, a placed one by its instance id alone; the
  // flag says which of the two the number is.
  SharedObject* found = call.flag(kDynamic) ? dynamic_object(game, call.object(kKind), call.whole(kLift))
                                            : placed_object(game, call.instance(kLift));
  objLift* lift = found ? found->as<objLift>() : nullptr;
  // The received direction is compared with the two known values rather than cast, so any other
  // number moves nothing.
  for (const LiftDirection direction : {LiftDirection::up, LiftDirection::down}) {
    if (lift && call.arguments[kDirection] == direction) lift->request(direction);
  }
}

void scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES(Game& game, const RemoteCall& call) {
  enum { kFoe, kHitPoints, kFacing, kStagger };
  objEnemy* foe = foe_numbered(game, call.number(kFoe));
  if (!foe || !has_modest_numbers(call, kHitPoints)) return;
  debug_line(game, "Player {} attacked enemy {}", call.from, number_of(foe->id()));
  // Subtracted, not assigned, so that hits add up: 10 and then 15 take 25 off. Facing and stagger
  // time are overwritten, and the latest call decides them.
  foe->reported.myLife -= call.number(kHitPoints);
  foe->reported.face = call.whole(kFacing);
  foe->reported.staggerTimer = call.whole(kStagger);
  foe->reported.beenHit = true;
}

void scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER(Game& game, const RemoteCall& call) {
  objEnemy* foe = foe_numbered(game, call.number(0));
  if (!foe) {
    debug_line(game, "Enemy {} attacked but the instance cant be found!", call.whole(0));
    return;
  }
  debug_line(game, "Enemy {} attacked!", number_of(foe->id()));
  foe->reported.stateSwitched = true;
  // Withdraws a hit that was reported earlier and is still marked, so that the attack takes its
  // place.
  foe->reported.beenHit = false;
}

void scr_Multiplayer_ForceSync_Enviroment_Var(Game& game, const RemoteCall& /*call*/) {
  // Without a room claim on this peer there is nothing to publish, and the call passes without
  // effect.
  if (RoomClaim* claim = room_claim(game)) claim->publish();
}

void scr_Multiplayer_Force_Sync(Game& game, const RemoteCall& /*call*/) {
  if (RoomClaim* claim = room_claim(game)) claim->control.scr_Multiplayer_Force_Sync();
}

}  // namespace

// Speed is a parameter of its own, while the other values are read from the projectile as it
// stands, so the projectile has to be fully set up before this is called.
void scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(const objPlayer& shooter, TypeId kind,
                                                                 const objProjectile& projectile,
                                                                 double speed) {
  call_room(shooter.game(), RemoteScript::scr_Multiplayer_Create_Projectile_Object,
            {avatar_hash_of(shooter), kind, projectile.x, projectile.y, projectile.image_angle,
             projectile.damage, projectile.knockback, projectile.pierce, speed, projectile.hsp});
}

void scr_Multiplayer_Create_HitBox_Object_On_Clients_In_Room(const objPlayer& striker, const objHitBox& box) {
  call_room(striker.game(), RemoteScript::scr_Multiplayer_Create_HitBox_Object,
            {avatar_hash_of(striker), box.type(), box.x, box.y, box.width, box.height, box.x_offset,
             box.y_offset, box.life, box.damage, box.knockback});
}

void scr_Multiplayer_Create_Temp_Object_On_Clients_In_Room(const SharedObject& maker, Point at, TypeId kind) {
  // An object that itself came from a call is skipped, or each peer would answer the others'
  // copies with more of them.
  if (!maker.StateWasLoaded)
    call_room(maker.game(), RemoteScript::scr_Multiplayer_Create_Temp_Object, {at.x, at.y, kind});
}

void scr_Multiplayer_Move_Elevator_In_Room(const objPlayer& rider, const objBlock& lift,
                                           LiftDirection direction) {
  // The number goes unsigned by kind here, unlike a foe's: the flag at the end of the list tells
  // dynamic from placed, and the type goes along because the search for a dynamic lift needs it.
  const int number = lift.StateDynamic ? lift.multiplayer_id : number_of(lift.id());
  // To the owner alone, as the other peers replay its moving platforms instead of running their
  // own.
  call_room_owner(rider.game(), RemoteScript::scr_Multiplayer_Move_Elevator,
                  {avatar_hash_of(rider), number, direction, lift.type(), lift.StateDynamic});
}

void scr_Multiplayer_Send_Attack_Enemy_Enviroment(const objEnemy& foe, double hit_points, int facing,
                                                  int stagger_time) {
  // The negative sign marks a dynamic foe and is read back by foe_numbered: number 12 goes as -12.
  const int number = foe.StateDynamic ? -foe.multiplayer_id : number_of(foe.id());
  // Goes to each other peer in the room, not just to its owner, so every one of them notes the hit
  // on its own copy of the foe.
  call_room(foe.game(), RemoteScript::scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES,
            {number, hit_points, facing, stagger_time});
}

void define_room_calls(Game& game, RemoteCallTable& table) {
  using enum Argument;
  // Each list names the argument types by position, such as the avatar's hash as text first and
  // the kind as object second. A value added to a sender needs its type here and its place in the
  // handler's enum.
  const CallDefiner define{game, table};
  define(RemoteScript::scr_Multiplayer_Create_Projectile_Object,
         {{text, object, number, number, number, number, number, whole, number, number}},
         scr_Multiplayer_Create_Projectile_Object);
  define(RemoteScript::scr_Multiplayer_Create_HitBox_Object,
         {{text, object, number, number, number, number, number, number, whole, number, number}},
         scr_Multiplayer_Create_HitBox_Object);
  define(RemoteScript::scr_Multiplayer_Create_Temp_Object, {{number, number, object}},
         scr_Multiplayer_Create_Temp_Object);
  define(RemoteScript::scr_Multiplayer_Move_Elevator, {{text, whole, whole, object, flag}},
         scr_Multiplayer_Move_Elevator);
  // The foe's number is declared whole because it is signed: the sign has to arrive intact for
  // foe_numbered.
  define(RemoteScript::scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES, {{whole, number, whole, whole}},
         scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES);
  define(RemoteScript::scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER, {{whole}},
         scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER);
  // This call and the next take no arguments: they only prompt the room claim on the receiving
  // peer.
  define(RemoteScript::scr_Multiplayer_ForceSync_Enviroment_Var, {},
         scr_Multiplayer_ForceSync_Enviroment_Var);
  define(RemoteScript::scr_Multiplayer_Force_Sync, {}, scr_Multiplayer_Force_Sync);
}

}  // namespace corvaleth
