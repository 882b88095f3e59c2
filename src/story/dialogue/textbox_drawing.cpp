/*
 * Draws the dialogue box on the GUI and drives its animation while doing so. draw_gui_end() paints
 * the box, portrait and name, then either the options or the text. On the text path it calls
 * type_next_letter() first, so the typewriter advances once per draw, and the result decides
 * whether the talking mouth is painted. charCount then limits the letters drawn, and t sets the
 * phase of their effects.
 */
#include "catalog/fonts.h"
#include "catalog/sprites/story.h"
#include "core/localization.h"
#include "platform/clock.h"
#include "story/dialogue/letter_effects.h"
#include "story/dialogue/textbox.h"

namespace corvaleth {
namespace {

constexpr SpriteStyle kEnlarged{.xscale = BoxLayout::kScale, .yscale = BoxLayout::kScale};
constexpr Colour kHighlighted = kYellow;
constexpr Colour kChosen{255, 160, 64};
constexpr std::string_view kNoName = "None";

// A speaker's offset of -1 means none.
Point offset_of(double x, double y) { return {x == -1 ? 0 : x, y == -1 ? 0 : y}; }

// Walks a page's runs alongside its letters.
template <class Value>
class RunReader {
 public:
  RunReader(const std::vector<Run<Value>>& runs, Value before_first) : runs(runs), value(before_first) {}

  // Must be asked for each position in turn from 1, because a run takes hold only when its start
  // is met exactly. With runs at 1 and 5, positions 1 to 4 give the first value and 5 onward the
  // second.
  Value at(int position) {
    if (next < runs.size() && runs[next].start == position) value = runs[next++].value;
    return value;
  }

 private:
  // A reference, so the page's runs must outlive the reader.
  const std::vector<Run<Value>>& runs;
  Value value;
  std::size_t next = 0;
};

}  // namespace

void Textbox::draw_gui_end(Canvas& canvas) {
  canvas.sprite(sprDialogueBox, 0, box.pos_x, box.pos_y, kEnlarged);
  draw_portrait(canvas);
  draw_name(canvas);
  if (current().is_choice()) {
    draw_options(canvas);
    return;
  }
  // Comes after draw_portrait(), since the mouth is painted over the face.
  if (type_next_letter()) {
    const Speaker& who = speaker();
    draw_over_portrait(canvas, who.myPortraitTalk, portrait_talk_c,
                       offset_of(who.myPortraitTalk_x, who.myPortraitTalk_y));
  }
  ++t;
  draw_letters(canvas);
  if (!typing()) draw_finished_marker(canvas);
}

void Textbox::draw_portrait(Canvas& canvas) {
  const Speaker& who = speaker();
  if (who.myPortrait == SpriteId::none) return;
  draw_over_portrait(canvas, who.myPortrait, current().emotion);
  // A choice has to be tested for separately: it keeps the text of an earlier page with charCount
  // back at 0, so typing() can be true although nothing is being typed.
  if (current().is_choice() || !typing()) {
    animate_loop(portrait_idle_c, who.myPortraitIdle);
    draw_over_portrait(canvas, who.myPortraitIdle, portrait_idle_c,
                       offset_of(who.myPortraitIdle_x, who.myPortraitIdle_y));
  }
  draw_over_portrait(canvas, sprPortraitFrame, 0);
}

void Textbox::draw_over_portrait(Canvas& canvas, SpriteId sprite, double frame, Point offset) const {
  const Point corner = box.portrait_corner();
  // Offsets are in unscaled sprite pixels, so they grow with the portrait.
  canvas.sprite(sprite, frame, corner.x + offset.x * BoxLayout::kScale,
                corner.y + offset.y * BoxLayout::kScale, kEnlarged);
}

void Textbox::draw_name(Canvas& canvas) const {
  if (speaker().myName == kNoName) return;
  canvas.sprite(sprNameBox, 0, box.name_box.x, box.name_box.y, kEnlarged);
  // The blank in front balances the one that ends every text.
  canvas.text(box.name_box_text.x, box.name_box_text.y, " " + speaker().myName,
              {.font = global(game()).korean() ? fnt_dialogue_korean : fnt_dialogue,
               .colour = kTan,
               .halign = Horizontal::centre,
               .scale = BoxLayout::kScale});
}

void Textbox::draw_options(Canvas& canvas) const {
  Point at = box.text_corner();
  int index = 0;
  for (const Option& option : current().options) {
    // The index is compared before it advances. The highlighted option is yellow, and turns orange
    // while its commit alarm runs.
    const Colour colour = index++ != choice ? kWhite : chosen ? kChosen : kHighlighted;
    const std::string text = wrap_text(text_font(), "* " + option.text, box.text_width());
    canvas.text(at.x, at.y, text, {.font = text_font(), .colour = colour});
    const bool wrapped = text.find('\n') != std::string::npos;
    at.y += (wrapped ? 2 : 1) * stringHeight;
  }
}

void Textbox::draw_letters(Canvas& canvas) const {
  // Readers only move forward, so each draw starts with new ones.
  RunReader colours(current().text_col, kTan);
  RunReader effects(current().effects, LetterEffect::plain);
  const Point corner = box.text_corner();
  for (int position = 1; position <= letters_shown(); ++position) {
    const LetterCell& cell = cells[position - 1];
    const Letter letter{.character = text_NE[position - 1],
                        .position = position,
                        .corner = {corner.x + cell.x, corner.y + cell.row * stringHeight},
                        .cell_size = {charSize, stringHeight},
                        .effect = effects.at(position)};
    draw_letter(canvas, random(), letter, {.font = text_font(), .colour = colours.at(position)}, t);
  }
}

void Textbox::draw_finished_marker(Canvas& canvas) {
  animate_loop(finishede_count, sprDialogueFinished);
  if (exists(type::objConfirmTextBox)) return;
  const Point at = box.finished_marker();
  // Uses the phase of an imagined letter just after the text: with 20 letters shown it is t + 21,
  // so the marker continues their wave sideways.
  const double sway = kWaveAmplitude * effect_wave(t + letters_shown() + 1);
  canvas.sprite(sprDialogueFinished, finishede_count, at.x + sway, at.y);
}

double Textbox::frames_per_step(SpriteId sprite) const {
  // At 60 steps a second, a sprite of 15 fps gains 0.25 frames a step.
  return game().sprites()[sprite].fps / kStepsPerSecond;
}

void Textbox::animate_loop(double& frame, SpriteId sprite) const {
  frame += frames_per_step(sprite);
  if (at_least(frame, game().sprites()[sprite].frame_count())) frame = 0;
}

}  // namespace corvaleth
