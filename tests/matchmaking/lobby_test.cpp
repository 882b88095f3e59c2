// What a game says of itself to those who look for it: which services it uses, and what its server data hold.

#include "matchmaking/match_test.h"
#include "net/engine/lobby_variables.h"
#include "net/engine/nexo_settings.h"
#include "net/matchmaking/requests.h"

namespace corvaleth {
namespace {

using Lobby = MatchTest;

// Reads the whole slot of lobby variables from the host's own server data. The tests below compare
// it with the player count alone, as in "2/4", and "none" stands for a slot that was never set.
std::string players_shown(Driver& host) {
  return nexo_object(host.game())->lan.nexo_getDataServer(server_data::kLobbyVariables).value_or("none");
}

TEST_F(Lobby, OnlyTheFirstAddressOfAServiceTurnsItOnAndAMasterServerOutranksThePunch) {
  struct Case {
    std::string network_ini;
    bool master, relay, punch;
  };
  // A leading comma leaves the first address empty, and the second one does not make up for it. In
  // the last row both services have an address, yet only the master server is on.
  const std::vector<Case> cases{
      {"", false, false, false},
      {"NxonMasterServer_IPs=,10.9.0.1\n", false, false, false},
      {"NxreRelayServer_IPs=,10.9.0.1\n", false, false, false},
      {"NxreRelayServer_IPs=10.9.0.1,10.9.0.2\n", false, true, false},
      {"GameMasterServer=10.9.0.3\n", false, false, true},
      {"GameMasterServer=10.9.0.3\nNxonMasterServer_IPs=10.9.0.1\n", true, false, false},
  };
  for (const Case& row : cases) {
    const NexoSettings settings = nexo_config(add_player(row.network_ini).game());
    EXPECT_EQ((std::array{settings.nxon_enabled, settings.nxre_enabled, settings.use_nxpt}),
              (std::array{row.master, row.relay, row.punch}))
        << row.network_ini;
  }
}

TEST_F(Lobby, TheSearchKeepsItsDiaryOnlyWhileDebugLinesAreOn) {
  for (const bool diary : {true, false}) {
    Driver& host_player = add_player();
    Driver& guest = add_player();
    // The setting is made before either player begins, so it governs the diary from its first
    // line.
    for (Driver* player : {&host_player, &guest}) engine_settings(player->game()).GameDebugMessages = diary;
    host(host_player, "555555");
    join(guest, "555555");
    ASSERT_TRUE(gets_in(guest));
    for (const std::string_view line :
         {"Init as Casual Host", "Create server objects", "Wait for P2 send the deck"})
      EXPECT_EQ(host_player.machine().log.mentions(line), diary) << line;
    for (const std::string_view line : {"Init as Casual Join", "Start search LAN",
                                        "Check server with ip: ", "Connected - create needed objects"})
      EXPECT_EQ(guest.machine().log.mentions(line), diary) << line;
    // The next round uses the same code again, so this pair is taken out of play first.
    party.freeze(host_player);
    party.freeze(guest);
  }
}

TEST_F(Lobby, TheCountCountsEachNewcomerAtOnceAndAnOverrideStandsForItOnce) {
  gather(2);
  Driver& host = party[0];
  EXPECT_EQ(players_shown(host), "2/4");

  // The override replaces the count only until the next newcomer: once the late player is in, the
  // slot reads "3/4" and not "full".
  scr_Lobby_Variables_SET_VARIABLE(host.game(), "full", lobby_variable_total_connected_player_on_server);
  EXPECT_EQ(players_shown(host), "full");
  Driver& late = add_player();
  join(late);
  ASSERT_TRUE(gets_in(late));
  EXPECT_EQ(players_shown(host), "3/4");

  // A home host serves, and is not counted.
  host.world().spawn(type::obj_homehost_handler, 0, 0);
  // Three are connected, and the home host is left out, which gives "2/4". Nothing refreshes the
  // slot on spawning the handler here, so the test asks for it.
  scr_Lobby_Variables_Send_New_Info(host.game());
  EXPECT_EQ(players_shown(host), "2/4");
  host.world().destroy_all(type::obj_homehost_handler);

  scr_disconnect_friend(late.game());
  party.step(10);
  EXPECT_EQ(players_shown(host), "2/4");
}

TEST_F(Lobby, ValuesAreReadBackByPlaceAndWhatIsMissingReadsAsTheDefault) {
  Game& reader = add_player().game();
  struct Case {
    std::string slot;
    int index;
    std::string value;
  };
  // Pieces are parted by "N-N". In "1/4N-NN-Nx" the middle piece is empty and reads as "0", which
  // keeps "x" at index 2. The default is given only past the last piece, and an empty slot has no
  // pieces, so even index 0 is past it.
  const std::vector<Case> cases{
      {"3/4N-Nabc", 0, "3/4"}, {"3/4N-Nabc", 1, "abc"}, {"3/4N-Nabc", 2, "default"},
      {"", 0, "default"},      {"1/4N-NN-Nx", 1, "0"},  {"1/4N-NN-Nx", 2, "x"},
  };
  for (const Case& row : cases) {
    ServerEntry entry;
    // Slot numbers in server_data start at 1, while the array starts at 0.
    entry.slots.at(server_data::kLobbyVariables - 1) = row.slot;
    EXPECT_EQ(scr_Lobby_Variables_GET_VARIABLE(reader, entry, row.index, "default"), row.value)
        << row.slot << " at " << row.index;
  }
}

TEST(Splitter, KeepsEachPieceInItsPlace) {
  using Pieces = std::vector<std::string>;
  struct Case {
    std::string text;
    bool skip_empty;
    Pieces pieces;
  };
  // With skip_empty an empty piece becomes "0" if text follows it, so later pieces keep their
  // index: "a--b" gives "a", "0", "b". Empty pieces at the end vanish, so "a-" gives one piece and
  // "-" none. Without it they stay as empty strings.
  const std::vector<Case> cases{
      {"5-1-9", true, {"5", "1", "9"}},
      {"a--b", true, {"a", "0", "b"}},
      {"-x", true, {"0", "x"}},
      {"a-", true, {"a"}},
      {"", true, {}},
      {"-", true, {}},
      {"a--b", false, {"a", "", "b"}},
      {"abc", false, {"abc"}},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(scr_Lobby_Variables_Player_parse_string(row.text, "-", row.skip_empty), row.pieces) << row.text;
  }
}

}  // namespace
}  // namespace corvaleth
