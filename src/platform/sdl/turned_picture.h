#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/frame.h"
#include "platform/sdl/handle.h"

namespace corvaleth {

// Draws pictures at any angle straight into memory. SDL's software renderer would scale and turn all of it
// in surfaces of its own first, which is dear for a swarm of particles and for a picture larger than the
// frame.
class TurnedPictures {
 public:
  void draw(const PictureCommand& picture, const SDL_Surface& sheet, SDL_Surface& target);
  void end_frame();

 private:
  // A picture's cut as one tint and blend make it. A particle's tint follows its age, so the same few come
  // back frame after frame.
  struct Tint {
    Tint(const PictureCommand& picture);

    int sheet, left, top, width, height;
    std::uint32_t colour_and_alpha;
    bool additive, silhouette;

    auto operator<=>(const Tint&) const = default;  // NOLINT(modernize-use-nullptr)
  };
  struct Inks {
    std::vector<std::uint32_t> inks;
    std::int64_t last_used = 0;
  };

  const std::vector<std::uint32_t>& inks_of(const PictureCommand& picture, const SDL_Surface& sheet);

  std::map<Tint, Inks> kept;
  std::int64_t kept_pixels = 0;
  std::vector<std::uint32_t> spare;  // for inks that are not kept
  std::int64_t frames = 0;
};

}  // namespace corvaleth
