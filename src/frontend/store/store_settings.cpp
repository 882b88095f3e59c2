/*
 * Looks the address up in the game's StoreSettings at the moment of the call, and passes it to the
 * platform unless it is empty.
 */
#include "frontend/store/store_settings.h"

#include "runtime/game.h"

namespace corvaleth {
namespace {

void open_page(Game& game, const std::string& address) {
  if (!address.empty()) game.platform().services.open_web_page(address);
}

}  // namespace

void open_store_page(Game& game) { open_page(game, game.service<StoreSettings>().store_page); }

void open_privacy_policy(Game& game) { open_page(game, game.service<StoreSettings>().privacy_policy); }

}  // namespace corvaleth
