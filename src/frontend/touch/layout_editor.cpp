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
  double x;
  int row;
  int label_text;
};

// In the order of EditorTool.
constexpr std::array<ToolButton, 6> kButtons{{
    {type::objMoveButton, 88, 0, 903},
    {type::objResizeButton, 88, 1, 904},
    {type::objJoystickButton, 88, 2, 905},
    {type::objDefaultButton, 264, 2, 908},
    {type::objCancelButton, 264, 1, 907},
    {type::objConfirmButton, 264, 0, 906},
}};
constexpr int kBackToDpadText = 909;

// In a low view the rows close up, to stay above the controls.
constexpr double kRowPitch = 40, kLeastRowPitch = 19;
constexpr double kControlsHeight = 100;
constexpr double kRowsHeight = 3;  // in pitches, with the margins

constexpr double kHoverScale = 0.9;
constexpr double kEase = 0.1;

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
  const double headroom = game.screen().gui.height - kControlsHeight;
  const double pitch = std::floor(std::clamp(headroom / kRowsHeight, kLeastRowPitch, kRowPitch));
  for (const ToolButton& button : kButtons) {
    world.spawn(button.type, button.x, std::ceil(pitch / 2) + button.row * pitch);
  }
}

// ---- The handles.

void LayoutHandle::create() {
  const Save save(game());
  layout.load(save);
  joystick = is_dpad() && save.get(save_key::joystick);
  listen_to_pointer(Space::gui);
  take_place();
}

void LayoutHandle::dragged(const Drag& drag) {
  if (drag.phase == Drag::Phase::start) grip = {layout.offset.x - drag.gui.x, layout.offset.y - drag.gui.y};
  if (drag.phase != Drag::Phase::move) return;

  const ControlKind& kind = *layout.kind;
  if (move) {
    layout.offset = {drag.gui.x + grip.x, drag.gui.y + grip.y};
  } else {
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

void objMenuButton::pointer_released() {
  Save save(game());
  for (LayoutHandle* handle : handles(world())) {
    switch (tool) {
      case EditorTool::move: handle->move = true; break;
      case EditorTool::resize: handle->move = false; break;
      case EditorTool::joystick:
        handle->joystick = handle == dpad_handle(world()) && !handle->joystick;
        break;
      case EditorTool::defaults: handle->reset(); break;
      case EditorTool::confirm: handle->store(save); break;
      case EditorTool::cancel: break;
    }
  }
  if (tool == EditorTool::confirm || tool == EditorTool::cancel) close_editor();
}

void objMenuButton::close_editor() {
  if (menu* paused = first<menu>()) paused->show(PageId::settings);
  for (const TypeId handle : kHandles) world().destroy_all(handle);
  world().destroy_all(type::objMenuButton);
}

void objMenuButton::end_step() {
  if (!first_press) return;
  const bool over = touches(input().pointer().gui);
  // Move, the tool that the editor opens with, rests pressed in.
  const bool sunk = tool == EditorTool::move ? !over : over;
  scale = smooth_approach(scale, sunk ? kHoverScale : 1, kEase);
}

void objMenuButton::draw_gui(Canvas& canvas) {
  const LayoutHandle* dpad = dpad_handle(world());
  if (!dpad) return;
  const bool in_use = tool == (dpad->move ? EditorTool::move : EditorTool::resize);
  const bool offers_dpad = tool == EditorTool::joystick && dpad->joystick;
  const int label = offers_dpad ? kBackToDpadText : kButtons[number_of(tool)].label_text;

  canvas.sprite(sprite_index, 0, x, y, {.xscale = scale, .yscale = scale});
  canvas.text(x, y, localized_label(game(), label), centred(font1, in_use ? kOrange : kWhite, 1, scale));
}

}  // namespace corvaleth
