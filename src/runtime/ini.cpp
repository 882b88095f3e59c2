#include "runtime/ini.h"

// The files are UTF-8, as our strings are.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <fmt/core.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/folder.h"
#include "platform/log.h"

namespace corvaleth {
namespace {

constexpr std::string_view kBlanks = " \t";

// The game's own ini files hold a few short lines, and a player's "network.ini" a few addresses. Even the
// ports remembered for every server ever met stay far below this. The one limit of reading and writing them.
constexpr std::size_t kLargestIniFile = 1024 * 1024;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_quoted(std::string_view value) {
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

std::string_view unquoted(std::string_view value) {
  return is_quoted(value) ? value.substr(1, value.size() - 2) : value;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool is_comment(std::string_view line) { return line.starts_with(';') || line.starts_with('#'); }

bool is_control(char letter) {
  const auto code = static_cast<unsigned char>(letter);
  return (code < ' ' && letter != '\t') || code == 0x7f;
}

// Text, even if the reader would skip it.
bool is_text(std::string_view line) {
  return utf8::is_valid(line.begin(), line.end()) && std::ranges::none_of(line, is_control);
}

// Whether the reader takes the whole line: a blank one, a comment, a section's name or a key with its value.
// What else it meets, it skips: a cut or mistyped line, or random bytes.
bool is_readable(std::string_view line) {
  if (!is_text(line)) return false;
  line = trimmed(line);
  if (line.empty() || is_comment(line)) return true;
  if (line.starts_with('[')) {
    const std::size_t end = line.find(']');
    if (end == std::string_view::npos) return false;
    const std::string_view rest = trimmed(line.substr(end + 1));
    return rest.empty() || is_comment(rest);
  }
  return line.find('=') != std::string_view::npos && !line.starts_with('=');
}

// What the reader is given: the lines of bytes that are no text are left out, so that nothing of them is
// written back. The reader ends a line at either CR or LF.
struct Reading {
  std::string text;
  int first_damaged_line = 0;  // from 1
};

Reading reading_of(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Reading reading;
  reading.text.reserve(text.size());
  int number = 1;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const bool ends_line = at == text.size() || text[at] == '\n' || text[at] == '\r';
    if (!ends_line) continue;
    const std::string_view line = text.substr(start, at - start);
    if (!is_readable(line) && reading.first_damaged_line == 0) reading.first_damaged_line = number;
    if (is_text(line)) reading.text += line;
    reading.text += '\n';
    if (at < text.size() && text[at] == '\n') ++number;
    start = at + 1;
  }
  return reading;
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
  const Reading reading = reading_of(text);
  damaged_line = reading.first_damaged_line;
  CSimpleIniCaseA file(/*a_bIsUtf8=*/true);
  if (text.empty() || file.LoadData(reading.text.data(), reading.text.size()) < 0) return;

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
  const std::optional<FileStamp> seen = folder.stamp(name);
  const FileRead file = folder.read_file(name, kLargestIniFile);
  if (file.outcome == FileRead::Outcome::too_big) {
    if (const std::optional<std::string> aside = keep_aside(folder, name)) {
      log.warning(
          fmt::format("{} is too big to be a settings file. It is kept as {}, and the defaults stand.",
                      folder.path(name), folder.path(*aside)));
    }
  }
  Ini ini(file.content);
  const int line = ini.first_damaged_line();
  if (line == 0) return ini;
  // Another program is writing it: it is judged once it is whole.
  if (file.changing) {
    log.debug(
        fmt::format("{} changes as it is read, and is read again once it has changed.", folder.path(name)));
    return ini;
  }
  // Written again, so that what could be read stands also at the next reading, and the next change writes
  // over nothing of the player's. It stays as it is if no copy of it can be kept, and if it has changed
  // meanwhile, for then it reads anew.
  const std::optional<std::string> copy = keep_copy(folder, name, file.content);
  if (!copy) {
    log.warning(fmt::format(
        "Line {} of {} cannot be read, and no copy of the file can be kept. It is left as it is, and the "
        "rest of it stands.",
        line, folder.path(name)));
    return ini;
  }
  log.warning(fmt::format("Line {} of {} cannot be read. The file is kept as {}, and the rest of it stands.",
                          line, folder.path(name), folder.path(*copy)));
  if (folder.stamp(name) == seen) write_ini_file(folder, log, name, ini, Ini{});
  return ini;
}

bool write_ini_file(Folder& folder, Log& log, std::string_view name, const Ini& ini, const Ini& own) {
  std::string text = ini.to_text();
  if (text.size() > kLargestIniFile) {
    const std::optional<std::string> aside = keep_aside(folder, name);
    if (!aside && folder.exists(name)) return false;
    if (aside) {
      log.warning(
          fmt::format("{} would grow too big for a settings file. It is kept as {}, and only the "
                      "game's own settings are written.",
                      folder.path(name), folder.path(*aside)));
    }
    text = own.to_text();
    if (text.size() > kLargestIniFile) return false;
  }
  return folder.write(name, text);
}

}  // namespace corvaleth
