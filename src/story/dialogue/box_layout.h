#pragma once

#include "runtime/screen.h"
#include "runtime/sprite.h"

namespace corvaleth {

// Where the parts of a dialogue box lie on the GUI.
struct BoxLayout {
  static constexpr double kScale = 1.2;            // of the box, the plate and the portraits
  static constexpr double kXBuffer = 10 * kScale;  // the text's inset
  static constexpr double kYBuffer = 7 * kScale;

  BoxLayout() = default;
  BoxLayout(const SpriteBank& sprites, Size gui);

  // Centres the box, together with the portrait if there is one. The name plate stays where it is.
  void centre(bool with_portrait);

  double text_width() const { return boxWidth - 2 * kXBuffer; }
  Point text_corner() const { return {pos_x + kXBuffer, pos_y + kYBuffer}; }
  Point portrait_corner() const { return {pos_x - portraitWidth, pos_y}; }
  Point finished_marker() const { return {pos_x + boxWidth - kXBuffer, pos_y + boxHeight - kYBuffer}; }

  double boxWidth = 0, boxHeight = 0;
  double portraitWidth = 0;
  double gb_diff = 0;  // the GUI's width less the box's
  double pos_x = 0, pos_y = 0;
  Point name_box;
  Point name_box_text;  // the middle of the name's top edge
};

}  // namespace corvaleth
