#pragma once

#include "catalog/objects.h"
#include "frontend/pause/menu_layout.h"
#include "frontend/pause/menu_pages.h"
#include "frontend/stick_pulses.h"
#include "runtime/canvas.h"
#include "runtime/instance.h"

namespace corvaleth {

// The pause and settings menu. It freezes the room, dims a copy of its last frame, and shows a page of rows.
// menu.cpp opens and closes it, menu_input.cpp works it, menu_drawing.cpp draws it.
class menu final : public Instance {
 public:
  void create() override;
  void step() override;
  void draw_gui_begin(Canvas& canvas) override;
  void clean_up() override;

  // The dim fades and then the room wakes. Nothing can be chosen meanwhile.
  void close() { ac = false; }
  // The page keeps the selection that it had.
  void show(PageId next);

  PageId page() const { return shown; }
  const MenuPage& shown_page() const { return menu_pages.at(shown); }
  int selection() const { return shown_page().menu_option; }
  const MenuRow& selected_row() const { return shown_page().rows[selection()]; }
  // The row whose value an action takes: the slider being let go, else the selected row.
  const MenuRow& adjusted_row() const { return dragging() ? shown_page().rows[held_slider] : selected_row(); }
  bool dragging() const { return held_slider >= 0; }

  KeyBindings keys;
  int gold = 0;  // the first hero's; what it gains during the pause goes to every hero

 private:
  static constexpr double kDim = 0.75;
  static constexpr int kStickBeat = 20;

  // What keys and pad ask for in one step.
  struct Command {
    int down = 0;                   // -1, 0 or 1
    int right = 0, right_held = 0;  // keys, pad and stick each count one
    bool confirm = false, back = false;
  };

  void wake_room();

  Command read_command();
  void obey(const Command& command);
  void adjust(const Command& command);
  void confirm();
  void select(int row);
  void stop_inputting();
  void hold_keyboard(bool hold);
  const Keyboard& keyboard() const;
  void follow_pointer();
  void grab_slider(const MenuLayout& rows, Point at);
  void press_label(const MenuLayout& rows, Point at);
  void drag_slider(Point at);
  void release_pointer();
  void let_go_of_slider();

  void draw_value(Canvas& canvas, const MenuRow& row, Point at, const TextStyle& style) const;

  MenuRow& row(int index) { return menu_pages.at(shown).rows[index]; }
  int row_count() const { return static_cast<int>(shown_page().rows.size()); }
  MenuLayout layout() const;

  std::map<PageId, MenuPage> menu_pages;
  PageId shown = PageId::main;
  Surface snapshot;
  int gold_at_opening = 0;
  bool ac = true;    // false once it is closing
  double alpha = 0;  // of the dim

  bool inputting = false;       // the selected row is being adjusted, or is capturing a key
  Key captured = Key::none;     // what the capture under way has bound so far
  bool holds_keyboard = false;  // a key capture has taken the keyboard from every other reader
  bool pressed = false;         // a pointer is down on a row's label
  int held_slider = -1;         // the row of the bar being dragged; a drag selects no row
  StickPulses stick_pulses{kStickBeat};
};

}  // namespace corvaleth
