#pragma once

#include <cstdint>
#include <optional>

#include "catalog/objects.h"
#include "net/matchmaking/punch/master_stream.h"
#include "net/matchmaking/punch/port_memory.h"
#include "net/matchmaking/punch/protocol.h"
#include "runtime/instance.h"

namespace corvaleth {

// A joiner's side of hole punching. It asks the master for the host's public port, and sends probes until the
// host says that one has got through: to that port, the next, some guessed ones, and then to the game's own.
class obj_punch_client final : public Instance {
 public:
  void create() override;
  void clean_up() override { master.reset(); }

  // With `direct` the master is not asked.
  void start(Socket game_socket, const Endpoint& host, bool direct = false);
  // One step; false once it has given up. No time is counted while the master is awaited.
  bool nxpt_clientPunch();
  // True for an event of the master's.
  bool nxpt_clientNetworking(const NetworkEvent& event);
  // Asks the host for its server data, which then arrive in nxpt_tmp_data.
  void nxpt_clientReadData() const;

  PunchLog log() const;

  bool connected = false;
  Endpoint server;
  ServerData nxpt_tmp_data;

 private:
  enum class Stage : std::uint8_t { reported_port, sequence_port, predicted_ports, provided_port, relay };

  const PunchSetup& setup() const;
  void nxpt_punchstate();
  void probe(int port) const;
  void probe_predicted_ports() const;
  void fall_back_to_direct();
  void take_from_master(ByteView block);
  void take_from_host(const NetworkEvent& event);

  Socket udp_socket = Socket::none;
  std::optional<MasterStream> master;
  bool directconnect = false;  // it no longer waits for the master
  double timeout = 0;          // the seconds spent punching
  Stage punch_stage = Stage::reported_port;
  int punch_stage_external_server_port = 0;
  RememberedPorts remembered;
};

}  // namespace corvaleth
