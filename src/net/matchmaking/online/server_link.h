#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/matchmaking/online/protocol.h"
#include "platform/network.h"
#include "runtime/bytes.h"
#include "runtime/instance.h"

namespace corvaleth {

// What the clients of the master server and of the relay share. A host draws one of the configured servers,
// registers there and pings it; it gives each server three tries, and rests once all have failed. A joiner
// asks the server of its host, three times at most.
class ServerLink : public Instance {
 public:
  void step() override;
  void game_end() override { destroy(); }

  bool debug = false;

 protected:
  enum class State : std::uint8_t {
    idle,
    // A host's.
    resting,
    check_if_alive,
    wait_for_alive,
    found_active,
    wait_for_register,
    host_ready,
    // A joiner's.
    listing,
    client_start,
    wait_for_client_answer,
    client_ready,
  };

  // Where the debug logs of the two clients differ.
  struct Wording {
    std::string_view prefix;
    std::string_view server;
    std::string_view capitalised;
    std::string_view starting;
    std::string_view already_started;
    std::string_view none_alive;
    std::string_view client_waits;
    std::string_view client_gives_up;
  };

  static constexpr double kAnswerSeconds = 5;

  explicit ServerLink(const Wording& wording) : wording(wording) {}

  virtual void send_ping() = 0;
  virtual void send_client_request() = 0;
  virtual void step_as_host() {}
  virtual void step_as_client() = 0;
  // A host's request or pings have gone unanswered.
  virtual void on_silence() {}

  void configure(const std::vector<std::string>& addresses, const std::vector<int>& ports);
  bool has_server(int index) const { return index >= 0 && index < std::ssize(servers); }
  void use_server(int index) { server_index = index; }
  const Endpoint& server() const { return servers.at(server_index).address; }
  int server_position() const { return server_index; }
  void send(const ByteWriter& message) const;

  void start_as_host();
  bool is_on_hosts_road() const { return state >= State::resting && state <= State::host_ready; }
  // Acts on the answers that carry nothing but their id.
  void take_plain_answer(std::uint8_t id);
  // The server forgets a peer that is silent for that long, and so does this side.
  void start_pinging(double timeout_seconds);
  void take_pong();
  // One step of pinging; false once the server has been silent for a whole time-out.
  bool keep_pinging();
  // Takes this step's time from a timer, and answers whether it has run out.
  bool count_down(double& seconds) const;

  template <class... Arguments>
  void note(std::string_view routine, fmt::format_string<Arguments...> text, Arguments&&... arguments) const {
    if (!debug) return;
    write_debug(fmt::format("{}_{}: {}", wording.prefix, routine,
                            fmt::format(text, std::forward<Arguments>(arguments)...)));
  }
  void write_debug(std::string_view text) const;
  Network& network() const;

  bool enabled = false;
  State state = State::idle;
  Socket socket = Socket::none;
  double wait_timeout = 0;  // seconds left of the present wait

 private:
  struct Server {
    Endpoint address;
    bool alive = true;
  };

  static constexpr int kAttempts = 3;

  void ask(std::uint8_t request, State waiting);
  // One step of waiting for an answer; true once it is overdue.
  bool waited_in_vain(std::string_view log_line);
  void retry_as_host();
  void retry_as_client();
  void abandon_server();
  void choose_server();
  void sit_out();

  Wording wording;
  std::vector<Server> servers;
  int server_index = 0;
  int attempts = kAttempts;

  double server_timeout = 0;
  double until_silent = 0;
  double until_ping = 0;
  std::int64_t ping_timing = 0;
};

}  // namespace corvaleth
