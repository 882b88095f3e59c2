#pragma once

#include <optional>
#include <vector>

#include "catalog/objects.h"
#include "frontend/touch/touch_layout.h"

namespace corvaleth {

// A control on the screen of a phone. None of them knows the hero: each holds keys down while it is touched.
class TouchControl : public Instance {
 public:
  explicit TouchControl(const ControlKind& kind) : layout(kind) {}

  void create() override { layout.load(Save(game())); }
  void draw(Canvas&) override {}
  void draw_gui(Canvas& canvas) final;
  void clean_up() override { drop_keys(); }

 protected:
  virtual void draw_control(Canvas& canvas) const = 0;

  Point place() const { return layout.place(game().screen().gui); }
  bool held(Key key) const { return input().keyboard().held(key); }

  void add_key(Key key, double left, double top, double width, double height);
  // `side` is that of the square at scale 1.
  void add_square_key(Key key, double side);
  void drop_keys();
  void draw_frame(Canvas& canvas, int frame, double alpha) const;

  ControlLayout layout;

 private:
  std::vector<VirtualKey> keys;
};

// The direction pad, or the stick that appears under a thumb on the left half. It brings the three buttons.
class objDpad final : public TouchControl {
 public:
  objDpad() : TouchControl(kDpadControl) {}

  void create() override;
  void end_step() override;

 private:
  void draw_control(Canvas& canvas) const override;
  void add_pad_keys();
  void add_stick_keys();
  void wait_for_thumb();
  void follow_thumb();

  bool joystick = false;
  std::optional<int> thumb;  // the pointer that holds the stick
  Point centre, knob;
};

class objButtonJump final : public TouchControl {
 public:
  objButtonJump() : TouchControl(kJumpControl) {}

  void create() override;

 private:
  void draw_control(Canvas& canvas) const override;
};

// Attacks with the sword or the bow; each release of Tab swaps them.
class objButtonWeapon final : public TouchControl {
 public:
  objButtonWeapon() : TouchControl(kWeaponControl) {}

  void create() override;
  void end_step() override;

  bool holds_bow() const { return bow; }

 private:
  void draw_control(Canvas& canvas) const override;
  void take_weapon(bool take_bow);

  bool bow = false;
  bool just_swapped = false;
};

// The weapon switch, which holds Tab. It stays once the bow is won, and alone.
class objChangeWeapon final : public TouchControl {
 public:
  objChangeWeapon() : TouchControl(kSwitchControl) {}

  void create() override;
  void alarm(int /*slot*/) override { save_weapon(); }
  void end_step() override;
  void on_destroy() override { save_weapon(); }

 private:
  void draw_control(Canvas& canvas) const override;
  void save_weapon() { Save(game()).set(save_key::last_weapon, shows_bow); }

  bool shows_bow = false;
};

}  // namespace corvaleth
