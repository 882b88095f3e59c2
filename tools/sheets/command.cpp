/*
 * Sorts the words of a statement into arguments, which are taken in order, and options, which are
 * looked up by key. Variables are expanded before the sorting, so a variable's text can decide
 * what a word becomes. The getters evaluate numbers only when asked and note which options were
 * read. expect_all_used() relies on those notes, so it belongs after the last getter.
 */
#include "command.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sheets {
namespace {

// Words that count as options without a value. Any other bare word is an argument.
constexpr std::array<std::string_view, 14> kFlags = {"flip",   "flipy", "clip",     "behind", "edge",
                                                     "cast",   "glow",  "fall",     "even",   "column",
                                                     "smooth", "soft",  "sideways", "mirror"};

// The place of the '=' in KEY=VALUE; a comparison is no option.
size_t option_sign(const std::string& word) {
  // The first sign decides: a<=3 meets '<' first and a==3 has a second '=', so both stay
  // arguments. In "key=" the character after the sign is the string's closing null, so it is an
  // option with an empty value.
  const size_t sign = word.find_first_of("=<>!");
  const bool found = sign != std::string::npos && word[sign] == '=' && word[sign + 1] != '=';
  return found ? sign : std::string::npos;
}

}  // namespace

Command::Command(const Statement& statement, const Variables& variables, Dice& dice)
    : variables_(variables), dice_(dice) {
  for (size_t i = 1; i < statement.words.size(); ++i) {
    std::string word = expand(statement.words[i], variables);
    if (const size_t sign = option_sign(word); sign != std::string::npos) {
      // A key given twice keeps its last value.
      options_[word.substr(0, sign)] = word.substr(sign + 1);
    } else if (std::ranges::find(kFlags, word) != kFlags.end()) {
      options_[word] = "";
    } else if (!word.empty()) {
      arguments_.push_back(std::move(word));
    }
  }
}

std::string Command::word() {
  if (!more()) throw std::invalid_argument("too few arguments");
  return arguments_[next_++];
}

std::vector<double> Command::numbers(size_t group) {
  std::vector<double> numbers;
  // Runs at least once, so no arguments at all is an error. With groups of 2, five arguments fail
  // too, when the sixth is asked for.
  do {
    for (size_t i = 0; i < group; ++i) numbers.push_back(number());
  } while (more());
  return numbers;
}

// A bare glow counts as 1 and so is true; glow=0 and an absent glow are false.
bool Command::flag(const std::string& key) { return has(key) && option(key, 1) != 0; }

std::vector<std::string> Command::values(const std::string& key) {
  const auto found = options_.find(key);
  if (found == options_.end()) return {};
  // Noted even when the value is empty, or bare flags would be reported as unused.
  used_.insert(key);
  return found->second.empty() ? std::vector<std::string>{} : split(found->second, ',');
}

std::string Command::text(const std::string& key, const std::string& fallback, size_t index) {
  const auto all = values(key);
  return index < all.size() ? all[index] : fallback;
}

double Command::option(const std::string& key, double fallback, size_t index) {
  const auto all = values(key);
  return index < all.size() ? number_from(all[index]) : fallback;
}

// The key must be present, as mapped() may not be called on an empty node. Once taken out, the
// option no longer concerns expect_all_used().
Value Command::take_parameter(const std::string& key) { return value_from(options_.extract(key).mapped()); }

// A copy, so that a caller can go through it while take_parameter() removes options.
std::vector<std::string> Command::keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : options_) keys.push_back(key);
  return keys;
}

Value Command::value_from(const std::string& text) {
  const bool is_word = std::ranges::all_of(text, [](unsigned char c) { return std::isalpha(c) != 0; });
  if (is_word) {
    const auto variable = variables_.find(text);
    // A name that is no variable is kept as text without a number, not treated as an error.
    return {text, variable == variables_.end() ? std::nullopt : variable->second.number};
  }
  try {
    // Whatever holds more than letters is tried as an expression, and stays plain text if that
    // fails.
    return value_of(number_from(text));
  } catch (const std::invalid_argument&) {
    return {text, std::nullopt};
  }
}

void Command::expect_all_used() const {
  if (more()) throw std::invalid_argument("unexpected '" + arguments_[next_] + "'");
  for (const auto& [key, value] : options_) {
    if (!used_.contains(key)) throw std::invalid_argument("'" + key + "' means nothing here");
  }
}

}  // namespace sheets
