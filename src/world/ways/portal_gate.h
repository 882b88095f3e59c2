#pragma once

#include "world/ways/passage.h"

namespace corvaleth {

// A portal between the town and a world. Its sprite is its colour, and its colour names the world.
class objPortalGate final : public Passage {
 public:
  void create() override;
  void alarm(int slot) override;
  void step() override;
  void collision(Instance& other) override;
  // A gate opens a step after it was seen to take its colour.
  bool is_open() const override { return open && world_number().has_value(); }

  // 1 to 9; nothing while it is closed.
  std::optional<int> world_number() const;
  std::optional<Destination> destination() const override;

 private:
  int prompt_text() const override;
  void draw_prompt(Canvas& canvas) const override;
  bool hides_during_talk() const override { return true; }
  void sound_press() const override;

  SpriteId old_sprite = SpriteId::none;  // as in the last step
  bool open = false;                     // for good, once it has shown its colour
};

// For a boss's death: gives every gate in the room the colour of that world, 1 to 9.
void open_portal_gates(Game& game, int world);

}  // namespace corvaleth
