#pragma once

#include <array>
#include <optional>

#include "catalog/objects.h"
#include "catalog/rooms.h"
#include "catalog/sounds.h"

namespace corvaleth {

inline constexpr int kWorlds = 9;
inline constexpr int kLevelsPerWorld = 4;
inline constexpr int kRoomsPerWorld = kLevelsPerWorld + 1;

// One of the nine worlds behind the town's gates: four levels and a boss room, numbered in a row.
struct WorldInfo {
  int number;  // from 1, in the order of play
  RoomId first_room;
  int first_level_number;  // the number in that room's name, which its unlock key bears too
  TypeId boss;
  SoundId track;
  int name_text;

  // `stage` is 1 to 4 for the levels and 5 for the boss room.
  constexpr RoomId room(int stage) const { return static_cast<RoomId>(number_of(first_room) + stage - 1); }
  constexpr RoomId boss_room() const { return room(kRoomsPerWorld); }
};

inline constexpr std::array<WorldInfo, kWorlds> kWorldTable{{
    {1, rm_level, 1, type::objFireGolem, sndSongPalace, 891},
    {2, rm_level5, 5, type::objFireWispBoss, sndSongSerenade, 893},
    {3, rm_level13, 13, type::objRockGolem, sndSongMountain, 894},
    {4, rm_level17, 17, type::objWindWispBoss, sndSongForest, 895},
    {5, rm_level9, 9, type::objMinotaur, sndSongTreeOfLife, 896},
    {6, rm_level21, 21, type::objSlugBoss, sndSongCave, 897},
    {7, rm_level25, 25, type::objIceGolem, sndSongOriental, 898},
    {8, rm_level29, 29, type::objIMP, sndSongMistyWoods, 899},
    {9, rm_level33, 33, type::objElaniof, sndSongFallenEmpire, 900},
}};

// `number` is 1 to 9.
constexpr const WorldInfo& world_info(int number) { return kWorldTable.at(number - 1); }

// Where a room lies among the worlds.
struct Stage {
  int world;  // 1 to 9
  int stage;  // 1 to 4 for the levels, 5 for the boss room

  constexpr const WorldInfo& info() const { return world_info(world); }
  constexpr RoomId room() const { return info().room(stage); }
  constexpr bool is_boss_room() const { return stage == kRoomsPerWorld; }
  // These two are a level's: the number in its name, and the story counter at which its talk is due.
  constexpr int level_number() const { return info().first_level_number + stage - 1; }
  constexpr int story_number() const { return kRoomsPerWorld * (world - 1) + stage; }
};

// Nothing for the town and the screens.
constexpr std::optional<Stage> stage_of(RoomId room) {
  const int index = number_of(room) - number_of(kWorldTable.front().first_room);
  if (index < 0 || index >= kWorlds * kRoomsPerWorld) return std::nullopt;
  return Stage{index / kRoomsPerWorld + 1, index % kRoomsPerWorld + 1};
}

constexpr bool is_boss_room(RoomId room) { return stage_of(room) && stage_of(room)->is_boss_room(); }
constexpr bool is_level_room(RoomId room) { return stage_of(room) && !is_boss_room(room); }
constexpr bool is_play_room(RoomId room) { return room == rm_town || stage_of(room); }

}  // namespace corvaleth
