/*
 * Supplies what the engine tests share: a catalog in which small synced objects and fakes take the
 * place of the game's own, the steps that give a game an idle engine, and a peer that builds its
 * datagrams by hand. Objects, fakes and hooks write what happens to them into the Diary of their
 * game, where a test can read it. The engine has to be spawned before nexo(driver) is used, and a
 * RawPeer has to join before update() can carry its hash.
 */
#include "net/engine/engine_test.h"

#include <cmath>

#include "app/bindings/bindings.h"
#include "catalog/names.h"
#include "core/settings/engine_settings.h"
#include "net/engine/relay_trailer.h"

namespace corvaleth::engine_test {
namespace {

void note(Game& game, std::string line) { game.service<Diary>().lines.push_back(std::move(line)); }

// The game's age, rounded down to half a second.
double half_seconds(Game& game) { return std::floor(game.steps() / 30.0) / 2; }

class Hooks final : public SessionHooks {
 public:
  explicit Hooks(Game& game) : game(game) {}

  void define_remote_calls(RemoteCallTable& table) override {
    using enum RemoteScript;
    table.define(scr_Multiplayer_Request_Once_Item, {{Argument::any}, {Argument::room}},
                 [](const RemoteCall& call) { return call.arguments[0]; });
    table.define(scr_Multiplayer_Create_Temp_Object,
                 {{Argument::instance, Argument::object}, {Argument::text}}, [this](const RemoteCall& call) {
                   note(game, fmt::format("{}: {} {}", call.from_number, call.whole(0), call.text(2)));
                 });
    table.define(scr_connect_other_player_wanted_to_disconnect, {},
                 [this](const RemoteCall&) { game.world().destroy_all(type::obj_nexo); });
  }
  void release_room_of(const std::string& hash) override { note(game, "released " + hash); }

 private:
  Game& game;
};

Catalog make_catalog() {
  constexpr Traits kLasting{.persistent = true};
  Catalog catalog;
  catalog.first_screen = {352, 224};
  add_names(catalog);
  bind_net_engine(catalog);
  catalog.bind<obj_engine_settings>({.persistent = true, .always_active = true});
  catalog.bind_kind<Walker>(kWalker, kLasting);
  for (const TypeId record : {kRecord, type::obj_server_handler, type::obj_homehost_handler}) {
    catalog.bind_kind<Record>(record, kLasting);
  }
  catalog.bind_kind<FakeRelay>(type::obj_nxre, kLasting);
  catalog.bind_kind<FakeMaster>(type::obj_nxon, kLasting);
  catalog.provide<SessionHooks, Hooks>();
  return catalog;
}

}  // namespace

// The names in the list are the keys under which begin_step and end_step exchange the fields. A
// local walker writes no line, so a line here always stands for a copy.
void Walker::create() {
  mp_sync();
  mp_addPosition("Pos", 0.03);
  mp_add("Looks", "hat,cloak", ValueType::s16, 0);
  mp_setType("Looks", SyncType::SMART);
  if (!nexo_isLocal()) note(game(), nexo_isTemp() ? "temporary copy" : "copy");
}

// A value that a test sets between two steps enters the map here, before end_step overwrites the
// field with what it gets back.
void Walker::begin_step() {
  mp_map_syncIn("hat", hat);
  mp_map_syncIn("cloak", cloak);
}

void Walker::end_step() {
  hat = mp_map_syncOut("hat", hat);
  cloak = mp_map_syncOut("cloak", cloak);
}

void Walker::on_destroy() {
  if (nexo_isTemp()) note(game(), "temporary end");
  if (nexo_isLocal()) world().destroy_all(kRecord);
}

// Intervals of 36,000 seconds are ten hours, which leaves the sending to a forced sync. The text
// enters the map only here, not at each step as a Walker's numbers do.
void Record::create() {
  mp_sync();
  mp_stayAlive();
  mp_add("Text", "text", ValueType::text, 36000);
  mp_setType("Text", SyncType::IMPORTANT);
  mp_addBuiltinBasic("Look", 36000);
  mp_addBuiltinPhysics("Motion", 36000);
  mp_map_syncIn("text", "first");
}

// The reads must follow the layout: a byte, a number that is passed over, the token, then the
// payload. ok() is asked after them, so a datagram that is too short gives nothing, like one with
// another first byte. The sender's address becomes the one made from the token; its port stays.
std::optional<NetworkEvent> FakeRelay::nxre_Networking(const NetworkEvent& event) {
  TrailerReader trailer(event.data);
  const int id = trailer.u8();
  trailer.u16();
  const std::uint16_t token = trailer.u16();
  if (!trailer.ok() || id != RELAY_TO_HOST) return std::nullopt;
  return NetworkEvent{.from = {relay_address(token), event.from.port},
                      .data = {trailer.payload().begin(), trailer.payload().end()}};
}

void FakeRelay::nxre_ClientStart() {
  note(game(), fmt::format("relay at {}", half_seconds(game())));
  state.nxre_started_as = RelayRoute::Role::client;
}

// Answers true whenever it is enabled, even with punched empty; the engine's address and port then
// stay as they were.
bool FakeMaster::nxon_ClientStart() {
  if (enabled) note(game(), fmt::format("punch at {}", half_seconds(game())));
  if (enabled && punched) {
    nexo_object(game())->server_ip = punched->ip;
    nexo_object(game())->server_port = punched->port;
  }
  return enabled;
}

void FakeMaster::nxon_Client_Clean() { note(game(), fmt::format("clean at {}", half_seconds(game()))); }

const Catalog& bare_catalog() {
  static const Catalog catalog = make_catalog();
  return catalog;
}

// The engine is spawned after the step that follows goto_room, so that it begins in kHome and not
// in roomStart.
void set_up_engine(Driver& driver) {
  for (const RoomId room : {roomStart, kHome, kAway}) driver.game().replace_room(room, "size 352 224");
  driver.step();
  driver.game().goto_room(kHome);
  driver.step();
  driver.world().spawn(type::obj_nexo, 0, 0);
}

std::vector<std::string> take_chat(Driver& driver, std::string_view channel) {
  std::vector<std::string> texts;
  ChatQueue* queue = nexo(driver).chat.queue(channel);
  while (const auto next = queue ? queue->pop() : std::nullopt)
    texts.emplace_back(next->nexo_chatGetMessage());
  return texts;
}

RawPeer::RawPeer(Party& party, std::string ip, int port)
    : party(party),
      network(party.internet, std::move(ip)),
      socket(network.open_udp(port, PortUse::exclusive)) {}

void RawPeer::send(const ByteWriter& datagram) {
  network.send_udp(socket, target, datagram.bytes());
  party.step();
}

void RawPeer::join() {
  take();
  send(message(116).u16(1301).text(kGameName));
  // The name begins at byte 6: one byte for code 125, four for the packet's number, one for the
  // inner code. at(0) throws when no answer has come.
  hash = ByteReader(ByteView(take().at(0)).subspan(6)).text();
  send(message(108).u16(number_of(kHome)));
  take();
}

std::vector<Bytes> RawPeer::take() {
  std::vector<NetworkEvent> events;
  network.poll(events);
  std::vector<Bytes> datagrams;
  datagrams.reserve(events.size());
  for (NetworkEvent& event : events) datagrams.push_back(std::move(event.data));
  return datagrams;
}

// The caller appends the values that fit datatype. The zero byte after the object says that the
// instance does not stay alive.
ByteWriter RawPeer::update(std::string_view instance, TypeId object, int datatype) const {
  ByteWriter head = message(105).text(instance).text(hash).u16(number_of(kHome)).text("Pos");
  return head.u16(number_of(object)).u8(0).f32(0).u16(datatype);
}

Driver& EngineTest::add_idle() {
  Driver& driver = party.add();
  set_up_engine(driver);
  return driver;
}

Driver& EngineTest::add_client() {
  Driver& client = add_idle();
  nexo(client).nexo_clientStart("10.0.0.1", kPort);
  // A fatal ASSERT needs a function that returns void, so after a failure this one goes on.
  EXPECT_TRUE(party.step_until([&] { return nexo_clientIsConnected(client.game()); }, 10 * kSecond));
  client.world().spawn(type::obj_nexo_rpc, 0, 0);
  party.step(2);
  return client;
}

void EngineTest::move(Driver& driver, RoomId room) {
  driver.game().goto_room(room);
  party.step(10);
}

}  // namespace corvaleth::engine_test
