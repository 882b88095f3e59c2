#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/objects.h"
#include "catalog/rooms.h"
#include "net/engine/nexo.h"
#include "net/engine/rpc/endpoint.h"
#include "net/engine/session_hooks.h"
#include "support/party.h"

// The engine in two empty rooms, with small synced objects in place of the game's own.
namespace corvaleth::engine_test {

inline constexpr int kPort = 6510;
inline constexpr int kSecond = kStepsPerSecond;
inline constexpr RoomId kHome = rm_town;
inline constexpr RoomId kAway = rm_level2;
inline constexpr TypeId kWalker = type::obj_MultiplayerPlayer;
inline constexpr TypeId kRecord = type::obj_client_handler;
inline const std::string kGameName = "Velthorncaster_100";

// Belongs to its owner's room. Its position goes out twenty times a second, its two numbers when they change.
class Walker final : public SyncedInstance {
 public:
  void create() override;
  void begin_step() override;
  void end_step() override;
  void on_destroy() override;

  double hat = 0, cloak = 0;
};

// Stays alive, and sends its text, its look and its motion only when forced.
class Record final : public SyncedInstance {
 public:
  void create() override;
};

// What the objects and the scripts of one game have done.
struct Diary {
  std::vector<std::string> lines;
};

// A relay client and a master-server client that write what they are asked into the diary.
class FakeRelay final : public Instance, public RelayClient {
 public:
  std::optional<Endpoint> relay_server() const override { return state.relay; }
  RelayRoute route() const override { return state; }
  std::optional<NetworkEvent> nxre_Networking(const NetworkEvent& event) override;
  void nxre_ClientStart() override;

  RelayRoute state{
      .relay = {"10.0.0.99", 6520}, .nxre_relay_private_token = 0x0102, .nxre_relay_spot_index = 3};
};

class FakeMaster final : public Instance, public MasterClient {
 public:
  bool got_public_from_lobby() const override { return has_spot; }
  bool nxon_ClientStart() override;
  void nxon_Client_Clean() override;

  bool enabled = false;
  bool has_spot = false;
  std::optional<Endpoint> punched;  // where its punch points the engine
};

const Catalog& bare_catalog();
// Starts a game of that catalog in kHome, and gives it an idle engine.
void set_up_engine(Driver& driver);

inline Nexo& nexo(Driver& driver) { return *nexo_object(driver.game()); }
inline std::vector<std::string>& diary(Driver& driver) { return driver.game().service<Diary>().lines; }
// What waits on a channel, taken off it.
std::vector<std::string> take_chat(Driver& driver, std::string_view channel = "talk");

inline ByteWriter message(int code) { return ByteWriter().u8(code); }
inline ByteWriter numbered(int number, const ByteWriter& inner) {
  return message(125).u32(number).raw(inner.bytes());
}

// A peer without an engine, which speaks bytes.
class RawPeer {
 public:
  RawPeer(Party& party, std::string ip, int port = 7000);

  // Both take a step, so that an answer is there.
  void send(const ByteWriter& datagram);
  // Is admitted by the first game of the party, enters kHome and forgets what it has heard.
  void join();
  // Whatever has arrived since the last call.
  std::vector<Bytes> take();
  // An update of its own up to the values.
  ByteWriter update(std::string_view instance, TypeId object, int datatype) const;

  Party& party;
  SimulatedNetwork network;
  Socket socket;
  Endpoint target{"10.0.0.1", kPort};
  std::string hash;
};

class EngineTest : public testing::Test {
 protected:
  EngineTest() { nexo(host).nexo_serverStart(kPort, 4); }

  Driver& add_idle();
  // It is greeted and has its endpoint for remote calls.
  Driver& add_client();
  void move(Driver& driver, RoomId room);
  static int count(Driver& driver, TypeId type) { return driver.world().count(type); }
  static Walker& add_walker(Driver& driver, double x) {
    return static_cast<Walker&>(driver.world().spawn(kWalker, x, 0));
  }
  static Walker& walker(Driver& driver) { return static_cast<Walker&>(*driver.world().all(kWalker).at(0)); }

  Party party{1, bare_catalog()};
  Driver& host = add_idle();
};

}  // namespace corvaleth::engine_test
