/*
 * Looks up the game's texts by number in an ini file that is read once and kept as a service of
 * the game. A number the language's section lacks gives "No String Found".
 */
#include "core/localization.h"

#include <array>

#include "catalog/fonts.h"
#include "platform/folder.h"
#include "runtime/ini.h"

namespace corvaleth {
namespace {

// Indexed by Language, so the order must follow that enum and the names must match the sections of
// language.ini.
constexpr std::array<std::string_view, kLanguages> kSections{"English", "Español", "Русский", "Korean",
                                                             "Français"};

// The shipped texts, read once.
struct TextTable {
  explicit TextTable(Game& game) : ini(game.platform().data.read("language.ini").value_or("")) {}

  Ini ini;
};

}  // namespace

void load_texts(Game& game) { game.service<TextTable>(); }

std::string scr_localization(Game& game, int text_id) { return localized_label(game, text_id) + " "; }

std::string localized_label(Game& game, int text_id) {
  const std::string text = game.service<TextTable>().ini.text(language_section(global(game).language),
                                                              std::to_string(text_id), "No String Found");
  // A text marks its line breaks with *, so it cannot show an asterisk.
  return replace_all(text, "*", "\n");
}

std::string_view language_section(Language language) {
  const auto index = static_cast<std::size_t>(language);
  // A value outside the table falls back to English.
  return index < kSections.size() ? kSections[index] : kSections.front();
}

const Font& caption_font(Game& game) { return global(game).korean() ? font1 : font0; }

}  // namespace corvaleth
