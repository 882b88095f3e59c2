#include "frontend/touch/layout_editor.h"

#include <array>

#include "catalog/fonts.h"
#include "core/helpers/approach.h"
#include "core/localization.h"
#include "frontend/look.h"
#include "frontend/pause/menu.h"

namespace corvaleth {
namespace {

constexpr std::array kHandles{type::objMoveDpad, type::objMoveButtonWeapon, type::objMoveButtonJump,
                              type::objMoveChangeWeapon};

struct ToolButton {
  TypeId type;
  Point place;  // on the GUI, whatever the view's height
  int label_text;
};

// In the order of EditorTool. The lowest view, 141 pixels, holds them all.
constexpr std::array<ToolButton, 6> kButtons{{
    {type::objMoveButton, {88, 20}, 903},
    {type::objResizeButton, {88, 60}, 904},
    {type::objJoystickButton, {88, 100}, 905},
    {type::objDefaultButton, {264, 100}, 908},
    {type::objCancelButton, {264, 60}, 907},
    {type::objConfirmButton, {264, 20}, 906},
}};
constexpr int kBackToDpadText = 909;
constexpr std::string_view kDefaultJoystickLabel = "Joystick";  // the same in every language

constexpr double kHoverScale = 0.9;
constexpr double kEase = 0.1;

// Leaves out a type with no instance, so the result holds no null. The cast relies on each type in
// kHandles being built as a LayoutHandle.
std::vector<LayoutHandle*> handles(const World& world) {
  std::vector<LayoutHandle*> found;
  for (const TypeId type : kHandles) {
    if (Instance* handle = world.first(type)) found.push_back(static_cast<LayoutHandle*>(handle));
  }
  return found;
}

LayoutHandle* dpad_handle(const World& world) {
  return static_cast<LayoutHandle*>(world.first(type::objMoveDpad));
}

}  // namespace

void open_layout_editor(Game& game) {
  World& world = game.world();
  for (const TypeId handle : kHandles) world.spawn(handle, 0, 0);
  for (const ToolButton& button : kButtons) world.spawn(button.type, button.place.x, button.place.y);
}

// ---- The handles.

void LayoutHandle::create() {
  // Loading comes before take_place, which works out the position and scale from the layout.
  const Save save(game());
  layout.load(save);
  joystick = is_dpad() && save.get(save_key::joystick);
  listen_to_pointer(Space::gui);
  take_place();
}

void LayoutHandle::dragged(const Drag& drag) {
  // The grip keeps the handle from jumping to the pointer. With an offset of 10 and a drag
  // starting at 60 the grip is -50, so a pointer at 75 gives an offset of 25.
  if (drag.phase == Drag::Phase::start) grip = {layout.offset.x - drag.gui.x, layout.offset.y - drag.gui.y};
  if (drag.phase != Drag::Phase::move) return;

  const ControlKind& kind = *layout.kind;
  if (move) {
    layout.offset = {drag.gui.x + grip.x, drag.gui.y + grip.y};
  } else {
    // Sideways movement alone counts. On the d-pad 10 pixels to the right add 10 / 50 = 0.2, so
    // 1.2 becomes 1.4, and the clamp stops it at 1.6.
    layout.scale =
        std::clamp(layout.scale + drag.movement.x / kind.resize_divisor, kind.least_scale, kind.most_scale);
  }
  take_place();
}

void LayoutHandle::draw_gui(Canvas& canvas) {
  if (joystick) {
    draw_joystick(canvas, {x, y}, {}, layout.scale, 1);
  } else {
    draw_self(canvas);
  }
}

void LayoutHandle::reset() {
  layout = ControlLayout(*layout.kind);
  joystick = false;
  take_place();
}

void LayoutHandle::store(Save& save) const {
  layout.store(save);
  // The other three handles keep joystick false, and would overwrite the pad's choice with it.
  if (is_dpad()) save.set(save_key::joystick, joystick);
}

void LayoutHandle::take_place() {
  const Point place = layout.place(game().screen().gui);
  x = place.x;
  y = place.y;
  image_xscale = image_yscale = layout.scale;
  image_speed = 0;
}

// ---- The buttons.

void objMenuButton::create() {
  listen_to_pointer(Space::gui);
  if (tool == EditorTool::joystick) value = Save(game()).get(save_key::joystick);
  // The label names what a press will bring, so while the stick is chosen it offers the way back
  // to the d-pad.
  label = localized_label(
      game(), tool == EditorTool::joystick && value ? kBackToDpadText : kButtons[number_of(tool)].label_text);
}

void objMenuButton::pointer_released() {
  const std::vector<LayoutHandle*> all_handles = handles(world());
  switch (tool) {
    case EditorTool::move:
    case EditorTool::resize:
      for (LayoutHandle* handle : all_handles) handle->move = tool == EditorTool::move;
      break;
    case EditorTool::joystick:
      value = !value;
      label = localized_label(game(), value ? kBackToDpadText : kButtons[number_of(tool)].label_text);
      if (LayoutHandle* dpad = dpad_handle(world())) dpad->joystick = value;
      break;
    case EditorTool::defaults:
      for (LayoutHandle* handle : all_handles) handle->reset();
      // The Joystick button keeps its own copy of the choice. Left alone, it would still say the
      // stick is chosen, and its next press would turn the stick off instead of on.
      for (objMenuButton* button : all<objMenuButton>()) {
        if (button->tool == EditorTool::joystick) button->show_default_joystick();
      }
      break;
    case EditorTool::confirm: {
      Save save(game());
      for (LayoutHandle* handle : all_handles) handle->store(save);
      return close_editor();
    }
    case EditorTool::cancel: return close_editor();
  }
}

void objMenuButton::show_default_joystick() {
  value = false;
  label = kDefaultJoystickLabel;
}

void objMenuButton::close_editor() {
  // The pause menu may be absent; the handles and buttons go either way.
  if (menu* paused = first<menu>()) paused->show(PageId::settings);
  for (const TypeId handle : kHandles) world().destroy_all(handle);
  world().destroy_all(type::objMenuButton);
}

void objMenuButton::end_step() {
  if (!first_press) return;
  // Move, the tool that the editor opens with, rests pressed in, and stands up while a finger is on it.
  const bool sunk = tool == EditorTool::move ? !pressed : touches(input().pointer().gui);
  scale = smooth_approach(scale, sunk ? kHoverScale : 1, kEase);
}

void objMenuButton::draw_gui(Canvas& canvas) {
  const LayoutHandle* dpad = dpad_handle(world());
  if (!dpad) return;
  // The d-pad's handle speaks for all four, since Move and Resize set the flag on each of them.
  // The other four tools match neither value and stay white.
  const bool in_use = tool == (dpad->move ? EditorTool::move : EditorTool::resize);
  canvas.sprite(sprite_index, 0, x, y, {.xscale = scale, .yscale = scale});
  canvas.text(x, y, label, centred(font1, in_use ? kOrange : kWhite, 1, scale));
}

}  // namespace corvaleth
