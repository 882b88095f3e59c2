#pragma once

#include "runtime/instance.h"

namespace corvaleth {

// The screens are laid out for a view of 352 x 224. How much narrower than that the display is, its shape
// taken between the narrowest and `widest_aspect`.
double aspect_shortfall(const Game& game, double widest_aspect);

// On a display of another shape the screens' parts move down by this.
double shift_for_display(const Game& game, double widest_aspect);

// The title makes room for wider displays while the game is shown at its larger scale.
double widest_title_aspect(Game& game);

// At the top of a first-run screen.
void draw_heading(Canvas& canvas, const Room& room, double y, std::string_view text);

// A button of the first-run screens, which sinks under the pointer.
class ScreenButton : public Instance {
 public:
  void create() override;
  void pointer_entered() override;
  void pointer_left() override;
  void pointer_pressed() override { sunk = true; }
  void global_pointer_released() override { sunk = false; }

 protected:
  // Draws the sprite, and answers where its origin came to lie.
  Point draw_face(Canvas& canvas) const;
  // The white frame around the button that stands chosen.
  void draw_chosen_rim(Canvas& canvas) const;

 private:
  bool sunk = false;
};

}  // namespace corvaleth
