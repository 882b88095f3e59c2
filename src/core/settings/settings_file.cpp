#include "core/settings/settings_file.h"

#include "platform/folder.h"
#include "platform/log.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr std::string_view kSection = "save1";

}  // namespace

SettingsFile::SettingsFile(Game& game, std::string_view name)
    : folder(game.platform().saves), name(name), ini(read_ini_file(folder, game.platform().log, name)) {}

double SettingsFile::number(std::string_view key, double fallback) const {
  return ini.number(kSection, key, fallback);
}

void SettingsFile::set(std::string_view key, double value) { ini.set_number(kSection, key, value); }

void SettingsFile::write() const { folder.write(name, ini.to_text()); }

}  // namespace corvaleth
