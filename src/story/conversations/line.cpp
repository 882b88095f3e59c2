/*
 * Gives the level the looks and voice of a line's speaker, then opens a one-page text box styled
 * by the line's flags.
 */
#include "story/conversations/line.h"

#include "catalog/fonts.h"
#include "catalog/rooms.h"
#include "core/flow/level.h"
#include "core/localization.h"
#include "story/dialogue/textbox.h"

namespace corvaleth {
namespace {

// Characters a step.
constexpr double kTownSpeed = 0.6;
// Slower than in the town: 30 characters take about 75 steps here and 50 there.
constexpr double kFieldSpeed = 0.4;

// Every field is filled from the persona, so nothing of the previous speaker's portrait, name or
// voice lingers.
Speaker speaker_for(Game& game, const Persona& persona) {
  return {.myPortrait = persona.portrait,
          .myVoice = persona.voice,
          .myFont = fnt_dialogue,
          .myName = scr_localization(game, persona.name_text),
          .myPortraitTalk = persona.talking,
          .myPortraitIdle = persona.idle};
}

}  // namespace

void say(objLevel& level, const SpokenLine& line, std::string text) {
  // The cast limits the assignment to the level's Speaker part; its step counter and other state
  // stay. It comes before the box is created, so the box opens with this speaker already set.
  static_cast<Speaker&>(level) = speaker_for(level.game(), line.persona);
  create_dialogue(level, {Page{.text = std::move(text),
                               .effects = {{1, line.shakes ? LetterEffect::shake : LetterEffect::plain}},
                               .text_speed = {{1, level.room().id == rm_town ? kTownSpeed : kFieldSpeed}},
                               .text_col = {{1, line.red ? kRed : kTan}}}});
}

void say(objLevel& level, const SpokenLine& line, int text_id) {
  say(level, line, scr_localization(level.game(), text_id));
}

}  // namespace corvaleth
