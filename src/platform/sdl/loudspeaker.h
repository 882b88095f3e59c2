#pragma once

#include <optional>

#include "platform/sdl/subsystem.h"
#include "platform/sound/software_mixer.h"

namespace corvaleth {

// A mixer that is heard through the machine's sound device. Without one, sounds run their course unheard.
class Loudspeaker {
 public:
  Loudspeaker(Folder& data, Log& log);
  ~Loudspeaker();

  Mixer& mixer() { return voices; }

 private:
  bool open();

  SoftwareMixer voices;
  std::optional<Subsystem> audio;
  std::uint32_t device = 0;
};

}  // namespace corvaleth
