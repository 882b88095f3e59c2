/*
 * Computes the dialogue box's geometry from the sprite sizes and the GUI size, anchored to the
 * bottom edge.
 */
#include "story/dialogue/box_layout.h"

#include "catalog/sprites/story.h"

namespace corvaleth {
namespace {

constexpr double kBottomMargin = 3;
constexpr double kNamePlateRise = 23 * BoxLayout::kScale;

}  // namespace

BoxLayout::BoxLayout(const SpriteBank& sprites, Size gui)
    : boxWidth(sprites[sprDialogueBox].width * kScale),
      boxHeight(sprites[sprDialogueBox].height * kScale),
      portraitWidth(sprites[sprPortraitFrame].width * kScale),
      gb_diff(gui.width - boxWidth),
      pos_y(gui.height - boxHeight - kBottomMargin) {
  // Must precede the name plate, which takes its place from `pos_x`.
  centre(true);
  name_box = {pos_x, pos_y - kNamePlateRise};
  name_box_text = {name_box.x + sprites[sprNameBox].width * kScale / 2, name_box.y + kYBuffer + 1};
}

// A GUI 640 wide with a box of 480 and a portrait of 96 gives (160 + 96) / 2 = 128: the portrait
// starts at 32, and 32 remain on the right. Without a portrait the box starts at 80.
void BoxLayout::centre(bool with_portrait) { pos_x = (gb_diff + (with_portrait ? portraitWidth : 0)) / 2; }

}  // namespace corvaleth
