/*
 * Small world objects that drive a connection from the outside: two hand network events to the
 * searches, one polls for a lost connection, and one waits on screen until joining fails or the
 * player escapes.
 */
#include "net/matchmaking/watchers.h"

#include "catalog/rooms.h"
#include "frontend/store/notice.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/menu_text.h"
#include "net/matchmaking/punch/server_list_download.h"
#include "runtime/game.h"

namespace corvaleth {

Nexo& ensure_engine(Game& game) {
  // Spawns only when there is no engine yet, so repeated calls return the same one.
  if (!nexo_object(game)) game.world().spawn(type::obj_nexo, 0, 0);
  return *nexo_object(game);
}

void obj_connection_handler_lan_searcher::network_event(NetworkEvent& event) {
  if (Nexo* nexo = nexo_object(game())) nexo->lan.nexo_networking_searchForBroadcasts(event);
}

void obj_connection_handler_online_searcher::network_event(NetworkEvent& event) {
  game().service<ServerListDownload>().nxpt_downloadNetworking(event);
}

// The asking is what closes it.
void nexo_obj_network_control::step() { nexo_isLostConnection(game()); }

void obj_waitForClient::step() {
  // While the attempt is neither connected nor failed this does nothing; only a failure leads back
  // to the menu.
  if (nexo_clientIsConnected(game()) || !nexo_clientConnectionFailed(game())) return;
  show_notice(game(), "Connection with server failed!");
  game().goto_room(rm_menu);
}

void obj_waitForClient::key_pressed(Key key) {
  if (key == Key::escape) game().goto_room(rm_menu);
}

void obj_waitForClient::draw(Canvas& canvas) { DrawText(canvas, "#Connecting...#", x, y); }

}  // namespace corvaleth
