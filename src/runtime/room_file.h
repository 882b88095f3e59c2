#pragma once

#include <string>
#include <string_view>

#include "runtime/room.h"

namespace corvaleth {

class Catalog;
class Folder;
class SpriteBank;

// What a room's text may name, and where its includes lie.
struct RoomSources {
  const Catalog& catalog;
  const SpriteBank& sprites;
  Folder& data;
};

// The format is told in docs/rooms.md. Both throw a LoadError that names the file and line.
Room parse_room(const RoomSources& sources, RoomId id, std::string_view text, const std::string& file);
Room load_room(const RoomSources& sources, RoomId id);

}  // namespace corvaleth
