#include "runtime/ini.h"

// The files are UTF-8, as our strings are.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <fmt/core.h>

#include <charconv>
#include <cmath>

#include "platform/folder.h"
#include "platform/log.h"

namespace corvaleth {
namespace {

constexpr std::string_view kBlanks = " \t";

// The game's own ini files hold a few short lines, and a player's "network.ini" a few addresses. Even the
// ports remembered for every server ever met stay far below this.
constexpr std::size_t kLargestIniFile = 1024 * 1024;

std::string_view unquoted(std::string_view value) {
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  return quoted ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  const char* const end = text.data() + text.find_last_not_of(kBlanks) + 1;

  double value = 0;
  const auto [stop, error] = std::from_chars(text.data() + first, end, value);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

Ini::Ini(std::string_view text) {
  CSimpleIniCaseA file(/*a_bIsUtf8=*/true);
  if (text.empty() || file.LoadData(text.data(), text.size()) < 0) return;

  CSimpleIniCaseA::TNamesDepend names;
  file.GetAllSections(names);
  for (const auto& section : names) {
    for (const auto& [key, value] : *file.GetSection(section.pItem)) {
      set_text(section.pItem, key.pItem, unquoted(value));
    }
  }
}

const std::string* Ini::find(std::string_view section, std::string_view key) const {
  const auto values = sections.find(section);
  if (values == sections.end()) return nullptr;
  const auto value = values->second.find(key);
  return value == values->second.end() ? nullptr : &value->second;
}

std::string Ini::text(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::string* value = find(section, key);
  return value ? *value : std::string(fallback);
}

double Ini::number(std::string_view section, std::string_view key, double fallback) const {
  const std::string* value = find(section, key);
  return value ? parse_number(*value).value_or(fallback) : fallback;
}

void Ini::set_text(std::string_view section, std::string_view key, std::string_view value) {
  sections[std::string(section)][std::string(key)] = value;
}

void Ini::set_number(std::string_view section, std::string_view key, double value) {
  set_text(section, key, fmt::format("{}", value));  // the shortest text that reads back the same
}

std::string Ini::to_text() const {
  CSimpleIniCaseA file(/*a_bIsUtf8=*/true);
  file.SetSpaces(false);
  for (const auto& [section, values] : sections) {
    for (const auto& [key, value] : values) {
      file.SetValue(section.c_str(), key.c_str(), fmt::format("\"{}\"", value).c_str());
    }
  }
  std::string text;
  file.Save(text);
  return text;
}

Ini read_ini_file(Folder& folder, Log& log, std::string_view name) {
  const FileRead file = folder.read_file(name, kLargestIniFile);
  if (file.outcome == FileRead::Outcome::too_big) {
    if (const std::optional<std::string> aside = keep_aside(folder, name)) {
      log.warning(
          fmt::format("{} is too big to be a settings file. It is kept as {}, and the defaults stand.",
                      folder.path(name), folder.path(*aside)));
    }
  }
  return Ini(file.content);
}

}  // namespace corvaleth
