#pragma once

#include <string>

#include "net/engine/admission.h"
#include "net/engine/chat_channels.h"
#include "net/engine/connector.h"
#include "net/engine/global_pool.h"
#include "net/engine/keep_alive.h"
#include "net/engine/lan_discovery.h"
#include "net/engine/reliable_messages.h"
#include "net/engine/session.h"
#include "net/engine/sync/replication.h"

namespace corvaleth {

// The networking engine: it hosts or joins one game over UDP. Creating an obj_nexo makes one, destroying that
// instance ends it, and nexo_object() finds it. One that has been stopped is replaced by a fresh one at the
// next room start, so never keep the pointer beyond the present event.
class Nexo : public Session {
 public:
  using Session::Session;

  ReliableMessages reliable{*this};
  Replication replication{*this, reliable};
  ChatChannels chat{*this, reliable};
  GlobalPool pool{*this, reliable};
  LanDiscovery lan{*this};
  KeepAlive keep_alive{*this};
  Admission admission{*this};

  // Hosts on that port or the next free one above it; `port` then holds the one reached, also after a
  // failure. The maximum counts the host.
  bool nexo_serverStart(int wanted_port, int most_players);
  // True when the attempt runs. Poll nexo_clientIsConnected and nexo_clientConnectionFailed for its end.
  bool nexo_clientStart(const std::string& address, int host_port);

  // These tell the other side, and stop.
  void nexo_serverShutdown();
  void nexo_clientDisconnect();
  // Whichever of the two fits; false, and nothing done, without a connection.
  bool nexo_disconnectNow();
  // These only stop. Every synced instance is destroyed.
  void nexo_serverStop();
  void nexo_clientStop();

  // ---- What obj_nexo calls.

  void nexo_step();
  void receive(const NetworkEvent& event);
  // Ends whatever runs, an attempt and a search too.
  void close();

 private:
  void stop_if_started();
  void open_server(int wanted_port);
  bool start_host_services();
  void nexo_shutdown();

  void step_as_host();
  void step_as_client();
  void step_punch();
  void step_attempt();

  void nexo_networking(const NetworkEvent& event);
  void dispatch(const Message& message);
  void nexo_serverNetworking(const Message& message);
  void nexo_clientNetworking(const Message& message);
  void take_player_news(const Message& message);

  Connector connector{*this};
};

// Null while there is no engine. It still answers while the engine's own destruction runs.
Nexo* nexo_object(Game& game);

// ---- Queries that hold with or without an engine.

bool nexo_isStarted(Game& game);
// Also true on a client during the Create of a copy, so that the copy of a host's record does not end itself.
bool nexo_isServer(Game& game);
// Connected and greeted; a running host is.
bool nexo_clientIsConnected(Game& game);
// There is no engine, or it has been stopped.
bool nexo_clientConnectionFailed(Game& game);
// The engine is not running. Asking stops one that is merely idle.
bool nexo_isLostConnection(Game& game);
// This side's player hash, or "".
std::string nexo_playerhash(Game& game);
// Empty while the engine is not running.
std::span<const std::string> nexo_getPlayers(Game& game);
// Has this side's groups of these names, or all of them, sent at the engine's next step.
void nexo_syncGroupNow(Game& game, std::initializer_list<std::string_view> names = {});

}  // namespace corvaleth
