#pragma once

#include "core/physics/entity.h"

namespace corvaleth {

// A loose thing that falls and bounces lightly: pots, chests, springs and pickups.
class objItem : public objEntity {
 public:
  void create() override;
  void on_destroy() override { report_removal(); }

 protected:
  // An impact faster than `least_speed` hurts it; one at `full_speed` costs `damage`.
  struct Fragility {
    double damage, least_speed, full_speed;
  };

  void set_fragility(const Fragility& fragility);
};

}  // namespace corvaleth
