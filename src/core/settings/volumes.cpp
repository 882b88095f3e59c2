#include "core/settings/volumes.h"

#include <algorithm>

#include "core/settings/settings_file.h"

namespace corvaleth {
namespace {

constexpr std::string_view kFile = "music.ini";
constexpr std::string_view kMaster = "master volume";
constexpr std::string_view kMusic = "music volume";
constexpr std::string_view kSfx = "sfx volume";

}  // namespace

Volumes volumes(Game& game) {
  const SettingsFile file(game, kFile);
  const auto level = [&](std::string_view key) { return std::clamp(file.number(key, 1), 0.0, 1.0); };
  return {level(kMaster), level(kMusic), level(kSfx)};
}

void save_volumes(Game& game, const Volumes& levels) {
  SettingsFile file(game, kFile);
  file.set(kMaster, levels.master);
  file.set(kMusic, levels.music);
  file.set(kSfx, levels.sfx);
  file.write();
}

}  // namespace corvaleth
