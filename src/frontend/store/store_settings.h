#pragma once

#include <string>

#include "platform/services.h"

namespace corvaleth {

class Game;

// What a release in an app store fills in, as a service. An empty address is never opened.
struct StoreSettings {
  AdvertUnits ios_units;
  AdvertUnits android_units;
  std::string store_page;
  std::string privacy_policy;
};

void open_store_page(Game& game);
void open_privacy_policy(Game& game);

}  // namespace corvaleth
