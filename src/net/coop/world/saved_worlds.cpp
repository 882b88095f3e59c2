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
#include "runtime/text.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFile = "Worlds.txt";

// A world holds a row for each of its rooms, and the host caps each row so that it fits one datagram: some
// 50 KiB once its bytes are escaped, and twice that once the world's text is escaped again inside the list.
// Hosting leaves a few KiB a world; even 50 rooms looted to their caps make about 5 MiB. A file of more
// than three such worlds is none of ours, and is not read.
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

// Takes the one flat list of texts that the file holds. What no game of ours wrote is refused at the first
// thing that is no text, before it can cost more than its own bytes.
class TextList final : public nlohmann::json_sax<Json> {
 public:
  std::vector<std::string> texts;
  bool whole = false;

  bool start_array(std::size_t /*size*/) override { return !std::exchange(in_list, true) && !whole; }
  bool end_array() override {
    in_list = false;
    return whole = true;
  }
  bool string(string_t& text) override {
    if (in_list) texts.push_back(std::move(text));
    return in_list;
  }
  bool null() override { return false; }
  bool boolean(bool /*value*/) override { return false; }
  bool number_integer(number_integer_t /*value*/) override { return false; }
  bool number_unsigned(number_unsigned_t /*value*/) override { return false; }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return false; }
  bool binary(binary_t& /*bytes*/) override { return false; }
  bool start_object(std::size_t /*size*/) override { return false; }
  bool key(string_t& /*name*/) override { return false; }
  bool end_object() override { return false; }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) override {
    return false;
  }

 private:
  bool in_list = false;
};

}  // namespace

void obj_Multiplayer_Enviroment_Saver::create() {
  SaveCounter = engine_settings(game()).GameSaveWorldEvery;
  const FileRead file = game().platform().saves.read_file(kFile, kLargestFile);
  switch (file.outcome) {
    case FileRead::Outcome::missing: break;
    case FileRead::Outcome::read:
      if (scr_Multiplayer_Load_World_DB(file.content)) return;
      may_write = set_file_aside();
      break;
    case FileRead::Outcome::too_big: may_write = set_file_aside(); break;
    // The folder has told the player: the worlds stay as they are, and this run saves none.
    case FileRead::Outcome::unopenable: may_write = false; return;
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
    game().platform().log.warning(fmt::format("{}: the world \"{}\" is damaged. This game will not be saved.",
                                              kFile, excerpt(world->name)));
  }
  return data;
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Save_World_Data(const WorldData& world) {
  if (!opened) return;
  World_ds_list[*opened].data = scr_Multiplayer_Export_World_Data(world);
  scr_Multiplayer_Save_World_DB();
}

bool obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Load_World_DB(std::string_view text) {
  TextList list;
  if (!Json::sax_parse(text, &list) || !list.whole || list.texts.size() % 2 != 0) return false;
  for (std::size_t index = 0; index < list.texts.size(); index += 2) {
    World_ds_list.push_back({std::move(list.texts[index]), std::move(list.texts[index + 1])});
  }
  return true;
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Save_World_DB() {
  Json list = Json::array();
  for (const SavedWorld& world : World_ds_list) {
    list.push_back(world.name);
    list.push_back(world.data);
  }
  const std::string text = list.dump();
  // A file larger than the game reads would lose every world at the next start. The player is warned once.
  if (text.size() > kLargestFile) {
    const std::string problem = fmt::format(
        "{} would grow larger than the game reads back, and is left as it was: no world is saved until one "
        "is deleted.",
        kFile);
    if (std::exchange(warned_of_size, true)) {
      game().log(problem);
    } else {
      game().platform().log.warning(problem);
    }
    return;
  }
  // The folder itself warns the player, once.
  if (!may_write || !game().platform().saves.write(kFile, text)) {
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
