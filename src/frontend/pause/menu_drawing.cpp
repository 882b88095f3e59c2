/*
 * Draws the pause menu in layers: the frozen frame, the dim over it, the divider, and then each
 * row with its label left of the middle and its value on the right. Places come from the same
 * MenuLayout that the pointer is tested against, so a row is touched where it is seen. Drawing
 * only reads the menu's state, and the row's kind decides how its value looks.
 */
#include <fmt/core.h>

#include <algorithm>

#include "catalog/fonts.h"
#include "core/localization.h"
#include "frontend/look.h"
#include "frontend/pause/key_names.h"
#include "frontend/pause/menu.h"

namespace corvaleth {
namespace {

constexpr Colour kDarkGrey{64, 64, 64};
constexpr double kSelectedShift = 8;
constexpr double kBarWidth = 2;
constexpr double kKnobRadius = 4;
constexpr double kPercentOffset = 76.8;
constexpr double kToggleGap = 32;
constexpr int kInUseText = 545;
// The full dim of 0.75 gives 0.75 * 1.34 = 1.005, which draw_gui_begin caps at 1. At half the dim
// the text is at about 0.5.
constexpr double kTextOpacity = 1.34;  // for each share of the dim: full, once the dim is complete

// A locked row can still be selected, so it too has two colours, and selection makes it darker
// instead of orange.
Colour label_colour(const MenuRow& row, bool selected) {
  if (row.unlocked) return selected ? kOrange : kWhite;
  return selected ? kDarkGrey : kGrey;
}

void draw_divider(Canvas& canvas, const MenuLayout& rows, int row_count, double alpha) {
  // Rows are placed by their middles, so the line starts half a row higher. With first_y 100, a
  // pitch of 20 and 3 rows it runs from 90 to 150.
  const double top = rows.first_y - rows.pitch / 2;
  const double bottom = top + row_count * rows.pitch;
  canvas.line({rows.middle, top, rows.middle, bottom}, {kWhite, alpha});
}

void draw_slider(Canvas& canvas, double value, Point at, const TextStyle& style) {
  // The value is a share from 0 to 1, which puts the knob on the line between its two ends.
  const double knob_x = at.x + value * MenuLayout::kSliderLength;
  canvas.line({at.x, at.y, at.x + MenuLayout::kSliderLength, at.y}, {kWhite, style.alpha}, kBarWidth);
  canvas.circle({knob_x, at.y, kKnobRadius}, {style.colour, style.alpha});
  // Rounded down, so 0.999 shows as 99% and 100% appears only at the very end.
  canvas.text(at.x + kPercentOffset, at.y, fmt::format("{}%", floor_int(value * 100)), style);
}

void draw_choice(Canvas& canvas, const MenuRow& row, Point at, const TextStyle& style) {
  // The value is the option's index kept as a double, and it must lie within the options.
  const int index = round_int(row.value);
  const bool last = index + 1 == std::ssize(row.options);
  // Arrows appear only where there is more to choose: the middle one of A, B and C reads "<< B
  // >>", and the first "A >>".
  canvas.text(at.x, at.y, (index == 0 ? "" : "<< ") + row.options[index] + (last ? "" : " >>"), style);
}

void draw_toggle(Canvas& canvas, const MenuRow& row, Point at, const TextStyle& style) {
  for (int index = 0; index < std::ssize(row.options); ++index) {
    // A fresh copy for each option, so the grey of one does not pass to the next. The chosen one
    // keeps the caller's colour, yellow while it is adjusted.
    TextStyle option = style;
    if (index != round_int(row.value)) option.colour = kDarkGrey;
    canvas.text(at.x + index * kToggleGap, at.y, row.options[index], option);
  }
}

}  // namespace

void menu::draw_gui_begin(Canvas& canvas) {
  canvas.surface(snapshot);
  canvas.fill({kBlack, alpha});

  const MenuLayout rows = layout();
  // The language page uses the Korean font whatever language is set.
  const bool hangul = global(game()).korean() || shown == PageId::language;
  const TextStyle plain{.font = hangul ? font3 : font3old,
                        .alpha = std::min(1.0, alpha * kTextOpacity),
                        .valign = Vertical::middle};

  draw_divider(canvas, rows, row_count(), plain.alpha);
  // With the layout editor open, no labels or values are drawn.
  if (shown == PageId::blank) return;

  for (int index = 0; index < row_count(); ++index) {
    const MenuRow& drawn = row(index);
    const bool selected = index == selection();

    TextStyle label = plain;
    label.halign = Horizontal::right;
    label.colour = label_colour(drawn, selected);
    canvas.text(rows.label_x() - (selected ? kSelectedShift : 0), rows.row_y(index), drawn.label, label);

    TextStyle value = plain;
    if (selected && inputting) value.colour = kYellow;
    draw_value(canvas, drawn, {rows.value_x(), rows.row_y(index)}, value);
  }
  // A page may have no such function. Where it has one, it is asked at each draw, so the mark
  // shows the setting in force and not the selected row.
  if (const auto row_in_use = shown_page().row_in_use) {
    TextStyle marker = plain;
    marker.alpha = 1;
    canvas.text(rows.value_x(), rows.row_y(row_in_use(game())), localized_label(game(), kInUseText), marker);
  }
}

void menu::draw_value(Canvas& canvas, const MenuRow& drawn, Point at, const TextStyle& style) const {
  switch (drawn.kind) {
    case RowKind::menu_action_slider: draw_slider(canvas, drawn.value, at, style); break;
    case RowKind::menu_action_choice: draw_choice(canvas, drawn, at, style); break;
    case RowKind::menu_action_toggle: draw_toggle(canvas, drawn, at, style); break;
    // Read from the menu's own bindings, so a key shows as soon as a capture binds it.
    case RowKind::menu_action_key: canvas.text(at.x, at.y, key_name(keys.*drawn.binding), style); break;
    // These rows have a label and no value.
    case RowKind::menu_action_script:
    case RowKind::menu_action_page: break;
  }
}

}  // namespace corvaleth
