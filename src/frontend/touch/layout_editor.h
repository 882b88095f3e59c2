#pragma once

#include <string>

#include "catalog/objects.h"
#include "frontend/touch/touch_layout.h"

// The editor in which the player moves and resizes the touch controls. It lies over the pause menu's blank
// page, and only its Confirm button saves.

namespace corvaleth {

void open_layout_editor(Game& game);

// Stands in for one control, to be dragged.
class LayoutHandle final : public Instance {
 public:
  explicit LayoutHandle(const ControlKind* kind) : layout(*kind) {}

  void create() override;
  void dragged(const Drag& drag) override;
  void draw(Canvas&) override {}
  void draw_gui(Canvas& canvas) override;

  void reset();
  void store(Save& save) const;

  bool move = true;       // else a drag resizes
  bool joystick = false;  // the d-pad's alone

 private:
  bool is_dpad() const { return layout.kind == &kDpadControl; }
  void take_place();

  ControlLayout layout;
  Point grip;  // from the pointer to the offset
};

enum class EditorTool { move, resize, joystick, defaults, cancel, confirm };

// One of the editor's six buttons.
class objMenuButton : public Instance {
 public:
  explicit objMenuButton(EditorTool tool = EditorTool::move) : tool(tool) {}

  void create() override;
  void pointer_entered() override { pressed = true; }
  void pointer_left() override { pressed = false; }
  void pointer_pressed() override { pressed = true; }
  void pointer_released() override;
  void global_pointer_pressed() override { first_press = true; }
  void global_pointer_released() override { pressed = false; }
  void end_step() override;
  void draw(Canvas&) override {}
  void draw_gui(Canvas& canvas) override;

  double shown_scale() const { return scale; }

 private:
  void show_default_joystick();
  void close_editor();

  EditorTool tool;
  bool first_press = false;  // the tap that opened the editor is over
  bool pressed = false;      // a pointer came down on it or into it, and has not yet left or let go
  bool value = false;        // the Joystick button's: the stick is chosen
  std::string label;
  double scale = 1;
};

}  // namespace corvaleth
