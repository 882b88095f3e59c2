#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sheets {

// A variable is read as a number by its name and as text by $name: "t" is a colour as well as a time.
struct Value {
  std::string text;
  std::optional<double> number;
};

using Variables = std::map<std::string, Value, std::less<>>;

Value value_of(double number);

// Mixes three numbers into one in [0, 1), the same on every machine.
double hash_unit(int64_t a, int64_t b, int64_t c);

// A repeatable stream of numbers.
class Dice {
 public:
  explicit Dice(int64_t seed) : seed_(seed) {}
  double roll() { return hash_unit(seed_, rolls_++, 0); }

 private:
  int64_t seed_;
  int64_t rolls_ = 0;
};

// Throws std::invalid_argument if the text is no arithmetic over these variables.
double evaluate(std::string_view text, const Variables& variables, Dice& dice);

// Replaces $name, [by,drawing] and {by,repeat} in a word.
std::string expand(std::string word, const Variables& variables);

double radians(double degrees);

// Halves round up, so that a shape keeps its form on both sides of the origin.
int nearest(double value);

// The remainder that is never negative.
int wrapped(int value, int period);

}  // namespace sheets
