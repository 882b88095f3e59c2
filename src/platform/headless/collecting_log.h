#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/log.h"

namespace corvaleth {

// Keeps the latest lines, and may pass each on.
class CollectingLog final : public Log {
 public:
  // Of each kind; some ten megabytes. Past them the oldest go, so that a long game or a flood of datagrams
  // cannot fill the memory.
  static constexpr std::size_t kMostLines = 50'000;

  explicit CollectingLog(Log* echo = nullptr) : echo(echo) {}

  std::deque<std::string> lines;
  std::deque<std::string> warnings;
  std::size_t dropped = 0;  // of both kinds

  // Passes nothing on from now on.
  void mute() { echo = nullptr; }

  // Whether any debug line that is still kept holds that text.
  bool mentions(std::string_view text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  void debug(std::string_view line) override {
    keep(lines, line);
    if (echo) echo->debug(line);
  }
  void warning(std::string_view line) override {
    keep(warnings, line);
    if (echo) echo->warning(line);
  }

 private:
  void keep(std::deque<std::string>& kept, std::string_view line) {
    if (kept.size() >= kMostLines) {
      kept.pop_front();
      if (dropped++ == 0 && echo) echo->warning("The log keeps only its latest lines from now on.");
    }
    kept.emplace_back(line);
  }

  Log* echo;
};

}  // namespace corvaleth
