#pragma once

#include <string_view>

#include "runtime/ini.h"

namespace corvaleth {

class Folder;
class Game;

// One of the plain ini files beside the save, which a player may edit. A missing file reads as empty.
class SettingsFile {
 public:
  SettingsFile(Game& game, std::string_view name);

  double number(std::string_view key, double fallback) const;
  void set(std::string_view key, double value);
  void write() const;

 private:
  Folder& folder;
  std::string_view name;
  Ini ini;
};

}  // namespace corvaleth
