#pragma once

#include "core/save/save.h"

namespace corvaleth {

// One of the four touch controls: where it lies unless the player moves it, and how far he may resize it.
struct ControlKind {
  Point home;  // from the view's bottom left corner, or for a negative x its bottom right one
  SaveKey<double> x_key, y_key, scale_key;
  double least_scale, most_scale;
  double resize_divisor;  // the pixels of a drag that change the scale by 1
};

inline constexpr ControlKind kDpadControl{{56, -46}, {"dpadx"}, {"dpady"}, {"dpadscale", 1.2}, 0.8, 1.6, 50};
inline constexpr ControlKind kWeaponControl{
    {-96, -32}, {"buttonweaponx"}, {"buttonweapony"}, {"buttonweaponscale", 0.75}, 0.5, 1.25, 100};
inline constexpr ControlKind kJumpControl{
    {-32, -48}, {"buttonjumpx"}, {"buttonjumpy"}, {"buttonjumpscale", 0.75}, 0.5, 1.25, 100};
inline constexpr ControlKind kSwitchControl{
    {-25, -100}, {"changeweaponx"}, {"changeweapony"}, {"changeweaponscale", 1}, 0.75, 1.5, 50};

namespace save_key {
inline constexpr SaveKey<bool> joystick{"joystick"};        // a floating stick stands in for the d-pad
inline constexpr SaveKey<bool> last_weapon{"last weapon"};  // the attack button holds the bow
}  // namespace save_key

// What the player has made of one control.
struct ControlLayout {
  explicit ControlLayout(const ControlKind& kind) : kind(&kind), scale(kind.scale_key.fallback) {}

  void load(const Save& save);
  void store(Save& save) const;
  // The control's centre on the GUI.
  Point place(Size gui) const;

  const ControlKind* kind;
  Point offset;
  double scale;
};

// The floating stick: its ring, and its knob at that offset.
void draw_joystick(Canvas& canvas, Point centre, Point knob, double dpad_scale, double alpha);

}  // namespace corvaleth
