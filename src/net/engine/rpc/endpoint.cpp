/*
 * Carries remote calls over chat messages and runs the ones that arrive. step() takes them from
 * the queue, and nexorpc_recieve decodes each, applies the room rule, has run() check the
 * arguments against the table, and sends back a result if the script answers. An answer is itself
 * a call of nexorpc_callback, which moves the request from `asked` to `returnedValues`, where
 * take_answer collects it.
 */
#include "net/engine/rpc/endpoint.h"

#include <utility>

#include "net/engine/nexo.h"
#include "net/engine/session_hooks.h"
#include "runtime/game.h"

namespace corvaleth {

void obj_nexo_rpc::create() {
  mp_syncAsChatHandler(ChatChannels::kCallChannel);
  // Answers pass the same argument check as other calls: the request's id as a text, then the
  // result.
  scripts.define(RemoteScript::nexorpc_callback, {{Argument::text, Argument::any}},
                 [this](const RemoteCall& answer) { nexorpc_callback(answer); });
  game().service<SessionHooks>().define_remote_calls(scripts);
  game().log("Created RPC");
}

void obj_nexo_rpc::step() {
  // A script may end the connection, and this instance with it.
  while (!destroyed() && nexo_clientIsConnected(game())) {
    ChatQueue* queue = mp_chatGetQueue();
    const std::optional<ChatMessage> message = queue ? queue->pop() : std::nullopt;
    if (!message) return;
    nexorpc_recieve(*message);
  }
}

void obj_nexo_rpc::send(const std::string& id, RemoteScript script, const std::string& recipient,
                        std::vector<NetValue> arguments, std::optional<RoomId> about) {
  const RemoteScriptRules& rules = rules_of(script);
  // Without this entry nexorpc_callback would ignore the answer.
  if (rules.send_return_value) asked[id] = recipient;
  const CallMessage call{id, std::string(rules.name),
                         std::string(game().catalog().rooms.name(about.value_or(room().id))),
                         std::move(arguments)};
  mp_chatSend(encode_call(call), std::exchange(dataString, ""), recipient);
}

void obj_nexo_rpc::nexorpc_recieve(const ChatMessage& message) {
  const std::string caller(message.nexo_chatGetSender());
  // Set before the script runs, since run() builds the RemoteCall from these two.
  Last_From = caller;
  Last_From_Number = nexo_getPlayerNumber(caller);
  const std::optional<CallMessage> call = decode_call(message.nexo_chatGetMessage());
  const std::optional<RemoteScript> script = call ? remote_script_named(call->script) : std::nullopt;
  // A message that does not decode or names an unknown script gets no answer.
  if (!script) return;

  const bool allowed =
      nexorpc_Allow_Run_Script_Current_Room(game(), *script, game().catalog().rooms.named(call->room));
  game().log(fmt::format("RPC from:{} to run: {}{}", printable(caller), call->script,
                         allowed ? "" : " - WAS REJECTED BECAUSE WRONG ROOM!"));
  const NetValue result = allowed ? run(*script, *call, message.data) : NetValue(kWrongRpcRoom);
  // An absent result, from a script that returns nothing or from refused arguments, sends nothing
  // back, so the asking side can't count on an answer.
  if (rules_of(*script).send_return_value && !result.is_absent())
    nexorpc_send_callback(*call, caller, result);
}

NetValue obj_nexo_rpc::run(RemoteScript script, const CallMessage& message, const std::string& data) {
  RemoteCall call{Last_From, Last_From_Number, message.arguments};
  // The data string becomes the last argument and is checked like the others. It also counts
  // towards the limit: 13 arguments in the JSON plus a data string make 14 and are refused.
  if (!data.empty()) call.arguments.emplace_back(data);
  if (call.arguments.size() <= CallMessage::kMostArguments &&
      scripts.accepts(script, call, game().catalog())) {
    return scripts.run(script, call);
  }
  game().log(fmt::format("RPC from:{} to run: {} - WAS REJECTED BECAUSE OF ITS ARGUMENTS!",
                         printable(call.from), message.script));
  return {};
}

void obj_nexo_rpc::nexorpc_send_callback(const CallMessage& request, const std::string& caller,
                                         const NetValue& result) const {
  // The answer bears the room of the request, not the room of this side. That lets it pass the
  // caller's room check as long as the caller is still there. Its own id is empty because nothing
  // answers an answer.
  const CallMessage answer{
      "", std::string(rules_of(RemoteScript::nexorpc_callback).name), request.room, {request.id, result}};
  mp_chatSend(encode_call(answer), "", caller);
}

// Anybody can send an answer, so one counts only to a question of ours and from the player who was asked.
void obj_nexo_rpc::nexorpc_callback(const RemoteCall& answer) {
  const auto request = asked.find(answer.text(0));
  // A request to everybody was stored with an empty recipient, so the first answer from any player
  // settles it, and later ones find no entry.
  if (request == asked.end() || (!request->second.empty() && request->second != answer.from)) return;
  returnedValues.try_emplace(request->first, answer.arguments[1]);
  asked.erase(request);
}

std::optional<NetValue> obj_nexo_rpc::take_answer(const std::string& id) {
  auto answer = returnedValues.extract(id);
  if (!answer) return std::nullopt;
  return std::move(answer.mapped());
}

// The answer may be outstanding or already stored, so both maps are cleared; one that arrives
// afterwards is ignored.
void obj_nexo_rpc::forget_request(const std::string& id) {
  asked.erase(id);
  returnedValues.erase(id);
}

obj_nexo_rpc* rpc_endpoint(Game& game) { return game.world().first<obj_nexo_rpc>(); }

void nexorpc_send(Game& game, const std::string& id, RemoteScript script, const std::string& recipient,
                  std::vector<NetValue> arguments) {
  if (obj_nexo_rpc* endpoint = rpc_endpoint(game))
    endpoint->send(id, script, recipient, std::move(arguments));
}

void nexorpc_send_add_datastring(Game& game, std::string text) {
  if (obj_nexo_rpc* endpoint = rpc_endpoint(game)) endpoint->dataString = std::move(text);
}

bool nexorpc_Send_Return_Value(Game& game, RemoteScript script) {
  return rpc_endpoint(game) != nullptr && rules_of(script).send_return_value;
}

bool nexorpc_Allow_Run_Script_Current_Room(Game& game, RemoteScript script, RoomId room) {
  if (room == game.room().id) return true;
  if (!rpc_endpoint(game)) return false;
  // The flag depends on the role of the side that would run the call, not on the caller's. A call
  // of scr_Multiplayer_Request_Enviroment from another room runs on the server but not on a
  // client.
  return nexo_isServer(game) ? rules_of(script).any_room_server : rules_of(script).any_room_client;
}

}  // namespace corvaleth
