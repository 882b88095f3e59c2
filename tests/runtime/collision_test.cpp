/*
 * Checks which points, shapes and instances touch, using BareRuntime's small sprites, where an
 * unscaled slab or lift covers 16 by 16 pixels from its position. Instances are placed, moved or
 * changed and then asked at once, with no game step between.
 */
#include <functional>
#include <vector>

#include "runtime/bare_runtime.h"

namespace corvaleth {
namespace {

using Collision = BareRuntime;

TEST_F(Collision, EdgesAreInclusiveAndHalvesRoundUp) {
  add<Slab>("floor", -16, 0);
  const Probe& a = add("a");
  const auto meets = [&](double x, double y) { return a.place_meeting(x, y, type_of<Slab>); };
  // The floor covers -16 to -1 across and 0 to 15 down. Feet at -0.51 round to -1 and miss; at
  // -0.5 they round to 0 and meet it. At x = 4 the body's left edge is -1, the floor's last
  // column.
  EXPECT_FALSE(meets(-8, -1));
  EXPECT_FALSE(meets(-8, -0.51));
  EXPECT_TRUE(meets(-8, -0.5));
  EXPECT_TRUE(meets(4, 5));
  EXPECT_FALSE(meets(5, 5));
}

TEST_F(Collision, FindsEachOnceOldestFirstAndNeverTheCaller) {
  Instance* lift = &add<Lift>("lift", 10, 10);
  Instance* straddling = &add<Slab>("straddling", 8, 8);
  Instance* outside = &add<Slab>("outside", -900, -900);
  const Probe& a = add("a", 16, 24);
  EXPECT_EQ(a.all_in(a.shape(), type_of<Probe>), (std::vector{lift, straddling}));
  EXPECT_EQ(a.instance_place(-890, -890, type_of<Probe>), outside);
  EXPECT_FALSE(a.place_meeting(-700, -700, type_of<Probe>));
}

TEST_F(Collision, SeesAMoveADeactivationAndADeathAtOnce) {
  Slab& tile = add<Slab>("tile");
  const auto there = [&](double x) { return world().any_in(Point{x, 0}, {type_of<Slab>}); };
  tile.deactivate();
  EXPECT_FALSE(there(0));
  tile.activate();
  // A slab is bound as fixed, so it is unfixed before it moves.
  tile.unfix();
  tile.x = 100;
  EXPECT_FALSE(there(0));
  EXPECT_TRUE(there(100));
  tile.destroy();
  EXPECT_FALSE(there(100));
}

TEST_F(Collision, MasksMayBeExactMirroredScaledAndTurned) {
  Probe& wedge = add("wedge", 100, 100);
  wedge.mask_index = kWedge;
  EXPECT_FALSE(wedge.touches(Point{100, 100}));
  EXPECT_TRUE(wedge.touches(Point{100, 100}, Precision::box));
  EXPECT_TRUE(wedge.touches(Point{103, 100}));

  wedge.image_xscale = -2;
  EXPECT_EQ(wedge.bbox(), (Box{92, 100, 99, 103}));
  // Mirrored and doubled, the wedge's last column fills 92 and 93, so in the top row 93 is solid
  // and 94 is not.
  EXPECT_TRUE(wedge.touches(Point{93, 100}));
  EXPECT_FALSE(wedge.touches(Point{94, 100}));

  Probe& pole = add("pole", 0, 0);
  pole.image_angle = 45;  // its top leans to the left
  EXPECT_TRUE(pole.touches(Point{-10, -10}));
  EXPECT_TRUE(pole.bbox().contains(-16, 3));
  EXPECT_FALSE(pole.touches(Point{-16, 3}));
}

TEST_F(Collision, AMovingThingsShapeFollowsEachChange) {
  Probe& mover = add("mover", 50, 50);
  Probe& fresh = add("fresh", 50, 50);
  const std::vector<std::function<void(Probe&)>> changes{
      [](Probe& probe) { probe.x += 0.6; },           [](Probe& probe) { probe.y -= 3; },
      [](Probe& probe) { probe.image_xscale = -1; },  [](Probe& probe) { probe.image_yscale = 2; },
      [](Probe& probe) { probe.image_angle = 30; },   [](Probe& probe) { probe.sprite_index = kSquare; },
      [](Probe& probe) { probe.mask_index = kWedge; }};
  // The changes add up, so each is checked on top of those before it.
  for (std::size_t change = 0; change < changes.size(); ++change) {
    ASSERT_FALSE(mover.touches(Point{-1000, -1000}));  // asks for the shape, as a search would
    changes[change](mover);
    changes[change](fresh);
    EXPECT_EQ(mover.shape().box(), fresh.shape_at(fresh.x, fresh.y).box()) << "change " << change;
  }
}

TEST_F(Collision, LinesAndCirclesMissTheCornersOfTheirBoxes) {
  const Slab& tile = add<Slab>("tile");
  EXPECT_TRUE(tile.touches(Line{-10, 8, 40, 8}));
  EXPECT_TRUE(tile.touches(Line{0, 28, 28, 0}));
  // The box around this line still covers the tile, but the line's nearest point, (17, 17), lies
  // past the tile's corner at (15, 15).
  EXPECT_FALSE(tile.touches(Line{0, 34, 34, 0}));
  EXPECT_TRUE(tile.touches(Circle{25, 8, 10}));
  // The tile's corner is about 12.7 away, beyond the radius of 10.
  EXPECT_FALSE(tile.touches(Circle{24, 24, 10}));
  // The rectangle's corners are given in reverse, and it still meets the tile at (15, 15).
  EXPECT_TRUE(tile.touches(Rectangle{30, 30, 15, 15}));
}

}  // namespace
}  // namespace corvaleth
