#pragma once

#include <string_view>

#include "core/globals.h"
#include "core/worlds.h"

namespace corvaleth {

// A value of the save: its name, its type (a number, a flag or an enum), and what it reads as when it is
// missing or makes no sense.
template <class T>
struct SaveKey {
  std::string_view name;  // "{}" stands for `number`
  T fallback{};
  bool (*valid)(int stored) = nullptr;
  int number = 0;
};

namespace save_key {

template <int kLow, int kHigh = 1'000'000'000>
constexpr bool within(int value) {
  return value >= kLow && value <= kHigh;
}
constexpr bool resumable(int room) {
  return within<0, number_of(roomEnd)>(room) && is_play_room(static_cast<RoomId>(room));
}

// ---- Where play resumes.

inline constexpr SaveKey<RoomId> last_level{"last level", rm_town, resumable};
inline constexpr SaveKey<int> spawn_point{"spawn point", 1};
// The room that the world's gate opens.
constexpr SaveKey<RoomId> last_level_world(int world) {
  return {"last level world {}", world_info(world).first_room, resumable, world};
}

// ---- Progress.

// `level_number` is the one in the room's name.
constexpr SaveKey<bool> level_unlocked(int level_number) {
  return {"level {} unlocked", level_number == 1, nullptr, level_number};
}
constexpr SaveKey<bool> boss_unlocked(int world) { return {"boss {} unlocked", false, nullptr, world}; }
constexpr SaveKey<bool> unlocked(Stage stage) {
  return stage.is_boss_room() ? boss_unlocked(stage.world) : level_unlocked(stage.level_number());
}
constexpr SaveKey<bool> world_completed(int world) { return {"world {} completed", false, nullptr, world}; }

inline constexpr SaveKey<int> dialogue{"dialogue"};              // the story counter
inline constexpr SaveKey<int> boss_dialogues{"boss dialogues"};  // the last boss whose opening was heard
inline constexpr SaveKey<bool> first_game{"first game", true};

// ---- The hero.

inline constexpr SaveKey<int> gold{"gold"};
inline constexpr SaveKey<int> kills{"kills"};  // since the last bounty
inline constexpr SaveKey<int> deaths{"deaths"};
inline constexpr SaveKey<bool> potion{"potion"};

// Levels bought in the town.
inline constexpr SaveKey<int> melee{"melee", 0, within<0, 10'000>};
inline constexpr SaveKey<int> ranged{"ranged", 0, within<0, 10'000>};
inline constexpr SaveKey<int> special{"special", 0, within<0, 10'000>};
inline constexpr SaveKey<int> armor{"armor", 0, within<0, 10'000>};
inline constexpr SaveKey<int> boost{"boost"};

// Won from the bosses.
inline constexpr SaveKey<bool> bow_unlocked{"bow unlocked"};
inline constexpr SaveKey<bool> dash_unlocked{"dash unlocked"};
inline constexpr SaveKey<bool> jump_attack_unlocked{"jump attack unlocked"};
inline constexpr SaveKey<bool> triple_arrow_unlocked{"triple arrow unlocked"};
inline constexpr SaveKey<bool> fire_arrow_unlocked{"fire arrow unlocked"};
inline constexpr SaveKey<bool> fast_charge{"fast charge"};
inline constexpr SaveKey<bool> magnet{"magnet"};

// ---- Settings. Those of the touch controls and of the daily reward lie with their users.

inline constexpr SaveKey<Language> language{"language", Language::english, within<0, kLanguages - 1>};
inline constexpr SaveKey<int> difficulty{"difficulty", 1, within<0, kHardestDifficulty>};
inline constexpr SaveKey<int> zoom{"zoom", 2, within<1>};
inline constexpr SaveKey<bool> scale{"scale", true};
inline constexpr SaveKey<double> axish_sensibility{"axish sensibility", 0.25};
inline constexpr SaveKey<double> axisv_sensibility{"axisv sensibility", 0.5};
inline constexpr SaveKey<int> display{"display"};  // the layout of the shops' buttons

inline constexpr SaveKey<bool> privacy{"privacy"};
inline constexpr SaveKey<bool> personalized_ads{"personalized ads", true};
inline constexpr SaveKey<bool> game_reviewed{"game_reviewed"};

}  // namespace save_key
}  // namespace corvaleth
