/*
 * Registers the objects that find other players and hold the connection to them, along with the
 * lobby browsers. Most are unseen workers that share kUnseen, so they survive a change of room and
 * go on during a pause. The browsers are ordinary room objects with default lifetime, since they
 * matter only while their screen is open.
 */
#include "app/bindings/bindings.h"
#include "catalog/sprites/lobby.h"
#include "core/flow/screen_depths.h"
#include "net/coop/remote_input/p2_mouse.h"
#include "net/matchmaking/browser/lobby_buttons.h"
#include "net/matchmaking/browser/server_browser.h"
#include "net/matchmaking/chat/chat_handler.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/one_shot_calls.h"
#include "net/matchmaking/online/master_client.h"
#include "net/matchmaking/online/port_mapper.h"
#include "net/matchmaking/online/relay_client.h"
#include "net/matchmaking/peer_records.h"
#include "net/matchmaking/punch/hole_puncher.h"
#include "net/matchmaking/watchers.h"

namespace corvaleth {
namespace {

// A connection outlasts rooms, and must not fall silent while the game is paused.
constexpr Traits kUnseen{.visible = false, .persistent = true, .always_active = true};

void bind_connection(Catalog& catalog) {
  // Shares the lifetime of kUnseen but is drawn, one step in front of the HUD, so it spells out
  // its traits.
  catalog.bind<obj_connection_handler>({.depth = kHudDepth - 1, .persistent = true, .always_active = true});
  catalog.bind<obj_chat_handler>({.persistent = true, .always_active = true});
  catalog.bind<obj_client_handler>(kUnseen);
  catalog.bind<obj_server_handler>(kUnseen);
  catalog.bind<obj_homehost_handler>(kUnseen);
  catalog.bind<obj_connection_handler_lan_searcher>(kUnseen);
  catalog.bind<obj_connection_handler_online_searcher>(kUnseen);
  catalog.bind<nexo_obj_network_control>(kUnseen);
  catalog.bind<obj_killSwitch_client>(kUnseen);
  catalog.bind<obj_p2_mouse>(kUnseen);
  // The exception in this group: with default traits it neither outlasts its room nor runs through
  // a pause.
  catalog.bind<obj_waitForClient>();

  catalog.bind<obj_mp_make_p2_go_to_battle_room>(kUnseen);
  catalog.bind<obj_connection_handler_send_p2_info>(kUnseen);
  catalog.bind<obj_connection_handler_send_to_homehost>(kUnseen);
  catalog.bind<obj_connection_handler_p2_deck_receiver>(kUnseen);
}

void bind_internet(Catalog& catalog) {
  catalog.bind<obj_nxon>(kUnseen);
  catalog.bind<obj_nxre>(kUnseen);
  catalog.bind<obj_upnp>(kUnseen);
  catalog.bind<obj_punch_client>(kUnseen);
  // Code that asks for HolePunch is given a HolePuncher.
  catalog.provide<HolePunch, HolePuncher>();
}

void bind_browsers(Catalog& catalog) {
  using Row = obj_Lobby_button_parent;
  constexpr Traits kButton{.sprite = sprLobbyButton};
  catalog.bind<obj_lan_lobby>();
  catalog.bind<obj_online_lobby>();
  catalog.bind<Row>();
  // The row types come from the browser's own list, so a type added there is registered here
  // without a further line. All rows share one class, and the plain Row above is their parent.
  for (const TypeId row : ServerBrowser::kRowTypes) catalog.bind_kind<Row, Row>(row, {.sprite = sprLobbyRow});
  // The last argument is the step in pages: -1 goes back and 1 goes forward. Both directions share
  // PageButton and so cannot drift apart.
  catalog.bind_kind<PageButton>(type::obj_prev_servers, kButton, "Prev", -1);
  catalog.bind_kind<PageButton>(type::obj_next_servers, kButton, "Next", 1);
  catalog.bind<obj_refresh>(kButton);
  catalog.bind<obj_back_to_main>(kButton);
}

}  // namespace

void bind_matchmaking(Catalog& catalog) {
  bind_connection(catalog);
  bind_internet(catalog);
  bind_browsers(catalog);
}

}  // namespace corvaleth
