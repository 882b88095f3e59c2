#pragma once

#include <cstdint>

namespace corvaleth {

// Keeps one of SDL's subsystems running, if it would start.
class Subsystem {
 public:
  explicit Subsystem(std::uint32_t flag);
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;
  ~Subsystem();

  bool running() const { return started; }

 private:
  std::uint32_t flag;
  bool started;
};

}  // namespace corvaleth
