#pragma once

#include "runtime/instance.h"

namespace corvaleth {

// Runs a bare room for several heroes on one machine: each gets a marker of his own, drawn by lot. It has no
// story, music or camera target, so the game's own rooms use objLevel.
class objMultiplayerLevel final : public Instance {
 public:
  void create() override;
  void begin_step() override;

 private:
  std::vector<const Instance*> arrival_places() const;

  bool CreatePlayer = true;
};

}  // namespace corvaleth
