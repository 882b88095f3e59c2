/*
 * Ages the bubble once a step, starts its fade by timeout or key press, and destroys it when
 * transparent.
 */
#include "story/dialogue/emote.h"

#include "core/flow/conversation.h"
#include "runtime/input.h"

namespace corvaleth {
namespace {

constexpr int kFreeSteps = 30;
constexpr double kFadeRate = 0.1;

}  // namespace

void obj_emote::step() {
  ++timer;
  if (mode == Mode::page) {
    // Latched, so one press carries the fade to its end.
    fade = fade || input().keyboard().pressed(kDialogueKey);
  } else {
    fade = timer > kFreeSteps;
    if (creator) {
      x = creator->x;
      y = creator->y - creator->sprite_height();
    }
  }
  if (fade) image_alpha -= kFadeRate;
  if (at_most(image_alpha, 0)) destroy();
}

}  // namespace corvaleth
