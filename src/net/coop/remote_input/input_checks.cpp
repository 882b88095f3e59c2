/*
 * Answers checks of pointer and keys from a remote player's proxy where there is one. Pointer
 * checks take the first proxy and fall back on the local device. Key checks look for the proxy of
 * the role that mp_get_input_from chose, and give idle flags when the record or the proxy is
 * lacking.
 */
#include "net/coop/remote_input/input_checks.h"

#include "net/coop/remote_input/p2_mouse.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/peer_records.h"
#include "net/matchmaking/watchers.h"
#include "runtime/game.h"

namespace corvaleth {

KeyFlags local_button(Game& game, MouseButton button, int device) {
  const Pointer& pointer = game.input().pointer(button == MouseButton::left ? device : device + 1);
  return {pointer.held, pointer.pressed, pointer.released};
}

Point mouse_position_mp(Game& game, int device) {
  const auto* proxy = game.world().first<obj_p2_mouse>();
  return proxy ? Point{proxy->x, proxy->y} : game.input().pointer(device).room;
}

KeyFlags mouse_check_button_mp(Game& game, MouseButton button, int device) {
  const auto* proxy = game.world().first<obj_p2_mouse>();
  if (!proxy) return local_button(game, button, device);
  return button == MouseButton::left ? proxy->left_mouse : proxy->right_mouse;
}

void mp_get_input_from(Game& game, const std::string& role) {
  // Both places must name the same role: the source decides whether a host reads itself, the
  // records decide which proxy is searched for.
  if (auto* source = game.world().first<obj_killSwitch_client>()) source->Get_Input_From = role;
  for (obj_server_handler* record : game.world().all<obj_server_handler>()) record->GetFromInput = role;
}

KeyFlags scr_keyboard_check_mp(Game& game, Key key) {
  const auto* record = game.world().first<obj_server_handler>();
  if (!record) return {};
  for (const obj_p2_mouse* proxy : game.world().all<obj_p2_mouse>()) {
    if (proxy->ThisMouseControl != record->GetFromInput) continue;
    // A key that is not in the map counts as idle, and no later proxy of the role is asked.
    const auto found = proxy->key_map.find(key);
    return found == proxy->key_map.end() ? KeyFlags{} : found->second;
  }
  return {};
}

KeyFlags keyboard_check_mp(Game& game, Key key) {
  const auto* source = game.world().first<obj_killSwitch_client>();
  // A host that plays "Pilot" reads its own keyboard while "Pilot" is chosen, and a proxy once
  // "Gunner" is.
  const bool own_role = source && source->Get_Input_From == game.service<RoleSettings>().currentView;
  return nexo_isServer(game) && own_role ? scr_mp_map_key(game.input().keyboard(), key)
                                         : scr_keyboard_check_mp(game, key);
}

}  // namespace corvaleth
