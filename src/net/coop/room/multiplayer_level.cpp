/*
 * Sets up a room for several local heroes: create lays the backdrop, transition and camera, and
 * the first begin_step adds the HUD and places the heroes where arrival_places says.
 */
#include "net/coop/room/multiplayer_level.h"

#include <algorithm>
#include <utility>

#include "catalog/objects.h"
#include "core/flow/control.h"
#include "core/globals.h"
#include "core/helpers/chance.h"
#include "core/hero/adventurer.h"
#include "world/ways/doors.h"

namespace corvaleth {
namespace {

constexpr std::size_t kMostHeroesAtDoor = 10;
constexpr std::string_view kBackdrop = "sprTownSky";

}  // namespace

void objMultiplayerLevel::create() {
  if (Layer* sky = game().room().layer("Background")) sky->sprite = game().sprites().named(kBackdrop);
  spawn(type::objTransition, 0, 0);
  spawn(type::objCamera, 0, 0);
}

void objMultiplayerLevel::begin_step() {
  // The exchange clears the flag as it reads it, so the heroes are made once.
  if (!std::exchange(CreatePlayer, false)) return;
  spawn(type::objHUD, 0, 0);
  const std::vector<const Instance*> places = arrival_places();
  // At least one hero is wanted even if the player count is 0, but never more than there are
  // places: four players and three markers give three heroes.
  const int heroes = std::min(std::max(global(game()).players, 1), static_cast<int>(places.size()));
  for (int slot = 0; slot < heroes; ++slot) {
    auto& hero = spawn<objAdventurer>(places[slot]->x, places[slot]->y);
    hero.slot = slot;
    if (slot > 0) hero.player_number = slot;  // the first keeps the keyboard, or the pad that he has
  }
}

// One for each hero that there is room for.
std::vector<const Instance*> objMultiplayerLevel::arrival_places() const {
  const auto* control = first<objControl>();
  if (control && !control->Travel_Door_Key.empty()) {
    for (const objDoor* door : all<objDoor>()) {
      // The one door is repeated, so all the heroes come out of it. If no door has the key, the
      // markers below serve.
      if (door->door_index == control->Travel_Door_Key)
        return std::vector<const Instance*>(kMostHeroesAtDoor, door);
    }
  }
  const std::vector<Instance*> markers = instance_list_random(game(), type::objPlayerSpawnPoint);
  return {markers.begin(), markers.end()};
}

}  // namespace corvaleth
