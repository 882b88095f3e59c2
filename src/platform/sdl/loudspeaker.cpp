/*
 * SDL's audio thread calls for sound a buffer at a time, and the mixer renders straight into it.
 * When no real device opens, a dummy driver keeps calling.
 */
#include "platform/sdl/loudspeaker.h"

#include <SDL.h>
#include <fmt/core.h>

#include "platform/log.h"

namespace corvaleth {
namespace {

constexpr int kBufferPairs = 1024;  // 23 milliseconds

void fill(void* mixer, Uint8* bytes, int length) {
  // SDL counts in bytes: 8192 of them are 2048 floats.
  static_cast<SoftwareMixer*>(mixer)->render({reinterpret_cast<float*>(bytes), length / sizeof(float)});
}

}  // namespace

Loudspeaker::Loudspeaker(Folder& data, Log& log) : voices(data, log) {
  if (open()) return;
  log.warning(fmt::format("no sound: {}", SDL_GetError()));
  audio.reset();
  // SDL picks its driver when the subsystem starts, so this takes effect in the second open().
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  open();
}

Loudspeaker::~Loudspeaker() {
  // Closing stops the callback before the mixer it reads is destroyed.
  if (device != 0) SDL_CloseAudioDevice(device);
}

bool Loudspeaker::open() {
  if (!audio.emplace(SDL_INIT_AUDIO).running()) return false;
  const SDL_AudioSpec wanted{.freq = kSampleRate,
                             .format = AUDIO_F32SYS,
                             .channels = kSpeakers,
                             .samples = kBufferPairs,
                             .callback = fill,
                             .userdata = &voices};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device != 0;
}

}  // namespace corvaleth
