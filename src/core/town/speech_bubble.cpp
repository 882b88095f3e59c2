/*
 * Animates a label and reads the presses that answer it. The owner calls ease() once a step and
 * hold_open() for as long as the label should stay, then draws the plate and text at the current
 * scale. A scale of 2 is fully open.
 */
#include "core/town/speech_bubble.h"

#include "catalog/fonts.h"
#include "catalog/sprites/flow.h"
#include "core/helpers/approach.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "core/settings/key_bindings.h"

namespace corvaleth {
namespace {

constexpr double kEase = 0.1;
constexpr double message_width = 25;  // half the clickable area, and the text's room on an unstretched plate
constexpr double kClickAbove = 40, kClickBelow = 70;
constexpr double kTextRise = 25;
constexpr double kTextWidth = 100;
constexpr int kLineHeight = 12;
constexpr double kTextShowsFrom = 1.7;
constexpr double kTextUnscaledFrom = 1.9;

}  // namespace

void SpeechBubble::read_key(Game& game) { key_interaction = key_bindings(game).interaction; }

void SpeechBubble::ease() {
  scale_message = smooth_approach(scale_message, target_message, kEase);
  // The target lasts for one call, so the bubble starts to close as soon as nobody renews it.
  target_message = 0;
}

bool SpeechBubble::interaction_pressed(const objPlayer& hero) const {
  const Input& input = hero.input();
  return input.keyboard().pressed(key_interaction) || input.keyboard().pressed(Key::enter) ||
         input.pad(hero.player_number).pressed(PadButton::face4);
}

bool SpeechBubble::clicked(const Instance& owner) const {
  const Pointer& pointer = owner.input().pointer();
  // With the owner at y 200 and a height of 48 the anchor is 152, so presses from 112 to 222
  // count.
  const double below_anchor = pointer.room.y - (owner.y - message_height);
  return pointer.pressed && std::abs(pointer.room.x - owner.x) <= message_width &&
         below_anchor >= -kClickAbove && below_anchor <= kClickBelow;
}

void SpeechBubble::draw(Canvas& canvas, const Instance& owner) const {
  if (scale_message > 0 && !global(owner.game()).korean()) {
    // A text 50 wide gives a stretch of 2, and so an xscale of 2 when fully open.
    const double stretch = text_width(fnt_dialogue, text) / message_width;
    canvas.sprite(sprDoorMessage, 0, owner.x, owner.y - message_height,
                  {.xscale = stretch * scale_message / kOpen, .yscale = scale_message});
  }
  draw_text(canvas, owner);
}

void SpeechBubble::draw_text(Canvas& canvas, const Instance& owner) const {
  const bool korean = global(owner.game()).korean();
  // Other text waits until the bubble is nearly open, while growing Hangul shows from the first
  // bit of scale.
  if (scale_message <= (korean && hangul_grows ? 0 : kTextShowsFrom)) return;

  TextStyle style{.font = korean ? fnt_dialogue_korean : fnt_dialogue,
                  .colour = kTan,
                  .halign = Horizontal::centre,
                  .valign = Vertical::middle,
                  .scale = scale_message < kTextUnscaledFrom ? scale_message / kOpen : 1};
  style.font.line_height = kLineHeight;
  // The blank at the end of a looked-up text widens the plate, but must not push the words off its middle.
  const std::string lines = wrap_text(style.font, text.substr(0, text.find_last_not_of(' ') + 1), kTextWidth);
  const double x = round_int(owner.x + text_offset.x);
  const double y = round_int(owner.y - message_height - kTextRise + text_offset.y);
  canvas.text(x, y, lines, style);
}

}  // namespace corvaleth
