/*
 * Turns a letter's effect into a shifted position or an altered style, then draws that one letter.
 * No state is kept between calls: apart from the random jitter, the look follows from the step
 * count and the letter's position.
 */
#include "story/dialogue/letter_effects.h"

#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr int kWavePeriod = 60;  // steps
constexpr double kSwingDegrees = 20;
constexpr int kRainbowSpan = 34;  // hues between a letter's top and its bottom
constexpr int kRainbowWaveSpan = 45;

void paint_rainbow(TextStyle& style, int hue, int span) {
  style.gradient = true;
  style.colour = hue_colour(hue);
  style.bottom_colour = hue_colour(hue + span);
}

// Aligning to the middle and moving the point by half a cell keeps the letter in the cell it was
// laid out in.
void centre_in_cell(TextStyle& style, Point& at, Point cell_size) {
  style.halign = Horizontal::centre;
  style.valign = Vertical::middle;
  at = {at.x + cell_size.x / 2, at.y + cell_size.y / 2};
}

}  // namespace

// Step 15 gives 1, step 30 gives 0 and step 45 gives -1.
double effect_wave(int steps) { return std::sin(2 * std::numbers::pi * steps / kWavePeriod); }

void draw_letter(Canvas& canvas, Random& random, const Letter& letter, TextStyle style, int t) {
  const int phase = t + letter.position;
  Point at = letter.corner;
  switch (letter.effect) {
    case LetterEffect::plain: break;
    case LetterEffect::shake:
      at.x += random.real(-1, 1);
      at.y += random.real(-1, 1);
      break;
    // Takes t, not phase, so the whole run rises and falls as one.
    case LetterEffect::wave: at.y += kWaveAmplitude * effect_wave(t); break;
    case LetterEffect::rainbow: paint_rainbow(style, phase, kRainbowSpan); break;
    case LetterEffect::rainbow_wave:
      at.y += kWaveAmplitude * effect_wave(phase);
      paint_rainbow(style, phase, kRainbowWaveSpan);
      break;
    case LetterEffect::swing:
      centre_in_cell(style, at, letter.cell_size);
      style.angle = kSwingDegrees * effect_wave(phase);
      break;
    case LetterEffect::pulse:
      centre_in_cell(style, at, letter.cell_size);
      // Folding the negative half makes the letter swell twice in each cycle.
      style.scale = std::abs(effect_wave(phase));
      break;
    case LetterEffect::flicker: style.alpha = effect_wave(phase) + random.real(-1, 1); break;
    default: return;
  }
  canvas.text(at.x, at.y, encode_utf8({&letter.character, 1}), style);
}

}  // namespace corvaleth
