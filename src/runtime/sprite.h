#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame.h"
#include "runtime/geometry.h"
#include "runtime/ids.h"

namespace corvaleth {

class Catalog;
class Folder;

struct Sprite {
  struct Cut {
    int left = 0, top = 0;
  };

  std::string name;
  const Sheet* sheet = nullptr;
  int width = 0, height = 0;
  int origin_x = 0, origin_y = 0;
  Box mask;                 // measured from the origin
  std::vector<bool> exact;  // the frame's solid pixels, row by row; empty when the mask is its box
  double fps = 0;           // for scenery and portraits; an instance plays at its own image_speed
  std::vector<Cut> frames;

  int frame_count() const { return static_cast<int>(frames.size()); }
};

// Every sprite that the sheet builder made. Those that only rooms name are numbered after the catalog's.
class SpriteBank {
 public:
  SpriteBank(const Catalog& catalog, Folder& data);
  SpriteBank(const SpriteBank&) = delete;
  SpriteBank& operator=(const SpriteBank&) = delete;

  // Null for SpriteId::none and for any number that names no sprite.
  const Sprite* find(SpriteId id) const {
    const auto index = static_cast<std::size_t>(number_of(id));
    return index < by_number.size() ? by_number[index] : nullptr;
  }
  // An empty sprite without frames where find() answers null.
  const Sprite& operator[](SpriteId id) const {
    const Sprite* sprite = find(id);
    return sprite ? *sprite : nothing;
  }
  SpriteId named(std::string_view name) const;

 private:
  const Sheet* sheet_at(const std::string& path);

  Sprite nothing;
  std::deque<Sheet> sheets;
  std::deque<Sprite> sprites;
  std::vector<const Sprite*> by_number;
  std::map<std::string, SpriteId, std::less<>> by_name;
};

}  // namespace corvaleth
