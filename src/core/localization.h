#pragma once

#include <string>
#include <string_view>

#include "core/globals.h"
#include "runtime/text.h"

namespace corvaleth {

// The colour of speech, labels and counters.
inline constexpr Colour kTan{228, 166, 114};

// Reads "language.ini" now, so that no step of play has to.
void load_texts(Game& game);

// The text of that id in the current language, with its line breaks and one blank at its end.
std::string scr_localization(Game& game, int text_id);
// The same without the blank, for a text that must be centred exactly.
std::string localized_label(Game& game, int text_id);

// The language's section of "language.ini".
std::string_view language_section(Language language);

// For captions and the HUD: Hangul needs the larger one.
const Font& caption_font(Game& game);

}  // namespace corvaleth
