#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The fade-in of a play room. It calls up a level's name, and in a boss room ends in the cut-in.
class objTransition final : public Instance {
 public:
  void create() override;
  void end_step() override;
  void on_destroy() override;
  void draw(Canvas& canvas) override;

  double alpha = 1;
  Colour transition_color = kBlack;

 private:
  void show_level_name();
};

// What the ways out of a room share: the room darkens, and the pause button is dead.
class FadeOut : public Instance {
 public:
  void create() override;
  void room_end() override;
  void draw_gui_end(Canvas& canvas) override;

  RoomId rm = RoomId::none;  // none restarts the room
  double alpha = 0;
  double fade = 0.02;  // a step

 protected:
  void change_room();
};

// The fade-out of exits, doors, gates and screens. It saves the heroes as it begins.
class objTransitionOut final : public FadeOut {
 public:
  void create() override;
  void end_step() override;
};

// The fade-out of the pause menu's travel, restart and exit, which saves nothing.
class objGameOver final : public FadeOut {
 public:
  void create() override;
  void alarm(int slot) override;
  void end_step() override;
};

// The death screen: a picture shrinks onto the darkening room, rests, and vanishes.
class objGameOver_new final : public FadeOut {
 public:
  void create() override;
  void alarm(int slot) override;
  void end_step() override;
  void draw(Canvas&) override {}
  void draw_gui_end(Canvas& canvas) override;

 private:
  double scale = 10;
  double target_scale = 1;
};

// Leaves a play room for that marker of another.
objTransitionOut& travel_to(Game& game, RoomId room, int marker);
// Leaves one of the screens, twice as fast. Does nothing while a fade-out runs already.
void leave_screen_for(Game& game, RoomId room);

}  // namespace corvaleth
