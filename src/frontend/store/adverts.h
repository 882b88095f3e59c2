#pragma once

#include "catalog/objects.h"
#include "core/flow/front_end.h"
#include "runtime/instance.h"

namespace corvaleth {

// Once the player has consented: creates whichever of the two advert objects is missing. Each answers every
// callback, so a second one would pay twice.
void create_advert_objects(Game& game);

// Sets the advertising service up on a phone, and pays for a watched video.
class Obj_AdNetwork final : public Instance {
 public:
  void create() override;
  void system_event(const SystemEvent& event) override;

 private:
  void pay_reward();
};

// Pays for a video of Android's mediation service, which is watched from the pause menu.
class obj_admediation final : public Instance {
 public:
  void create() override;
  void system_event(const SystemEvent& event) override;
};

// For trying the review flow in a room of its own: the left button or a finger prepares it, and the right
// button shows it.
class InAppReviewObj final : public Instance {
 public:
  void global_pointer_pressed() override;
  void global_right_pressed() override;
  void system_event(const SystemEvent& event) override;
};

class StoreAdverts final : public Adverts {
 public:
  explicit StoreAdverts(Game& game) : game(game) {}

  void start_up() override;
  void scr_show_rewarded() override;
  void requestReview() override;

 private:
  Game& game;
};

}  // namespace corvaleth
