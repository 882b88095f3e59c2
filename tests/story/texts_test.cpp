/*
 * Checks the game's numbered texts in five languages: that each exists, can be drawn, fits the
 * place where it is shown and, for dialogue lines, differs from the English. The fixture saves the
 * language in its constructor, before a test boots the game or visits a room, because the texts
 * are then read in that language. Static labels are measured directly against a width, while
 * dialogue lines and shop offers are opened in a real box and measured letter by letter. French
 * has a fixture of its own for the spacing of its marks.
 */
#include <regex>

#include "catalog/fonts.h"
#include "catalog/sprites/story.h"
#include "core/flow/display_manager.h"
#include "platform/glyphs.h"
#include "shop_test.h"
#include "story/tutorial/lessons.h"

namespace corvaleth {
namespace {

// Both ends belong to the range, so a single text is written with the same number twice.
struct Ids {
  int first, last;
};

constexpr Ids kLines{1, 398};
// The gaps between the ranges are numbers that the tests do not expect to exist. A text added
// outside them goes unchecked until its range is widened.
constexpr std::array<Ids, 6> kAllIds{{kLines, {501, 569}, {600, 605}, {607, 618}, {700, 711}, {800, 921}}};

class TextsTest : public ShopTest, public testing::WithParamInterface<Language> {
 protected:
  TextsTest() { save(save_key::language, GetParam()); }

  bool korean() const { return GetParam() == Language::korean; }
  std::string label(int id) { return localized_label(game(), id); }

  // Failures are expectations and not assertions, so one run lists every text that is too wide or
  // too high. With the default of one row, a text that holds a line break fails on its height.
  void expect_within(Ids ids, const Font& font, double width, int rows = 1) {
    for (int id = ids.first; id <= ids.last; ++id) {
      // The range 600 to 618 is passed in one piece, though 606 is not among the known texts.
      if (id == 606) continue;
      EXPECT_LE(text_width(font, label(id)), width) << id;
      EXPECT_LE(text_height(font, label(id)), rows * font.line_height) << id;
    }
  }

  // No letter of the open box may leave it or lie under a button.
  void expect_page_fits() {
    const BoxLayout& layout = box().layout();
    const Font& font = korean() ? fnt_dialogue_korean : fnt_dialogue;
    // Cells are counted by letter and not by byte, so the text must be decoded before both are
    // walked with one index; an accented or Korean letter takes several bytes.
    const std::u32string letters = decode_utf8(box().current().text);
    // Pages without a cancel button give null here, and then nothing counts as covered.
    const Instance* button = world().first(type::objCancelTextBox);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      // A blank draws nothing, so it may hang over the edge or lie under a button.
      if (letters[i] == U' ') continue;
      const LetterCell cell = box().letter_cells()[i];
      // The width of an M stands in for that of every letter, so the check does not depend on
      // which letter ends a row.
      const double right = layout.text_corner().x + cell.x + text_width(font, "M");
      const double bottom = layout.text_corner().y + (cell.row + 1) * font.line_height;
      const bool inside = at_most(right, layout.text_corner().x + layout.text_width()) &&
                          at_most(bottom, layout.pos_y + layout.boxHeight);
      // Only the button's left and top edges are compared: everything to the right of and below
      // that corner counts as covered.
      const bool covered = button && right > button->bbox().left && bottom > button->bbox().top;
      // The assertion leaves this helper at the first bad letter, but its caller goes on to the
      // next page.
      ASSERT_TRUE(inside && !covered && letters[i] != U'\n') << box().current().text;
    }
  }

  // The open offer must name that amount and no other of its size.
  void expect_offer_of(int amount) {
    expect_page_fits();
    std::smatch number;
    // The search stops at the first run of at least three digits, so a smaller number before the
    // price is passed over. The match points into the page's own text, so the box must stay open
    // until it has been read.
    ASSERT_TRUE(std::regex_search(box().current().text, number, std::regex("[0-9]{3,}")))
        << box().current().text;
    EXPECT_EQ(number.str(), std::to_string(amount)) << box().current().text;
  }

  // Opens the offer, the question and the offer of a video.
  void expect_offer_at_its_price(Character keeper) {
    open(keeper, 11);
    // The collectionist's offer is checked against a fixed 100; for the others the price is read
    // from the level, after the conversation has been opened.
    expect_offer_of(keeper == Character::collectionist ? 100 : the<objLevel>().price);
    open(keeper, 100);
    expect_page_fits();
    open(keeper, 102);
    expect_page_fits();
  }

  void open(Character keeper, int step) {
    auto& level = the<objLevel>();
    // Ending the running dialogue and removing its boxes first lets one test open many
    // conversations in a row, with box() finding the new one. The keeper is set before the start,
    // which depends on him.
    level.dialogue = dialogue_end;
    world().destroy_all(type::obj_textbox);
    level.character = keeper;
    level.start_conversation_at(step);
  }
};

// Every TEST_P below runs once for each of these languages.
INSTANTIATE_TEST_SUITE_P(, TextsTest,
                         testing::Values(Language::english, Language::spanish, Language::russian,
                                         Language::korean, Language::french));

TEST_P(TextsTest, EveryTextExistsAndEveryLetterHasAGlyph) {
  boot();
  const Glyphs glyphs(machine().data.read(glyph_file::kName).value());
  for (const Ids ids : kAllIds) {
    for (int id = ids.first; id <= ids.last; ++id) {
      ASSERT_NE(label(id), "No String Found") << id;
      ASSERT_NE(label(id), "") << id;
      for (const char32_t letter : decode_utf8(label(id))) {
        EXPECT_NE(letter, U'#') << id;
        // The question mark is the picture compared against, so it would always fail, and a line
        // break has no picture to find.
        if (letter == U'?' || letter == U'\n') continue;
        for (const Font& font : {fnt_dialogue, font3, font4}) {
          // A letter that looks the same as the question mark is taken as one that the font lacks.
          EXPECT_NE(glyphs.find(letter, font.size)->bits, glyphs.find(U'?', font.size)->bits) << id;
        }
      }
    }
  }
}

// French sets these marks apart from their word, with a space that neither breaks the line before them nor
// leaves them at the start of one.
class FrenchTexts : public ShopTest {
 protected:
  FrenchTexts() { save(save_key::language, Language::french); }
};

TEST_F(FrenchTexts, SetTheirMarksApartWithoutBreakingTheLine) {
  boot();
  for (const Ids ids : kAllIds) {
    for (int id = ids.first; id <= ids.last; ++id) {
      const std::u32string letters = decode_utf8(localized_label(game(), id));
      for (std::size_t at = 1; at < letters.size(); ++at) {
        // A colon counts only at the end of the text or before a blank, so one inside a time such
        // as 10:30 is left alone.
        const bool mark = std::u32string_view(U"?!;").find(letters[at]) != std::u32string_view::npos ||
                          (letters[at] == U':' && (at + 1 == letters.size() || letters[at + 1] == U' '));
        // In a pair such as "?!" only the first mark needs the space; the second follows a mark
        // and is skipped.
        if (mark && std::u32string_view(U"?!").find(letters[at - 1]) == std::u32string_view::npos) {
          EXPECT_EQ(letters[at - 1], kNoBreakSpace) << id << ": " << localized_label(game(), id);
        }
      }
    }
  }
}

TEST_F(FrenchTexts, ButTheOfferOfAVideoPutsItsMarkStraightAfterTheAmount) {
  machine().options.system = SystemType::android;
  save(save_key::first_game, false);
  // The system and the save are changed first, and the restart makes the game begin with them.
  restart();
  walk_up_to(type::objArmorStore, 3);
  start_talk();
  confirm();
  ASSERT_TRUE(talking());
  // The amount's last zero, the mark and the closing blank must follow one another directly,
  // unlike in the fixed texts above.
  EXPECT_TRUE(box().current().text.ends_with("0? ")) << box().current().text;
}

TEST_P(TextsTest, EveryLineFitsItsBoxAndIsTranslated) {
  visit_quiet_level();
  for (int id = kLines.first; id <= kLines.last; ++id) {
    // Kept as a copy, since the language is switched below and the same number then gives the
    // English text.
    const std::string line = text(id);
    create_dialogue(the<objLevel>(), {{.text = line}});
    expect_page_fits();
    box().discard();

    global(game()).language = Language::english;
    EXPECT_TRUE(GetParam() == Language::english || line != text(id)) << id;
    // Without this the next line would be laid out in English.
    global(game()).language = GetParam();
  }
}

TEST_P(TextsTest, EveryOfferSpellsItsPriceClearOfTheButtons) {
  save(save_key::dialogue, 1);
  save(save_key::kills, 1);
  visit(rm_town);
  // These two are checked once, outside the loop, which changes only the goods of the upgrade
  // shops.
  expect_offer_at_its_price(Character::alchemist);
  expect_offer_at_its_price(Character::collectionist);
  // Prices depend on how many are owned, and a longer number can push the text under a button, so
  // every count from 0 to 14 is opened.
  for (int owned = 0; owned < 15; ++owned) {
    for (const UpgradeShop& shop : kUpgradeShops) save(shop.goods, owned);
    for (const Character keeper :
         {Character::melee, Character::ranged, Character::special, Character::armor}) {
      expect_offer_at_its_price(keeper);
    }
  }
}

TEST_P(TextsTest, EveryLabelAndCaptionFitsItsPlace) {
  boot();
  const Font& menu = korean() ? font3 : font3old;
  const Font& dialogue = korean() ? fnt_dialogue_korean : fnt_dialogue;
  const Font& heading = korean() ? font4_korean : font4;
  const Font& caption = caption_font(game());
  constexpr int kMenuLabel = 152;

  expect_within({501, 569}, menu, kMenuLabel);
  // These labels are shown with a value behind them, so the width of such an ending is taken off
  // their room. They also lie in the range above; the narrower limit decides.
  expect_within({512, 521}, menu, kMenuLabel - text_width(menu, "  - 4"));
  expect_within({546, 546}, menu, 32);
  expect_within({910, 920}, menu, kMenuLabel);
  expect_within({600, 618}, menu, kViewWidth, 2);
  expect_within({800, 807}, dialogue, 100);
  expect_within({901, 902}, dialogue, 100);
  expect_within({808, 808}, heading, kViewWidth);
  expect_within({921, 921}, heading, kViewWidth);
  expect_within({809, 854}, caption, 110);
  expect_within({855, 863}, heading, kViewWidth, 2);
  // Names must leave 8 pixels of the plate's picture free.
  expect_within({864, 881}, dialogue, game().sprites()[sprNameBox].width - 8);
  expect_within({882, 890}, font3, kViewWidth - 10);
  expect_within({891, 900}, caption, kViewWidth / 2.0);
  expect_within({903, 909}, font1, 64);
  for (const Lesson& lesson : kLessons) expect_within({lesson.hint_text, lesson.hint_text}, caption, 170, 2);
}

// A minion's death hands the bar back under the name that the code gives its master, so that name is the same
// in every language.
TEST_P(TextsTest, TheBarNamesTheBossesAsTheirMinionsDo) {
  boot();
  const std::array<std::pair<int, std::string_view>, 4> names{
      {{839, "Theran"}, {826, "Eolo"}, {840, "Blizz"}, {827, "Almater"}}};
  // One spelling is expected in all five languages, so a name that is translated or transliterated
  // fails.
  for (const auto& [id, name] : names) EXPECT_EQ(label(id), name) << id;
}

}  // namespace
}  // namespace corvaleth
