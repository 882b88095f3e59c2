/*
 * Maps the eight moves to keys through one table that pairs each name in "controls.ini" with a
 * member of KeyBindings. Reading, saving, resetting and the search for a bound key all walk that
 * table, so a move missing from it would be neither loaded nor saved. No bindings are kept here:
 * each call goes through SettingsFile again, and a saved key shows at the next read.
 */
#include "core/settings/key_bindings.h"

#include <algorithm>
#include <array>

#include "core/globals.h"
#include "core/settings/settings_file.h"

namespace corvaleth {
namespace {

constexpr std::string_view kFile = "controls.ini";
constexpr int kHighestKeyCode = 255;

struct Entry {
  std::string_view name;
  Binding binding;
};

constexpr std::array<Entry, 8> kEntries{{
    {"ranged", &KeyBindings::ranged},
    {"melee", &KeyBindings::melee},
    {"interaction", &KeyBindings::interaction},
    {"jump", &KeyBindings::jump},
    {"left", &KeyBindings::left},
    {"right", &KeyBindings::right},
    {"up", &KeyBindings::up},
    {"down", &KeyBindings::down},
}};
constexpr auto kNames = [] {
  std::array<std::string_view, kEntries.size()> names;
  std::ranges::transform(kEntries, names.begin(), &Entry::name);
  return names;
}();

}  // namespace

bool KeyBindings::binds(Key key) const {
  return std::any_of(kEntries.begin(), kEntries.end(),
                     [&](const Entry& entry) { return this->*entry.binding == key; });
}

KeyBindings key_bindings(Game& game) {
  KeyBindings keys;
  if (global(game).mobile) return keys;

  const SettingsFile file(game, kFile, kNames);
  for (const Entry& entry : kEntries) {
    // A missing key reads as 0, which lies outside 1 to 255, so the move keeps its default.
    const int code = round_int(file.number(entry.name, 0));
    if (code >= 1 && code <= kHighestKeyCode) keys.*entry.binding = static_cast<Key>(code);
  }
  return keys;
}

void save_key_binding(Game& game, Binding binding, Key key) {
  SettingsFile file(game, kFile, kNames);
  for (const Entry& entry : kEntries) {
    if (entry.binding == binding) file.set(entry.name, number_of(key));
  }
  file.write();
}

void save_default_key_bindings(Game& game) {
  SettingsFile file(game, kFile, kNames);
  for (const Entry& entry : kEntries) file.set(entry.name, number_of(KeyBindings{}.*entry.binding));
  file.write();
}

bool unbound_key_pressed(Game& game, Key key) {
  // The press is tested first, so the bindings are looked up only for a key that was pressed.
  return game.input().keyboard().pressed(key) && !key_bindings(game).binds(key);
}

}  // namespace corvaleth
