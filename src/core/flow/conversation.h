#pragma once

#include <string>

#include "platform/input_event.h"
#include "runtime/ids.h"
#include "runtime/text.h"

namespace corvaleth {

class objLevel;

// The key that turns a dialogue box's page. A click or a touch anywhere presses it.
inline constexpr Key kDialogueKey{'E'};

// No conversation has a step from here on: a shop ends its talk by jumping to it.
inline constexpr int dialogue_end = 10000;

// Whose conversation runs in the town.
enum class Character : int { story, alchemist, collectionist, melee, ranged, special, armor };

// How a dialogue box shows whoever speaks its page.
struct Speaker {
  SpriteId myPortrait = SpriteId::none;
  SoundId myVoice = SoundId::none;
  Font myFont;
  std::string myName = "None";  // this name hides the name box
  SpriteId myPortraitTalk = SpriteId::none;
  double myPortraitTalk_x = -1, myPortraitTalk_y = -1;
  SpriteId myPortraitIdle = SpriteId::none;
  double myPortraitIdle_x = -1, myPortraitIdle_y = -1;
};

// The conversations, as a service that the story provides.
class Conversation {
 public:
  virtual ~Conversation() = default;

  // Runs step `level.dialogue` of the room's conversation. A step that opens no box ends the chain.
  virtual void run_step(objLevel& /*level*/) {}
};

}  // namespace corvaleth
