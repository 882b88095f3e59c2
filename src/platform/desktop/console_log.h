/*
 * Prints warnings at all times, but debug lines only when `verbose` is set.
 */
#pragma once

#include <fmt/core.h>

#include "platform/log.h"

namespace corvaleth {

// Writes to standard error.
class ConsoleLog final : public Log {
 public:
  explicit ConsoleLog(bool verbose) : verbose(verbose) {}

  void debug(std::string_view line) override {
    // The formatted copy ends in the null that `fputs` needs and a view may lack.
    if (verbose) std::fputs(fmt::format("{}\n", line).c_str(), stderr);
  }
  void warning(std::string_view line) override {
    std::fputs(fmt::format("warning: {}\n", line).c_str(), stderr);
  }

 private:
  bool verbose;
};

}  // namespace corvaleth
