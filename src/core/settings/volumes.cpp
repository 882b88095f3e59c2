/*
 * Loads and saves the three volume levels of "music.ini" through one table of members and keys.
 * Values are limited when they are read, not when they are saved: a stored 1.5 reads as 1, and a
 * missing level as full volume.
 */
#include "core/settings/volumes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/settings/settings_file.h"

namespace corvaleth {
namespace {

constexpr std::string_view kFile = "music.ini";

struct Level {
  double Volumes::*member;
  std::string_view key;
};
constexpr std::array<Level, 3> kLevels{{
    {&Volumes::master, "master volume"},
    {&Volumes::music, "music volume"},
    {&Volumes::sfx, "sfx volume"},
}};
constexpr auto kKeys = [] {
  std::array<std::string_view, kLevels.size()> keys;
  std::ranges::transform(kLevels, keys.begin(), &Level::key);
  return keys;
}();

}  // namespace

Volumes volumes(Game& game) {
  const SettingsFile file(game, kFile, kKeys);
  Volumes levels;
  for (const Level& level : kLevels) levels.*level.member = std::clamp(file.number(level.key, 1), 0.0, 1.0);
  return levels;
}

void save_volume(Game& game, double Volumes::*level, double value) {
  // `level` must be one of the members in kLevels, since the entry found is used without a check.
  const auto written =
      std::find_if(kLevels.begin(), kLevels.end(), [&](const Level& known) { return known.member == level; });
  SettingsFile file(game, kFile, kKeys);
  file.set(written->key, value);
  file.write();
}

}  // namespace corvaleth
