#pragma once

#include "runtime/text.h"

namespace corvaleth {

// The HUD and the captions.
inline constexpr Font font0{.size = 10, .advance = 5, .wide_advance = 10, .line_height = 10};
inline constexpr Font font1{.size = 12, .advance = 6, .wide_advance = 12, .line_height = 12};  // Korean
inline constexpr Font font2{.size = 8, .advance = 4, .wide_advance = 8, .line_height = 8};     // long numbers

// Menus and buttons; font3 is the one for Korean.
inline constexpr Font font3{.size = 12, .advance = 6, .wide_advance = 12, .line_height = 13};
inline constexpr Font font3old{.size = 12, .advance = 6, .wide_advance = 12, .line_height = 12};

// Headings.
inline constexpr Font font4{.size = 16, .advance = 8, .wide_advance = 16, .line_height = 16};
inline constexpr Font font4_korean{.size = 16, .advance = 8, .wide_advance = 16, .line_height = 18};

// The dialogue box sets every letter in a cell as wide as "M". The ink of the 12-pixel face fits rows of 10.
inline constexpr Font fnt_dialogue{.size = 12, .advance = 6, .wide_advance = 10, .line_height = 10};
inline constexpr Font fnt_dialogue_korean{.size = 10, .advance = 10, .wide_advance = 10, .line_height = 10};

}  // namespace corvaleth
