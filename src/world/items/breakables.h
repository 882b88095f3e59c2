#pragma once

#include "world/items/item.h"

namespace corvaleth {

// A pot that breaks at a touch, and holds a coin half of the time.
class objPot : public objItem {
 public:
  void create() override;
  void on_destroy() override;
};

// An empty crate.
class objBox : public objItem {
 public:
  void create() override;
  void on_destroy() override;
};

// A lit bomb. It flashes ever faster, and goes off when the fuse ends or anything damages it.
class objBomb : public objItem {
 public:
  void create() override;
  void on_destroy() override;
  void end_step() override;

  void halve_fuse();

 private:
  int timer = 240;   // steps of fuse
  double proc = 60;  // steps between flashes
  double proc_timer = 60;
};

}  // namespace corvaleth
