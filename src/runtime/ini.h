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
// Any text parses; a line that makes no sense is skipped, and counted as damage. Blank lines, comments and
// keys that the game does not know are no damage.
class Ini {
 public:
  Ini() = default;
  explicit Ini(std::string_view text);

  // The number of the first line that could not be read, from 1; 0 if there was none.
  int first_damaged_line() const { return damaged_line; }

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
  int damaged_line = 0;
};

// A plain ini file of the save folder, which the game or the player writes. One larger than any of those
// is kept aside as damaged, and reads as empty, as a missing one does. What can be read of one with a line
// that cannot be read stands: a copy of the file is kept, and then it is written again with that. It stays
// as it is where no copy can be written, while another program is writing it, and if it changes meanwhile.
Ini read_ini_file(Folder& folder, Log& log, std::string_view name);

// Writes what `read_ini_file` takes back. Where the whole of `ini` would be larger than that, the file as it
// stands is kept aside, and only `own` is written: the values that the game itself reads from the file.
bool write_ini_file(Folder& folder, Log& log, std::string_view name, const Ini& ini, const Ini& own);

}  // namespace corvaleth
