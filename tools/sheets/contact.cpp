/*
 * Draws sprites onto one labelled sheet for looking at, or tiles them over each other as layers
 * when options.stack is set. For the sheet, cells_of() picks each sprite's distinct drawings,
 * crops them alike, enlarges and marks them, and contact_sheet() sets them in rows from left to
 * right. Boxes keep the sprite's own coordinates, with the origin at 0,0 and perhaps negative
 * edges, until a cell is pasted into its place.
 */
#include "contact.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "sheet.h"

namespace sheets {
namespace {

constexpr int kSheetWidth = 1600;  // after enlarging
constexpr int kStackWidth = 528;   // a view and a half, to show the seams
constexpr int kGap = 4;
constexpr int kLabelZoom = 2;
// Five rows of letter at this zoom make 10 of the 14 pixels; the label is written 2 down, which
// leaves 2 below.
constexpr int kLabelHeight = 7 * kLabelZoom;
constexpr int kLetterWidth = 4 * kLabelZoom;
constexpr Pixel kLabelColour{255, 255, 255, 255, '?'};
constexpr Pixel kMaskColour{0, 255, 255, 255, '?'};
constexpr Pixel kOriginColour{255, 255, 0, 255, '?'};

// Letters of 3 x 5 pixels, an octal digit for each row: A to Z, then 0 to 9.
constexpr std::array kGlyphs = {025755, 065656, 034443, 065556, 074647, 074644, 034553, 055755, 072227,
                                011152, 055655, 044447, 057755, 065555, 025552, 065644, 025563, 065655,
                                034216, 072222, 055557, 055552, 055775, 055255, 055222, 071247, 075557,
                                026227, 061247, 061216, 055711, 074616, 034757, 071222, 075757, 075716};

void fill(Image& image, const Box& box, Pixel colour) {
  box.each([&](int x, int y) { image.set(x, y, colour); });
}

void write_label(Image& image, const std::string& text, int left, int top) {
  for (const unsigned char c : text) {
    if (std::isalnum(c) != 0) {
      // C gives index 2 and 7 gives 26 + 7 = 33.
      const int glyph = kGlyphs.at(std::isdigit(c) != 0 ? 26 + c - '0' : std::toupper(c) - 'A');
      Box{0, 0, 3 * kLabelZoom, 5 * kLabelZoom}.each([&](int x, int y) {
        // Bit 14 is the top left pixel and bit 0 the bottom right. At zoom 2, x 4 and y 2 are
        // column 2 of row 1: 14 - 3 - 2 = bit 9. The division must come before the multiplication
        // by 3.
        const int bit = 14 - y / kLabelZoom * 3 - x / kLabelZoom;
        if ((glyph >> bit & 1) != 0) image.set(left + x, top + y, kLabelColour);
      });
    }
    // Other characters draw nothing but still take up a letter's width.
    left += kLetterWidth;
  }
}

Image enlarged(const Image& image, const ContactOptions& options) {
  const Box& box = image.box();
  const int zoom = options.zoom;
  // Scaling all four edges keeps the origin at 0,0, which mark() counts on.
  Image result({box.left * zoom, box.top * zoom, box.right * zoom, box.bottom * zoom});
  box.each([&](int x, int y) {
    const Pixel pixel = image.at(x, y);
    fill(result, {x * zoom, y * zoom, (x + 1) * zoom, (y + 1) * zoom},
         pixel.empty() ? options.ground : over(pixel, options.ground));
  });
  return result;
}

void mark(Image& cell, const Sprite& sprite, int zoom) {
  const Box mask = sprite.mask.value_or(sprite.box());
  const Box border{mask.left * zoom, mask.top * zoom, mask.right * zoom, mask.bottom * zoom};
  border.each([&](int x, int y) {
    // Inside the border but not inside the border shrunk by one: an outline one pixel thick,
    // whatever the zoom.
    if (cell.box().contains(x, y) && !border.grown(-1).contains(x, y)) cell.set(x, y, kMaskColour);
  });
  // Drawn last, so that it shows above the outline.
  if (cell.box().contains(0, 0)) fill(cell, {0, 0, zoom, zoom}, kOriginColour);
}

// The sprite's distinct drawings, without the margin that all of them leave empty.
std::vector<Image> cells_of(const Sprite& sprite, Painter& painter, const ContactOptions& options) {
  Box used;
  for (const Image& drawing : painter.drawings(sprite)) {
    if (const Box bounds = drawing.bounds(); !bounds.empty()) used = used.joined(bounds);
  }
  // Marks need the full box, since the mask or the origin may lie in the empty margin. A sprite
  // that draws nothing keeps its box too, so its cell has a size.
  if (options.marks || used.empty()) used = sprite.box();
  std::set<std::string> seen;
  std::vector<Image> cells;
  for (const Image& drawing : painter.drawings(sprite)) {
    // Drawings with the same pixels are shown once, at their first place.
    if (!seen.insert(rgba_bytes(drawing)).second) continue;
    cells.push_back(enlarged(drawing.cropped(used), options));
    if (options.marks) mark(cells.back(), sprite, options.zoom);
  }
  return cells;
}

Image stacked(const std::vector<const Sprite*>& layers, Painter& painter) {
  // The first layer sets the height, so there must be at least one. The view ends at y 0, where
  // the bottoms of all layers meet.
  Image view({0, -layers.front()->height, kStackWidth, 0});
  for (const Sprite* layer : layers) {
    // Repeats the layer across the view. A width of 352 is pasted at 0 and 352 and reaches 704;
    // the crop at the end cuts it back to 528. A layer's width must be above 0 for the loop to
    // end.
    for (int x = 0; x < kStackWidth; x += layer->width) {
      paste(view, painter.drawings(*layer).front(), x + layer->origin_x, -layer->box().bottom);
    }
  }
  return view.cropped({0, -layers.front()->height, kStackWidth, 0});
}

}  // namespace

Image contact_sheet(const std::vector<const Sprite*>& sprites, Painter& painter,
                    const ContactOptions& options) {
  if (options.stack) return enlarged(stacked(sprites, painter), options);
  Image sheet;
  int x = 0, y = 0, bottom = 0;
  const auto make_room = [&](int width) {
    // At the left edge nothing moves, or something wider than the sheet would only leave an empty
    // row. Elsewhere, 1500 + 120 goes past 1600 and starts a row below the lowest cell so far.
    if (x == 0 || x + width <= kSheetWidth) return;
    x = 0;
    y = bottom + kGap;
  };
  for (const Sprite* sprite : sprites) {
    const std::vector<Image> cells = cells_of(*sprite, painter, options);
    const std::string label = sprite->name.substr(sprite->name.starts_with("spr") ? 3 : 0);
    const int label_width = static_cast<int>(label.size()) * kLetterWidth;
    // All cells of a sprite were cropped to the same box, so the first one gives the size for all.
    const Box cell = cells.front().box();
    // Tries to keep a sprite's cells together in one row. If they are too many even for a whole
    // row, the call inside the loop breaks them up.
    make_room(std::max(label_width, static_cast<int>(cells.size()) * (cell.width() + kGap)));
    write_label(sheet, label, x, y + kLabelZoom);
    const int label_end = x + label_width, label_y = y;
    for (const Image& image : cells) {
      make_room(cell.width());
      paste(sheet, image, x - cell.left, y + kLabelHeight - cell.top);
      x += cell.width() + kGap;
      bottom = std::max(bottom, y + kLabelHeight + cell.height());
    }
    // A long label pushes the next sprite away only if the cells still end in the label's own row.
    x = std::max(x, y == label_y ? label_end : 0) + 2 * kGap;
  }
  Image result(sheet.bounds().grown(kGap));
  // The ground must be filled before the sheet is pasted over it.
  fill(result, result.box(), mix(options.ground, {}, 0.15));
  paste(result, sheet, 0, 0);
  return result;
}

}  // namespace sheets
