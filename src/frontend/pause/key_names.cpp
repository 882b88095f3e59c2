/*
 * Turns a key into the text shown for it. The table of fixed names is tried first, then letters
 * and digits, function keys and the number pad, and the bare code comes last, so that every key
 * gets some text.
 */
#include "frontend/pause/key_names.h"

#include <fmt/core.h>

#include "runtime/ids.h"

namespace corvaleth {
namespace {

struct KeyName {
  Key key;
  std::string_view name;
};

// Searched from the top; a key that is not listed falls through to the rules in key_name.
constexpr KeyName kKeyNames[]{
    {Key::up, "UP KEY"},       {Key::left, "LEFT KEY"},
    {Key::right, "RIGHT KEY"}, {Key::down, "DOWN KEY"},
    {Key::space, "SPACE"},     {Key::backspace, "BACKSPACE"},
    {Key::tab, "TAB"},         {Key::enter, "ENTER"},
    {Key::shift, "SHIFT"},     {Key::control, "CTRL"},
    {Key::alt, "ALT"},         {Key::escape, "ESC"},
    {Key::page_up, "PAGE UP"}, {Key::page_down, "PAGE DOWN"},
    {Key::end, "END"},         {Key::home, "HOME"},
    {Key::insert, "INSERT"},   {Key::del, "DELETE"},
    {Key{19}, "PAUSE"},        {Key{20}, "CAPS LOCK"},
    {Key{106}, "NUM *"},       {Key{107}, "NUM +"},
    {Key{109}, "NUM -"},       {Key{110}, "NUM ."},
    {Key{111}, "NUM /"},       {Key{186}, ";"},
    {Key{187}, "="},           {Key{188}, ","},
    {Key{189}, "-"},           {Key{190}, "."},
    {Key{191}, "/"},           {Key{192}, "`"},
    {Key{219}, "["},           {Key{220}, "\\"},
    {Key{221}, "]"},           {Key{222}, "'"},
};

constexpr int kDigits = 10;

}  // namespace

std::string key_name(Key key) {
  for (const KeyName& known : kKeyNames) {
    if (known.key == key) return std::string(known.name);
  }
  const int code = number_of(key);
  // These codes are the characters themselves, so 81 gives Q. The braces make a string of that one
  // character.
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return {static_cast<char>(code)};
  if (key >= Key::f1 && key <= Key::f12) return fmt::format("F{}", code - number_of(Key::f1) + 1);
  // Negative for codes below the number pad, hence the check at both ends. numpad0 + 7 reads NUM
  // 7.
  const int digit = code - number_of(Key::numpad0);
  return digit >= 0 && digit < kDigits ? fmt::format("NUM {}", digit) : fmt::format("KEY {}", code);
}

}  // namespace corvaleth
