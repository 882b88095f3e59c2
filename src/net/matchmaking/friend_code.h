#pragma once

#include <cstdint>
#include <string>

namespace corvaleth {

class Game;

// The six digits under which this game is hosted, or for which it searches. They find a game; they do not
// lock it.
std::string& MP_unique_id(Game& game);

enum class IdForm : std::uint8_t { name, digits };

// A made-up name of three syllables, or a friend code. Reseeds the game's dice, so that no two runs agree.
std::string scr_mp_generate_uniq_id(Game& game, IdForm form = IdForm::name);

inline std::string scr_Connection_Handler_generate_uniq_id(Game& game, IdForm form = IdForm::name) {
  return scr_mp_generate_uniq_id(game, form);
}

}  // namespace corvaleth
