#pragma once

#include <array>
#include <string_view>

#include "core/globals.h"

namespace corvaleth {

// Each language in its own words: under its flag, and in the pause menu.
struct LanguageName {
  std::string_view plain, capitals;
};

inline constexpr std::array<LanguageName, kLanguages> kLanguageNames{{
    {"English", "ENGLISH"},
    {"Español", "ESPAÑOL"},
    {"Русский", "РУССКИЙ"},
    {"한국인", "한국인"},
    {"Français", "FRANÇAIS"},
}};

}  // namespace corvaleth
