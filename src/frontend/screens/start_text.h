#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The title's blinking prompt. Any key, touch or pad button resumes the game; R, twice, begins it anew.
class objStart final : public Instance {
 public:
  void create() override;
  void alarm(int slot) override;
  void key_pressed(Key key) override;
  void global_pointer_pressed() override;
  void step() override;
  void draw(Canvas& canvas) override;

  double opacity() const { return alpha; }

 private:
  bool listens() const;
  void start_game();
  void erase_save();

  double alpha = 0;
  bool brightening = true;
  bool erase_offered = false;
};

}  // namespace corvaleth
