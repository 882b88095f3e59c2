#pragma once

#include <string_view>

namespace corvaleth {

class Log {
 public:
  virtual ~Log() = default;

  // The debug output: shown only when asked for.
  virtual void debug(std::string_view line) = 0;
  // Something that the player should learn of.
  virtual void warning(std::string_view line) = 0;
};

}  // namespace corvaleth
