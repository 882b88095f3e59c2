/*
 * Drives a client's connection attempt one step at a time. start() picks the first way, then each
 * nexo_clientConnect() call ages the attempt and lets act() send a request or move on to the next
 * way. Acceptances arrive separately through nexo_clientConnectNetworking(), which marks the
 * session connected. The caller has to stop stepping then, for the steps do not look at
 * isConnected themselves.
 */
#include "net/engine/connector.h"

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr double kRequestPause = 1;
// Shares of the time-out.
constexpr double kSecondWay = 0.5;
constexpr double kLastWay = 0.75;

constexpr std::string_view kScript = "nexo_clientStart";

}  // namespace

void Connector::start() {
  client_timeout = 0;
  // Kept apart because server_ip can change during a punch, and an answer from the address first
  // dialled must still be accepted.
  dialled_ip = session.server_ip;
  enter(session.master().got_public_from_lobby() ? State::punch : State::direct);
}

bool Connector::nexo_clientConnect() {
  session.nexo_debugger(kScript, LogLevel::debug, "Connecting with server {}:{}", session.server_ip,
                        session.server_port);
  client_timeout += session.nexo_get_count();
  act();
  // Tested after act(), so the step that runs out of time still does its work. With a time-out of
  // 10, this fails once the age exceeds 10.
  if (!past(1)) return true;
  session.nexo_debugger(kScript, LogLevel::error, "Could not connect to server!");
  return false;
}

void Connector::act() {
  switch (client_connect_state) {
    case State::direct:
      if (keep_asking()) break;
      // Reached only in steps that send no request. If nxon_ClientStart() answers false, the state
      // stays direct and the requests go on.
      if (past(kSecondWay) && session.master().nxon_ClientStart()) enter(State::direct_then_punch);
      if (past(kLastWay)) session.relay().nxre_ClientStart();
      break;
    case State::direct_then_punch:
      if (!past(kLastWay)) break;
      give_up_punch();
      session.relay().nxre_ClientStart();
      enter(State::relay);
      break;
    case State::punch: enter(session.master().nxon_ClientStart() ? State::punch_wait : State::direct); break;
    case State::punch_wait:
      if (!past(kSecondWay)) break;
      give_up_punch();
      enter(State::punch_then_direct);
      break;
    case State::punch_then_direct:
      if (keep_asking() || !past(kLastWay)) break;
      session.relay().nxre_ClientStart();
      enter(State::relay);
      break;
    case State::relay: keep_asking(); break;
  }
}

// Sends a request if one is due and answers true; otherwise waits a step.
bool Connector::keep_asking() {
  if (at_least(nexo_wait_timeout, 0)) {
    nexo_wait_timeout -= session.nexo_get_count();
    return false;
  }
  session.send_code(session.server(), MessageCode::CLIENT_REQUESTCONNECT);
  nexo_wait_timeout = kRequestPause;
  return true;
}

void Connector::enter(State next) {
  client_connect_state = next;
  // Below 0 means due, so a state that asks sends its first request at once instead of sitting out
  // the old pause.
  nexo_wait_timeout = -1;
}

void Connector::give_up_punch() {
  session.master().nxon_Client_Clean();
  session.master().nxon_ClientStop();
}

bool Connector::past(double share_of_timeout) const {
  return greater(client_timeout, share_of_timeout * session.settings.global_timeout);
}

void Connector::nexo_clientConnectNetworking(const Message& datagram) {
  if (session.isConnected || datagram.code() != MessageCode::SERVER_CONREQACCEPT) return;
  // The port may differ, for a router chooses its own. While a punch runs, server_ip is the address punched.
  if (datagram.from.ip != dialled_ip && datagram.from.ip != session.server_ip) return;

  session.isConnected = true;
  session.nexo_debugger("nexo_clientConnectNetworking", LogLevel::info, "CONNECTED TO SERVER!");
  session.master().nxon_ClientStop();
  session.server_ip = datagram.from.ip;
  session.server_port = datagram.from.port;
}

}  // namespace corvaleth
