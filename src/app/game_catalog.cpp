/*
 * Assembles the whole catalog, first the screen size and the names, then the bindings of each part
 * of the game.
 */
#include "app/game_catalog.h"

#include "app/bindings/bindings.h"
#include "catalog/names.h"

namespace corvaleth {
namespace {

// The front-end rooms are laid out for this view.
constexpr Size kFirstScreen{352, 224};

Catalog make_catalog() {
  Catalog catalog;
  catalog.first_screen = kFirstScreen;
  add_names(catalog);
  bind_creatures(catalog);
  bind_flow(catalog);
  bind_world(catalog);
  bind_foes(catalog);
  bind_bosses(catalog);
  bind_story(catalog);
  bind_frontend(catalog);
  bind_net_engine(catalog);
  bind_matchmaking(catalog);
  bind_coop(catalog);
  return catalog;
}

}  // namespace

const Catalog& game_catalog() {
  // Built on the first call and kept until the program ends, so references to it stay good.
  static const Catalog catalog = make_catalog();
  return catalog;
}

}  // namespace corvaleth
