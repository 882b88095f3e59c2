// The kinds of game, and the remote input, that no screen leads to.

#include "matchmaking/internet_test.h"
#include "net/coop/remote_input/input_checks.h"
#include "net/coop/remote_input/p2_mouse.h"
#include "net/engine/rpc/endpoint.h"
#include "net/matchmaking/byte_string.h"
#include "net/matchmaking/object_table.h"
#include "net/matchmaking/one_shot_calls.h"
#include "net/matchmaking/peer_records.h"
#include "net/matchmaking/ranking.h"
#include "net/matchmaking/requests.h"

namespace corvaleth {
namespace {

using OnlineGameTypes = InternetTest;

Driver& start(Driver& player, GameType game_type, int rank = 1500, int reach = 100) {
  MatchInputs& inputs = handler(player).inputs;
  inputs.my_rating = rank;
  inputs.rating_low_match = rank - reach;
  inputs.rating_high_match = rank + reach;
  handler(player).start(game_type);
  return player;
}

class GameTypes : public MatchTest {
 protected:
  struct HomeParty {
    Driver& home;
    Driver& player;  // whose data the home host takes
    Driver& guest;   // not yet joined
  };

  // A home host and its player, both knowing the home's password, and a third game to join them.
  HomeParty start_home_host() {
    Driver& home = add_player();
    Driver& player = add_player();
    Driver& guest = add_player();
    handler(home).inputs.home_host_password = handler(player).inputs.home_host_password = "secret";
    start(home, GameType::home_host);
    host(player);
    return {home, player, guest};
  }
};

TEST_F(GameTypes, FriendsMeetOnAHomeHostWhichStartsAnewWhenItsPlayerLeaves) {
  auto [home, player, guest] = start_home_host();
  join(guest);
  ASSERT_TRUE(gets_in(guest, 12));
  EXPECT_FALSE(nexo_isServer(player.game()));
  EXPECT_TRUE(handler(player).Connected);
  EXPECT_EQ(host_hash(guest.game()), nexo_playerhash(player.game()));
  EXPECT_FALSE(home.machine().log.mentions("secret") || home.machine().log.mentions("012345"));

  handler(player).Disconnect = true;
  party.step(20);
  EXPECT_EQ(nexo_object(home.game())->lan.nexo_getDataServer(server_data::kPassword), "secret");

  // A player who loses the home host, and finds none, hosts by itself.
  host(player);
  ASSERT_TRUE(party.step_until([&] { return handler(home).HomeHost_set; }, seconds(10)));
  handler(home).Disconnect = true;
  party.step(seconds(23));
  EXPECT_TRUE(nexo_isServer(player.game()));
}

TEST_F(GameTypes, ARankedSearchWidensItsToleranceAndGivesUpInTheEnd) {
  Driver& first = start(add_player(), GameType::ranked_auto_connect, 1000);
  party.step(seconds(37));
  ASSERT_EQ(nexo_object(first.game())->lan.nexo_getDataServer(server_data::kDescription), "1000-900-1100");

  Driver& too_good = start(add_player(), GameType::ranked_auto_connect, 1150, 500);
  Driver& patient = start(add_player(), GameType::ranked, 1400);
  EXPECT_FALSE(gets_in(patient, 7));
  EXPECT_TRUE(gets_in(patient, 2));
  EXPECT_FALSE(handler(too_good).Connected);
  EXPECT_EQ(handler(patient).progress.Reconnect_uniq_id, MP_unique_id(first.game()));

  // Now that the server has players, it is for those alone who know its code.
  party.freeze(too_good);
  Driver& late = start(add_player(), GameType::ranked, 1000);
  EXPECT_FALSE(gets_in(late, 24));
  EXPECT_FALSE(handler(late).GameJoin);
}

TEST(Ranking, TheWindowIncludesItsBounds) {
  for (const double rank : {180, 220}) EXPECT_TRUE(scr_Connection_Handler_ranking_calc(rank, 200, 10));
  for (const double rank : {179, 221}) EXPECT_FALSE(scr_Connection_Handler_ranking_calc(rank, 200, 10));
  EXPECT_TRUE(scr_Connection_Handler_ranking_calc(9000, 200, 100));
}

TEST_F(OnlineGameTypes, ARankedSearchCountsWhatIsOnline) {
  Driver& counter = add_player(kWithPunch);
  for (const int rank : {1450, 1900}) {
    Driver& player = start(add_player(kWithPunch), GameType::ranked_auto_connect, rank);
    MP_unique_id(player.game()) = "012345";
  }
  host(add_player(kWithPunch));
  party.step(seconds(38));

  MP_unique_id(counter.game()) = "012345";
  start(counter, GameType::ranked_search);
  party.step(seconds(1.5));
  const PlayData data = scr_connect_get_play_data(counter.game());
  EXPECT_EQ(data, (PlayData{.Ranked_Battle_Open_For_Play = 2,
                            .Ranked_Battle_Max_Rank = 1900,
                            .Ranked_Battle_Min_Rank = 1450,
                            .Ranked_Perfect_Match = 1,
                            .Friend_Battle_Open_For_Play = 1,
                            .Ranked_Battle_Ranks_array = {1900, 1450}}));
  servers.clear();
  party.step(seconds(10));
  EXPECT_EQ(scr_connect_get_play_data(counter.game()), data);
}

// Servers of both kinds, with a maximum of two: a server that has its two is playing.
TEST_F(GameTypes, ACountingPassSortsEachServerByItsKindCodeAndPlayers) {
  const MatchInputs inputs{.friend_code = "111111",
                           .port = 6510,
                           .most_connections = 2,
                           .game_name = "game",
                           .my_rating = 1500,
                           .rating_low_match = 1400,
                           .rating_high_match = 1600};
  const auto server = [](std::string kind, std::string description, std::string players,
                         std::string code = "111111", std::string game = "game", std::string port = "6510") {
    ServerEntry entry;
    entry.slots = {game, kind, description, port, code, players, "", ""};
    return entry;
  };
  const std::vector<ServerEntry> servers{
      server("Ranked", "1500-1400-1600", ""),    server("Ranked", "1700", ""),
      server("Ranked", "1300-1000-1450", ""),    server("Ranked", "1500", "1/2"),
      server("Ranked", "1500", "2/2"),           server("Casual", "", "1/2"),
      server("Casual", "", "1/2", "222222"),     server("Casual", "", "2/2"),
      server("Ranked", "1500", "", "", "other"), server("Ranked", "1500", "", "", "game", "6511"),
  };
  EXPECT_EQ(count_play_data(add_player().game(), servers, inputs),
            (PlayData{.Ranked_Battle_Open_For_Play = 3,
                      .Ranked_Battle_Open_Password_Protected = 1,
                      .Ranked_Battle_Is_Playing = 1,
                      .Ranked_Battle_Max_Rank = 1700,
                      .Ranked_Battle_Min_Rank = 1300,
                      .Ranked_Perfect_Match = 1,
                      .Friend_Battle_Open_For_Play = 1,
                      .Friend_Battle_Open_Password_Protected = 1,
                      .Friend_Battle_Is_Playing = 1,
                      .Ranked_Battle_Ranks_array = {1500, 1700, 1300}}));
}

TEST_F(GameTypes, TheHostReadsTheFirstDeckThatItIsSent) {
  gather(2);
  party[1].world().spawn<obj_connection_handler_send_p2_info>(0, 0).cards.deck =
      Network_Recorder_Buffer_To_String(ByteWriter().text("ace").text("king").bytes());
  scr_Connection_Handler_p2_send_data(party[1].game());
  party.step(5);
  EXPECT_EQ(party[0].world().count(type::obj_connection_handler_p2_deck_receiver), 2);
  EXPECT_EQ(scr_Connection_Handler_p2_import_string(party[0].game()),
            (std::vector<std::string>{"ace", "king"}));
  EXPECT_EQ(scr_Connection_Handler_object_to_index(party[0].game(), "obj_engine_settings"), 0);
  EXPECT_EQ(scr_Connection_Handler_object_to_index(party[0].game(), "ace"), std::nullopt);
}

TEST_F(GameTypes, AProxyReplaysTheKeysAndThePointerThatItIsHanded) {
  gather(2);
  Game& reader = party[0].game();
  for (const int index : {0, 1}) {
    auto& keys = party[index].game().service<RoleSettings>().keys;
    keys[keyPilotForward] = Key::up;
    keys[keyGunnerCancel] = Key{'K'};
  }
  party[1].world().spawn(type::obj_p2_mouse, 0, 0);
  party[1].hold(Key::up);
  party.step(10);
  party[1].hold(Key{'K'});
  party.step();
  const auto words_as = [&](std::string_view role) {
    return scr_mp_map_key_collect(party[1].game().service<RoleSettings>(), party[1].game().input().keyboard(),
                                  role);
  };
  EXPECT_EQ(words_as("Pilot"), (KeyWords{0b1'001'100U << 21, 1}));
  EXPECT_EQ(words_as("Radio"), KeyWords{});

  obj_p2_mouse* proxy = reader.world().first<obj_p2_mouse>();
  ASSERT_NE(proxy, nullptr);
  proxy->ThisMouseControl = "Gunner";
  const KeyWords words = words_as("Gunner");
  proxy->replay({30, 40, static_cast<double>(words[0]), static_cast<double>(words[1]), 1, 0, 1, 0, 0, 0});
  EXPECT_EQ(keyboard_check_mp(reader, Key{'K'}), KeyFlags{});
  mp_get_input_from(reader, "Gunner");
  EXPECT_EQ(keyboard_check_mp(reader, Key{'K'}), (KeyFlags{.held = true, .pressed = true}));
  EXPECT_EQ(mouse_position_mp(reader), (Point{30, 40}));
  EXPECT_TRUE(mouse_check_button_mp(reader, MouseButton::left).pressed);

  reader.world().spawn(type::obj_back_to_main, 30, 40);
  proxy->new_coll_card_ds_list =
      scr_mp_collision_point_multiple(*proxy, {30, 40}, type::obj_back_to_main, Precision::exact);
  proxy->replay({30, 40, 0, 0, 0, 0, 1, 0, 1, 0});
  EXPECT_EQ(keyboard_check_mp(reader, Key{'K'}), KeyFlags{});
  EXPECT_TRUE(reader.room_change_pending());
}

// What a home host publishes is what its own player hands it: the friend code there is what lets friends in,
// and no other guest may change it.
TEST_F(GameTypes, AHomeHostPublishesWhatOnlyItsOwnPlayerHandsIt) {
  auto [home, player, guest] = start_home_host();
  ASSERT_TRUE(party.step_until([&] { return handler(home).HomeHost_set; }, seconds(20)));
  join(guest);
  ASSERT_TRUE(gets_in(guest, 12));

  nexorpc_send(guest.game(), "id", RemoteScript::scr_Connection_Handler_Set_HomeHost_Info,
               nexo_playerhash(home.game()), {"Casual", "Mine now", "stolen", "1", ""});
  party.step(10);
  EXPECT_EQ(nexo_object(home.game())->lan.nexo_getDataServer(server_data::kPassword), "012345");
  EXPECT_EQ(nexo_object(home.game())->lan.nexo_getDataServer(server_data::kDescription),
            "Friend to friend play");
}

}  // namespace
}  // namespace corvaleth
