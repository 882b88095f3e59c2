#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/key_bindings.h"
#include "runtime/ids.h"

namespace corvaleth {

class Game;
class menu;

enum class PageId {
  main,
  travel1,
  world1,
  world2,
  world3,
  travel2,
  world4,
  world5,
  world6,
  world7,
  travel3,
  world8,
  world9,
  character,
  settings,
  audio,
  language,
  graphics,  // no row leads here
  controls,
  direction_keys,
  action_keys,
  difficulty,
  scale,
  blank,  // under the touch layout editor
};

enum class RowKind {
  menu_action_script,  // runs its action
  menu_action_page,    // leads to `target`
  menu_action_slider,  // `value` runs from 0 to 1
  menu_action_choice,  // `value` is the index of one of `options`
  menu_action_toggle,  // the same with two options, both in sight
  menu_action_key,     // captures the key of `binding`
};

// It finds what it needs in the menu's selected row.
using MenuAction = void (*)(menu&);

struct MenuRow {
  std::string label;
  RowKind kind = RowKind::menu_action_script;
  MenuAction action = nullptr;
  PageId target = PageId::main;
  RoomId room = RoomId::none;  // where a travel row leads
  Binding binding = nullptr;
  double value = 0;
  std::vector<std::string> options;
  bool unlocked = true;  // a locked row is grey and does nothing
};

struct MenuPage {
  std::vector<MenuRow> rows;
  PageId back = PageId::main;          // where the back keys lead
  int (*row_in_use)(Game&) = nullptr;  // for a page whose rows are the values of one setting
  int menu_option = 0;                 // the selected row
};

// Every page, in the current language, from the save and the settings files as they are now.
std::map<PageId, MenuPage> create_menu_pages(Game& game);

}  // namespace corvaleth
