#pragma once

#include <string>

#include "catalog/objects.h"
#include "frontend/screens/screen_button.h"
#include "frontend/stick_pulses.h"

// The first screen of a first run. The player's age decides whether adverts may be personalised.

namespace corvaleth {

inline constexpr int kAgeStickBeat = 10;

// "16-" or "16+". Android has the wheel alone.
class objPrivacyAge final : public ScreenButton {
 public:
  void create() override;
  bool set_value(const RoomValue& value) override;
  void pointer_released() override { choose(); }
  void step() override;
  void draw(Canvas& canvas) override;

  bool selected = false;

 private:
  bool is_adult() const { return text == "16+"; }
  void choose();

  std::string text = "16+";
  StickPulses stick_pulses{kAgeStickBeat};
};

// A row of ages, to be tapped, dragged, flicked or stepped through. iOS has the buttons alone.
class objAgeSelector final : public Instance {
 public:
  void create() override;
  void global_pointer_pressed() override;
  void global_drag(const Drag& drag) override;
  void step() override;
  void draw(Canvas& canvas) override;

  int shown_age() const;

  bool selected = false;  // it has been turned

 private:
  int age() const;

  double offset = 0;  // in pixels of a drag
  double velocity = 0;
  double grip = 0;  // from the dragging pointer to the offset
  StickPulses stick_pulses{kAgeStickBeat};
};

// "Accept" or "Policy". It appears once an age is given.
class objPrivacyAccept final : public ScreenButton {
 public:
  bool set_value(const RoomValue& value) override;
  void pointer_pressed() override;
  void pointer_released() override;
  void global_pointer_released() override;
  void step() override;
  void draw(Canvas& canvas) override;

 private:
  bool accepts() const { return text == "Accept"; }
  void act();

  std::string text = "Accept";
  bool pressed = false;  // the press began here
};

// The ribbon behind a screen's heading.
class objBanner final : public Instance {};

}  // namespace corvaleth
