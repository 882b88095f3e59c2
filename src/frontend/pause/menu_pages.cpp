/*
 * Builds the pause menu's pages as a map from page id to rows. One builder serves one call:
 * build() fills the main and blank pages, runs the add_ methods, which make rows with small
 * helpers and store them by page, then moves the map out. Labels, locks, volumes and hero figures
 * are read while building and stay as they were, whereas the row in use on a settings page is a
 * function that reads its setting when called.
 */
#include "frontend/pause/menu_pages.h"

#include <fmt/core.h>

#include <array>
#include <string>

#include "core/hero/stats.h"
#include "core/localization.h"
#include "core/save/save.h"
#include "core/settings/volumes.h"
#include "frontend/pause/menu_actions.h"
#include "frontend/screens/language_names.h"

namespace corvaleth {
namespace {

constexpr int kYesText = 501, kNoText = 502;
constexpr int kBackText = 509, kNextText = 511;
constexpr int kOnText = 546, kOffText = 547;

// Ties a world's own page to the travel page that lists it, along with the text ids of its row
// there, its name and its boss room.
struct WorldPage {
  PageId page;
  PageId travel_page;
  int row_text, name_text, boss_text;
};

// A level's row reads the world's name, a dash and the level's place in the world; world 3's second row has
// no space before its dash.
std::string level_row_label(const std::string& world_name, Stage stage) {
  // World 3 gives "Name - 1" for stage 1 but "Name- 2" for stage 2.
  const bool unspaced = stage.world == 3 && stage.stage == 2;
  return fmt::format("{}{}- {}", world_name, unspaced ? "" : " ", stage.stage);
}

// Indexed by world number less one, so the entries must stay in world order: world 4 is entry 3
// and is listed on travel2, which is also where its back row leads.
constexpr std::array<WorldPage, kWorlds> kWorldPages{{
    {PageId::world1, PageId::travel1, 556, 512, 513},
    {PageId::world2, PageId::travel1, 557, 514, 548},
    {PageId::world3, PageId::travel1, 558, 515, 549},
    {PageId::world4, PageId::travel2, 559, 516, 550},
    {PageId::world5, PageId::travel2, 560, 517, 551},
    {PageId::world6, PageId::travel2, 561, 518, 552},
    {PageId::world7, PageId::travel2, 562, 519, 553},
    {PageId::world8, PageId::travel3, 563, 520, 554},
    {PageId::world9, PageId::travel3, 564, 521, 555},
}};

// Gathers the pages in one map. The row helpers only make values; the add_ methods decide which
// page they go on and in what order.
class PageBuilder {
 public:
  explicit PageBuilder(Game& game) : game(game), save(game) {}

  std::map<PageId, MenuPage> build() {
    pages[PageId::main].rows = {script(503, resume_game),     link(504, PageId::travel1),
                                link(505, PageId::character), link(506, PageId::settings),
                                script(507, restart_game),    script(508, exit_game)};
    // Main must be filled first, since its size is copied here. With equal row counts, MenuLayout
    // gives both pages the same pitch and row positions.
    pages[PageId::blank].rows.resize(pages[PageId::main].rows.size());
    add_travel_pages();
    add_character_page();
    add_settings_pages();
    add_control_pages();
    add_graphics_page();
    // `pages` is a member, so returning it without the move would copy the whole map. The builder
    // has no use after this.
    return std::move(pages);
  }

 private:
  // The result is a finished string, so pages built before a change of language keep the old words
  // until they are built again.
  std::string text(int id) const { return localized_label(game, id); }

  MenuRow script(int label, MenuAction action) const { return {.label = text(label), .action = action}; }
  MenuRow link(int label, PageId target) const {
    return {.label = text(label), .kind = RowKind::menu_action_page, .target = target};
  }
  MenuRow slider(int label, MenuAction action, double value) const {
    return {.label = text(label), .kind = RowKind::menu_action_slider, .action = action, .value = value};
  }
  // `chosen` is an index into `options`, stored as a double because sliders share the field. With
  // a single option, as on the character page, the row just shows a figure. The action stays null.
  MenuRow choice(int label, std::vector<std::string> options, int chosen = 0) const {
    return {.label = text(label),
            .kind = RowKind::menu_action_choice,
            .value = static_cast<double>(chosen),
            .options = std::move(options)};
  }
  // The binding points at a member of KeyBindings, so the row knows which key it stands for but
  // holds no copy of the key itself.
  MenuRow key(int label, Binding binding) const {
    return {.label = text(label), .kind = RowKind::menu_action_key, .binding = binding};
  }
  static MenuRow travel(std::string label, RoomId room, bool unlocked) {
    return {.label = std::move(label), .action = travel_to_level, .room = room, .unlocked = unlocked};
  }

  // A page that ends with a row leading back.
  MenuPage& create_menu_page(PageId page, PageId back, std::vector<MenuRow> rows) {
    // Coming last, the back row leaves the caller's rows at their own indices, which row_in_use
    // relies on: the four difficulties are rows 0 to 3 and back is row 4.
    rows.push_back(link(kBackText, back));
    // Storing replaces any page already under this id. The reference stays valid while more pages
    // are added, as std::map does not move its elements, so callers can set row_in_use through it.
    return pages[page] = {std::move(rows), back};
  }

  // The order of these steps is the order of the rows. The three pages are assigned first, because
  // a later assignment would wipe the worlds, and the next rows are appended last. So travel1
  // reads back, town, worlds 1 to 3, next. Next goes round from travel3 to travel1, while back
  // steps to the page before.
  void add_travel_pages() {
    pages[PageId::travel1] = {{link(kBackText, PageId::main), travel(text(510), rm_town, true)},
                              PageId::main};
    pages[PageId::travel2] = {{link(kBackText, PageId::travel1)}, PageId::travel1};
    pages[PageId::travel3] = {{link(kBackText, PageId::travel2)}, PageId::travel2};
    for (int world = 1; world <= kWorlds; ++world) add_world_page(world, kWorldPages[world - 1]);
    pages[PageId::travel1].rows.push_back(link(kNextText, PageId::travel2));
    pages[PageId::travel2].rows.push_back(link(kNextText, PageId::travel3));
    pages[PageId::travel3].rows.push_back(link(kNextText, PageId::travel1));
  }

  void add_world_page(int world, const WorldPage& texts) {
    std::vector<MenuRow> rows;
    for (Stage stage{world, 1}; stage.stage <= kRoomsPerWorld; ++stage.stage) {
      const std::string label =
          stage.is_boss_room() ? text(texts.boss_text) : level_row_label(text(texts.name_text), stage);
      rows.push_back(travel(label, stage.room(), save.get(save_key::unlocked(stage))));
    }
    MenuRow entrance = link(texts.row_text, texts.page);
    // A world is open when its first stage is. The row is read here because `rows` is moved away
    // below, and there must be at least one stage for front() to be valid.
    entrance.unlocked = rows.front().unlocked;
    pages[texts.travel_page].rows.push_back(entrance);
    create_menu_page(texts.page, texts.travel_page, std::move(rows));
  }

  void add_character_page() {
    const HeroStats stats = saved_stats(game);
    // A strength of exactly 1 leaves the figures unchanged and counts as no potion.
    const bool potion = stats.potion_strength > 1;
    const auto figure = [&](int label, double total) {
      // The totals already include the potion, so dividing gives the hero's own share: a total of
      // 15 at strength 1.5 splits into 10 and 5, shown on either side of the plus. The strength
      // must not be zero.
      const double own = total / stats.potion_strength;
      return choice(label, {number_text(own) + (potion ? " + " + number_text(total - own) : "")});
    };
    create_menu_page(
        PageId::character, PageId::main,
        {figure(522, stats.max_hp), figure(523, stats.sword_damage), figure(524, stats.arrow_damage),
         figure(525, stats.dash_damage), choice(526, {text(potion ? kYesText : kNoText)})});
  }

  void add_settings_pages() {
    // On mobile the row runs an action in place of opening the key pages, which are built all the
    // same.
    const MenuRow controls = global(game).mobile ? script(529, move_controls) : link(529, PageId::controls);
    create_menu_page(PageId::settings, PageId::main,
                     {link(527, PageId::audio), link(528, PageId::language), controls,
                      link(530, PageId::difficulty), link(531, PageId::scale)});

    const Volumes levels = volumes(game);
    create_menu_page(
        PageId::audio, PageId::settings,
        {slider(532, change_volume_master, levels.master), slider(533, change_volume_sfx, levels.sfx),
         slider(534, change_volume_music, levels.music)});

    std::vector<MenuRow> languages;
    languages.reserve(kLanguageNames.size());
    // All these rows share one action, so only a row's position tells the languages apart.
    // kLanguageNames must therefore follow the order of the numbers that number_of() gives.
    for (const LanguageName& name : kLanguageNames) {
      languages.push_back({.label = std::string(name.capitals), .action = change_language});
    }
    // row_in_use is a plain function pointer, so the lambda can capture nothing and takes the game
    // as its argument. It may be called long after the builder is gone.
    create_menu_page(PageId::language, PageId::settings, languages).row_in_use = [](Game& now) {
      return number_of(global(now).language);
    };

    // The difficulty itself is the row index, so these rows must stay in order from 0 to 3.
    create_menu_page(PageId::difficulty, PageId::settings,
                     {script(539, change_difficulty), script(540, change_difficulty),
                      script(541, change_difficulty), script(542, change_difficulty)})
        .row_in_use = [](Game& now) { return global(now).difficulty; };

    // The first row stands for true and the second for false, hence the swap to 0 and 1.
    create_menu_page(PageId::scale, PageId::settings, {script(543, change_scale), script(544, change_scale)})
        .row_in_use = [](Game& now) { return global(now).scale ? 0 : 1; };
  }

  void add_control_pages() {
    create_menu_page(
        PageId::controls, PageId::settings,
        {link(910, PageId::direction_keys), link(911, PageId::action_keys), script(912, default_controls)});
    create_menu_page(PageId::direction_keys, PageId::controls,
                     {key(913, &KeyBindings::up), key(914, &KeyBindings::left), key(915, &KeyBindings::right),
                      key(916, &KeyBindings::down)});
    create_menu_page(PageId::action_keys, PageId::controls,
                     {key(917, &KeyBindings::melee), key(918, &KeyBindings::ranged),
                      key(919, &KeyBindings::interaction), key(920, &KeyBindings::jump)});
  }

  void add_graphics_page() {
    if (global(game).mobile) {
      create_menu_page(
          PageId::graphics, PageId::settings,
          {choice(535, {text(565), text(566)}, 1), choice(536, {text(567), text(568), text(569)}, 1)});
      return;
    }
    // A toggle uses the same fields as a choice, so only its kind has to change. Index 1 selects
    // the off text.
    MenuRow window_mode = choice(538, {text(kOnText), text(kOffText)}, 1);
    window_mode.kind = RowKind::menu_action_toggle;
    create_menu_page(
        PageId::graphics, PageId::settings,
        {choice(537, {"384 x 216", "768 x 432", "1152 x 648", "1536 x 874", "1920 x 1080"}), window_mode});
  }

  Game& game;
  const Save save;
  std::map<PageId, MenuPage> pages;
};

}  // namespace

std::map<PageId, MenuPage> create_menu_pages(Game& game) { return PageBuilder(game).build(); }

}  // namespace corvaleth
