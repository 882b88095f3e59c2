#pragma once

#include <optional>

namespace corvaleth {

class Game;
class objPlayer;

// Saves the hero's gold and kills and, under a fade-out or the death screen, where play resumes.
void scr_end_level_data(const objPlayer& hero);
// Gives a new hero the saved gold and kills.
void scr_load_menu_data(objPlayer& hero);
// Erases all progress. The settings already in use last until the game ends.
void scr_restore_data(Game& game);

// The experience points that lead on from a level of 1 to 20.
std::optional<int> scr_get_next_lvl_xp(int level);

}  // namespace corvaleth
