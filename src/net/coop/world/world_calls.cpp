/*
 * Handles the remote calls about rooms, placed things and drops, for host and guests alike.
 * define_world_calls ties each call to a handler, and the handlers tell the host by its having a
 * world record. There a request is checked against the record, stored, and then announced to the
 * guests; without a record, requests are turned down and notices only change the local room. Drops
 * get their number from the record before anyone is told to create them.
 */
#include "net/coop/world/world_calls.h"

#include "catalog/objects.h"
#include "net/coop/session.h"
#include "net/coop/world/changes.h"
#include "net/coop/world/world_record.h"
#include "net/engine/nexo.h"

namespace corvaleth {
namespace {

// A report's id is negated for what is gone for good.
struct ReportedId {
  // The sign is split from the id: -1234 gives number 1234 with once set, and 1234 gives the same
  // number without it.
  explicit ReportedId(double sent) : number(floor_int(std::abs(sent))), once(sent < 0) {}
  InstanceId instance() const { return InstanceId{number}; }

  int number;
  bool once;
};

// Null on a guest.
obj_Multiplayer_Enviroment* world_record(Game& game) {
  return game.world().first<obj_Multiplayer_Enviroment>();
}

// True for a call that this copy sent itself; the handlers then leave out the removal in the local
// room.
bool is_own(Game& game, const RemoteCall& call) { return call.from == nexo_playerhash(game); }

std::string grant_room(Game& game, const RemoteCall& call) {
  auto* record = world_record(game);
  // A guest answers "0", which EnviromentAnswer::decode reads as not granted with both lists
  // empty.
  std::string answer = record ? record->scr_Multiplayer_Request_Enviroment(call.from, call.room(0)) : "0";
  nexorpc_send(game, nexo_hash(game), RemoteScript::scr_Multiplayer_ForceSync_Enviroment_Var, "");
  return answer;
}

// The call names a player, but nobody can give back another's room.
void release_room(Game& game, const RemoteCall& call) {
  if (auto* record = world_record(game)) record->scr_Multiplayer_Release_Enviroment(call.from);
}

bool answer_once_query(Game& game, const RemoteCall& call) {
  const auto* record = world_record(game);
  return record && record->scr_Multiplayer_Request_Once_Item(call.from, call.instance(0));
}

// The result of delete_dynamic decides only what the caller is answered. The other guests are told
// to destroy the object in either case, and the caller is left out because the returned answer is
// his news.
bool grant_dynamic(obj_Multiplayer_Enviroment& record, const RemoteCall& call) {
  Game& game = record.game();
  const int number = ReportedId(call.number(0)).number;
  const TypeId object = call.object(1);
  if (!scr_Multiplayer_ObjectToNumber(object)) return false;
  debug_line(game, "Server will destroy dynamic {} in {} with id {}", name_of(game, object),
             name_of(game, call.room(2)), number);
  const bool granted = record.delete_dynamic(call.from, call.room(2), number, object);
  if (!is_own(game, call)) scr_Multiplayer_Destroy_Dynamic_Object_Enviroment(game, number, object);
  for (const std::string& guest : guest_hashes(game)) {
    if (guest != call.from)
      call_player(game, guest, RemoteScript::scr_Multiplayer_Destroy_Dynamic_Object_Enviroment,
                  {number, object});
  }
  return granted;
}

bool grant_placed(obj_Multiplayer_Enviroment& record, const RemoteCall& call) {
  Game& game = record.game();
  const ReportedId id(call.number(0));
  const RoomId room = call.room(2);
  // An id that the record does not place in the named room changes nothing and reaches nobody.
  if (!record.is_placed_in(id.instance(), room)) return false;
  debug_line(game, "Server will destroy static {} in {}", name_of(game, call.object(1)), name_of(game, room));
  const bool granted = record.scr_Multiplayer_Save_In_DB_Enviroment(call.from, id.instance(), room, id.once);
  if (!is_own(game, call)) remove_placed(game, id.instance());
  for (const std::string& guest : guest_hashes(game)) {
    // The number goes out without its sign: once matters only to the record, and a guest needs
    // just the id to remove. Here the caller is told too, unlike in grant_dynamic.
    call_player(game, guest, RemoteScript::scr_Multiplayer_Set_Destroy_Enviroment, {id.number});
  }
  return granted;
}

bool grant_take(Game& game, const RemoteCall& call) {
  auto* record = world_record(game);
  // The flag picks the list that the id belongs to: set for a drop, clear for something placed in
  // the room's file.
  return record && (call.flag(3) ? grant_dynamic(*record, call) : grant_placed(*record, call));
}

void number_and_announce(obj_Multiplayer_Enviroment& record, const RemoteCall& call,
                         const Enviroment_Dynamic_Record& wanted) {
  Game& game = record.game();
  const RoomId room = call.room(2);
  debug_line(game, "Save dynamic object {} in DB and create on all clients in room {}",
             name_of(game, wanted.object), name_of(game, room));
  const std::optional<int> number =
      record.scr_Multiplayer_Save_In_Dynamic_DB_Enviroment(call.from, room, wanted);
  if (!number) return;
  // The same call that asked for the object now carries its number in place of kCreationWanted, so
  // create_object takes its second branch where this arrives.
  nexorpc_send(game, nexo_hash(game), RemoteScript::scr_Multiplayer_Object_SyncCreate, "",
               {*number, wanted.object, room, wanted.x, wanted.y, wanted.data});
}

void create_object(Game& game, const RemoteCall& call) {
  const Enviroment_Dynamic_Record object{call.whole(0), call.object(1), round_int(call.number(3)),
                                         round_int(call.number(4)), call.text(5)};
  // Checked before anything is stored: encode_dynamic throws on a kind outside the table, and
  // decode_dynamic refuses a whole list for one record with too much data.
  if (!scr_Multiplayer_ObjectToNumber(object.object) || !has_modest_numbers(call, 1) ||
      object.data.size() > Enviroment_Dynamic_Record::kMostDataBytes) {
    return;
  }
  // A wish for a new object is numbered only where the record is. A number from
  // WorldData::kFirstDynamicId on is an announcement, and counts only if the host sent it.
  if (auto* record = world_record(game); record && object.multiplayer_id == kCreationWanted) {
    number_and_announce(*record, call, object);
  } else if (object.multiplayer_id >= WorldData::kFirstDynamicId && is_from_host(game, call)) {
    scr_Multiplayer_Object_SyncCreate(game, call.room(2), object);
  }
}

// The reporter tells the players whom he sees. One who is just coming in has had his answer, but is not seen
// yet, so the host passes the news on as well.
void pass_removal_on(Game& game, const RemoteCall& report, int id) {
  for (const std::string& guest : guest_hashes(game)) {
    if (guest == report.from) continue;
    rpc_endpoint(game)->send(nexo_hash(game), RemoteScript::scr_Multiplayer_Set_Destroy_Enviroment, guest,
                             {id}, report.room(1));
  }
}

void take_removal(Game& game, const RemoteCall& call) {
  const ReportedId id(call.number(0));
  if (auto* record = world_record(game)) {
    // Without a room the host cannot check the id, so it drops the report; a guest needs no room
    // and goes straight to the removal below.
    if (!call.has(1) || !record->is_placed_in(id.instance(), call.room(1))) return;
    // Only a removal that the record accepts is passed on, while the local removal below follows
    // in both cases.
    if (record->scr_Multiplayer_Save_In_DB_Enviroment(call.from, id.instance(), call.room(1), id.once))
      pass_removal_on(game, call, id.number);
  }
  if (!is_own(game, call)) remove_placed(game, id.instance());
}

void take_dynamic_removal(Game& game, const RemoteCall& call) {
  // Guests ask for a drop through scr_Multiplayer_Request_Object, so a notice to destroy one is
  // heeded only from the host.
  if (is_from_host(game, call))
    scr_Multiplayer_Destroy_Dynamic_Object_Enviroment(game, call.whole(0), call.object(1));
}

}  // namespace

void define_world_calls(Game& game, RemoteCallTable& table) {
  using enum Argument;
  // Handlers read arguments by position, counted on through both groups: in
  // scr_Multiplayer_Object_SyncCreate the first group fills 0 to 4 and the text is 5. A change to
  // a list here must be matched in its handler.
  const CallDefiner define{game, table};
  define(RemoteScript::scr_Multiplayer_Request_Enviroment, {{room}}, grant_room);
  define(RemoteScript::scr_Multiplayer_Release_Enviroment, {{text}}, release_room);
  define(RemoteScript::scr_Multiplayer_Request_Once_Item, {{instance}, {room}}, answer_once_query);
  define(RemoteScript::scr_Multiplayer_Request_Object, {{whole, object, room, flag}}, grant_take);
  define(RemoteScript::scr_Multiplayer_Object_SyncCreate, {{whole, object, room, number, number}, {text}},
         create_object);
  define(RemoteScript::scr_Multiplayer_Set_Destroy_Enviroment, {{whole}, {room}}, take_removal);
  define(RemoteScript::scr_Multiplayer_Destroy_Dynamic_Object_Enviroment, {{whole, object}},
         take_dynamic_removal);
}

}  // namespace corvaleth
