/*
 * Swings a private alpha up and down and shows it as the hint's opacity, until dismissal lets the
 * opacity fade from wherever it stands and ends the hint.
 */
#include "story/tutorial/tutorial_text.h"

#include "core/helpers/approach.h"
#include "core/localization.h"

namespace corvaleth {
namespace {

constexpr double kPeak = 1.5;  // past 1, so that it stays solid long enough to be read
constexpr double kPulseRate = 0.0125;
constexpr double kFadeRate = 0.025;

}  // namespace

void objTutorialText::step() {
  const double turn = falling ? 0 : kPeak;
  // At 0.0125 a step, 0 to 1.5 takes 120 steps. Of the 240 in a full pulse, about 80 are spent
  // above 1.
  alpha = approach(alpha, turn, kPulseRate);
  if (equal(alpha, turn)) falling = !falling;

  image_alpha = dismissed ? approach(image_alpha, 0, kFadeRate) : alpha;
  if (dismissed && equal(image_alpha, 0)) destroy();
}

void objTutorialText::draw(Canvas& canvas) {
  canvas.text(x, y, text,
              {.font = caption_font(game()),
               .alpha = image_alpha,
               .halign = Horizontal::centre,
               .valign = Vertical::middle});
}

}  // namespace corvaleth
