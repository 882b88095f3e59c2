// A guest who lies, or whose messages are garbage.

#include "coop/coop_test.h"
#include "core/coop/coop_hooks.h"
#include "net/coop/recorder/packing.h"
#include "net/coop/session.h"
#include "net/coop/world/saved_worlds.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/byte_string.h"

namespace corvaleth {
namespace {

class HostilePeer : public CoopTest {
 protected:
  // The guest is the sender whatever the test; only the receiver varies.
  void send(Driver& to, RemoteScript script, std::vector<NetValue> arguments) {
    call_player(guest.game(), nexo_playerhash(to.game()), script, std::move(arguments));
  }

  // Small byte values come up far more often than in a plain draw. Some of the noise is properly
  // compressed, so that it survives unpacking and the code that reads the result is tried too.
  std::string noise() {
    Bytes bytes(dice.integer(0, 40));
    for (std::uint8_t& byte : bytes) byte = dice.choose({0, 1, 3, 3, 6, dice.integer(0, 255)});
    if (!bytes.empty() && dice.integer(0, 1)) bytes = Network_Recorder_Buffer_Compress_JBE(bytes);
    return Network_Recorder_Buffer_To_String(bytes);
  }

  // Of the right kind more often than not, so that it gets past the signature.
  NetValue garbage(char kind) {
    // Now and then the kind is redrawn, so that the signature check also meets wrong arguments.
    if (dice.integer(0, 30) == 0) kind = dice.choose(std::string_view("tnorif"));
    switch (kind) {
      case 't':
        // The second text holds a character too large for one byte, and the third is the guest's
        // true id.
        return dice.choose<std::string>({noise(), "\u0101", local_main_avatar(guest.game())->nexo_mp_id});
      case 'o': return dice.integer(0, guest.game().catalog().types.end());
      case 'r': return dice.choose({number_of(rm_level2), dice.integer(-1, 60)});
      // The number belongs to an instance that exists in the guest's world, under either sign, so
      // that a call can hit a real target.
      case 'i': return dice.choose({-1, 1}) * number_of(dice.choose(guest.world().everything())->id());
      case 'f': return dice.integer(0, 1);
      default:
        // Values at or near the limits of 16-bit and 32-bit integers, and 1e300, which fits
        // neither.
        return dice.choose<double>(
            {0, 1, 3, 100, 180, -7, 0.5, 32767, -32767, 2147483647, -2147483648.0, 1e300});
    }
  }

  // The host restarts first, so that the world has to come from what was saved. The test must have
  // destroyed an objBox_Once on the host before, or no row would have anything taken.
  void expect_world_to_survive() {
    host.restart();
    host.boot();
    const auto world = the<obj_Multiplayer_Enviroment_Saver>(host).scr_Multiplayer_Load_World_Data();
    ASSERT_TRUE(world);
    EXPECT_TRUE(std::ranges::any_of(world->rows, [](const RoomRow& row) { return !row.taken.empty(); }));
  }

  // The seed is fixed, so that a failure comes back with the same garbage.
  Random dice{7};
};

// The honest state is one gem made through the host's hooks and one placed box. After all the lies
// the room must have the same holder, the same gem and the same counts, with nothing noted as
// taken or removed.
TEST_F(HostilePeer, CannotSpeakForOthersNorMakeWhatIsNoDrop) {
  using enum RemoteScript;
  meet_in_hall("put objBox 300 185");
  Driver& victim = add_guest();
  enter(victim, rm_level2);
  coop_hooks(host.game()).scr_Multiplayer_INSTANCE_CREATE(500, 186, type::objGem);
  party.step(kSecond);
  const int gem = the<SharedObject>(host, type::objGem).multiplayer_id;
  const int box = number_of(the<Instance>(host, type::objBox).id());

  send(host, scr_Multiplayer_Release_Enviroment, {nexo_playerhash(host.game())});
  send(host, scr_Multiplayer_Object_SyncCreate, {1, type::objGoblin, rm_level2, 200, 100});
  send(host, scr_Multiplayer_Object_SyncCreate,
       {1, type::objGem, rm_level2, 200, 100, std::string(500, 'x')});
  // Number and room are tried apart: first the box's true number with the wrong room, then the
  // right room with a made-up number.
  send(host, scr_Multiplayer_Set_Destroy_Enviroment, {box, rm_town});
  send(host, scr_Multiplayer_Set_Destroy_Enviroment, {-(box + 12345), rm_level2});
  for (Driver* peer : {&host, &victim}) {
    send(*peer, scr_Multiplayer_Object_SyncCreate, {77, type::objGem, rm_level2, 200, 100});
    send(*peer, scr_Multiplayer_Destroy_Dynamic_Object_Enviroment, {gem, type::objGem});
    send(*peer, scr_Multiplayer_Set_Destroy_Enviroment, {number_of(hero(*peer).id())});
    send(*peer, scr_Multiplayer_Create_Projectile_Object, {"", type::objGoblin, 200, 100, 0, 1, 1, 0, 1, 1});
    send(*peer, scr_Multiplayer_Create_HitBox_Object, {"", type::objGoblin, 200, 100, 4, 4, 0, 0, 5, 1, 1});
    send(*peer, scr_Multiplayer_Create_Temp_Object, {200, 100, type::objTransitionOut});
    send(*peer, scr_Multiplayer_Create_Temp_Object, {200, 100, type::objAdventurer});
    send(*peer, scr_Multiplayer_Move_Elevator, {"", box, 1, type::objLift, 0});
  }
  // The host grants much the same wish in the flood test below; another guest must not act on it.
  send(victim, scr_Multiplayer_Object_SyncCreate, {1, type::objGem, rm_level2, 200, 100});
  party.step(kSecond / 2);

  EXPECT_EQ(row_of(rm_level2).holder, nexo_playerhash(host.game()));
  EXPECT_TRUE(row_of(rm_level2).taken.empty() && row_of(rm_level2).removed.empty());
  for (Driver* peer : {&host, &victim}) {
    EXPECT_EQ(the<SharedObject>(*peer, type::objGem).multiplayer_id, gem);
    for (const TypeId kind : {type::objGem, type::objBox, type::objPlayer}) EXPECT_EQ(count(*peer, kind), 1);
    for (const TypeId kind : {type::objEnemy, type::objTransitionOut}) EXPECT_EQ(count(*peer, kind), 0);
  }
}

TEST_F(HostilePeer, CannotFloodARoomUntilItsAnswerIsTooLargeToSend) {
  meet_in_hall();
  // Both leave, so that neither is in the hall while the wishes for it pile up at the host.
  enter(host, rm_town);
  enter(guest, rm_town);
  // The texts alone come to 1500 * 64 = 96,000 bytes. Stepping only once in fifty wishes makes
  // them arrive in bursts.
  for (int wish = 0; wish < 1500; ++wish) {
    send(host, RemoteScript::scr_Multiplayer_Object_SyncCreate,
         {1, type::objGem, rm_level2, 500, 100, std::string(64, '\x01')});
    if (wish % 50 == 0) party.step();
  }
  party.step(kSecond);
  enter(guest, rm_level2);
  // The guest owns the room only if an answer reached him, and the gems show that not every wish
  // was thrown away.
  EXPECT_TRUE(owns_room(guest));
  EXPECT_GT(count(guest, type::objGem), 0);
}

TEST_F(HostilePeer, GarbageInAnyCallCrashesNothingAndCostsNoWorld) {
  using enum RemoteScript;
  // The kinds of the arguments: text, number, object, room, instance, flag.
  const std::pair<RemoteScript, std::string_view> calls[] = {
      {scr_Multiplayer_Request_Enviroment, "r"},
      {scr_Multiplayer_Release_Enviroment, "t"},
      {scr_Multiplayer_Request_Once_Item, "ir"},
      {scr_Multiplayer_Request_Object, "iorf"},
      {scr_Multiplayer_Request_Object, "norf"},
      {scr_Multiplayer_Object_SyncCreate, "fornnt"},
      {scr_Multiplayer_Set_Destroy_Enviroment, "ir"},
      {scr_Multiplayer_Destroy_Dynamic_Object_Enviroment, "no"},
      {scr_Multiplayer_ForceSync_Enviroment_Var, ""},
      {scr_Multiplayer_Force_Sync, ""},
      {Network_Recorder_RPC_Message, "tttt"},
      {scr_Multiplayer_Create_Projectile_Object, "tonnnnnnnn"},
      {scr_Multiplayer_Create_HitBox_Object, "tonnnnnnnnn"},
      {scr_Multiplayer_Create_Temp_Object, "nno"},
      {scr_Multiplayer_Move_Elevator, "tinof"},
      {scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES, "innn"},
      {scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER, "i"},
      {scr_Connection_Handler_p2_receive_string, "ttt"},
      {scr_Player_Request_Pause_State, "n"},
      {scr_Connection_Handler_Chat_Received, "ntft"},
      {scr_Connection_Handler_room_goto, "t"},
      {scr_Connection_Handler_Set_HomeHost_Info, "tttt"},
      {scr_connect_other_player_wanted_to_disconnect, ""},
      {nexorpc_callback, "tt"},
  };
  meet_in_hall("put objGoblin 400 189\nput objLift 300 176\nput objBox_Once 500 185");
  // Leaves a taken item in the world's data, which expect_world_to_survive looks for at the end.
  the<Instance>(host, type::objBox_Once).destroy();
  // Each round sends all 24 entries once and then steps, which makes 300 * 24 = 7200 calls.
  for (int round = 0; round < 300; ++round) {
    for (const auto& [script, kinds] : calls) {
      std::vector<NetValue> arguments;
      for (const char kind : kinds) arguments.push_back(garbage(kind));
      send(host, script, std::move(arguments));
    }
    party.step();
  }
  // Asked before the restart, which would bring the host back up and hide that it had ended.
  ASSERT_FALSE(host.game().ended());
  expect_world_to_survive();
}

// Each is made without the fields that its usual creator gives it.
TEST_F(HostilePeer, EveryTypeThatACallMayCreateRunsUnaided) {
  meet_in_hall();
  // Each type is sent both as a temporary object and as a projectile, and runs for six steps. Then
  // the players' hit points are refilled, so that the damage does not add up from type to type.
  for (int kind = 0; kind < guest.game().catalog().types.end(); ++kind) {
    send(host, RemoteScript::scr_Multiplayer_Create_Temp_Object, {300, 170, kind});
    send(host, RemoteScript::scr_Multiplayer_Create_Projectile_Object,
         {"", kind, 300, 170, 0, 1, 1, 0, 5, 5});
    party.step(6);
    for (objPlayer* player : host.world().all<objPlayer>()) player->hp = player->max_hp;
    // After kinds 0, 10, 20 and so on, what has gathered runs for one more second and is then
    // removed, except for the players, so that the hall does not fill up.
    if (kind % 10 != 0) continue;
    party.step(kSecond);
    for (Instance* made : host.world().all(type::objEntity)) {
      if (!made->is_a(type::objPlayer)) made->destroy();
    }
  }
  EXPECT_TRUE(is_connected(host.game()));
}

TEST_F(HostilePeer, GarbageBatchesCrashNothing) {
  meet_in_hall(
      "put objGoblin 400 189\nput objMovingPlatform 300 100\nput objPot 500 185\nput objBox_Once 540 185");
  the<Instance>(host, type::objBox_Once).destroy();
  // Leaving hands the hall to the guest, who stayed. He now provides the recordings that the host
  // replays, so his lies reach the replaying code.
  enter(host, rm_town);
  enter(host, rm_level2);
  ASSERT_TRUE(owns_room(guest));

  // Whole batches with wild numbers, and noise, under the names of the room's objects.
  obj_MultiplayerPlayer& liar = *local_main_avatar(guest.game());
  // Packed by the game's own code with as many fields as the layout has, so that the batch unpacks
  // well and only its numbers are wild.
  const auto wild_batch = [&](RecordLayout layout) {
    Network_Recorder_Batch batch{std::vector<RecordedFrame>(3)};
    for (RecordedFrame& frame : batch.frames) {
      while (frame.size() < layout.size()) frame.push_back(garbage('n').number());
    }
    return Network_Recorder_Buffer_To_String(
        Network_Recorder_Buffer_Compress_JBE(Network_Recorder_Compress(layout, batch)));
  };
  using enum ValueType;
  const std::pair<TypeId, std::vector<RecordedField>> targets[] = {
      {type::objGoblin, {Network_Recorder_Enemy_Record.begin(), Network_Recorder_Enemy_Record.end()}},
      {type::objMovingPlatform, {{s16}, {s16}, {u8}, {s16}}},
      {type::objPot, {{s16}, {s16}, {s16}, {u8}, {u8}}},
  };
  for (int round = 0; round < 600; ++round) {
    // The set number alternates between 0 and 1, so that it changes from each round to the next.
    const int set = round % 2;
    std::vector<CarriedBatch> carried;
    for (const auto& [kind, layout] : targets) {
      if (const Instance* target = host.world().first(kind))
        carried.push_back(
            {std::to_string(number_of(target->id())), {round % 3 ? wild_batch(layout) : noise(), set}});
    }
    const std::string provided =
        Network_Recorder_Offline_Provide_In_Other_Player_Send_Create_Provided(carried, HeaderForm::text);
    // The divisors share no factor, so the noise turns up in changing combinations. In round 35
    // the avatar's data and the set number are noise while the rest is well formed; in round 33 it
    // is the carried batches and the tail of the list.
    liar.mp_map_syncIn("recorder_data", round % 5 ? wild_batch(Network_Recorder_Avatar_Record) : noise());
    liar.mp_map_syncIn("recording_que", round % 7 ? std::to_string(set) : noise());
    liar.mp_map_syncIn("recorder_data_provided", round % 11 ? provided : provided + noise() + "N-N");
    nexo_syncGroupNow(guest.game(), {"NetworkRecording"});
    party.step();
  }
  expect_world_to_survive();
}

}  // namespace
}  // namespace corvaleth
