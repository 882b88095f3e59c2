#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/folder.h"
#include "runtime/ini.h"

namespace corvaleth {

class Game;

// One of the plain ini files beside the save, which a player may edit. A missing file reads as empty. It
// may be read at every use: it is parsed again only once it has changed on disk. A change that cannot be
// written still holds for the rest of the run.
class SettingsFile {
 public:
  // `keys` are those that the game reads from it, in section "save1".
  SettingsFile(Game& game, std::string_view name, std::span<const std::string_view> keys);

  double number(std::string_view key, double fallback) const;
  void set(std::string_view key, double value);
  void write() const;

 private:
  const Ini& ini() const { return changed ? *changed : *read; }

  Game& game;
  std::string_view name;
  std::span<const std::string_view> keys;
  std::shared_ptr<const Ini> read;
  std::optional<Ini> changed;
};

// What the settings files held when they were last parsed.
class ParsedSettings {
 public:
  explicit ParsedSettings(Game& game) : game(game) {}

  std::shared_ptr<const Ini> read(std::string_view name);
  void forget(std::string_view name) { files.erase(std::string(name)); }
  // What the player set, which could not be written: it stands until the game ends, or until the file is
  // changed on disk, which is the newer.
  void hold(std::string_view name, const Ini& ini);

 private:
  struct Parsed {
    std::optional<FileStamp> stamp;
    std::shared_ptr<const Ini> ini;
  };

  Game& game;
  std::map<std::string, Parsed, std::less<>> files;
};

}  // namespace corvaleth
