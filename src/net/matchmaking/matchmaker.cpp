/*
 * Drives a connection from the first step to the battle as a state machine that runs one state in
 * each call. A search goes from warm-up to the local network and then online; a host starts a
 * server, or first looks for a home host to play on. All that lasts is in the handler's progress,
 * whose single sub-status counter serves both waiting and the ladders of the search, so it has to
 * be zero when a new wait begins. A failure mostly leads back to the start state, which reads the
 * inputs afresh.
 */
#include "net/matchmaking/matchmaker.h"

#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/connection_objects.h"
#include "net/matchmaking/watchers.h"
#include "platform/clock.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr int kSettleSeconds = 1;

}  // namespace

Matchmaker::Matchmaker(obj_connection_handler& handler)
    : handler(handler), game(handler.game()), inputs(handler.inputs), progress(handler.progress) {}

void Matchmaker::scr_Connection_Handler_STEP() {
  switch (progress.MP_Connection_Status) {
    case MatchState::start: begin(); break;

    case MatchState::warm_up:
      // Only a count of the servers online skips the local network.
      if (waited(kSettleSeconds))
        go(is(GameType::ranked_search) ? MatchState::online_start : MatchState::lan_start);
      break;
    case MatchState::lan_start: start_lan_search(); break;
    case MatchState::lan_wait: scan_lan(); break;
    case MatchState::online_start: request_list(); break;
    case MatchState::online_wait: scan_online(); break;
    case MatchState::lan_connecting:
    case MatchState::online_connecting: watch_connection(); break;

    case MatchState::connected: enter_game(); break;
    case MatchState::send_info_to_server:
    case MatchState::wait_for_server_to_start: watch_host(); break;

    case MatchState::connected_to_home_host: adopt_home_host(); break;
    case MatchState::sync_home_host_objects:
      if (waited(kSettleSeconds)) go(MatchState::send_info_to_home_host);
      break;
    case MatchState::send_info_to_home_host: send_info_to_home_host(); break;

    case MatchState::create_ranked_server:
      note("Init as Ranked Host");
      prepare_to_host();
      break;
    case MatchState::start_server: start_server(); break;
    case MatchState::create_server_objects: create_server_objects(); break;
    case MatchState::wait_for_p2_info:
    case MatchState::go_to_battle_room:
    case MatchState::battle: watch_players(); break;
    case MatchState::home_host_started:
      note("Home Host Started");
      go(MatchState::home_host_running);
      break;
    case MatchState::home_host_running: run_home_host(); break;
  }
}

// With no game type the state stays at start, so this runs again in each step until the inputs
// name one.
void Matchmaker::begin() {
  progress.MP_Connection_Sub_Status = 0;
  progress.seeks_home_host = false;
  switch (inputs.game_type) {
    case GameType::none: break;
    case GameType::casual_host:
      note("Init as Casual Host");
      prepare_to_host();
      break;
    case GameType::home_host:
      note("Init as Home Host");
      engine();
      go(MatchState::start_server);
      break;
    case GameType::casual_join: begin_search("Casual Join"); break;
    case GameType::ranked_auto_connect: begin_search("Ranked-AutoConnect"); break;
    case GameType::ranked: begin_search("Ranked"); break;
    case GameType::ranked_search: begin_search("Ranked-Search"); break;
  }
}

void Matchmaker::begin_search(std::string_view name) {
  note(fmt::format("Init as {}", name));
  // Any old engine goes first, because engine() would otherwise hand it back instead of making a
  // new one.
  game.world().destroy_all(type::obj_nexo);
  engine();
  progress.MP_Ranking_Tolerance = 0;
  progress.UpdateRankedBattleInfo = is(GameType::ranked_search);
  go(MatchState::warm_up);
}

// The countdown runs on.
void Matchmaker::restart() {
  scr_Connection_Handler_clean(game);
  go(MatchState::start);
}

// Only sets flags on the handler; the state stays where it is.
void Matchmaker::give_up() {
  handler.Disconnect = true;
  handler.GameHost = handler.GameJoin = handler.GameConnected = false;
}

void Matchmaker::enter_game() {
  note("Connected - create needed objects");
  handler.Connected = handler.GameConnected = handler.connected_once_upon_a_time = true;
  handler.Connecting = false;
  // The saved password counts only from here on, so an attempt that never connects leaves the
  // earlier one in place.
  progress.Reconnect_uniq_id = progress.Reconnect_uniq_id_saved;
  scr_Connection_Handler_create_needed_connect_objects(game);
  go(MatchState::send_info_to_server);
}

void Matchmaker::watch_host() {
  if (nexo_isLostConnection(game)) handler.Connected = false;
  // A ranked joiner stays in send_info_to_server. The others arm the kill switch once and then
  // only watch for a lost connection.
  if (progress.MP_Connection_Status != MatchState::send_info_to_server || is(GameType::ranked)) return;
  set_kill_switch(true);
  go(MatchState::wait_for_server_to_start);
}

bool Matchmaker::waited(int seconds) {
  // The first step only starts the count.
  if (progress.MP_Connection_Sub_Status++ <= seconds * kStepsPerSecond) return false;
  progress.MP_Connection_Sub_Status = 0;
  return true;
}

double Matchmaker::time_left() const {
  // The countdown rests at -1 once it has run out, which gives slightly less than 0.
  return 100.0 * inputs.countdown / obj_connection_handler::kSearchSteps;
}

Nexo& Matchmaker::engine() const { return ensure_engine(game); }

void Matchmaker::set_kill_switch(bool activated) const {
  // Does nothing if there is no kill switch in the world.
  if (auto* kill_switch = game.world().first<obj_killSwitch_client>()) kill_switch->activated = activated;
}

void Matchmaker::note(std::string_view line) const {
  if (engine_settings(game).GameDebugMessages) game.log(line);
}

}  // namespace corvaleth
