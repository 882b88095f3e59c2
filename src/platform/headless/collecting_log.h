#pragma once

#include <string>
#include <vector>

#include "platform/log.h"

namespace corvaleth {

// Keeps every line, and may pass it on.
class CollectingLog final : public Log {
 public:
  explicit CollectingLog(Log* echo = nullptr) : echo(echo) {}

  std::vector<std::string> lines;
  std::vector<std::string> warnings;

  // Passes nothing on from now on.
  void mute() { echo = nullptr; }

  // Whether any debug line holds that text.
  bool mentions(std::string_view text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  void debug(std::string_view line) override {
    lines.emplace_back(line);
    if (echo) echo->debug(line);
  }
  void warning(std::string_view line) override {
    warnings.emplace_back(line);
    if (echo) echo->warning(line);
  }

 private:
  Log* echo;
};

}  // namespace corvaleth
