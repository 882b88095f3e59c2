#include "platform/sdl/keys.h"

#include <SDL.h>

namespace corvaleth {
namespace {

// Keys that follow one another both in SDL's places and in our codes.
struct Run {
  SDL_Scancode first;
  Key key;
  int length = 1;
};

constexpr Run kRuns[] = {
    {SDL_SCANCODE_A, Key{'A'}, 26},
    {SDL_SCANCODE_1, Key{'1'}, 9},
    {SDL_SCANCODE_0, Key{'0'}},
    {SDL_SCANCODE_F1, Key::f1, 12},
    {SDL_SCANCODE_KP_0, Key::numpad0},
    {SDL_SCANCODE_KP_1, Key{97}, 9},
    {SDL_SCANCODE_BACKSPACE, Key::backspace},
    {SDL_SCANCODE_AC_BACK, Key::backspace},
    {SDL_SCANCODE_TAB, Key::tab},
    {SDL_SCANCODE_RETURN, Key::enter},
    {SDL_SCANCODE_KP_ENTER, Key::enter},
    {SDL_SCANCODE_LSHIFT, Key::shift},
    {SDL_SCANCODE_RSHIFT, Key::shift},
    {SDL_SCANCODE_LCTRL, Key::control},
    {SDL_SCANCODE_RCTRL, Key::control},
    {SDL_SCANCODE_LALT, Key::alt},
    {SDL_SCANCODE_RALT, Key::alt},
    {SDL_SCANCODE_ESCAPE, Key::escape},
    {SDL_SCANCODE_SPACE, Key::space},
    {SDL_SCANCODE_PAGEUP, Key::page_up},
    {SDL_SCANCODE_PAGEDOWN, Key::page_down},
    {SDL_SCANCODE_END, Key::end},
    {SDL_SCANCODE_HOME, Key::home},
    {SDL_SCANCODE_LEFT, Key::left},
    {SDL_SCANCODE_UP, Key::up},
    {SDL_SCANCODE_RIGHT, Key::right},
    {SDL_SCANCODE_DOWN, Key::down},
    {SDL_SCANCODE_INSERT, Key::insert},
    {SDL_SCANCODE_DELETE, Key::del},
    {SDL_SCANCODE_PAUSE, Key{19}},
    {SDL_SCANCODE_CAPSLOCK, Key{20}},
    {SDL_SCANCODE_KP_MULTIPLY, Key{106}},
    {SDL_SCANCODE_KP_PLUS, Key{107}},
    {SDL_SCANCODE_KP_MINUS, Key{109}},
    {SDL_SCANCODE_KP_PERIOD, Key{110}},
    {SDL_SCANCODE_KP_DIVIDE, Key{111}},
    {SDL_SCANCODE_SEMICOLON, Key{186}},
    {SDL_SCANCODE_EQUALS, Key{187}},
    {SDL_SCANCODE_COMMA, Key{188}},
    {SDL_SCANCODE_MINUS, Key{189}},
    {SDL_SCANCODE_PERIOD, Key{190}},
    {SDL_SCANCODE_SLASH, Key{191}},
    {SDL_SCANCODE_GRAVE, Key{192}},
    {SDL_SCANCODE_LEFTBRACKET, Key{219}},
    {SDL_SCANCODE_BACKSLASH, Key{220}},
    {SDL_SCANCODE_RIGHTBRACKET, Key{221}},
    {SDL_SCANCODE_APOSTROPHE, Key{222}},
};

}  // namespace

// A Latin letter goes by what is printed on its key. All else goes by its place, so that the game can be
// played under a Cyrillic or Korean layout too.
Key key_of(const SDL_Keysym& symbol) {
  if (symbol.sym >= SDLK_a && symbol.sym <= SDLK_z) return static_cast<Key>('A' + symbol.sym - SDLK_a);
  for (const Run& run : kRuns) {
    const int offset = symbol.scancode - run.first;
    if (offset >= 0 && offset < run.length) return static_cast<Key>(static_cast<int>(run.key) + offset);
  }
  return Key::none;
}

}  // namespace corvaleth
