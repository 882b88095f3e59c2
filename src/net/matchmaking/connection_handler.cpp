/*
 * Turns the requests set by the screens into one running game and keeps its state. Each step first
 * ends a game that was given up, then takes new requests, and then lets the Matchmaker work on
 * inputs, progress and the flags here. Every start passes through reset, so no flag or network
 * object of an earlier game reaches the next one.
 */
#include "net/matchmaking/connection_handler.h"

#include <utility>

#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/connection_objects.h"
#include "net/matchmaking/friend_code.h"
#include "net/matchmaking/matchmaker.h"
#include "net/matchmaking/menu_text.h"
#include "net/matchmaking/peer_records.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr Point kStatusLine{2, 5};

}  // namespace

void obj_connection_handler::create() {
  MP_unique_id(game()) = scr_Connection_Handler_generate_uniq_id(game(), IdForm::digits);
}

void obj_connection_handler::step() {
  // Clearing both roles is enough to end a game: the type is still set, so the next step notices
  // and resets.
  const bool abandoned = inputs.game_type != GameType::none && !GameHost && !GameJoin;
  // The reset comes before the requests, or it would wipe out the game they begin. A Disconnect
  // and a ConnectHost in the same step therefore end the old game and start a new one.
  if (Disconnect || abandoned) reset();
  // The exchange clears a request as it is read, so it starts one game and not one in each step.
  // If both are set, the join comes last and replaces the host.
  if (std::exchange(ConnectHost, false)) start(GameType::casual_host);
  if (std::exchange(ConnectJoin, false)) start(GameType::casual_join);
  if (inputs.game_type != GameType::none) run_game();
}

void obj_connection_handler::start(GameType game_type) {
  // This must come first, since it clears the type and the roles that are set below.
  reset();
  inputs.game_type = game_type;
  inputs.countdown = kSearchSteps;
  GameHost = game_type == GameType::casual_host || game_type == GameType::home_host;
  GameJoin = !GameHost;
}

void obj_connection_handler::reset() {
  // The objects go first: as they end, they can still tell what kind of game this was.
  scr_Connection_Handler_clean(game());
  inputs.game_type = GameType::none;
  // Everything in progress returns to its defaults except play_data, which is moved into the new
  // value before the assignment.
  progress = {.play_data = std::move(progress.play_data)};
  Disconnect = GameHost = GameJoin = false;
  Connected = GameConnected = connected_once_upon_a_time = false;
  ConnectedViaHomeHost = WasConnectedViaHomeHost = HomeHost_set = false;
}

void obj_connection_handler::run_game() {
  const Engine_Settings& settings = engine_settings(game());
  // The inputs are copied anew in each step, so a changed code or setting reaches a game that is
  // already running.
  inputs.friend_code = MP_unique_id(game());
  inputs.port = settings.GamePort;
  inputs.most_connections = settings.GameMaxConnections;
  inputs.game_name = settings.GameName;

  // Read before the Matchmaker runs, because the loss of a connection shows only as a change from
  // true to false across its step.
  const bool was_connected = Connected;
  Matchmaker matchmaker(*this);
  matchmaker.scr_Connection_Handler_STEP();

  // Nothing else ends the wait for a silent hole-punch master, and there is no reconnecting.
  const bool finished = !Connected && (was_connected || inputs.countdown == 0);
  // Only a casual joiner gives up here; a host goes on waiting for players.
  if (inputs.game_type == GameType::casual_join && finished) matchmaker.give_up();
  // The countdown rests at -1, so it does not stay at 0 and trigger the end again.
  if (inputs.countdown >= 0) --inputs.countdown;
}

std::string obj_connection_handler::status_line() const {
  // The pause is looked for before the roles, so it takes precedence over the other texts.
  if (GameConnected) {
    if (const auto* host = first<obj_server_handler>(); host && host->GamePaused) return "Game Paused";
  }
  if (!GameHost && !GameJoin) return "";
  if (GameConnected) return (GameHost ? "Host:" : "Join:") + MP_unique_id(game());
  if (connected_once_upon_a_time) return GameHost ? "Reconnecting to clients..." : "Reconnecting to host...";
  return GameHost ? "Hosting..." : "Joining...";
}

void obj_connection_handler::draw_gui(Canvas& canvas) {
  if (const std::string line = status_line(); !line.empty()) {
    DrawText(canvas, line, kStatusLine.x, kStatusLine.y, Horizontal::left);
  }
}

void obj_connection_handler::scr_Connection_Handler_friend_clean() {
  if (ConnectHost) progress.MP_Connection_Status = MatchState::wait_for_p2_info;
  if (ConnectJoin) progress.MP_Connection_Status = MatchState::send_info_to_server;
  // Destroying the old ones first leaves a single new object.
  world().destroy_all(type::obj_Network_Numbers);
  spawn(type::obj_Network_Numbers, 0, 0);
}

void obj_connection_handler::scr_Connection_Handler_ON_RECONNECTED() const { game().restart_room(); }

obj_connection_handler& connection_handler(Game& game) {
  auto* handler = game.world().first<obj_connection_handler>();
  return handler ? *handler : game.world().spawn<obj_connection_handler>(0, 0);
}

bool nexo_isServer_orHomeHost(Game& game) {
  const auto* handler = game.world().first<obj_connection_handler>();
  // Either flag is enough. Without a handler the answer is the engine's alone.
  const bool through_home_host =
      handler && (handler->ConnectedViaHomeHost || handler->WasConnectedViaHomeHost);
  return through_home_host || nexo_isServer(game);
}

bool uses_hole_punching(Game& game) { return nexo_config(game).use_nxpt; }

}  // namespace corvaleth
