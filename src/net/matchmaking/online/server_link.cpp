#include "net/matchmaking/online/server_link.h"

#include "platform/clock.h"
#include "runtime/game.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr double kRestSeconds = 180;
constexpr int kPingsPerTimeout = 3;
constexpr int kMicrosecondsPerMillisecond = 1000;

}  // namespace

void ServerLink::configure(const std::vector<std::string>& addresses, const std::vector<int>& ports) {
  for (std::size_t index = 0; index < addresses.size(); ++index)
    servers.push_back({{addresses[index], ports.at(index)}});
  choose_server();
}

void ServerLink::start_as_host() {
  if (state == State::host_ready) {
    note("ServerStart", "{}", wording.already_started);
    return;
  }
  note("ServerStart", "{}", wording.starting);
  state = State::check_if_alive;
}

void ServerLink::step() {
  if (!enabled && state != State::resting) return;
  switch (state) {
    case State::idle:
    case State::listing: break;
    case State::resting: sit_out(); break;
    case State::check_if_alive:
      note("step", "Check if {} is alive", wording.capitalised);
      ask(link_message::ALIVE, State::wait_for_alive);
      break;
    case State::found_active: ask(link_message::REGISTER, State::wait_for_register); break;
    case State::wait_for_alive:
      if (waited_in_vain("Wait for alive")) retry_as_host();
      break;
    case State::wait_for_register:
      if (waited_in_vain("Wait for register")) retry_as_host();
      break;
    case State::host_ready:
      if (keep_pinging()) {
        step_as_host();
      } else {
        attempts = 0;
        retry_as_host();
      }
      break;
    case State::client_start:
      state = State::wait_for_client_answer;
      wait_timeout = kAnswerSeconds;
      send_client_request();
      break;
    case State::wait_for_client_answer:
      if (waited_in_vain(wording.client_waits)) retry_as_client();
      break;
    case State::client_ready: step_as_client(); break;
  }
}

void ServerLink::ask(std::uint8_t request, State waiting) {
  send(ByteWriter().u8(request));
  state = waiting;
  wait_timeout = kAnswerSeconds;
}

bool ServerLink::waited_in_vain(std::string_view log_line) {
  if (wait_timeout == kAnswerSeconds) note("step", "{}", log_line);
  return count_down(wait_timeout);
}

void ServerLink::take_plain_answer(std::uint8_t id) {
  if (state == State::wait_for_alive && id == link_message::ALIVE) {
    note("Networking", "Found active {}", wording.server);
    state = State::found_active;
    attempts = kAttempts;
  } else if (state == State::wait_for_register && id == link_message::FULL) {
    note("Networking", "{} is full!", wording.capitalised);
    abandon_server();
  } else if (state == State::host_ready && id == link_message::PONG) {
    take_pong();
  }
}

void ServerLink::retry_as_host() {
  state = State::check_if_alive;
  on_silence();
  if (--attempts > 0) return;
  note("timeout_handler", "No response!");
  abandon_server();
}

void ServerLink::retry_as_client() {
  state = --attempts > 0 ? State::client_start : State::idle;
  if (state == State::idle) note("timeout_handler", "{}", wording.client_gives_up);
}

void ServerLink::abandon_server() {
  servers.at(server_index).alive = false;
  state = State::check_if_alive;
  choose_server();
}

void ServerLink::choose_server() {
  std::vector<int> alive;
  for (int index = 0; has_server(index); ++index) {
    if (servers[index].alive) alive.push_back(index);
  }
  if (!alive.empty()) {
    server_index = random().choose(alive);
    attempts = kAttempts;
    return;
  }
  note(fmt::format("Choose{}Server", wording.capitalised), "{}", wording.none_alive);
  enabled = false;
  state = State::resting;
  wait_timeout = kRestSeconds;
}

void ServerLink::sit_out() {
  if (!count_down(wait_timeout)) return;
  note("timeout_handler", "Restart {}.", wording.prefix);
  for (Server& known : servers) known.alive = true;
  enabled = true;
  state = State::check_if_alive;
  choose_server();
}

void ServerLink::start_pinging(double timeout_seconds) {
  server_timeout = until_silent = timeout_seconds;
  until_ping = server_timeout / kPingsPerTimeout;
}

bool ServerLink::keep_pinging() {
  if (count_down(until_ping)) {
    note("timeout_handler", "Send ping to {}.", wording.server);
    until_ping = server_timeout / kPingsPerTimeout;
    ping_timing = game().platform().clock.microseconds();
    send_ping();
  }
  return !count_down(until_silent);
}

void ServerLink::take_pong() {
  until_silent = server_timeout;
  const std::int64_t round_trip = game().platform().clock.microseconds() - ping_timing;
  note("Networking", "Got ping response from {}. ({}ms)", wording.server,
       round_trip / kMicrosecondsPerMillisecond);
}

bool ServerLink::count_down(double& seconds) const {
  seconds -= game().frame_seconds();
  return less(seconds, 0);
}

void ServerLink::send(const ByteWriter& message) const {
  network().send_udp(socket, server(), message.bytes());
}

void ServerLink::write_debug(std::string_view text) const {
  if (!debug) return;
  game().log(
      fmt::format("{} : {}", game().platform().clock.microseconds() / kMicrosecondsPerMillisecond, text));
}

Network& ServerLink::network() const { return game().platform().network; }

}  // namespace corvaleth
