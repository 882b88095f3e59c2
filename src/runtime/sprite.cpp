/*
 * Reads the sprite index into sprites and gives each a number. The constructor makes three passes:
 * it parses the entries and lets them share sheets, then hands catalog numbers to the names that
 * the catalog knows, then numbers the rest from the catalog's end on. Sheets and sprites live in
 * deques, so the pointers given out stay good while more are appended.
 */
#include "runtime/sprite.h"

#include <nlohmann/json.hpp>

#include "platform/folder.h"
#include "runtime/catalog.h"
#include "runtime/load_error.h"

namespace corvaleth {
namespace {

constexpr std::string_view kIndexFile = "sprites/index.json";

Sprite read_sprite(const std::string& name, const nlohmann::json& entry) {
  const auto& size = entry.at("size");
  const auto& origin = entry.at("origin");
  const auto& mask = entry.at("mask");
  Sprite sprite{.name = name,
                .width = size.at(0),
                .height = size.at(1),
                .origin_x = origin.at(0),
                .origin_y = origin.at(1),
                .mask = {mask.at(0), mask.at(1), mask.at(2), mask.at(3)},
                .fps = entry.value("fps", 0.0)};
  for (const auto& cut : entry.at("frames")) sprite.frames.push_back({cut.at(0), cut.at(1)});
  if (const auto rows = entry.find("exact"); rows != entry.end()) {
    for (const auto& row : *rows) {
      for (const char pixel : row.get_ref<const std::string&>()) sprite.exact.push_back(pixel == '1');
    }
    // Pads or cuts the list as a whole to width * height, so each row must itself hold width
    // characters, or the rows after it shift.
    sprite.exact.resize(static_cast<std::size_t>(sprite.width) * sprite.height);
  }
  return sprite;
}

}  // namespace

SpriteBank::SpriteBank(const Catalog& catalog, Folder& data) : by_number(std::max(1, catalog.sprites.end())) {
  const std::string index = read_shipped(data, kIndexFile);

  try {
    const nlohmann::json entries = nlohmann::json::parse(index);
    for (const auto& [name, entry] : entries.items()) {
      Sprite& sprite = sprites.emplace_back(read_sprite(name, entry));
      sprite.sheet = sheet_at(data.path("sprites/" + entry.at("sheet").get<std::string>()));
      // Marks a name that has no number yet; the two passes below replace it.
      by_name[name] = SpriteId::none;
    }
  } catch (const nlohmann::json::exception& error) {
    throw LoadError(data.path(kIndexFile) + ": " + error.what());
  }

  for (int number = 1; number < catalog.sprites.end(); ++number) {
    if (!catalog.sprites.has(number)) continue;
    const auto id = static_cast<SpriteId>(number);
    const auto known = by_name.find(catalog.sprites.name(id));
    if (known == by_name.end()) {
      throw LoadError("no file under data/art declares " + std::string(catalog.sprites.name(id)));
    }
    known->second = id;
  }

  for (const Sprite& sprite : sprites) {
    SpriteId& id = by_name[sprite.name];
    if (id == SpriteId::none) {
      // The size is the next free number: if the catalog ends at 50, the first extra sprite
      // becomes 50. The table starts with at least one slot, so none of them gets 0.
      id = static_cast<SpriteId>(by_number.size());
      by_number.emplace_back();
    }
    by_number[number_of(id)] = &sprite;
  }
}

SpriteId SpriteBank::named(std::string_view name) const {
  const auto found = by_name.find(name);
  return found == by_name.end() ? SpriteId::none : found->second;
}

const Sheet* SpriteBank::sheet_at(const std::string& path) {
  for (const Sheet& sheet : sheets) {
    if (sheet.path == path) return &sheet;
  }
  // A sheet's number is its position in the deque, since the size is read before the sheet is
  // added.
  return &sheets.emplace_back(Sheet{static_cast<int>(sheets.size()), path});
}

}  // namespace corvaleth
