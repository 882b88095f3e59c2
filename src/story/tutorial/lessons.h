#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalog/rooms.h"
#include "runtime/geometry.h"

namespace corvaleth {

// A move that a ghost shows.
struct Lesson {
  std::string_view name;
  RoomId room;
  Point hint;  // the centre of its text, in that room
  int hint_text;

  std::string file() const { return "tutorials/" + std::string(name) + ".json"; }
};

// By tutorial number.
inline constexpr std::array<Lesson, 12> kLessons{{
    {"jump", rm_level, {160, 185}, 700},
    {"wall_jump", rm_level, {300, 200}, 701},
    {"double_jump", rm_level, {425, 64}, 702},
    {"fallthrough", rm_level2, {120, 107}, 703},
    {"slide", rm_level2, {628, 75}, 704},
    {"spring", rm_level2, {481, 258}, 705},
    {"melee", rm_level3, {401, 55}, 706},
    {"ranged", rm_level5, {95, 265}, 707},
    {"dash", rm_level13, {130, 145}, 708},
    {"hook", rm_level17, {115, 67}, 709},
    {"jump_attack", rm_level9, {117, 64}, 710},
    {"super_arrow", rm_level25, {88, 177}, 711},
}};

inline constexpr int kNoLesson = -1;

}  // namespace corvaleth
