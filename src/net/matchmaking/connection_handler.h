#pragma once

#include <string>

#include "catalog/objects.h"
#include "net/matchmaking/match.h"
#include "runtime/instance.h"

namespace corvaleth {

// The state of co-op play, for the whole run. The screens set its requests and wait for its flags; its Step
// turns a request into a game type and runs the Matchmaker for it.
class obj_connection_handler final : public Instance {
 public:
  // The steps that a search may take.
  static constexpr int kSearchSteps = 7200;

  void create() override;
  void step() override;
  void draw_gui(Canvas& canvas) override;

  // ---- Requests, which the next Step takes. Both kinds of game go by the code in MP_unique_id.

  bool ConnectHost = false;
  bool ConnectJoin = false;
  bool Disconnect = false;
  // Nothing acts on these.
  bool Reconnect = false;
  bool ConnectRanked = false;
  bool HomeHost = false;

  // ---- State.

  // This peer's part in the game. Clearing both ends it, and so does a search that gives up.
  bool GameHost = false;
  bool GameJoin = false;
  bool Connected = false;      // a joiner to its host; a host to a second player
  bool GameConnected = false;  // the same, for the status line
  bool Connecting = false;     // would freeze every creature
  bool connected_once_upon_a_time = false;

  bool ConnectedViaHomeHost = false;
  bool WasConnectedViaHomeHost = false;
  bool HomeHost_set = false;  // on a home host: its player has handed over what to publish

  int ConnectToServerPort = 0;  // the game port of the host that was chosen
  MatchInputs inputs;
  MatchProgress progress;

  // Ends whatever runs, and begins a game of that type.
  void start(GameType game_type);
  // What the top left corner of the screen says.
  std::string status_line() const;

  void scr_Connection_Handler_friend_clean();
  void scr_Connection_Handler_ON_RECONNECTED() const;

 private:
  void reset();
  void run_game();
};

// The one handler, which is created if the game has none yet.
obj_connection_handler& connection_handler(Game& game);

// Whether this peer is the host of the game, on a server of its own or on a home host's.
bool nexo_isServer_orHomeHost(Game& game);
// Whether the settings have connections made by hole punching, which the online browser needs.
bool uses_hole_punching(Game& game);

}  // namespace corvaleth
