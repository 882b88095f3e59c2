/*
 * Sends scripts from one game to another and checks where they run, what comes back and what is
 * refused. A call leaves through nexorpc_send or, for malformed ones, as JSON text on the chat
 * channel "RPC". It runs only when the party steps, so effects are read afterwards, from a diary
 * or with take_answer under the id that the call carried.
 */
#include <set>

#include "net/engine/engine_test.h"

namespace corvaleth::engine_test {
namespace {

using Lines = std::vector<std::string>;

constexpr RemoteScript kEcho = RemoteScript::scr_Multiplayer_Request_Once_Item;
constexpr RemoteScript kNote = RemoteScript::scr_Multiplayer_Create_Temp_Object;

class RemoteCalls : public EngineTest {
 protected:
  RemoteCalls() { host.world().spawn(type::obj_nexo_rpc, 0, 0); }

  std::optional<NetValue> ask(Driver& callee, const NetValue& value) {
    // The backslash and the quote in the id must be escaped in the call's JSON, or the answer
    // would not come back under the same id. Without an answer after six steps the result is
    // empty.
    const std::string id = "a\\\"" + nexo_hash(caller.game());
    nexorpc_send(caller.game(), id, kEcho, nexo(callee).playerhash, {value});
    party.step(6);
    return rpc_endpoint(caller.game())->take_answer(id);
  }

  Driver& caller = add_client();
  Driver& other = add_client();
};

TEST_F(RemoteCalls, AnswersKeepTheirKindAndEveryCharacter) {
  // The number 1 and the text "1" must stay apart. A 32-bit float would turn 2'000'000'001 into
  // 2'000'000'000, and the last text holds control characters, a backslash and a letter beyond
  // ASCII.
  for (const NetValue& value : {NetValue(1), {"1"}, {0.1}, {2'000'000'001}, {"\x01\x1f\\\u0100"}}) {
    for (Driver* callee : {&host, &other, &caller}) EXPECT_EQ(ask(*callee, value), value);
  }
}

TEST_F(RemoteCalls, OnlyListedScriptsCrossRoomsAndAnswersDoNot) {
  move(caller, kAway);
  EXPECT_EQ(ask(host, 5), 5);
  EXPECT_EQ(ask(other, 5), kWrongRpcRoom);

  move(other, kAway);
  nexorpc_send_add_datastring(caller.game(), "data");
  // An empty target addresses everyone, the caller included, but the host is in another room and
  // kNote is not on his list. The data string goes with the first call only, so the second diary
  // line ends without it.
  for (int twice = 0; twice < 2; ++twice) nexorpc_send(caller.game(), "", kNote, "", {100'001, kWalker});
  EXPECT_TRUE(diary(caller).empty());
  party.step(4);
  for (Driver* peer : {&caller, &other}) EXPECT_EQ(diary(*peer), (Lines{"2: 100001 data", "2: 100001 "}));
  EXPECT_TRUE(diary(host).empty());

  caller.game().goto_room(kHome);
  EXPECT_EQ(ask(host, 5), std::nullopt);
}

// Which scripts a call may run from another room, on the host and on a player, and which send their value
// back; a call from this room runs whatever its script.
TEST_F(RemoteCalls, TheListsSayWhichScriptsRunFromAnotherRoomAndWhichAnswer) {
  const std::set<std::string_view> on_host = {
      "scr_Multiplayer_Request_Enviroment",       "scr_Multiplayer_Release_Enviroment",
      "scr_Multiplayer_Request_Once_Item",        "scr_Multiplayer_Request_Object",
      "scr_Multiplayer_Object_SyncCreate",        "scr_Multiplayer_Set_Destroy_Enviroment",
      "scr_Connection_Handler_p2_receive_string", "scr_Player_Request_Pause_State",
      "scr_Connection_Handler_Chat_Received",     "scr_Multiplayer_Destroy_Dynamic_Object_Enviroment"};
  const std::set<std::string_view> on_player = {
      "scr_Multiplayer_ForceSync_Enviroment_Var", "scr_Connection_Handler_Chat_Received",
      "scr_Multiplayer_Destroy_Dynamic_Object_Enviroment", "scr_Multiplayer_Object_SyncCreate"};
  const std::set<std::string_view> answering = {"scr_Multiplayer_Request_Enviroment",
                                                "scr_Multiplayer_Request_Once_Item",
                                                "scr_Multiplayer_Request_Object"};
  // A misspelt name would match no script in the loop below, so each name is looked up first.
  for (const auto& names : {on_host, on_player, answering}) {
    for (const std::string_view name : names) EXPECT_TRUE(remote_script_named(name)) << name;
  }
  // The loop counts from 0 to this script, so one added behind it goes unchecked until this line
  // names the new last one.
  const auto last = static_cast<int>(RemoteScript::scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER);
  for (int index = 0; index <= last; ++index) {
    const auto script = static_cast<RemoteScript>(index);
    const std::string_view name = rules_of(script).name;
    EXPECT_EQ(remote_script_named(name), script);
    EXPECT_EQ(nexorpc_Allow_Run_Script_Current_Room(host.game(), script, kAway), on_host.contains(name))
        << name;
    EXPECT_EQ(nexorpc_Allow_Run_Script_Current_Room(caller.game(), script, kAway), on_player.contains(name))
        << name;
    EXPECT_TRUE(nexorpc_Allow_Run_Script_Current_Room(caller.game(), script, kHome)) << name;
    EXPECT_EQ(nexorpc_Send_Return_Value(caller.game(), script), answering.contains(name)) << name;
  }
}

TEST_F(RemoteCalls, AnAnswerCountsOnlyFromThePlayerAsked) {
  // The forged answers leave before the real question, so one of them carries an id that the
  // caller is about to wait for. The sender, not the id alone, must decide.
  for (const char* id : {"asked", "unasked"}) {
    nexorpc_send(other.game(), "", RemoteScript::nexorpc_callback, nexo(caller).playerhash, {id, "forged"});
  }
  nexorpc_send(caller.game(), "asked", kEcho, nexo(host).playerhash, {"true"});
  party.step(6);
  EXPECT_EQ(rpc_endpoint(caller.game())->take_answer("asked"), "true");
  EXPECT_EQ(rpc_endpoint(caller.game())->take_answer("unasked"), std::nullopt);
}

TEST_F(RemoteCalls, AnUnfitCallRunsNothingAndTheNextOneRuns) {
  const auto call = [](std::string_view rest, std::string_view script = rules_of(kNote).name) {
    return fmt::format(R"({{"id":"","room":"rm_town","script":"{}","argument_count":{}}})", script, rest);
  };
  const std::string sound = R"(2.0,"argument0":100007.0,"argument1":1)";
  // Among these are a text without its opening brace, nesting 20,000 deep, argument counts that do
  // not fit, and numbers that are fractional, too large or given as text. The sound call comes
  // last, behind all the others, and 2.0 and 100007.0 pass in it as whole numbers. A single diary
  // line shows that nothing else ran.
  for (const std::string& text : {
           std::string("[]"),
           call(sound).substr(1),
           call(sound, "scr_play_sfx"),
           call(sound + ",\"deep\":" + std::string(20'000, '[') + std::string(20'000, ']')),
           call(R"(1,"argument0":100001)"),
           call(R"(3,"argument0":100001,"argument1":1)"),
           call(R"(2.5,"argument0":100001,"argument1":1)"),
           call(R"(1e18,"argument0":100001,"argument1":1)"),
           call(R"(2,"argument0":"100001","argument1":1)"),
           call(R"(2,"argument0":1e30,"argument1":1)"),
           call(R"(2,"argument0":100001,"argument1":9999)"),
           call(sound),
       }) {
    nexo(caller).chat.nexo_chatSend("RPC", text, "", nexo(host).playerhash);
  }
  party.step(2);
  EXPECT_EQ(diary(host), Lines{"2: 100007 "});
}

TEST_F(RemoteCalls, AScriptMayEndTheConnectionUnderItsEndpoint) {
  nexorpc_send(caller.game(), "", RemoteScript::scr_connect_other_player_wanted_to_disconnect,
               nexo(host).playerhash);
  // This call follows the one that ends the host's connection, so it must find nothing left to run
  // it.
  nexorpc_send(caller.game(), "", kNote, nexo(host).playerhash, {100'001, kWalker});
  party.step(3);
  EXPECT_TRUE(diary(host).empty());
  EXPECT_TRUE(nexo_isLostConnection(other.game()));
}

}  // namespace
}  // namespace corvaleth::engine_test
