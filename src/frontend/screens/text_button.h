#pragma once

#include <string>

#include "catalog/objects.h"
#include "frontend/click.h"

namespace corvaleth {

// A button with a fixed text. On its own it does nothing when clicked.
class objButton : public Instance {
 public:
  explicit objButton(std::string text = "") : text(std::move(text)) {}

  void end_step() override;
  void draw(Canvas& canvas) override;

  std::string text;  // '#' breaks a line

 protected:
  virtual void on_click() {}
  // A panel takes all input while it is up.
  bool covered() const { return exists(type::objQuestionPanel); }

 private:
  Click click;
};

// Leads from the title to the co-op screens.
class objMultiButton final : public objButton {
 public:
  static constexpr Key kKey{'M'};
  static constexpr PadButton kPadButton = PadButton::select;

  objMultiButton() : objButton("Multiplayer") {}

  void create() override;
  void step() override;

 private:
  void on_click() override;
};

// Sets the number of local players.
class PlayerCountButton final : public objButton {
 public:
  explicit PlayerCountButton(int players)
      : objButton(std::to_string(players) + " Players"), players(players) {}

 private:
  void on_click() override;

  int players;
};

// Shows whether a co-op game is on, and its friend code.
class objNetworkButton final : public objButton {
 public:
  void create() override;
};

// A plate that lists keys.
class objControls final : public Instance {
 public:
  void draw(Canvas& canvas) override;
};

}  // namespace corvaleth
