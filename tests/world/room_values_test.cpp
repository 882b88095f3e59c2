/*
 * Checks the town's placements as data and then as a running room. The first test gathers the
 * values the placements carry, and the second steps the room and reads which sprite each gate
 * shows.
 */
#include "catalog/sprites/world.h"
#include "world/ways/portal_gate.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

// Which values each room gives is held by the rooms' own test, beside the routes; these are what the town's
// values do.
class RoomValues : public WorldTest {};

TEST_F(RoomValues, TheTownHasAGateOfEachColourAndAnArrivalFromEachWorld) {
  enter(rm_town);
  // Multisets keep duplicates, so two gates of one colour or a repeated marker fail the comparison
  // where a set would hide them.
  std::multiset<std::string> colours, markers;
  for (const Placement& placement : game().room().placements) {
    for (const RoomValue& value : placement.values) {
      if (value.key == "sprite" && placement.type == type::objPortalGate) colours.insert(value.text);
      if (value.key == "spawn_point") markers.insert(value.text);
    }
  }
  EXPECT_EQ(colours,
            (std::multiset<std::string>{"sprPortalGateYellow", "sprPortalGateOrange", "sprPortalGateBrown",
                                        "sprPortalGateGreen", "sprPortalGatePurple", "sprPortalGateBlue",
                                        "sprPortalGateWhite", "sprPortalGateBlack", "sprPortalGateGreen2"}));
  EXPECT_EQ(markers, (std::multiset<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(RoomValues, ANewGameFindsOnlyTheFirstWorldsGateOpen) {
  enter(rm_town);
  step(3);
  std::vector<SpriteId> open;
  for (const objPortalGate* gate : world().all<objPortalGate>()) {
    if (gate->sprite_index != sprPortalGateClosed) open.push_back(gate->sprite_index);
  }
  // The count proves that the other eight gates are there but closed, since the list below would
  // look the same without them.
  EXPECT_EQ(count(type::objPortalGate), 9);
  EXPECT_EQ(open, std::vector{sprPortalGateYellow});
}

}  // namespace
}  // namespace corvaleth
