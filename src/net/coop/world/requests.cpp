/*
 * Runs each remote call as a short-lived instance: one Step sends it, later Steps look for the
 * answer, and then it destroys itself. The base class handles sending, waiting and time-out, while
 * the derived requests supply the arguments and act on the answer.
 */
#include "net/coop/world/requests.h"

#include "catalog/objects.h"
#include "core/coop/shared_object.h"
#include "net/coop/room/avatar.h"
#include "net/coop/room/room_claim.h"
#include "net/coop/session.h"
#include "net/coop/world/changes.h"
#include "net/engine/nexo.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

const NetValue kYes = 1;

}  // namespace

std::string Request::recipient() const { return host_hash(game()); }

void Request::step() {
  // An empty `rpc_id` means not yet sent, so the call goes out once. Without an endpoint no answer
  // can be fetched, and the request ends.
  if (!rpc_endpoint(game())) {
    destroy();
  } else if (rpc_id.empty()) {
    send();
  } else if (!is_held_up()) {
    await_answer();
  }
}

void Request::send() {
  const std::string player = recipient();
  rpc_id = nexo_hash(game());
  if (!player.empty()) nexorpc_send(game(), rpc_id, script, player, arguments());
  // Ends at once if the recipient is unknown or the script returns no value, as there is nothing
  // to wait for.
  if (player.empty() || !nexorpc_Send_Return_Value(game(), script)) destroy();
}

void Request::await_answer() {
  // The answer is looked for before the clock is charged, so one that arrives in the last frame
  // still counts. A wrong-room answer ends the request without being applied.
  if (const std::optional<NetValue> answer = rpc_endpoint(game())->take_answer(rpc_id)) {
    if (answer->text() != kWrongRpcRoom) apply(*answer);
    destroy();
  } else if (less(rpc_timeout -= game().frame_seconds(), 0)) {
    game().log("RPC TIMED OUT!");
    destroy();
  }
}

void Request::room_end() {
  if (!rpc_id.empty()) game().log("Rejected a RPC from server because we have moved since.");
}

void Request::clean_up() {
  if (obj_nexo_rpc* endpoint = rpc_endpoint(game())) endpoint->forget_request(rpc_id);
}

std::vector<NetValue> obj_mp_request_enviroment::arguments() const { return {room().id}; }

void obj_mp_request_enviroment::apply(const NetValue& answer) {
  std::optional<EnviromentAnswer> news = EnviromentAnswer::decode(answer.text());
  RoomClaim* claim = room_claim(game());
  if (!news || !claim) return;
  // Must precede take_answer(), which creates whatever is still listed.
  std::erase_if(news->dynamic,
                [this](const auto& record) { return outdated.contains(record.multiplayer_id); });
  claim->take_answer(*news);
}

std::vector<NetValue> obj_mp_release_enviroment::arguments() const { return {nexo_playerhash(game())}; }

std::vector<NetValue> obj_mp_request_object::arguments() const {
  return {StateOnce ? -id_ : id_, taken_object_index, room().id, Dynamic};
}

// The pause menu keeps the hero's gold, so a coin must wait until he has it back.
bool obj_mp_request_object::is_held_up() const { return room_sleeps(game()); }

void obj_mp_request_object::apply(const NetValue& answer) {
  SharedObject* object = taken_object_id.get();
  // The object may have ended during the wait, hence the null test. A refusal leaves it untouched.
  if (answer == kYes && !silent_check && object && object->is_a(type::objItem)) object->grant_take();
}

void obj_mp_request_once_chest::apply(const NetValue& answer) {
  // Looked up afresh, as the chest may have gone since the question was sent. Only a yes leads to
  // the notice that tells the host and the others in the room that it is taken.
  if (SharedObject* chest = placed_object(game(), id_); chest && answer == kYes)
    scr_Multiplayer_Send_Destroy_Enviroment(*chest);
}

}  // namespace corvaleth
