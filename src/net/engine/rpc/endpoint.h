#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/objects.h"
#include "net/engine/chat_channels.h"
#include "net/engine/rpc/call_message.h"
#include "net/engine/rpc/remote_call_table.h"

namespace corvaleth {

// The answer to a call that came from another room and may not run here.
inline constexpr std::string_view kWrongRpcRoom = "-=WRONG_RPC_ROOM=-";

// This peer's end of the remote calls. It runs those that have arrived in its Step, never inside a send, and
// keeps the answers to its own. SessionHooks fills its table.
class obj_nexo_rpc final : public ChatHandler {
 public:
  void create() override;
  void step() override;

  RemoteCallTable scripts;
  // Who sent the call that is running, or ran last.
  std::string Last_From;
  int Last_From_Number = 0;
  // Goes with the next call as one more argument, outside the JSON.
  std::string dataString;

  // The call counts as sent from this side's room, unless the host passes on news of another.
  void send(const std::string& id, RemoteScript script, const std::string& recipient,
            std::vector<NetValue> arguments, std::optional<RoomId> about = std::nullopt);
  // The answer to a request, once. It never comes if this side changes room first.
  std::optional<NetValue> take_answer(const std::string& id);
  // For a caller that stops waiting.
  void forget_request(const std::string& id);

 private:
  void nexorpc_recieve(const ChatMessage& message);
  NetValue run(RemoteScript script, const CallMessage& message, const std::string& data);
  void nexorpc_send_callback(const CallMessage& request, const std::string& caller,
                             const NetValue& result) const;
  void nexorpc_callback(const RemoteCall& answer);

  std::map<std::string, std::string> asked;  // of whom, by request id
  std::map<std::string, NetValue> returnedValues;
};

// Null without one.
obj_nexo_rpc* rpc_endpoint(Game& game);

// The recipient is a player hash, or "" for everybody, the caller included. Without an endpoint these two do
// nothing. The id matters only for a script that answers: take a fresh nexo_hash.
void nexorpc_send(Game& game, const std::string& id, RemoteScript script, const std::string& recipient,
                  std::vector<NetValue> arguments = {});
void nexorpc_send_add_datastring(Game& game, std::string text);

// Whether a call of that script is answered.
bool nexorpc_Send_Return_Value(Game& game, RemoteScript script);
// Whether a call of that script, sent from that room, may run here.
bool nexorpc_Allow_Run_Script_Current_Room(Game& game, RemoteScript script, RoomId room);

}  // namespace corvaleth
