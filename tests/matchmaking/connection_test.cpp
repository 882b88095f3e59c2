/*
 * Takes hosts and guests through a whole match: hosting under a code, searching, joining, staying
 * connected, leaving and hosting again. Each test acts through the flags of the connection handler
 * or through remote calls, steps the whole party so that messages travel, and then compares what
 * every side holds: its records, status line, room and open sockets. In a gathered party index 0
 * is the host, with player number 1, and the guests follow in order.
 */
#include <set>

#include "matchmaking/match_test.h"
#include "net/engine/rpc/endpoint.h"
#include "net/matchmaking/one_shot_calls.h"
#include "net/matchmaking/peer_records.h"
#include "net/matchmaking/requests.h"

namespace corvaleth {
namespace {

using Matchmaking = MatchTest;

// A multiset keeps duplicates, so a player recorded twice fails the comparison, while the order of
// the records does not matter.
std::multiset<int> player_numbers(Driver& player) {
  std::multiset<int> numbers;
  for (const obj_client_handler* record : player.world().all<obj_client_handler>())
    numbers.insert(record->PlayerNumber);
  return numbers;
}

// The empty addressee sends the call to everybody; naming one player takes nexorpc_send with that
// player's hash.
void call(Driver& from, RemoteScript script, std::vector<NetValue> arguments) {
  nexorpc_send(from.game(), "id", script, "", std::move(arguments));
}

TEST_F(Matchmaking, AJoinerFindsTheHostOfItsCodeAndAllHoldTheSameRecords) {
  Driver& stranger = add_player();
  Driver& friendly = add_player();
  // The two codes differ only by a leading zero. Compared as numbers they would be equal and a
  // guest could end up here, so they have to be compared as text.
  host(stranger, "12345");
  host(friendly, "012345");
  party.step(10);
  EXPECT_EQ(handler(friendly).status_line(), "Hosting...");

  for (int guests = 0; guests < 2; ++guests) {
    Driver& guest = add_player();
    join(guest, "012345");
    ASSERT_TRUE(gets_in(guest));
    EXPECT_EQ(handler(guest).status_line(), "Join:012345");
  }
  EXPECT_EQ(handler(friendly).status_line(), "Host:012345");
  EXPECT_FALSE(handler(stranger).Connected);
  for (const int index : {1, 2, 3}) {
    // Indices 1 to 3 are the friendly host and its two guests; each holds a record for all three
    // players, itself included.
    EXPECT_EQ(player_numbers(party[index]), (std::multiset{1, 2, 3}));
    EXPECT_EQ(party[index].world().count(type::obj_server_handler), 1);
    EXPECT_EQ(host_hash(party[index].game()), nexo_playerhash(friendly.game()));
    EXPECT_EQ(party[index].world().exists(type::obj_Multiplayer_Enviroment), index == 1);
    EXPECT_FALSE(party[index].machine().log.mentions("012345"));
  }
  // Two guests came in, yet the port script ran once.
  EXPECT_EQ(friendly.machine().services.count("run_port_script addport.sh"), 1);
}

// Hosts of the joiner's code, each of which differs in one more thing that a joiner compares.
TEST_F(Matchmaking, AJoinerTakesOnlyACasualFriendsHostOnItsOwnPort) {
  const std::vector<std::pair<int, std::string>> differences{
      {server_data::kKind, "Ranked"},
      {server_data::kDescription, "Friend to friend"},
      {server_data::kPort, "6511"},
  };
  std::vector<Driver*> others;
  for (std::size_t index = 0; index < differences.size(); ++index) {
    others.push_back(&add_player());
    host(*others.back());
  }
  party.step(10);
  // The hosts have had ten steps to publish their normal data before one value of each is
  // replaced, so every one differs from a joinable host in that value alone.
  for (std::size_t index = 0; index < differences.size(); ++index)
    nexo_object(others[index]->game())->lan.nexo_setData(differences[index].first, differences[index].second);

  Driver& lost = add_player();
  join(lost);
  EXPECT_FALSE(gets_in(lost, 14));
  EXPECT_FALSE(handler(lost).GameJoin);

  // The three altered hosts stay open, so the guest has to pass them over and not merely find the
  // only host there is.
  Driver& friendly = add_player();
  host(friendly);
  Driver& guest = add_player();
  join(guest);
  ASSERT_TRUE(gets_in(guest));
  EXPECT_EQ(host_hash(guest.game()), nexo_playerhash(friendly.game()));
  for (Driver* other : others) EXPECT_FALSE(handler(*other).Connected);
}

// The line at the top of the screen, for each side and each point of a co-op game.
TEST_F(Matchmaking, TheStatusLineTellsEachSideWhatItWaitsFor) {
  struct Case {
    bool hosts, joins, connected, was_connected;
    std::string line;
  };
  const std::vector<Case> cases{
      {false, false, false, false, ""},
      {false, false, true, true, ""},
      {true, false, false, false, "Hosting..."},
      {false, true, false, false, "Joining..."},
      {true, false, false, true, "Reconnecting to clients..."},
      {false, true, false, true, "Reconnecting to host..."},
      {true, false, true, true, "Host:012345"},
      {false, true, true, false, "Join:012345"},
  };
  Driver& player = add_player();
  MP_unique_id(player.game()) = "012345";
  obj_connection_handler& flags = handler(player);
  // The flags are written straight into the handler and read back without a step between, so no
  // update can change them. GameConnected outweighs the earlier connection: a host with both set
  // reads "Host:012345", and only with GameConnected false does it read "Reconnecting to
  // clients...". With neither GameHost nor GameJoin the line is empty whatever the rest say.
  for (const Case& row : cases) {
    flags.GameHost = row.hosts;
    flags.GameJoin = row.joins;
    flags.GameConnected = row.connected;
    flags.connected_once_upon_a_time = row.was_connected;
    EXPECT_EQ(flags.status_line(), row.line) << row.hosts << row.joins << row.connected << row.was_connected;
  }
}

TEST_F(Matchmaking, TheHostStaysConnectedWhileAnyGuestIsLeftAndItsGuestsLeaveWithIt) {
  gather(3);
  scr_disconnect_friend(party[1].game());
  party.step(10);
  EXPECT_TRUE(party[2].machine().log.mentions("OTHER PLAYER DISCONNECTED!!!"));
  EXPECT_TRUE(scr_connect_if_other_player_wanted_to_disconnect(party[2].game()));
  EXPECT_TRUE(handler(party[0]).Connected);
  // The guest who stays keeps number 3; the gap left by player 2 is not closed up.
  EXPECT_EQ(player_numbers(party[2]), (std::multiset{1, 3}));

  // Clearing this flag is enough to end the match for everybody: within ten steps the guests have
  // let go too, with sockets closed and chat handlers gone.
  handler(party[0]).GameHost = false;
  party.step(10);
  for (const int index : {0, 1, 2}) {
    EXPECT_FALSE(handler(party[index]).Connected);
    EXPECT_EQ(handler(party[index]).status_line(), "");
    EXPECT_EQ(party[index].machine().network.open_sockets(), 0);
    EXPECT_FALSE(party[index].world().exists(type::obj_chat_handler));
  }

  // The roles are now swapped on the same machines. The former player 3 hosts, and the numbers
  // start again at 1 and 2, so no record of the old match may survive.
  host(party[2], "777777");
  join(party[0], "777777");
  ASSERT_TRUE(gets_in(party[0]));
  EXPECT_EQ(player_numbers(party[0]), (std::multiset{1, 2}));
}

TEST_F(Matchmaking, ASearchEndsByItselfOrOnRequestAndLeavesNothingOpen) {
  Driver& guest = add_player();
  join(guest);
  // Together the two waits put the end of an unanswered search between 11.9 and 12.1 seconds.
  party.step(seconds(11.9));
  EXPECT_EQ(handler(guest).status_line(), "Joining...");
  party.step(seconds(0.2));
  EXPECT_FALSE(handler(guest).GameJoin);
  EXPECT_EQ(guest.machine().network.open_sockets(), 0);

  join(guest);
  party.step(seconds(2));
  EXPECT_EQ(guest.machine().network.open_sockets(), 1);
  // A request to disconnect has to take effect within a single step, removing the searcher along
  // with its socket.
  handler(guest).Disconnect = true;
  party.step();
  EXPECT_EQ(guest.machine().network.open_sockets(), 0);
  EXPECT_FALSE(guest.world().exists(type::obj_connection_handler_lan_searcher));
}

TEST_F(Matchmaking, ASecondRequestToHostPublishesTheNewCode) {
  Driver& first = add_player();
  Driver& guest = add_player();
  host(first, "111111");
  party.step(10);
  // The first code has already been published when the second request comes, so the guest can only
  // get in if the new code replaces it.
  host(first, "222222");
  join(guest, "222222");
  EXPECT_TRUE(gets_in(guest));
}

TEST_F(Matchmaking, AConnectionOutlastsDeactivationButNotASilentHost) {
  gather(2);
  party[0].world().deactivate_all();
  // The freeze below shows that a silent host is given up within 11 seconds, so outlasting 25
  // means the deactivated host still kept the connection alive.
  party.step(seconds(25));
  EXPECT_TRUE(handler(party[1]).Connected);
  party.freeze(party[0]);
  party.step(seconds(11));
  EXPECT_FALSE(handler(party[1]).GameJoin);
}

TEST_F(Matchmaking, CallsAreObeyedOnlyFromWhomAndWhereTheyBelong) {
  gather(3);
  const auto pause_shown = [&](int index) { return handler(party[index]).status_line() == "Game Paused"; };
  // A pause request addressed to a single player is ignored, whereas the same request sent to
  // everybody further down is obeyed by all three.
  nexorpc_send(party[1].game(), "id", RemoteScript::scr_Player_Request_Pause_State,
               nexo_playerhash(party[2].game()), {1});
  call(party[1], RemoteScript::scr_Connection_Handler_room_goto, {"rm_menu"});
  // Being the host is not sufficient either: neither of these two room names moves anybody.
  call(party[0], RemoteScript::scr_Connection_Handler_room_goto, {"roomEnd"});
  call(party[0], RemoteScript::scr_Connection_Handler_room_goto, {"nowhere"});
  call(party[1], RemoteScript::scr_Connection_Handler_Set_HomeHost_Info, {"a", "b", "stolen", "d", "e"});
  // Each call asks for another receiver object. Fifty are sent so that the cap is reached, and the
  // count must stop exactly at kMostReceivers.
  for (int decks = 0; decks < 50; ++decks) {
    call(party[1], RemoteScript::scr_Connection_Handler_p2_receive_string, {"", "", ""});
  }
  party.step(10);
  for (const int index : {0, 1, 2}) {
    EXPECT_EQ(party[index].room_id(), rm_coop);
    EXPECT_FALSE(pause_shown(index));
  }
  EXPECT_EQ(nexo_object(party[0].game())->lan.nexo_getDataServer(server_data::kPassword), "012345");
  EXPECT_EQ(party[0].world().count(type::obj_connection_handler_p2_deck_receiver),
            obj_connection_handler_p2_deck_receiver::kMostReceivers);

  call(party[1], RemoteScript::scr_Player_Request_Pause_State, {1});
  party.step(10);
  EXPECT_TRUE(pause_shown(0) && pause_shown(1) && pause_shown(2));
  // In a party of three this sends player 3 to the room, while player 2 stays where it was.
  party[0].world().spawn<obj_mp_make_p2_go_to_battle_room>(0, 0).room_to_go_to = rm_menu;
  party.step(10);
  EXPECT_EQ(party[2].room_id(), rm_menu);
  EXPECT_EQ(party[1].room_id(), rm_coop);
}

}  // namespace
}  // namespace corvaleth
