/*
 * Gives short-lived views of the ini files over a cache shared by the whole game. A SettingsFile
 * reads from the cached parse until its first set, then from a private copy, which other readers
 * see only after write. The views keep the name and key list by reference, so both must outlive
 * them.
 */
#include "core/settings/settings_file.h"

#include "platform/log.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr std::string_view kSection = "save1";

}  // namespace

SettingsFile::SettingsFile(Game& game, std::string_view name, std::span<const std::string_view> keys)
    : game(game), name(name), keys(keys), read(game.service<ParsedSettings>().read(name)) {}

double SettingsFile::number(std::string_view key, double fallback) const {
  return ini().number(kSection, key, fallback);
}

void SettingsFile::set(std::string_view key, double value) {
  // The parsed file is shared and const, so the first change copies it; later ones add to that
  // copy.
  if (!changed) changed = *read;
  changed->set_number(kSection, key, value);
}

void SettingsFile::write() const {
  Ini own;
  for (const std::string_view key : keys) {
    // Keys whose text is no number are left out of `own`.
    if (const std::optional<double> value = parse_number(ini().text(kSection, key, "")))
      own.set_number(kSection, key, *value);
  }
  const Platform& platform = game.platform();
  ParsedSettings& parsed = game.service<ParsedSettings>();
  if (write_ini_file(platform.saves, platform.log, name, ini(), own)) {
    parsed.forget(name);
  } else {
    // Held under the file's present stamp, the values answer reads until that stamp differs.
    parsed.hold(name, ini());
  }
}

// The stamp is taken before the file is read, so a change made meanwhile is seen at the next use.
std::shared_ptr<const Ini> ParsedSettings::read(std::string_view name) {
  const Platform& platform = game.platform();
  const std::optional<FileStamp> stamp = platform.saves.stamp(name);
  // Two empty stamps also compare equal, so a parse made without a stamp is reused too.
  if (const auto known = files.find(name); known != files.end() && known->second.stamp == stamp)
    return known->second.ini;

  auto ini = std::make_shared<const Ini>(read_ini_file(platform.saves, platform.log, name));
  files.insert_or_assign(std::string(name), Parsed{stamp, ini});
  return ini;
}

void ParsedSettings::hold(std::string_view name, const Ini& ini) {
  files.insert_or_assign(std::string(name),
                         Parsed{game.platform().saves.stamp(name), std::make_shared<const Ini>(ini)});
}

}  // namespace corvaleth
