#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/folder.h"

namespace corvaleth {

class Game;

inline constexpr std::string_view kSaveFile = "gamedata.ini";

// A map from "section:key" to a scrambled text, kept in one sealed file. Game code reaches it through `Save`.
//
// While it is closed, reads give their fallback and changes are ignored. The map stays in memory between
// openings, so an opening that changes nothing touches no file.
class SaveStore {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  explicit SaveStore(Game& game) : game(game) {}

  // Opening it again before closing gives up the changes made meanwhile.
  void vlt_sini_open(std::string_view file_name);
  void vlt_sini_close();
  bool is_open() const { return open; }

  void vlt_sini_write_string(std::string_view section, std::string_view key, std::string_view value);
  void vlt_sini_write_real(std::string_view section, std::string_view key, double value);
  std::string vlt_sini_read_string(std::string_view section, std::string_view key,
                                   std::string_view fallback) const;
  // The fallback also stands in for a text that is no number.
  double vlt_sini_read_real(std::string_view section, std::string_view key, double fallback) const;

  bool vlt_sini_section_exists(std::string_view section) const;
  void vlt_sini_section_delete(std::string_view section);
  bool vlt_sini_key_exists(std::string_view section, std::string_view key) const;
  void vlt_sini_key_delete(std::string_view section, std::string_view key);

 private:
  // The file's marker holds these numbers. An old file keeps its format for good.
  enum class Format { base64 = 0, shifted = 1 };

  void take_in(Map map);
  void start_over();
  void keep_held_save();
  bool move_aside();
  void put(const std::string& store_key, std::string stored);
  void begin_change();
  std::string encode(const std::string& store_key, std::string_view value) const;
  std::string decode(const std::string& store_key, std::string_view stored) const;

  Game& game;
  std::string vlt_sini_file;
  Map vlt_sini_map;
  Format vlt_sini_encoding = Format::shifted;
  bool open = false;
  bool may_write = true;
  FileRead on_disk;  // the file as it was last read or written
  std::optional<Map> before_changes;
};

}  // namespace corvaleth
