#pragma once

#include <string>

#include "platform/input_event.h"
#include "runtime/geometry.h"

namespace corvaleth {

class Canvas;
class Game;
class Instance;
class objPlayer;

// The label that opens above a shopkeeper, a door or a gate while a hero touches it.
class SpeechBubble {
 public:
  // Takes the interaction key from the settings; its owner calls this in its Create.
  void read_key(Game& game);

  // Once a step. The bubble closes unless it is held open again before the next.
  void ease();
  void hold_open() { target_message = kOpen; }
  // The brief shrink that answers a press.
  void dip() { target_message = kDipped; }
  void hide() { scale_message = target_message = 0; }

  // The interaction key, Enter, or that hero's pad, in this step.
  bool interaction_pressed(const objPlayer& hero) const;
  // A click or a touch on the owner or its bubble, in this step.
  bool clicked(const Instance& owner) const;

  // The plate and then the text. Hangul stands without a plate.
  void draw(Canvas& canvas, const Instance& owner) const;
  void draw_text(Canvas& canvas, const Instance& owner) const;

  std::string text;
  Point text_offset;
  double message_height = 48;  // above the owner's origin
  double scale_message = 0;
  bool hangul_grows = true;  // from nothing; otherwise it shows as late as any other text

 private:
  static constexpr double kOpen = 2;
  static constexpr double kDipped = 0.5;

  double target_message = 0;
  Key key_interaction = Key::none;
};

}  // namespace corvaleth
