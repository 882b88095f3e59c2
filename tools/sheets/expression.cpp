/*
 * Works out the small language used in commands: evaluate() computes arithmetic, expand() fills
 * variables and choices into a word. The parser eats its text from the front; each level calls the
 * next tighter one, and atom() returns to comparison() through call() for brackets and arguments.
 * Bad input ends in std::invalid_argument. The hashing, rounding and remainder functions at the
 * end also serve the drawing code, where a change to them moves pixels.
 */
#include "expression.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "source.h"

namespace sheets {
namespace {

// No picture is this large; the limit keeps a slip of the pen from filling the memory.
constexpr double kLargest = 1e5;

// The cast is needed because isalnum is undefined for a negative char.
bool in_name(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Recursive descent: comparison, sum, product, atom.
class Parser {
 public:
  Parser(std::string_view text, const Variables& variables, Dice& dice)
      : whole_(text), rest_(text), variables_(variables), dice_(dice) {}

  double whole() {
    const double value = comparison();
    // Nothing skips spaces, so "1 + 2" stops after the 1 and fails here.
    if (!rest_.empty()) fail("is not a number");
    // The negated test also catches NaN, for which <= is false: 0/0 and sqrt(-1) fail here, as
    // does the infinity of 1/0.
    if (!(std::abs(value) <= kLargest)) fail("is out of range");
    return value;
  }

 private:
  [[noreturn]] void fail(std::string_view what) const {
    throw std::invalid_argument(fmt::format("'{}' {}", whole_, what));
  }

  bool take(std::string_view token) {
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  double comparison() {
    const double left = sum();
    if (take("==")) return left == sum();
    if (take("!=")) return left != sum();
    // The longer signs must be tried before < and >, which would take half of them. The result is
    // 1 or 0, and comparisons do not chain: 1<2<3 leaves <3 unread, which whole() rejects.
    if (take("<=")) return left <= sum();
    if (take(">=")) return left >= sum();
    if (take("<")) return left < sum();
    if (take(">")) return left > sum();
    return left;
  }

  double sum() {
    double value = product();
    while (rest_.starts_with('+') || rest_.starts_with('-')) {
      // A plus is not consumed here; it stays in the text, and atom() takes it as a leading sign.
      const double sign = take("-") ? -1 : 1;
      value += sign * product();
    }
    return value;
  }

  double product() {
    double value = atom();
    for (;;) {
      if (take("*")) {
        value *= atom();
      } else if (take("/")) {
        value /= atom();
      } else if (take("%")) {
        const double period = atom();
        // The remainder takes the sign of the period, so cycles run on evenly below zero: -1%4 is
        // -1 + 4 = 3.
        value -= period * std::floor(value / period);
      } else {
        return value;
      }
    }
  }

  double atom() {
    // A leading minus binds tighter than the operators: -5%3 is (-5)%3 = 1, not -2.
    if (take("-")) return -atom();
    if (take("+")) return atom();
    if (take("(")) return call("");
    double number = 0;
    if (!rest_.empty() && std::isalpha(static_cast<unsigned char>(rest_.front())) == 0) {
      const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
      if (error != std::errc()) fail("is not a number");
      rest_.remove_prefix(end - rest_.data());
      return number;
    }
    size_t length = 0;
    while (length < rest_.size() && in_name(rest_[length])) ++length;
    const std::string_view name = rest_.substr(0, length);
    rest_.remove_prefix(length);
    if (take("(")) return call(name);
    const auto found = variables_.find(name);
    // A variable that holds only text fails just like one that does not exist.
    if (found == variables_.end() || !found->second.number)
      fail(fmt::format("needs a number named '{}'", name));
    return *found->second.number;
  }

  // Starts after the opening bracket. An empty name means plain grouping, which takes exactly one
  // value.
  double call(std::string_view name) {
    std::vector<double> in{comparison()};
    while (take(",")) in.push_back(comparison());
    if (!take(")")) fail("lacks a ')'");
    if (in.size() == 1) {
      if (name.empty()) return in[0];
      if (name == "sin") return std::sin(radians(in[0]));
      if (name == "cos") return std::cos(radians(in[0]));
      if (name == "abs") return std::abs(in[0]);
      if (name == "sqrt") return std::sqrt(in[0]);
      if (name == "floor") return std::floor(in[0]);
      if (name == "round") return std::floor(in[0] + 0.5);
    } else if (in.size() == 2) {
      if (name == "min") return std::min(in[0], in[1]);
      if (name == "max") return std::max(in[0], in[1]);
      // Both ends can come up: since a roll stays below 1, rnd(1,6) adds 0 to 5 to 1. Each call
      // advances the dice, so adding one changes the later rolls of the same stream.
      if (name == "rnd") return in[0] + std::floor(dice_.roll() * (in[1] - in[0] + 1));
    }
    fail("calls an unknown function");
  }

  // Kept complete for the error messages, while rest_ shrinks to what is still unread.
  std::string_view whole_;
  std::string_view rest_;
  const Variables& variables_;
  Dice& dice_;
};

const Value& variable(const Variables& variables, std::string_view name) {
  const auto found = variables.find(name);
  if (found == variables.end()) throw std::invalid_argument(fmt::format("no variable '{}' here", name));
  return found->second;
}

void pick(std::string& word, char open, char close, const Variables& variables, std::string_view counter) {
  // Starting from the last opening bracket resolves the innermost choice first, so choices can
  // nest. Each round removes one pair.
  for (size_t start = word.rfind(open); start != std::string::npos; start = word.rfind(open)) {
    const size_t end = word.find(close, start);
    if (end == std::string::npos) throw std::invalid_argument(fmt::format("'{}' lacks a '{}'", word, close));
    const auto choices = split(std::string_view(word).substr(start + 1, end - start - 1), ',');
    // The counter goes round the choices: with a count of 4, [a,b,c] gives number 4 % 3 = 1, which
    // is b. A counter without a number counts as 0.
    const int count = nearest(variable(variables, counter).number.value_or(0));
    word.replace(start, end - start + 1, choices[wrapped(count, static_cast<int>(choices.size()))]);
  }
}

}  // namespace

Value value_of(double number) { return {fmt::format("{}", number), number}; }

double hash_unit(int64_t a, int64_t b, int64_t c) {
  uint64_t mixed = 0;
  for (const int64_t input : {a, b, c}) {
    // Adding 1 keeps zeros from leaving the state at zero. Each input is mixed into the result of
    // the one before, so their order matters.
    mixed = (mixed + static_cast<uint64_t>(input) + 1) * 0x9e3779b97f4a7c15U;
    mixed = (mixed ^ (mixed >> 29U)) * 0xd6e8feb86659fd93U;
    mixed ^= mixed >> 32U;
  }
  // The upper 53 bits fit a double exactly, so the result cannot round up to 1.
  return static_cast<double>(mixed >> 11U) * 0x1p-53;
}

double evaluate(std::string_view text, const Variables& variables, Dice& dice) {
  return Parser(text, variables, dice).whole();
}

std::string expand(std::string word, const Variables& variables) {
  // The search restarts at the front after each replacement, so a $name inside a variable's text
  // is replaced too. A name runs as far as it can: $tx means tx, not t.
  for (size_t start = word.find('$'); start != std::string::npos; start = word.find('$')) {
    size_t end = start + 1;
    while (end < word.size() && in_name(word[end])) ++end;
    word.replace(start, end - start, variable(variables, word.substr(start + 1, end - start - 1)).text);
  }
  // Variables are filled in by now, so they may supply brackets or choices. Square brackets go
  // first and may therefore stand inside braces.
  pick(word, '[', ']', variables, "f");
  pick(word, '{', '}', variables, "i");
  return word;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

int nearest(double value) {
  constexpr double kSlack = 1e-7;  // sin(30) must round alike under every maths library
  return static_cast<int>(std::floor(value + 0.5 + kSlack));
}

// The period must be positive. For -1 and 8, the first remainder is -1, and adding 8 gives 7.
int wrapped(int value, int period) { return (value % period + period) % period; }

}  // namespace sheets
