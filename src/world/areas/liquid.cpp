/*
 * Simulates a liquid's surface as a row of points on springs, and slows the creatures inside. Each
 * point draws itself back to its rest height, while the liquid makes neighbours follow one
 * another, so a disturbance travels along the row. Falling drops feed it by giving their speed to
 * the nearest point. Drawing fills the stretches between neighbouring points and adds foam where
 * they move fast.
 */
#include "world/areas/liquid.h"

#include "catalog/sprites/core.h"
#include "core/effects/effect.h"
#include "runtime/canvas.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

constexpr int kPointSpacing = 8;

}  // namespace

void objLiquidPoint::end_step() {
  // A damped spring: the pull grows with the distance from ystart, and a share of the speed is
  // lost each step. With a constant of 0.02, a still point 10 below its rest gets a speed of -0.2,
  // which is upward.
  set_velocity(0, vspeed() - constant * (y - ystart) - dampening * vspeed());
}

void objLiquidPoint::drag(double amount) {
  y += amount;
  // The speed gets the same push as the place, so the point swings on after its neighbour has
  // stopped pulling.
  set_velocity(0, vspeed() + amount);
}

void objLiquidDrop::create() {
  constexpr int kSplashAlarm = 0;
  constexpr int kStepsToClearTheSurface = 20;
  set_alarm(kSplashAlarm, kStepsToClearTheSurface);
}

void objLiquidDrop::end_step() {
  constexpr double kGravity = 0.1;

  set_velocity(hspeed(), vspeed() + kGravity);
  if (cansplash && any_in(Point{x, y}, type::objLiquid)) {
    // Half the drop's speed replaces the point's own: a drop falling at 4 sets it moving down at
    // 2.
    if (Instance* point = world().nearest(type::objLiquidPoint, x, y)) point->set_velocity(0, vspeed() / 2);
    destroy();
  } else if (y > room().height || any_in(Point{x, y}, type::objSolid)) {
    destroy();
  }
}

void objLiquidDrop::draw(Canvas& canvas) {
  constexpr double kAlpha = 0.4;
  if (!any_in(Point{x, y}, type::objLiquid)) canvas.line({xprevious, yprevious, x, y}, {image_blend, kAlpha});
}

void objLiquid::create() {
  const int points = bbox().width() / kPointSpacing;
  // One point more than there are stretches, as both ends need one: a width of 64 gives 8
  // stretches and 9 points.
  for (int index = 0; index <= points; ++index) {
    auto& point = spawn<objLiquidPoint>(x + index * kPointSpacing, y);
    point.dampening = kind.dampening;
    point.constant = kind.constant;
    point.image_blend = kind.colour;
    pointList.emplace_back(&point);
  }
}

void objLiquid::on_destroy() {
  // The points are instances of the world in their own right, and would otherwise outlast the
  // liquid.
  for (const auto& point : pointList) point->destroy();
}

void objLiquid::end_step() {
  slow_swimmers();
  spread_waves();
}

void objLiquid::slow_swimmers() {
  constexpr double kHspMax = 3, kVspUp = -3;

  for (objEntity* swimmer : all_in<objEntity>(shape())) {
    kind.factors.apply_to(*swimmer);
    swimmer->hsp = std::clamp(swimmer->hsp, -kHspMax, kHspMax);
    // Rising is capped at 3 for each liquid, sinking by its kind. A creature that enters at -8
    // goes on at -3.
    swimmer->vsp = std::clamp(swimmer->vsp, kVspUp, kind.vsp_down);
  }
}

void objLiquid::spread_waves() {
  for (std::size_t index = 0; index < pointList.size(); ++index) {
    const auto pull = [&](objLiquidPoint& neighbour) {
      // With a spread of 0.1, a point 10 lower than its neighbour drags it down by 1. The change
      // takes effect at once, so points further right already work with the moved heights.
      neighbour.drag(kind.spread * (pointList[index]->y - neighbour.y));
    };
    if (index > 0) pull(*pointList[index - 1]);
    if (index + 1 < pointList.size()) pull(*pointList[index + 1]);
  }
}

void objLiquid::draw(Canvas& canvas) {
  const double end_y = bbox().bottom;
  for (std::size_t index = 1; index < pointList.size(); ++index) {
    draw_body(canvas, *pointList[index - 1], *pointList[index], end_y);
  }
  // A second pass, so that no stretch of the body is painted over the foam of the one before.
  for (std::size_t index = 1; index < pointList.size(); ++index) {
    draw_foam(canvas, *pointList[index - 1], *pointList[index]);
  }
}

// In columns of whole pixels, so that the translucent stretches neither overlap nor leave seams.
void objLiquid::draw_body(Canvas& canvas, const Instance& left, const Instance& right, double end_y) const {
  constexpr double kBodyAlpha = 0.3, kSurfaceAlpha = 0.35;

  // A level stretch needs one rectangle, a sloping one a column for each pixel. From 100 on the
  // left to 104 on the right, column 4 starts at 102.
  const int width = round_int(left.y) == round_int(right.y) ? kPointSpacing : 1;
  for (int column = 0; column < kPointSpacing; column += width) {
    const double top = round_int(left.y + (right.y - left.y) * column / kPointSpacing);
    if (top > end_y) continue;
    const double from = left.x + column, to = from + width - 1;
    canvas.rectangle({from, top, to, end_y}, {kind.colour, kBodyAlpha});
    canvas.rectangle({from, top, to, top}, {kWhite, kSurfaceAlpha});
  }
}

void objLiquid::draw_foam(Canvas& canvas, const Instance& left, const Instance& right) const {
  constexpr double kThickness = 4, kThinnest = 0.1;
  constexpr double kTint = 0.25;

  // The cosine makes rising and sinking foam alike, and a still point has none. At a speed of 2
  // the radius is about 1.84.
  const double radius = (1 - std::cos(left.vspeed() / 2)) * kThickness;
  if (radius <= kThinnest) return;
  const Paint foam{mix(kWhite, kind.colour, kTint)};
  canvas.line({left.x, left.y - 1, right.x, right.y - 1}, foam, 2 * radius);
  canvas.circle({left.x, left.y - 1, radius}, foam);
  canvas.circle({right.x, right.y - 1, radius}, foam);
}

void objWater::end_step() {
  constexpr double kBubbleSlowness = 1.5;
  constexpr Range kRise{0, 0.2};

  // Without this call water would neither slow swimmers nor carry waves.
  objLiquid::end_step();
  for (objEffect* effect : all_in<objEffect>(shape())) {
    if (effect->sprite_index != sprDust) continue;
    if (random().choose({true, false})) {
      effect->destroy();
      continue;
    }
    // The new sprite also keeps the bubble from being taken for dust in the next step, which would
    // slow and thin it again.
    effect->sprite_index = sprBubble;
    effect->image_speed /= kBubbleSlowness;
    effect->image_alpha /= 2;
    effect->set_velocity(effect->hspeed(), effect->vspeed() - roll(random(), kRise));
  }
}

}  // namespace corvaleth
