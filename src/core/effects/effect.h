#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// An animation that plays once: dust, sparks, bursts.
class objEffect final : public Instance {
 public:
  // A hidden, still effect shows itself with a sound and a shake when one of these rings. In the last
  // arena, where bursts of both kinds occur, the first is for fire and the second for wind.
  static constexpr int kBurstAlarm = 0;
  static constexpr int kWindBurstAlarm = 1;

  void create() override;
  void alarm(int slot) override;
  void animation_end() override { destroy(); }

 private:
  void burst(int slot);
};

// `source` is any instance of the game that the effect is to appear in.
objEffect& create_effect(const Instance& source, double x, double y, SpriteId sprite, double animation_speed);

// The spark at the centre of a creature that is hit.
void create_hit_spark(const Instance& victim);

// In the last arena, tints it like the phantoms there.
void tint_in_last_arena(Instance& instance, double alpha);

}  // namespace corvaleth
