#pragma once

#include <stdexcept>
#include <string>

namespace corvaleth {

// A file shipped with the game, or a script, is missing or broken.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  LoadError(const std::string& file, int line, const std::string& problem)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem) {}
};

}  // namespace corvaleth
