#include <variant>

#include "foes/bosses/necromancer/soul_ghost.h"
#include "foes/foe_test.h"

namespace corvaleth {
namespace {

using SoulGhosts = FoeTest;

// The wisps drawn within this many pixels of a point: they are the only pictures here drawn in light.
int wisps_near(const Frame& frame, double x, double y) {
  constexpr double kNear = 40;
  int near = 0;
  for (const DrawCommand& command : frame.commands) {
    const auto* picture = std::get_if<PictureCommand>(&command);
    if (picture && picture->blend == Blend::additive && std::abs(picture->x - x) < kNear &&
        std::abs(picture->y - y) < kNear)
      ++near;
  }
  return near;
}

// A ghost that haunts a kind, as those of the falling rocks do, stays with the first of them while any is
// left.
TEST_F(SoulGhosts, FollowTheFirstOfTheirKindAndEndWithTheLast) {
  meet("put objMainBlock 200 96\nput objMainBlock 280 64");
  auto& trail = world().spawn<objSoulGhost>(0, 0);
  trail.target = type::objMainBlock;
  auto& glow = world().spawn<objSoulGhostStatic>(0, 0);
  glow.target = type::objMainBlock;
  step();
  EXPECT_EQ(trail.x, 200);
  EXPECT_EQ(glow.y, 96);

  world().first(type::objMainBlock)->destroy();
  step();
  EXPECT_EQ(trail.x, 280);
  EXPECT_EQ(glow.y, 64);

  world().destroy_all(type::objMainBlock);
  step();
  EXPECT_EQ(count(type::objSoulGhost) + count(type::objSoulGhostStatic), 0);
}

// Only the nine phantoms have a glow; any other host is followed in the dark, while the trail rises from it.
TEST_F(SoulGhosts, AGlowOnAnyoneButAPhantomShedsNothing) {
  for (const bool trailing : {false, true}) {
    SCOPED_TRACE(trailing ? "trail" : "glow");
    meet("put objMainBlock 160 96");
    Instance& ghost = trailing ? static_cast<Instance&>(world().spawn<objSoulGhost>(0, 0))
                               : world().spawn<objSoulGhostStatic>(0, 0);
    static_cast<Haunt&>(ghost).target = type::objMainBlock;
    step(30);
    ASSERT_EQ(ghost.x, 160);
    whole_room();
    const int wisps = wisps_near(game().frame(), ghost.x, ghost.y);
    if (trailing) {
      EXPECT_GT(wisps, 0);
    } else {
      EXPECT_EQ(wisps, 0);
    }
  }
}

}  // namespace
}  // namespace corvaleth
