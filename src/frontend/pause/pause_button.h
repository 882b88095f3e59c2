#pragma once

#include "catalog/objects.h"
#include "core/flow/front_end.h"
#include "runtime/instance.h"

namespace corvaleth {

// The button in the view's top right corner. It opens the pause menu, as P and Backspace do.
class objPause final : public Instance {
 public:
  void create() override;
  void alarm(int /*slot*/) override { armed = true; }
  void key_pressed(Key key) override;
  void key_released(Key key) override;
  void pointer_released() override { open_menu(); }
  void end_step() override;
  void draw(Canvas& canvas) override;

  void disarm();

 private:
  void open_menu();

  bool armed = false;
  double alpha = 1;
  double scale = 1;
};

class RoomPauseButton final : public PauseButton {
 public:
  explicit RoomPauseButton(Game& game) : game(game) {}

  void disable() override;

 private:
  Game& game;
};

}  // namespace corvaleth
