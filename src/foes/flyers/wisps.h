#pragma once

#include "foes/flyers/flyer.h"

namespace corvaleth {

// A small elemental. It bursts when it dies, and throws out its own loot.
class Wisp : public Flyer {
 public:
  using Flyer::Flyer;
  void on_destroy() override;

 protected:
  void burst();
};

class objRockGolemEarthWisp final : public Wisp {
 public:
  using Wisp::Wisp;
  void create() override;
  void on_destroy() override;
};

class objIceGolemWaterWisp final : public Wisp {
 public:
  using Wisp::Wisp;
  void on_destroy() override;
};

// Blown out by the wind wisp boss, on a drift that soon dies down. It is no kill.
class objWindWispSpawn final : public Wisp {
 public:
  using Wisp::Wisp;
  void on_destroy() override;
  void step() override;
};

// The slug boss's bomb: a fire wisp that blows up at a touch or a blow.
class objFireWispExplosion final : public Flyer {
 public:
  using Flyer::Flyer;
  void create() override;
  void on_destroy() override;
  void collision(Instance& other) override;
};

}  // namespace corvaleth
