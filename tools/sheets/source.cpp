/*
 * Turns indented text into a tree of statements. parse_source drops comments and blank lines but
 * keeps the line numbers, parse_block nests by indentation, and parse_line nests by colons within
 * a line.
 */
#include "source.h"

#include <sstream>

namespace sheets {
namespace {

struct Line {
  size_t indent;
  std::string text;
  std::string where;
};

std::vector<Statement> parse_line(std::string_view text, const std::string& where) {
  const size_t colon = text.find(':');
  std::vector<Statement> statements;
  for (const std::string& piece : split(text.substr(0, colon), ';')) {
    Statement statement{.where = where};
    std::istringstream words(piece);
    for (std::string word; words >> word;) statement.words.push_back(word);
    // Empty pieces, as from a trailing semicolon, are dropped, so each statement has a verb.
    if (!statement.words.empty()) statements.push_back(std::move(statement));
  }
  if (statements.empty()) throw SourceError(where, "a statement is missing");
  // A colon with only spaces after it is allowed: the body can come from the indented lines below.
  if (colon != std::string_view::npos && text.find_first_not_of(' ', colon + 1) != std::string_view::npos) {
    statements.back().body = parse_line(text.substr(colon + 1), where);
  }
  return statements;
}

std::vector<Statement> parse_block(const std::vector<Line>& lines, size_t& next) {
  std::vector<Statement> block;
  const size_t indent = lines[next].indent;
  while (next < lines.size() && lines[next].indent >= indent) {
    const Line& line = lines[next];
    if (line.indent > indent) {
      // Deeper lines go under the last statement at this level, after any body it has: below "a;
      // b: c", an indented d joins c under b. The block's first line sets the indent, so back()
      // exists here.
      for (Statement& inner : parse_block(lines, next)) block.back().body.push_back(std::move(inner));
    } else {
      for (Statement& statement : parse_line(line.text, line.where)) block.push_back(std::move(statement));
      ++next;
    }
  }
  return block;
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces(1);
  int depth = 0;
  for (const char c : text) {
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    // Separators inside brackets stay in the piece: "dot {a;b} 0; put p" splits only at the second
    // semicolon.
    if (c == separator && depth == 0) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::vector<Statement> parse_source(std::string_view text, const std::string& file_name) {
  std::vector<Line> lines;
  std::istringstream input{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(input, line);) {
    ++number;
    line = line.substr(0, line.find('#'));
    const size_t indent = line.find_first_not_of(" \t\r");
    if (indent != std::string::npos)
      lines.push_back({indent, line, file_name + ":" + std::to_string(number)});
  }
  if (lines.empty()) return {};
  // With the first line at 0 no line is shallower, so parse_block reads to the end.
  if (lines.front().indent > 0) throw SourceError(lines.front().where, "indented under nothing");
  size_t next = 0;
  return parse_block(lines, next);
}

}  // namespace sheets
