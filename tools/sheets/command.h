#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "expression.h"
#include "source.h"

namespace sheets {

// The words of one statement as they read in one drawing: arguments in order, then flags and KEY=VALUE
// options. It notes what has been asked for, so that a misspelt word is an error and not ignored.
class Command {
 public:
  Command(const Statement& statement, const Variables& variables, Dice& dice);

  bool more() const { return next_ < arguments_.size(); }
  std::string word();
  double number() { return number_from(word()); }
  double number_or(double fallback) { return more() ? number() : fallback; }
  int whole() { return nearest(number()); }
  // All the remaining arguments, which must make at least one group of this size.
  std::vector<double> numbers(size_t group);

  bool has(const std::string& key) const { return options_.contains(key); }
  bool flag(const std::string& key);
  // The comma-separated values of an option; none for a bare flag or an absent option.
  std::vector<std::string> values(const std::string& key);
  std::string text(const std::string& key, const std::string& fallback, size_t index = 0);
  double option(const std::string& key, double fallback, size_t index = 0);
  // Removes an option, to hand it to a part as its parameter.
  Value take_parameter(const std::string& key);
  std::vector<std::string> keys() const;

  double number_from(const std::string& text) { return evaluate(text, variables_, dice_); }
  Value value_from(const std::string& text);
  void expect_all_used() const;

 private:
  const Variables& variables_;
  Dice& dice_;
  std::vector<std::string> arguments_;
  size_t next_ = 0;
  std::map<std::string, std::string> options_;
  std::set<std::string> used_;
};

}  // namespace sheets
