#pragma once

#include "runtime/canvas.h"
#include "story/dialogue/page.h"

namespace corvaleth {

// How far waving letters stray, in pixels.
inline constexpr double kWaveAmplitude = 4;

// From -1 to 1 and back, once a second.
double effect_wave(int steps);

struct Letter {
  char32_t character;
  int position;  // from 1; it puts neighbours out of phase
  Point corner;
  Point cell_size;
  LetterEffect effect;
};

// `t` counts the steps for which the box has shown text.
void draw_letter(Canvas& canvas, Random& random, const Letter& letter, TextStyle style, int t);

}  // namespace corvaleth
