#pragma once

#include <vector>

#include "world/areas/factors.h"

namespace corvaleth {

struct LiquidKind {
  Factors factors;
  double vsp_down;   // the fastest that things sink in it
  double spread;     // how hard a point of the surface drags its neighbours
  double dampening;  // of each point's spring
  double constant;   // its stiffness
  Colour colour;
};

inline constexpr LiquidKind kPlainLiquid{.factors = {},
                                         .vsp_down = 2,
                                         .spread = 0.0125,
                                         .dampening = 0.05,
                                         .constant = 0.015,
                                         .colour = {0, 191, 255}};
inline constexpr LiquidKind kWater{
    .factors = {.move_factor = 0.5, .acc_factor = 0.5, .frict_factor = 2, .jump_factor = 0.9},
    .vsp_down = 3,
    .spread = 0.08,
    .dampening = 0.02,
    .constant = 0.07,
    .colour = {0, 128, 255}};

// One point of a liquid's surface, on a spring. A splash sets its vertical speed.
class objLiquidPoint final : public Instance {
 public:
  void end_step() override;

  // Moves it by that much, and speeds it by as much.
  void drag(double amount);

  double dampening = 0, constant = 0;
};

// A drop from a splash, in its `image_blend`. It ripples the surface when it falls back.
class objLiquidDrop final : public Instance {
 public:
  void create() override;
  void alarm(int /*slot*/) override { cansplash = true; }
  void end_step() override;
  void draw(Canvas& canvas) override;

 private:
  bool cansplash = false;
};

// A pool with a rippling surface, which slows what is in it. Its scale is its size in cells.
class objLiquid : public Instance {
 public:
  explicit objLiquid(const LiquidKind& kind = kPlainLiquid) : kind(kind) {}

  void create() override;
  void on_destroy() override;
  void end_step() override;
  void draw(Canvas& canvas) override;

 private:
  void slow_swimmers();
  void spread_waves();
  void draw_body(Canvas& canvas, const Instance& left, const Instance& right, double end_y) const;
  void draw_foam(Canvas& canvas, const Instance& left, const Instance& right) const;

  LiquidKind kind;
  std::vector<Ref<objLiquidPoint>> pointList;  // from left to right; they live as long as the pool
};

// Water drags harder, ripples livelier, and turns dust into bubbles.
class objWater final : public objLiquid {
 public:
  objWater() : objLiquid(kWater) {}

  void end_step() override;
};

}  // namespace corvaleth
