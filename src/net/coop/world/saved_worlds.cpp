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

std::optional<std::vector<SavedWorld>> read_worlds(std::string_view text) {
  TextList list;
  if (!Json::sax_parse(text, &list) || !list.whole || list.texts.size() % 2 != 0) return std::nullopt;
  std::vector<SavedWorld> worlds;
  for (std::size_t index = 0; index < list.texts.size(); index += 2) {
    worlds.push_back({std::move(list.texts[index]), std::move(list.texts[index + 1])});
  }
  return worlds;
}

}  // namespace

void obj_Multiplayer_Enviroment_Saver::create() {
  SaveCounter = engine_settings(game()).GameSaveWorldEvery;
  // Taken before the file is read, so that a change made meanwhile is seen at the next write.
  file_stamp = game().platform().saves.stamp(kFile);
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
  return World_ds_list.empty() ? nullptr : &World_ds_list[SelectedWorldIndex].world;
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Prev_World() {
  if (selected()) SelectedWorldIndex = (SelectedWorldIndex + World_ds_list.size() - 1) % World_ds_list.size();
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Next_World() {
  if (selected()) SelectedWorldIndex = (SelectedWorldIndex + 1) % World_ds_list.size();
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Create_World(std::string name) {
  SelectedWorldIndex = World_ds_list.size();
  World_ds_list.push_back({.world = {.name = std::move(name)}});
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
  ListedWorld& hosted = World_ds_list[*opened];
  hosted.world.data = scr_Multiplayer_Export_World_Data(world);
  hosted.saved_here = true;
  scr_Multiplayer_Save_World_DB();
}

bool obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Load_World_DB(std::string_view text) {
  std::optional<std::vector<SavedWorld>> worlds = read_worlds(text);
  if (!worlds) return false;
  in_file = std::move(*worlds);
  World_ds_list.clear();
  for (std::size_t place = 0; place < in_file.size(); ++place)
    World_ds_list.push_back({in_file[place], place});
  return true;
}

void obj_Multiplayer_Enviroment_Saver::scr_Multiplayer_Save_World_DB() {
  take_in_other_copy();
  Json list = Json::array();
  for (const ListedWorld& listed : World_ds_list) {
    list.push_back(listed.world.name);
    list.push_back(listed.world.data);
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
  Folder& saves = game().platform().saves;
  if (!may_write || !saves.write(kFile, text)) {
    game().log(fmt::format("{} could not be written.", kFile));
    return;
  }
  file_stamp = saves.stamp(kFile);
  in_file.clear();
  for (std::size_t place = 0; place < World_ds_list.size(); ++place) {
    ListedWorld& listed = World_ds_list[place];
    in_file.push_back(listed.world);
    listed.in_file = place;
    listed.saved_here = false;
  }
}

// The file's stamp tells a write by another copy of the game, or by anything else, since this one's.
void obj_Multiplayer_Enviroment_Saver::take_in_other_copy() {
  Folder& saves = game().platform().saves;
  const std::optional<FileStamp> stamp = saves.stamp(kFile);
  if (!may_write || stamp == file_stamp) return;
  const FileRead file = saves.read_file(kFile, kLargestFile);
  switch (file.outcome) {
    // It is written again whole, and what this copy last read still tells what it changed since.
    case FileRead::Outcome::missing: return;
    // The folder has told the player: the worlds stay as they are, and this run saves none.
    case FileRead::Outcome::unopenable: may_write = false; return;
    case FileRead::Outcome::read:
      if (std::optional<std::vector<SavedWorld>> theirs = read_worlds(file.content)) {
        file_stamp = stamp;
        take_in(std::move(*theirs));
        return;
      }
      [[fallthrough]];
    case FileRead::Outcome::too_big: may_write = set_file_aside(); return;
  }
}

void obj_Multiplayer_Enviroment_Saver::take_in(std::vector<SavedWorld> theirs) {
  MergedWorlds merged = merge_worlds(in_file, World_ds_list, theirs);
  if (opened) opened = merged.place_of[*opened];
  // The same world stays selected, or else the one that comes to its place.
  if (selected() && merged.place_of[SelectedWorldIndex]) {
    SelectedWorldIndex = *merged.place_of[SelectedWorldIndex];
  } else {
    SelectedWorldIndex = std::min(SelectedWorldIndex, merged.worlds.empty() ? 0 : merged.worlds.size() - 1);
  }
  World_ds_list = std::move(merged.worlds);
  in_file = std::move(theirs);
  game().log(fmt::format("{}: took in what was written there since this copy read it.", kFile));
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
