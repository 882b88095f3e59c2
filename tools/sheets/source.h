#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sheets {

// One statement of an art file, with the statements indented under it.
struct Statement {
  std::string where;  // "file:line"
  std::vector<std::string> words;
  std::vector<Statement> body;

  const std::string& verb() const { return words.front(); }
};

// A fault that already names its file and line.
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& where, const std::string& what) : runtime_error(where + ": " + what) {}
};

// Splits text into statements. "a: b; c" is short for b and c indented under a.
std::vector<Statement> parse_source(std::string_view text, const std::string& file_name);

std::vector<std::string> split(std::string_view text, char separator);

}  // namespace sheets
