#pragma once

#include <cstdint>

namespace corvaleth {

class Clock;
class Folder;
class Log;
class Mixer;
class Network;
class Services;
class Window;

enum class SystemType : std::uint8_t { gnu_linux, windows, macos, android, ios };

// All that a game knows of the machine under it. Whoever makes the game owns the parts.
struct Platform {
  Window& window;
  Mixer& mixer;
  Network& network;
  Clock& clock;
  Folder& saves;
  Folder& data;  // the read-only files shipped with the game
  Services& services;
  Log& log;
  SystemType system = SystemType::gnu_linux;
  std::int64_t system_version = 0;  // major * 2^24 + minor * 2^12
};

}  // namespace corvaleth
