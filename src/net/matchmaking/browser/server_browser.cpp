/*
 * Each step copies one page of the current list into the row buttons, and a join looks the chosen
 * entry up again by its index. The two lobbies supply that list, one from the engine's LAN search
 * and the other from the ServerListDownload service. Each starts its source in refresh, passes
 * network events on to it and ends it in room_end.
 */
#include "net/matchmaking/browser/server_browser.h"

#include "catalog/fonts.h"
#include "catalog/rooms.h"
#include "core/helpers/drawing.h"
#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/address_text.h"
#include "net/matchmaking/browser/lobby_buttons.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/friend_code.h"
#include "net/matchmaking/punch/server_list_download.h"
#include "net/matchmaking/requests.h"
#include "net/matchmaking/watchers.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr Key kRefreshKey{'R'};

}  // namespace

void ServerBrowser::key_pressed(Key key) {
  if (key == kRefreshKey) refresh();
}

// The offset moves by whole pages and stops at 0: one page back from 4 gives max(0, 4 - 4) = 0.
// There is no upper stop; past the end the rows show the searching text.
void ServerBrowser::turn_page(int pages) { ListOffset = std::max(0, ListOffset + pages * kRows); }

// The result points into the list itself, so it must not be kept once the list can change.
const ServerEntry* ServerBrowser::server_at(int index) const {
  const std::vector<ServerEntry>* listed = servers();
  return listed && index >= 0 && index < std::ssize(*listed) ? &(*listed)[index] : nullptr;
}

void ServerBrowser::step() {
  for (int row = 0; row < kRows; ++row) {
    auto* button = static_cast<obj_Lobby_button_parent*>(world().first(kRowTypes.at(row)));
    if (!button) continue;
    const int index = ListOffset + row;
    const ServerEntry* server = server_at(index);
    button->MyServerNumber = server ? index : obj_Lobby_button_parent::kNoServer;
    // With an offset of 4, row 2 stands for index 6, and without an entry it reads "server 7".
    button->MyText = server ? server->data(server_data::kServerInfo)
                            : fmt::format("... Searching for server {} ...", index + 1);
  }
}

void ServerBrowser::draw(Canvas& canvas) {
  draw_text_outlined(canvas, x, y, heading,
                     {.font = font4, .halign = Horizontal::centre, .valign = Vertical::middle});
}

// The handler looks for the host anew, by its code.
void ServerBrowser::join(int index) const {
  // The list may have changed since step wrote this index to the button, so it is checked again
  // before anything is set.
  const ServerEntry* server = server_at(index);
  if (!server) return;
  connection_handler(game()).ConnectToServerPort = port_in(server->data(server_data::kPort)).value_or(0);
  // run_game reads the code to search for from here, so the host's code replaces this peer's own.
  MP_unique_id(game()) = server->data(server_data::kPassword);
  scr_connect_join(game());
  game().goto_room(rm_coop);
}

void obj_lan_lobby::refresh() {
  LanDiscovery& lan = ensure_engine(game()).lan;
  lan.nexo_startLANsearch(engine_settings(game()).GamePort, lan.nexo_getGamename());
}

void obj_lan_lobby::network_event(NetworkEvent& event) {
  // An event or the room's end takes the engine only if there is one; refresh is what ensures it.
  if (Nexo* nexo = nexo_object(game())) nexo->lan.nexo_networking_searchForBroadcasts(event);
}

void obj_lan_lobby::room_end() {
  if (Nexo* nexo = nexo_object(game())) nexo->lan.nexo_stopLANsearch();
}

const std::vector<ServerEntry>* obj_lan_lobby::servers() const {
  const Nexo* nexo = nexo_object(game());
  return nexo ? nexo->lan.nexo_getLANServers() : nullptr;
}

void obj_online_lobby::refresh() {
  const std::string game_name = ensure_engine(game()).lan.nexo_getGamename();
  game().service<ServerListDownload>().nxpt_downloadServerList({.filters = {game_name}});
}

void obj_online_lobby::network_event(NetworkEvent& event) {
  game().service<ServerListDownload>().nxpt_downloadNetworking(event);
}

void obj_online_lobby::room_end() { game().service<ServerListDownload>().forget(); }

const std::vector<ServerEntry>* obj_online_lobby::servers() const {
  return game().service<ServerListDownload>().nxpt_downloadlist();
}

ServerBrowser* server_browser(const World& world) {
  if (auto* lan = world.first<obj_lan_lobby>()) return lan;
  return world.first<obj_online_lobby>();
}

}  // namespace corvaleth
