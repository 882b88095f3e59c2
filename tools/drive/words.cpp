/*
 * Splits a script line into words once, in the constructor, and then turns them one by one into
 * numbers, keys, pad inputs and catalog ids. The typed readers get their word through text(),
 * which moves next on and throws when nothing is left. A word is therefore used up even if its
 * reader then rejects it; only take and number_follows look at a word without that.
 */
#include "drive/words.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "app/game_catalog.h"

namespace corvaleth {
namespace {

constexpr std::string_view kBlanks = " \t\r";

constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"left", Key::left},       {"right", Key::right},
    {"up", Key::up},           {"down", Key::down},
    {"space", Key::space},     {"enter", Key::enter},
    {"tab", Key::tab},         {"backspace", Key::backspace},
    {"escape", Key::escape},   {"shift", Key::shift},
    {"control", Key::control}, {"alt", Key::alt},
    {"home", Key::home},       {"end", Key::end},
    {"insert", Key::insert},   {"delete", Key::del},
    {"page-up", Key::page_up}, {"page-down", Key::page_down},
};

// The whole word has to be the number: "12x" stops at the x and is refused. from_chars also
// accepts "inf" and "nan", which the last test keeps out.
std::optional<double> as_number(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

template <class Id>
Id look_up(const NameList<Id>& list, const std::string& name, std::string_view kind) {
  const Id id = list.named(name);
  if (id == Id::none) throw ScriptError(fmt::format("there is no {} \"{}\"", kind, name));
  return id;
}

}  // namespace

Words::Words(std::string_view line) {
  // A '#' starts a comment only where a word would start, so a#b is one word. On a blank line, or
  // after the last word, at is npos and ends the loop.
  for (std::size_t at = line.find_first_not_of(kBlanks); at < line.size() && line[at] != '#';) {
    const bool quoted = line[at] == '"';
    const std::size_t start = at + (quoted ? 1 : 0);
    // A quoted word runs to the next quote, blanks and '#' included, and may be empty. An unquoted
    // one may end with the line, so npos is cut down to the line's size.
    const std::size_t end = std::min(line.find_first_of(quoted ? "\"" : kBlanks, start), line.size());
    if (quoted && end == line.size()) throw ScriptError("a quote is not closed");
    words.push_back({std::string(line.substr(start, end - start)), quoted});
    at = line.find_first_not_of(kBlanks, end + 1);
  }
}

bool Words::take(std::string_view word) {
  if (empty() || words[next].text != word) return false;
  ++next;
  return true;
}

// A number in quotes counts as text here, although number() would read it.
bool Words::number_follows() const { return !empty() && !words[next].quoted && as_number(words[next].text); }

std::string Words::text() {
  if (empty()) throw ScriptError("a word is missing");
  return words[next++].text;
}

// The first text() throws if nothing is left. Blanks between words come back as one space, however
// many there were.
std::string Words::rest() {
  std::string all = text();
  while (!empty()) all += " " + text();
  return all;
}

double Words::number() {
  const std::string word = text();
  const std::optional<double> value = as_number(word);
  if (!value) throw ScriptError(fmt::format("\"{}\" is not a number", word));
  return *value;
}

int Words::integer(int least, int most) {
  const double value = number();
  // The range is checked before the cast, because casting a double that does not fit an int is
  // undefined.
  if (value != std::floor(value) || value < least || value > most) {
    throw ScriptError(fmt::format("{} is not a whole number from {} to {}", value, least, most));
  }
  return static_cast<int>(value);
}

// Braces evaluate from left to right, so the first number written is the first one read.
Point Words::point() { return {number(), number()}; }

int Words::one_of(std::initializer_list<std::string_view> choices) {
  const std::string word = text();
  const auto* found = std::ranges::find(choices, word);
  if (found == choices.end()) {
    throw ScriptError(fmt::format("\"{}\" is none of {}", word, fmt::join(choices, ", ")));
  }
  return static_cast<int>(found - choices.begin());
}

Key Words::key() {
  const std::string word = text();
  const auto first = static_cast<unsigned char>(word[0]);
  // A letter or digit maps to the key with its upper-case character code: "a" gives 'A', 65. The
  // unsigned char matters, since isalnum is undefined for negative values.
  if (word.size() == 1 && std::isalnum(first)) return static_cast<Key>(std::toupper(first));
  for (const auto& [name, key] : kKeyNames) {
    if (word == name) return key;
  }
  const int first_function = static_cast<int>(Key::f1);
  // Counts on the codes from f1 to f12 being consecutive: "f3" is the code of f1 plus 2.
  for (int code = first_function; code <= static_cast<int>(Key::f12); ++code) {
    if (word == fmt::format("f{}", code - first_function + 1)) return static_cast<Key>(code);
  }
  throw ScriptError(fmt::format("there is no key \"{}\"", word));
}

PadButton Words::pad_button() {
  // The place in this list becomes the enum value, so the order must be that of PadButton: "up"
  // gives 12.
  return static_cast<PadButton>(one_of({"face1", "face2", "face3", "face4", "left-shoulder", "right-shoulder",
                                        "left-trigger", "right-trigger", "select", "start", "left-stick",
                                        "right-stick", "up", "down", "left", "right"}));
}

PadAxis Words::pad_axis() { return static_cast<PadAxis>(one_of({"left-x", "left-y", "right-x", "right-y"})); }

RoomId Words::room() { return look_up(game_catalog().rooms, text(), "room"); }

TypeId Words::type() { return look_up(game_catalog().types, text(), "type"); }

}  // namespace corvaleth
