#pragma once

#include <vector>

#include "painter.h"

namespace sheets {

struct ContactOptions {
  int zoom = 3;
  bool marks = false;  // show each frame's origin and mask
  bool stack = false;  // lay the sprites over one another as the layers of a backdrop
  Pixel ground;
};

// An enlarged picture of the sprites' distinct drawings, each sprite under its name.
Image contact_sheet(const std::vector<const Sprite*>& sprites, Painter& painter,
                    const ContactOptions& options);

}  // namespace sheets
