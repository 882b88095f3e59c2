/*
 * Packs an art file's drawings into one picture and writes an index entry for each packed sprite.
 * pack_sheet takes drawings from the painter and gives equal ones a single slot; shelve then sets
 * the places, and only after that can the sheet be pasted and the frames listed. The map that
 * finds equal drawings owns the slots and the other lists point into it, so a place set by shelve
 * shows in all of them.
 */
#include "sheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

namespace sheets {
namespace {

constexpr int kLargestSheet = 2048;

// A distinct frame and its place on the sheet.
struct Slot {
  const Image* image;
  int x = 0, y = 0;
};

// Fills shelves with the tallest frames first; returns the box that they take.
Box shelve(std::vector<Slot*> slots) {
  std::ranges::stable_sort(slots, std::greater(),
                           [](const Slot* slot) { return slot->image->box().height(); });
  double area = 0;
  for (const Slot* slot : slots) area += slot->image->box().width() * slot->image->box().height();
  // Twice the side of a square of the same area: four 16x16 frames have area 1024, so the shelf is
  // 64 wide and holds all four.
  const int shelf_width = std::min(kLargestSheet, nearest(std::sqrt(area) * 2));
  Box taken;
  int x = 0, y = 0;
  for (Slot* slot : slots) {
    const Box& box = slot->image->box();
    if (x + box.width() > shelf_width) {
      x = 0;
      // The new shelf starts below everything placed so far, so it cannot overlap the tallest
      // frame of the one before.
      y = taken.bottom;
    }
    slot->x = x;
    slot->y = y;
    x += box.width();
    taken = taken.joined({0, 0, x, y + box.height()});
  }
  return taken;
}

nlohmann::json describe(const Sprite& sprite, const Image& first) {
  nlohmann::json entry = {{"sheet", sheet_name(*sprite.file)},
                          {"size", {sprite.width, sprite.height}},
                          {"origin", {sprite.origin_x, sprite.origin_y}},
                          {"fps", sprite.fps},
                          {"drawn", !sprite.drawing.empty()}};
  Box mask = sprite.mask.value_or(sprite.box());
  if (sprite.exact_mask) {
    mask = first.bounds();
    if (mask.empty()) throw SourceError(sprite.where, "an exact mask needs pixels in the first frame");
    std::vector<std::string> rows(sprite.height, std::string(sprite.width, '0'));
    first.each([&](int x, int y, Pixel) { rows[y + sprite.origin_y][x + sprite.origin_x] = '1'; });
    entry["exact"] = rows;
  }
  // Right and bottom lie just past the box, but the index stores the last pixel inside: a right of
  // 2 is written as 1.
  entry["mask"] = {mask.left, mask.top, mask.right - 1, mask.bottom - 1};
  return entry;
}

}  // namespace

std::string sheet_name(const ArtFile& file) {
  std::string name = file.name;
  std::ranges::replace(name, '/', '_');
  return name + ".png";
}

Image pack_sheet(const ArtFile& file, Painter& painter, nlohmann::json& index) {
  std::map<std::pair<int, std::string>, Slot> by_look;
  std::vector<Slot*> slots;
  std::map<const Sprite*, std::vector<const Slot*>> slots_of;
  for (const Sprite& sprite : file.sprites) {
    if (sprite.preview) continue;
    for (const Image& image : painter.drawings(sprite)) {
      // The width is part of the key because the bytes alone cannot tell 2x3 from 3x2. An equal
      // drawing gets the slot already there.
      const auto [slot, fresh] = by_look.try_emplace({sprite.width, rgba_bytes(image)}, Slot{&image});
      if (fresh) slots.push_back(&slot->second);
      slots_of[&sprite].push_back(&slot->second);
    }
  }
  const Box taken = shelve(slots);
  if (std::max(taken.width(), taken.height()) > kLargestSheet) {
    throw SourceError(file.sprites.back().where, "this file's frames do not fit one sheet; split it");
  }
  Image sheet(taken);
  for (const Slot* slot : slots) {
    // Image coordinates start at the box's corner, which can be negative: a box from -1 -1 with
    // its place at 4 0 moves by 5 1.
    paste(sheet, *slot->image, slot->x - slot->image->box().left, slot->y - slot->image->box().top);
  }
  for (const auto& [sprite, own_slots] : slots_of) {
    nlohmann::json& entry = index[sprite->name] = describe(*sprite, painter.drawings(*sprite).front());
    for (int frame = 0; frame < sprite->frames; ++frame) {
      // Several frames can show one drawing, so a place may be listed more than once.
      const Slot* slot = own_slots[sprite->drawing_of(frame)];
      entry["frames"].push_back({slot->x, slot->y});
    }
  }
  return sheet;
}

std::string rgba_bytes(const Image& image) {
  std::string bytes;
  image.box().each([&](int x, int y) {
    const Pixel pixel = image.at(x, y);
    for (const uint8_t channel : {pixel.r, pixel.g, pixel.b, pixel.a}) bytes += static_cast<char>(channel);
  });
  return bytes;
}

void write_png(const Image& image, const std::string& path) {
  std::string bytes = rgba_bytes(image);
  const int width = image.box().width();
  // The surface uses these bytes without copying them, so they must outlive it.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width, image.box().height(), 32, width * 4,
                                         SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
  }
}

}  // namespace sheets
