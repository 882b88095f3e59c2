/*
 * Loads small rooms written as text and checks what comes of them: the instances and their order,
 * ids, boxes, load errors and tile pictures. Each test hands its text to enter, which puts it in
 * place of the second room and goes there, so a test can enter twice to compare two versions of
 * one room.
 */
#include "runtime/bare_runtime.h"
#include "runtime/load_error.h"

namespace corvaleth {
namespace {

class Rooms : public BareRuntime {
 protected:
  void enter(const std::string& text) {
    game->replace_room(kSecond, "key p Probe\nkey # Slab name=tile\nkey L Lift\n" + text);
    game->goto_room(kSecond);
    // goto_room only asks for the change; the step carries it out.
    game->step();
  }
};

TEST_F(Rooms, CreateTerrainFirstStandThingsOnTheirCellsAndGiveValuesAfterCreate) {
  enter("grid\n.p\n##\nend\nat 1 0 name=hero xscale=-1");
  // Names are values, given after create, so all three creations log as new. The tiles come before
  // the hero although his row is written above theirs.
  EXPECT_EQ(run(0), "new.create new.create new.create tile.room_start tile.room_start hero.room_start");

  const Probe& hero = *world().all<Probe>().back();
  // Cells are 16 wide and high: row 0 ends at y 15, where his feet rest, and his head reaches
  // above the room.
  EXPECT_EQ(hero.bbox(), (Box{19, -4, 28, 15}));
  EXPECT_EQ(hero.image_xscale, -1);
  EXPECT_EQ(game->room().width, 32);
}

TEST_F(Rooms, PlacedIdsOutliveEditsElsewhereAndTellTheirRoom) {
  enter("grid\n....\n.p.L\nend");
  const InstanceId probe = world().first<Probe>()->id();
  const InstanceId lift = world().first<Lift>()->id();
  EXPECT_LE(number_of(lift), 132767);
  EXPECT_EQ(room_of_placed_id(probe), kSecond);
  EXPECT_EQ(room_of_placed_id(lift), kSecond);
  EXPECT_EQ(room_of_placed_id(add("loose").id()), RoomId::none);

  // New things stand before and around the two, yet the p in column 1 and the L in column 3 of row
  // 1 keep their ids: 16 + 8 is 24 and 3 * 16 is 48.
  enter("put Probe 3 3\ngrid\nLp##p\n#p.L\nend");
  EXPECT_EQ(world().find(probe)->x, 24);
  EXPECT_EQ(world().find(lift)->x, 48);
}

// Side by side in a row, or one under another in a column, like cells of a run are one instance stretched
// over them, with the first cell's id; `at` reaches it from any of them.
TEST_F(Rooms, ARunOfLikeCellsIsOneInstanceStretchedOverThem) {
  enter(
      "key r Slab anchor=origin run=row\nkey c Slab anchor=origin run=column\ngrid\nrrr.r\nc.rr\nc\ncc\nend\n"
      "at 2 0 name=long\nat 4 0 name=one\nat 0 3 name=tall\nat 3 1 name=pair\nat 1 3 name=lone");
  std::map<std::string, Box> boxes;
  for (const Slab* slab : world().all<Slab>()) boxes[slab->name] = slab->bbox();
  // Three cells in a row reach from x 0 to 3 * 16 - 1 = 47. The gap in column 3 ends that run, and
  // the last c stays alone because a column does not grow sideways.
  EXPECT_EQ(boxes, (std::map<std::string, Box>{{"long", {0, 0, 47, 15}},
                                               {"one", {64, 0, 79, 15}},
                                               {"tall", {0, 16, 15, 63}},
                                               {"pair", {32, 16, 63, 31}},
                                               {"lone", {16, 48, 31, 63}}}));

  const InstanceId run = world().first<Slab>()->id();
  enter("key r Slab anchor=origin\ngrid\nr\nend");
  EXPECT_EQ(world().first<Slab>()->id(), run);
}

TEST_F(Rooms, MistakesNameTheirFileAndLine) {
  data.write("rooms/loop.inc", "include loop.inc");
  // Each message is looked for as a part of the error's text. In the id case, x 99 lies in cell 99
  // / 16 = 6.
  const std::pair<const char*, const char*> cases[] = {
      {"sise 1 1", "test.room:4: unknown line"},
      {"size 1 x", "test.room:4: the line needs a number"},
      {"size 9 9\nput Toad 1 1", "test.room:5: there is no object type Toad"},
      {"size 9 9\nput prop sprToad 1 1", "test.room:5: there is no sprite sprToad"},
      {"size 9 9\nput Probe 1 1 hp=3", "test.room:5: Probe takes no value \"hp\""},
      {"size 9 9\nput Probe 1e9 1", "test.room:5: this lies too far"},
      {"grid\n.?\nend", "test.room:5: no key for '?'"},
      {"grid\n.p", "test.room:5: the grid has no \"end\""},
      {"grid\n.p\nend\nat 0 0 name=a", "test.room:7: the latest grid has no instance"},
      {"key r Probe run=row", "test.room:4: a run is made of instances with anchor=origin"},
      {"key r Probe anchor=origin run=diagonal", "test.room:4: a run is along a \"row\" or a \"column\""},
      {"size 9 9\nput Lift 0 0 id=7\nput Lift 99 0 id=7", "test.room:6: the block in cell 6 0 takes the id"},
      {"include loop.inc", "rooms/loop.inc:1: the includes go round"},
      {"", "has no size"}};
  for (const auto& [text, message] : cases) {
    try {
      enter(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const LoadError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

TEST_F(Rooms, TilesArePickedByTheirNeighbours) {
  enter("size 160 160\nkey # Slab tiles=set\ngrid\n\n.###.#\n.###\n.####\nend");
  // Gives the column and row in the tile set of the piece drawn at a room pixel, or -1 for both
  // where no piece covers it.
  const auto source_at = [this](int x, int y) {
    for (const Piece& piece : game->room().scenery.at(0).pieces) {
      if (!Box{0, 0, piece.part.width() - 1, piece.part.height() - 1}.moved(piece.x, piece.y).contains(x, y))
        continue;
      return std::pair(piece.part.left / kCellSize, piece.part.top / kCellSize);
    }
    return std::pair(-1, -1);
  };
  EXPECT_EQ(source_at(16, 16), std::pair(0, 0));
  EXPECT_EQ(source_at(40, 30), std::pair(1, 0));
  EXPECT_EQ(source_at(40, 40), std::pair(1, 1));
  // The pixel is in the upper right quarter of cell 3 3: the cells above and to the right are
  // filled, but the one diagonally between them is empty.
  EXPECT_EQ(source_at(60, 50), std::pair(3, 0)) << "the inner corner above the step";
  EXPECT_EQ(source_at(80, 16), std::pair(0, 0)) << "a lone tile takes a quarter of each corner";
  EXPECT_EQ(source_at(95, 31), std::pair(2, 2));
  EXPECT_FALSE(world().first<Slab>()->visible);
}

}  // namespace
}  // namespace corvaleth
