/*
 * Turns the hero's looks into a line of JSON and back. Encoding rounds the measures to
 * thousandths; decoding checks frame by frame and gives up at the first bad one, so the caller
 * gets a complete recording or nothing.
 */
#include "story/tutorial/recording.h"

#include <nlohmann/json.hpp>

#include "core/hero/player.h"
#include "runtime/sprite.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

std::optional<GhostFrame> decode_frame(const Json& entry, const SpriteBank& sprites) {
  for (const char* key : {"x", "y", "xscale", "yscale", "sprite", "image"}) {
    // The order matters: a const lookup of a missing key is not allowed. An entry that is no
    // object fails here too, as it contains no keys.
    if (!entry.contains(key) || !entry[key].is_number()) return std::nullopt;
  }
  const double number = entry["sprite"];
  const auto id = static_cast<SpriteId>(floor_int(number));
  // A fractional id is refused: 3.5 floors to 3, which differs, and so counts as 0 frames. Turning
  // away 0 also keeps the fmod below from dividing by zero.
  const int frames = number_of(id) == number ? sprites[id].frame_count() : 0;
  if (frames == 0) return std::nullopt;

  // Wraps the image into the sprite's frames. fmod keeps the sign, so with 4 frames 9.5 becomes
  // 1.5, while -1 stays -1 and is then lifted to 3.
  const double image = std::fmod(entry["image"].get<double>(), frames);
  return GhostFrame{entry["x"],      entry["y"], entry["xscale"],
                    entry["yscale"], id,         image < 0 ? image + frames : image};
}

// Finer than this cannot be seen, and would only swell the files.
double to_thousandths(double value) { return std::round(value * 1000) / 1000; }

}  // namespace

GhostFrame ghost_frame_of(const objPlayer& hero) {
  return {hero.x,          hero.y, static_cast<double>(hero.facing), hero.image_yscale, hero.sprite_index,
          hero.image_index};
}

std::string encode_recording(const Recording& recording) {
  Json frames = Json::array();
  for (const GhostFrame& frame : recording) {
    frames.push_back({{"x", to_thousandths(frame.x)},
                      {"y", to_thousandths(frame.y)},
                      {"xscale", to_thousandths(frame.xscale)},
                      {"yscale", to_thousandths(frame.yscale)},
                      {"sprite", number_of(frame.sprite)},
                      {"image", to_thousandths(frame.image)}});
  }
  return Json{{"root", frames}}.dump();
}

std::optional<Recording> decode_recording(std::string_view text, const SpriteBank& sprites) {
  // Without a line break, find gives npos and substr takes the whole text. Malformed JSON gives a
  // discarded value instead of an exception; it contains no "root", so the next check turns it
  // away.
  const Json json = Json::parse(text.substr(0, text.find('\n')), nullptr, /*allow_exceptions=*/false);
  if (!json.contains("root") || !json["root"].is_array()) return std::nullopt;

  Recording recording;
  for (const Json& entry : json["root"]) {
    const auto frame = decode_frame(entry, sprites);
    if (!frame) return std::nullopt;
    recording.push_back(*frame);
  }
  return recording;
}

}  // namespace corvaleth
