#include "net/coop/world/saved_worlds.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "catalog/objects.h"
#include "net/coop/session.h"
#include "net/coop/world/world_record.h"
#include "platform/folder.h"
#include "platform/log.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFile = "Worlds.txt";

}  // namespace

void obj_Multiplayer_Enviroment_Saver::create() {
  SaveCounter = engine_settings(game()).GameSaveWorldEvery;
  if (game().platform().saves.exists(kFile)) {
    if (scr_Multiplayer_Load_World_DB()) return;
    may_write = set_file_aside();
  }
  scr_Multiplayer_Save_World_DB();
}

void obj_Multiplayer_Enviroment_Saver::end_step() {
  const auto* record = first<obj_Multiplayer_Enviroment>();
  const bool has_guests = record && is_connected(game());
  bool due = std::exchange(had_guests, has_guests) && !has_guests;
  if (has_guests && less(SaveCounter -= game().frame_seconds(), 0)) {
    SaveCounter = engine_settings(game()).GameSaveWorldEvery;
    due = true;
  }
  if (due && record) scr_Multiplayer_Save_World_Data(record->data());
}

const SavedWorld* obj_Multiplayer_Enviroment_Saver::selected() const {
  return World_ds_list.empty() ? nullptr : &World_ds_list[SelectedWorldIndex];
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Prev_World() {
  if (selected()) SelectedWorldIndex = (SelectedWorldIndex + World_ds_list.size() - 1) % World_ds_list.size();
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Next_World() {
  if (selected()) SelectedWorldIndex = (SelectedWorldIndex + 1) % World_ds_list.size();
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Create_World(std::string name) {
  SelectedWorldIndex = World_ds_list.size();
  World_ds_list.push_back({.name = std::move(name)});
  scr_Multiplayer_Save_World_DB();
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Delete_World() {
  if (!selected()) return;
  World_ds_list.erase(World_ds_list.begin() + static_cast<std::ptrdiff_t>(SelectedWorldIndex));
  if (opened == SelectedWorldIndex) opened.reset();
  if (opened > SelectedWorldIndex) --*opened;
  if (SelectedWorldIndex > 0 && SelectedWorldIndex == World_ds_list.size()) --SelectedWorldIndex;
  scr_Multiplayer_Save_World_DB();
}

std::optional<WorldData> obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Load_World_Data() {
  opened.reset();
  const SavedWorld* world = selected();
  if (!world) return std::nullopt;
  std::optional<WorldData> data = scr_Multiplayer_Import_World_Data(world->data, game().catalog());
  if (data || world->data.empty()) {
    opened = SelectedWorldIndex;
  } else {
    game().platform().log.warning(
        fmt::format("{}: the world \"{}\" is damaged. This game will not be saved.", kFile, world->name));
  }
  return data;
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Save_World_Data(const WorldData& world) {
  if (!opened) return;
  World_ds_list[*opened].data = scr_Multiplayer_Export_World_Data(world);
  scr_Multiplayer_Save_World_DB();
}

bool obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Load_World_DB() {
  const Json list =
      Json::parse(game().platform().saves.read(kFile).value_or(""), nullptr, /*allow_exceptions=*/false);
  const auto is_text = [](const Json& entry) { return entry.is_string(); };
  if (!list.is_array() || list.size() % 2 != 0 || !std::all_of(list.begin(), list.end(), is_text))
    return false;
  for (std::size_t index = 0; index < list.size(); index += 2) {
    World_ds_list.push_back({list[index].get<std::string>(), list[index + 1].get<std::string>()});
  }
  return true;
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Save_World_DB() {
  Json list = Json::array();
  for (const SavedWorld& world : World_ds_list) {
    list.push_back(world.name);
    list.push_back(world.data);
  }
  // The folder itself warns the player, once.
  if (!may_write || !game().platform().saves.write(kFile, list.dump())) {
    game().log(fmt::format("{} could not be written.", kFile));
  }
}

bool obj_Multiplayer_Enviroment_Saver::set_file_aside() {
  const Platform& platform = game().platform();
  for (int number = 1;; ++number) {
    const std::string aside = fmt::format("Worlds.damaged{}.txt", number);
    if (platform.saves.exists(aside)) continue;
    if (!platform.saves.rename(kFile, aside)) return false;
    platform.log.warning(fmt::format("{} cannot be read. It is kept as {}.", kFile, aside));
    return true;
  }
}

}  // namespace corvaleth
