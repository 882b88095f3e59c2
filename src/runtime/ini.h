#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvaleth {

class Folder;
class Log;

// A finite decimal number with nothing but blanks around it.
std::optional<double> parse_number(std::string_view text);

// The content of an ini file: UTF-8, names are case-sensitive, and a value may stand in double quotes.
// Any text parses; what makes no sense in it is skipped.
class Ini {
 public:
  Ini() = default;
  explicit Ini(std::string_view text);

  // Null if the key is missing.
  const std::string* find(std::string_view section, std::string_view key) const;
  std::string text(std::string_view section, std::string_view key, std::string_view fallback) const;
  // The fallback also stands in for a value that is no number.
  double number(std::string_view section, std::string_view key, double fallback) const;

  void set_text(std::string_view section, std::string_view key, std::string_view value);
  void set_number(std::string_view section, std::string_view key, double value);

  std::string to_text() const;

 private:
  using Section = std::map<std::string, std::string, std::less<>>;

  std::map<std::string, Section, std::less<>> sections;
};

// A plain ini file of the save folder, which the game or the player writes. One larger than any of those
// is kept aside as damaged, and reads as empty, as a missing one does.
Ini read_ini_file(Folder& folder, Log& log, std::string_view name);

}  // namespace corvaleth
