#pragma once

#include "platform/mixer.h"
#include "runtime/game.h"

namespace corvaleth {

// The save holds these numbers.
enum class Language : int { english, spanish, russian, korean, french };
inline constexpr int kLanguages = 5;

inline constexpr int kHardestDifficulty = 3;  // from 0

// The settings and state that the whole game shares. objControl loads the saved ones at the start.
struct Globals {
  Language language = Language::english;
  int difficulty = 1;
  int zoom = 2;       // window pixels to a pixel of the view
  bool scale = true;  // the view may grow as wide as the widest displays

  bool mobile = false;   // a phone or a tablet
  bool gamepad = false;  // a pad is connected
  int players = 0;
  int keyboard_player = -1;

  int level_spawn = 1;        // the marker at which the hero arrives in the next room
  int reward = 500;           // the gold that a watched video pays
  Voice music = Voice::none;  // the current track; it may have stopped
  bool pause = false;         // the pause menu is open
  int wave = 1;

  int grid_size = 16;
  int nodes_connect_h = 1, nodes_connect_v = 1;  // how many cells a link of the path graph may span
  bool room_wrap = false;

  bool test_mode = false;  // hit boxes, markers and states are drawn
  bool draw_paths = false;

  bool korean() const { return language == Language::korean; }
};

inline Globals& global(Game& game) { return game.service<Globals>(); }

}  // namespace corvaleth
