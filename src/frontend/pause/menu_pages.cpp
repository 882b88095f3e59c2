#include "frontend/pause/menu_pages.h"

#include <fmt/core.h>

#include <array>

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

struct WorldPage {
  Page page;
  Page travel_page;
  int row_text, name_text, boss_text;
};

constexpr std::array<WorldPage, kWorlds> kWorldPages{{
    {Page::world1, Page::travel1, 556, 512, 513},
    {Page::world2, Page::travel1, 557, 514, 548},
    {Page::world3, Page::travel1, 558, 515, 549},
    {Page::world4, Page::travel2, 559, 516, 550},
    {Page::world5, Page::travel2, 560, 517, 551},
    {Page::world6, Page::travel2, 561, 518, 552},
    {Page::world7, Page::travel2, 562, 519, 553},
    {Page::world8, Page::travel3, 563, 520, 554},
    {Page::world9, Page::travel3, 564, 521, 555},
}};

class PageBuilder {
 public:
  explicit PageBuilder(Game& game) : game(game), save(game) {}

  std::map<Page, MenuPage> build() {
    pages[Page::main].rows = {script(503, resume_game),   link(504, Page::travel1),
                              link(505, Page::character), link(506, Page::settings),
                              script(507, restart_game),  script(508, exit_game)};
    pages[Page::blank].rows.resize(pages[Page::main].rows.size());
    add_travel_pages();
    add_character_page();
    add_settings_pages();
    add_control_pages();
    add_graphics_page();
    return std::move(pages);
  }

 private:
  std::string text(int id) const { return localized_label(game, id); }

  MenuRow script(int label, MenuAction action) const { return {.label = text(label), .action = action}; }
  MenuRow link(int label, Page target) const {
    return {.label = text(label), .kind = RowKind::menu_action_page, .target = target};
  }
  MenuRow slider(int label, MenuAction action, double value) const {
    return {.label = text(label), .kind = RowKind::menu_action_slider, .action = action, .value = value};
  }
  MenuRow choice(int label, std::vector<std::string> options, int chosen = 0) const {
    return {.label = text(label),
            .kind = RowKind::menu_action_choice,
            .value = static_cast<double>(chosen),
            .options = std::move(options)};
  }
  MenuRow key(int label, Binding binding) const {
    return {.label = text(label), .kind = RowKind::menu_action_key, .binding = binding};
  }
  static MenuRow travel(std::string label, RoomId room, bool unlocked) {
    return {.label = std::move(label), .action = travel_to_level, .room = room, .unlocked = unlocked};
  }

  // A page that ends with a row leading back.
  MenuPage& create_menu_page(Page page, Page back, std::vector<MenuRow> rows) {
    rows.push_back(link(kBackText, back));
    return pages[page] = {std::move(rows), back};
  }

  void add_travel_pages() {
    pages[Page::travel1] = {{link(kBackText, Page::main), travel(text(510), rm_town, true)}, Page::main};
    pages[Page::travel2] = {{link(kBackText, Page::travel1)}, Page::travel1};
    pages[Page::travel3] = {{link(kBackText, Page::travel2)}, Page::travel2};
    for (int world = 1; world <= kWorlds; ++world) add_world_page(world, kWorldPages[world - 1]);
    pages[Page::travel1].rows.push_back(link(kNextText, Page::travel2));
    pages[Page::travel2].rows.push_back(link(kNextText, Page::travel3));
    pages[Page::travel3].rows.push_back(link(kNextText, Page::travel1));
  }

  void add_world_page(int world, const WorldPage& texts) {
    std::vector<MenuRow> rows;
    for (Stage stage{world, 1}; stage.stage <= kRoomsPerWorld; ++stage.stage) {
      const std::string label = stage.is_boss_room()
                                    ? text(texts.boss_text)
                                    : fmt::format("{} - {}", text(texts.name_text), stage.stage);
      rows.push_back(travel(label, stage.room(), save.get(save_key::unlocked(stage))));
    }
    MenuRow entrance = link(texts.row_text, texts.page);
    entrance.unlocked = rows.front().unlocked;
    pages[texts.travel_page].rows.push_back(entrance);
    create_menu_page(texts.page, texts.travel_page, std::move(rows));
  }

  void add_character_page() {
    const HeroStats stats = saved_stats(game);
    const bool potion = stats.potion_strength > 1;
    const auto figure = [&](int label, double total) {
      const double own = total / stats.potion_strength;
      return choice(label, {number_text(own) + (potion ? " + " + number_text(total - own) : "")});
    };
    create_menu_page(
        Page::character, Page::main,
        {figure(522, stats.max_hp), figure(523, stats.sword_damage), figure(524, stats.arrow_damage),
         figure(525, stats.dash_damage), choice(526, {text(potion ? kYesText : kNoText)})});
  }

  void add_settings_pages() {
    const MenuRow controls = global(game).mobile ? script(529, move_controls) : link(529, Page::controls);
    create_menu_page(Page::settings, Page::main,
                     {link(527, Page::audio), link(528, Page::language), controls,
                      link(530, Page::difficulty), link(531, Page::scale)});

    const Volumes levels = volumes(game);
    create_menu_page(
        Page::audio, Page::settings,
        {slider(532, change_volume_master, levels.master), slider(533, change_volume_sfx, levels.sfx),
         slider(534, change_volume_music, levels.music)});

    std::vector<MenuRow> languages;
    for (const LanguageName& name : kLanguageNames) {
      languages.push_back({.label = std::string(name.capitals), .action = change_language});
    }
    create_menu_page(Page::language, Page::settings, languages).row_in_use = [](Game& now) {
      return number_of(global(now).language);
    };

    create_menu_page(Page::difficulty, Page::settings,
                     {script(539, change_difficulty), script(540, change_difficulty),
                      script(541, change_difficulty), script(542, change_difficulty)})
        .row_in_use = [](Game& now) { return global(now).difficulty; };

    create_menu_page(Page::scale, Page::settings, {script(543, change_scale), script(544, change_scale)})
        .row_in_use = [](Game& now) { return global(now).scale ? 0 : 1; };
  }

  void add_control_pages() {
    create_menu_page(
        Page::controls, Page::settings,
        {link(910, Page::direction_keys), link(911, Page::action_keys), script(912, default_controls)});
    create_menu_page(Page::direction_keys, Page::controls,
                     {key(913, &KeyBindings::up), key(914, &KeyBindings::left), key(915, &KeyBindings::right),
                      key(916, &KeyBindings::down)});
    create_menu_page(Page::action_keys, Page::controls,
                     {key(917, &KeyBindings::melee), key(918, &KeyBindings::ranged),
                      key(919, &KeyBindings::interaction), key(920, &KeyBindings::jump)});
  }

  void add_graphics_page() {
    if (global(game).mobile) {
      create_menu_page(
          Page::graphics, Page::settings,
          {choice(535, {text(565), text(566)}, 1), choice(536, {text(567), text(568), text(569)}, 1)});
      return;
    }
    MenuRow window_mode = choice(538, {text(kOnText), text(kOffText)}, 1);
    window_mode.kind = RowKind::menu_action_toggle;
    create_menu_page(
        Page::graphics, Page::settings,
        {choice(537, {"384 x 216", "768 x 432", "1152 x 648", "1536 x 874", "1920 x 1080"}), window_mode});
  }

  Game& game;
  const Save save;
  std::map<Page, MenuPage> pages;
};

}  // namespace

std::map<Page, MenuPage> create_menu_pages(Game& game) { return PageBuilder(game).build(); }

}  // namespace corvaleth
