#include "core/save/save_store.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "core/save/save_codec.h"
#include "platform/folder.h"
#include "platform/log.h"
#include "runtime/game.h"
#include "runtime/ini.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

// This section's values are stored as they are.
constexpr std::string_view kMarkerSection = "VLT_SINI";
constexpr std::string_view kMarkerKey = "ENCODING";

// The game keeps about 150 entries, each a short name and a number or a short text, under 200 bytes a line
// once scrambled: some 30 KiB. A file thirty times that is none of ours, and is not read.
constexpr std::size_t kLargestSave = 1024 * 1024;

std::string store_key_of(std::string_view section, std::string_view key) {
  return fmt::format("{}:{}", section, key);
}

auto in_section(std::string_view section) {
  return [prefix = store_key_of(section, "")](const SaveStore::Map::value_type& entry) {
    return entry.first.find(prefix) != std::string::npos;
  };
}

}  // namespace

void SaveStore::vlt_sini_open(std::string_view file_name) {
  if (before_changes) vlt_sini_map = *std::exchange(before_changes, std::nullopt);
  open = true;

  FileRead content = game.platform().saves.read_file(file_name, kLargestSave);
  const bool held = file_name == vlt_sini_file;
  if (held && content.outcome == on_disk.outcome && content.content == on_disk.content) return;
  vlt_sini_file = file_name;
  on_disk = std::move(content);

  std::optional<Map> map = on_disk.is_read() ? unseal(on_disk.content) : std::nullopt;
  if (map) {
    take_in(std::move(*map));
  } else if (held) {
    keep_held_save();
  } else {
    start_over();
  }
}

void SaveStore::take_in(Map map) {
  game.log("OPEN INI FOUND: " + vlt_sini_file);
  may_write = true;
  vlt_sini_map = std::move(map);
  const bool shifted = vlt_sini_read_real(kMarkerSection, kMarkerKey, 0) == 1;
  vlt_sini_encoding = shifted ? Format::shifted : Format::base64;
}

void SaveStore::start_over() {
  may_write = true;
  vlt_sini_encoding = Format::shifted;
  if (on_disk.outcome != FileRead::Outcome::missing) {
    game.log("OPEN INI FOUND: " + vlt_sini_file);
    // A save that is there but cannot be read gives no marker, and so it starts over in the older format,
    // which it then keeps. A save that may not be opened is no damaged one: it stays where it is, untouched,
    // and the folder has told the player why. Play goes on in memory.
    vlt_sini_encoding = Format::base64;
    may_write = on_disk.outcome != FileRead::Outcome::unopenable && move_aside();
  }
  game.log("OPEN INI NOT FOUND: " + vlt_sini_file);
  vlt_sini_map.clear();
}

// The file changed under the running game into one that cannot be loaded: another program wrote into it, or
// the folder was removed or renamed. Neither is the player's wish to start over, so play goes on with the
// save that this run holds, and the next close writes it back whole. A save that may not be opened stays as
// it is, and the folder has told the player why.
void SaveStore::keep_held_save() {
  const Platform& platform = game.platform();
  const std::string where = platform.saves.path(vlt_sini_file);
  switch (on_disk.outcome) {
    case FileRead::Outcome::unopenable: may_write = false; return;
    case FileRead::Outcome::missing:
      may_write = true;
      platform.log.warning(fmt::format(
          "{} is gone from the disk. The game saves again all the progress that it holds.", where));
      break;
    case FileRead::Outcome::read:
    case FileRead::Outcome::too_big:
      if (const std::optional<std::string> aside = keep_aside(platform.saves, vlt_sini_file)) {
        on_disk = {};
        may_write = true;
        platform.log.warning(
            fmt::format("{} was changed on the disk and can no longer be read. It is kept as {}, and the "
                        "game saves again "
                        "all the progress that it holds.",
                        where, platform.saves.path(*aside)));
      } else {
        may_write = false;
        platform.log.warning(fmt::format(
            "{} was changed on the disk and can no longer be read. The game leaves it as it is and plays on "
            "with the progress that it holds, which is lost when the game ends.",
            where));
      }
      break;
  }
  begin_change();
}

// What cannot be loaded may still be worth rescuing, so it is never written over.
bool SaveStore::move_aside() {
  Folder& saves = game.platform().saves;
  const std::optional<std::string> aside = keep_aside(saves, vlt_sini_file);
  if (!aside) {
    game.platform().log.warning(
        fmt::format("The save {} could not be read, and cannot be kept aside. It is left as it is, and the "
                    "game starts anew without saving over it: what is won in this run is lost when it ends.",
                    saves.path(vlt_sini_file)));
    return false;
  }

  on_disk = {};
  game.platform().log.warning("The save could not be read. It is kept as " + saves.path(*aside) + ".");
  return true;
}

void SaveStore::vlt_sini_close() {
  if (!open) return;
  open = false;
  put(store_key_of(kMarkerSection, kMarkerKey), number_text(number_of(vlt_sini_encoding)));
  if (!std::exchange(before_changes, std::nullopt)) return;

  // After a failure the map lives on in memory, and the next change tries again.
  std::string content = seal(vlt_sini_map);
  if (may_write && game.platform().saves.write(vlt_sini_file, content)) {
    on_disk = {FileRead::Outcome::read, std::move(content)};
    game.log("CLOSE INI: " + vlt_sini_file);
  } else {
    game.log("CLOSE INI FAILED: " + vlt_sini_file);
  }
}

void SaveStore::vlt_sini_write_string(std::string_view section, std::string_view key,
                                      std::string_view value) {
  if (!open) return;
  const std::string store_key = store_key_of(section, key);
  if (section == kMarkerSection) {
    game.log(fmt::format("WRITE VLT_SINI: {}={}", store_key, excerpt(value)));
    put(store_key, std::string(value));
  } else {
    put(store_key, value.empty() ? "" : encode(store_key, value));
  }
}

void SaveStore::vlt_sini_write_real(std::string_view section, std::string_view key, double value) {
  vlt_sini_write_string(section, key, number_text(value));
}

std::string SaveStore::vlt_sini_read_string(std::string_view section, std::string_view key,
                                            std::string_view fallback) const {
  const auto entry = vlt_sini_map.find(store_key_of(section, key));
  if (!open || entry == vlt_sini_map.end()) return std::string(fallback);

  const auto& [store_key, stored] = *entry;
  if (stored.empty()) return stored;
  if (section != kMarkerSection) return decode(store_key, stored);
  game.log(fmt::format("READ VLT_SINI: {}={}", store_key, excerpt(stored)));
  return stored;
}

double SaveStore::vlt_sini_read_real(std::string_view section, std::string_view key, double fallback) const {
  return parse_number(vlt_sini_read_string(section, key, number_text(fallback))).value_or(fallback);
}

bool SaveStore::vlt_sini_section_exists(std::string_view section) const {
  return open && std::any_of(vlt_sini_map.begin(), vlt_sini_map.end(), in_section(section));
}

void SaveStore::vlt_sini_section_delete(std::string_view section) {
  if (!vlt_sini_section_exists(section)) return;
  begin_change();
  std::erase_if(vlt_sini_map, in_section(section));
}

bool SaveStore::vlt_sini_key_exists(std::string_view section, std::string_view key) const {
  return open && vlt_sini_map.contains(store_key_of(section, key));
}

void SaveStore::vlt_sini_key_delete(std::string_view section, std::string_view key) {
  if (!vlt_sini_key_exists(section, key)) return;
  begin_change();
  vlt_sini_map.erase(store_key_of(section, key));
}

void SaveStore::put(const std::string& store_key, std::string stored) {
  const auto entry = vlt_sini_map.find(store_key);
  if (entry != vlt_sini_map.end() && entry->second == stored) return;
  begin_change();
  vlt_sini_map[store_key] = std::move(stored);
}

void SaveStore::begin_change() {
  if (!before_changes) before_changes = vlt_sini_map;
}

std::string SaveStore::encode(const std::string& store_key, std::string_view value) const {
  const bool shifted = vlt_sini_encoding == Format::shifted;
  std::string stored = shifted ? scramble(store_key, value) : vlt_sini_bytes_to_b64(value);
  game.log(fmt::format("{}: {}={}", shifted ? "WRITE VAL" : "OLD WRITE VAL", store_key, excerpt(value)));
  game.log(fmt::format("{}: {}={}", shifted ? "WRITE ENCODED VAL" : "OLD WRITE VAL DECODED", store_key,
                       excerpt(stored)));
  return stored;
}

std::string SaveStore::decode(const std::string& store_key, std::string_view stored) const {
  const bool shifted = vlt_sini_encoding == Format::shifted;
  std::string value = shifted ? unscramble(store_key, stored) : vlt_sini_b64_to_bytes(stored);
  const std::string_view age = shifted ? "" : "OLD ";
  game.log(fmt::format("{}READ ENCODED: {}={}", age, store_key, excerpt(stored)));
  game.log(fmt::format("{}READ DECODED: {}={}", age, store_key, excerpt(value)));
  return value;
}

}  // namespace corvaleth
