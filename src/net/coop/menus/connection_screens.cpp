/*
 * Runs the screens for hosting, joining and leaving a co-op game. They share the connection
 * handler's flags: a press sets GameHost, GameJoin, ConnectJoin or Disconnect, and the labels and
 * later presses follow Connected. The select screen sends the player on to whichever screen fits
 * the present state. FrontEndSession reads the same flags to tell the game its role.
 */
#include "net/coop/menus/connection_screens.h"

#include <utility>

#include "core/flow/transitions.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/friend_code.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

FrontEndSession& session_of(Game& game) {
  // The cast to a reference throws std::bad_cast if the CoopSession service is not a
  // FrontEndSession.
  return dynamic_cast<FrontEndSession&>(game.service<CoopSession>());
}

// The handler ends the game in its next step; a host's world is saved as its record is destroyed.
void leave_game(obj_connection_handler& handler) {
  // Must come before the next line, which clears both flags; the other way round Disconnect would
  // always be false.
  handler.Disconnect = handler.GameHost || handler.GameJoin;
  handler.GameHost = handler.GameJoin = handler.connected_once_upon_a_time = false;
}

}  // namespace

void obj_Multiplayer_Select::create() {
  // A room that was left to come here is tested first, so a player in a running game gets the
  // disconnect screen whether hosting or joined.
  if (session_of(game()).room_left) {
    go_to(type::obj_Multiplayer_Disconnect);
  } else if (handler().GameHost) {
    go_to(type::obj_Multiplayer_Hosting);
  } else if (handler().GameJoin) {
    go_to(type::obj_Multiplayer_Joining);
  }
}

void obj_Multiplayer_Select::press(int button) {
  switch (button) {
    case kHost: go_to(type::obj_Multiplayer_SelectWorld); break;
    case kJoin: go_to(type::obj_Multiplayer_Joining); break;
    case kBack: leave_screen_for(game(), rm_menu); break;
  }
}

std::string obj_Multiplayer_Hosting::heading() const {
  return "Creating host#When connected message this number to your friends so they can join#" +
         MP_unique_id(game()) + "#Click OK to go to the game.";
}

std::vector<std::string_view> obj_Multiplayer_Hosting::labels() const {
  return {handler().Connected ? "OK" : "CREATING HOST#PLEASE WAIT...", "BACK"};
}

void obj_Multiplayer_Hosting::press(int button) {
  if (button == kBack) {
    leave_game(handler());
    go_to(type::obj_Multiplayer_SelectWorld);
  } else if (handler().Connected) {
    go_to_town();
  }
}

// A server list hands back to this screen with the join under way.
void obj_Multiplayer_Joining::create() {
  if (handler().GameJoin) typed_code = MP_unique_id(game());
}

std::vector<CoopScreen::Link> obj_Multiplayer_Joining::links() const {
  // Once a join is under way the lists are gone, so a second one can't be started from them.
  if (handler().GameJoin) return {};
  std::vector<Link> lists{{"LAN (L)", Key{'L'}, rm_lan_lobby, -1}};
  if (uses_hole_punching(game())) lists.push_back({"ONLINE (O)", Key{'O'}, rm_online_lobby, 1});
  return lists;
}

std::string obj_Multiplayer_Joining::heading() const {
  return "Join#Enter the number you got from your friend#Click JOIN to connect#"
         "After connect click OK to go to the game";
}

std::vector<std::string_view> obj_Multiplayer_Joining::labels() const {
  const std::string_view under_way = handler().Connected ? "OK" : "PLEASE WAIT#JOINING...";
  return {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", handler().GameJoin ? under_way : "JOIN", "BACK"};
}

void obj_Multiplayer_Joining::press(int button) {
  switch (button) {
    case kJoin: join(); break;
    case kBack: go_back(); break;
    // The digit's label is also what it types: button 0 adds "1" and button 9 adds "0". The labels
    // must therefore stay in button order.
    default: typed_code += labels().at(button);
  }
}

void obj_Multiplayer_Joining::join() {
  // One button does two jobs. The first press stores the number and starts the join, presses
  // during the wait do nothing, and one after connecting goes to the town.
  if (!handler().GameJoin) {
    MP_unique_id(game()) = typed_code;
    handler().GameHost = false;
    handler().GameJoin = handler().ConnectJoin = true;
  } else if (handler().Connected) {
    go_to_town();
  }
}

void obj_Multiplayer_Joining::go_back() {
  // Back doubles as a delete key: after typing "123", three presses empty the code and a fourth
  // leaves. During a join it leaves at once.
  if (typed_code.empty() || handler().GameJoin || handler().Connected) {
    leave_game(handler());
    go_to(type::obj_Multiplayer_Select);
  } else {
    typed_code.pop_back();
  }
}

void obj_Multiplayer_Disconnect::create() {
  // Taking room_left also clears it, or the select screen would keep sending the player here.
  // Without one, Back leads to the main menu.
  way_back = std::exchange(session_of(game()).room_left, std::nullopt).value_or(rm_menu);
}

void obj_Multiplayer_Disconnect::alarm(int /*slot*/) { leave_screen_for(game(), rm_menu); }

std::vector<std::string_view> obj_Multiplayer_Disconnect::labels() const {
  return {alarm_running(kWaitAlarm) ? "PLEASE#WAIT..." : "DISCONNECT", "BACK"};
}

void obj_Multiplayer_Disconnect::press(int button) {
  constexpr int kWaitSteps = 360;
  // For 360 steps after Disconnect both buttons are dead, Back included, and then the alarm goes
  // to the main menu instead of way_back.
  if (alarm_running(kWaitAlarm)) return;
  if (button == kBack) {
    leave_screen_for(game(), way_back);
  } else {
    leave_game(handler());
    set_alarm(kWaitAlarm, kWaitSteps);
  }
}

CoopSession::Role FrontEndSession::role() const {
  // No handler means alone, and GameHost wins if both flags are set.
  const auto* handler = game.world().first<obj_connection_handler>();
  if (handler && handler->GameHost) return Role::host;
  return handler && handler->GameJoin ? Role::guest : Role::alone;
}

std::string FrontEndSession::friend_code() const { return MP_unique_id(game); }

}  // namespace corvaleth
