/*
 * way_from() tells where a way out of a room leads. It searches a table of links by type and room
 * first, so a link there overrides the order of play. Only the forward exit has a fallback, the
 * next stage of the same world; whatever else finds no link leads nowhere.
 */
#include "world/ways/room_graph.h"

#include <array>

#include "core/flow/spawn_point.h"
#include "core/worlds.h"

namespace corvaleth {
namespace {

struct Link {
  TypeId way;
  RoomId from, to;
  // Links onward keep this default, while those that lead back name kExitMarker.
  int marker = kEntranceMarker;
};

// Every link but the forward exits that follow the order of play.
constexpr std::array kLinks{
    Link{type::objNextLevel, rm_boss_firegolem, rm_level5},

    Link{type::objPreviousLevel, rm_level2, rm_level, kExitMarker},
    Link{type::objPreviousLevel, rm_level3, rm_level2, kExitMarker},
    Link{type::objPreviousLevel, rm_level4, rm_level3, kExitMarker},
    Link{type::objPreviousLevel, rm_boss_firegolem, rm_level4, kExitMarker},
    Link{type::objPreviousLevel, rm_level5, rm_level4, kExitMarker},
    Link{type::objPreviousLevel, rm_level6, rm_level5, kExitMarker},
    Link{type::objPreviousLevel, rm_level7, rm_level6, kExitMarker},
    Link{type::objPreviousLevel, rm_level8, rm_level7, kExitMarker},
    Link{type::objPreviousLevel, rm_level9, rm_level8, kExitMarker},
    Link{type::objPreviousLevel, rm_level10, rm_level9, kExitMarker},
    Link{type::objPreviousLevel, rm_level11, rm_level10, kExitMarker},

    Link{type::objBossDoor, rm_level5, rm_level6},
    Link{type::objBossDoor, rm_level8, rm_boss_firewisp},
    Link{type::objBossDoor, rm_level9, rm_boss_firewisp, kExitMarker},

    Link{type::objKeyDoor, rm_level14, rm_level15},
    Link{type::objKeyDoor, rm_level11, rm_level12},
    Link{type::objKeyDoor, rm_level12, rm_boss_minotaur},
    Link{type::objKeyDoor, rm_level30, rm_level31},
    Link{type::objKeyDoor, rm_level33, rm_level34},
    Link{type::objKeyDoor, rm_level35, rm_level36},

    Link{type::objOpenDoorCave, rm_level24, rm_boss_slug},
    Link{type::objOpenDoor, rm_level36, rm_boss_elaniof},
};

// A forward exit in these rooms leads nowhere, since their way on is a door's link in the table.
// Without this list it would fall through to the next stage and bypass the door.
constexpr std::array kLeftByDoorAlone{rm_level14, rm_level11, rm_level12, rm_level33, rm_level36};

}  // namespace

std::optional<Destination> way_from(RoomId room, TypeId way) {
  // The lever door has no rows of its own and shares those of objBossDoor.
  if (way == type::objDoorAnimation) way = type::objBossDoor;
  for (const Link& link : kLinks) {
    if (link.way == way && link.from == room) return Destination{link.to, link.marker};
  }
  if (way != type::objNextLevel || !is_level_room(room) || std::ranges::count(kLeftByDoorAlone, room) > 0) {
    return std::nullopt;
  }
  // The dereference relies on is_level_room() above having let through only rooms that have a
  // stage.
  const Stage stage = *stage_of(room);
  return Destination{stage.info().room(stage.stage + 1), kEntranceMarker};
}

}  // namespace corvaleth
