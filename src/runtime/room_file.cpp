/*
 * Turns the text of a room file into a Room. Each line outside a grid is a command, found by its
 * first word: `key` files a Thing under a character, grid rows look their characters up, and `put`
 * describes a Thing on the spot. Both ways lead to add, which hands pictures to the Tiling and
 * appends a Placement for an instance; `at` then amends placements of the latest grid. Once all is
 * read, finish checks what only the whole room can show and completes the tiling. Problems are
 * thrown as LoadErrors, to which read adds file and line.
 */
#include "runtime/room_file.h"

#include <fmt/core.h>

#include <map>
#include <optional>
#include <span>

#include "platform/folder.h"
#include "runtime/catalog.h"
#include "runtime/load_error.h"
#include "runtime/shape.h"
#include "runtime/tiling.h"

namespace corvaleth {
namespace {

// For pictures that name no depth; an instance falls back on its type's.
constexpr int kSceneryDepth = 100;
constexpr int kDeepestInclude = 8;
constexpr int kMostGrids = 6;
// A slot holds one id for each cell, so an id is made of room, slot and cell.
constexpr int kCellsPerSlot = kAllCells.width() * kAllCells.height();
constexpr int kSlots = kPlacedIdsPerRoom / kCellsPerSlot;  // one for each grid, the rest for `put`
constexpr int kCarrierRowStride = 61;                      // keeps the cells of nearby rows apart

using Words = std::span<const std::string_view>;

// In the order of the names in anchor_named, which casts an index to this type.
enum class Anchor : std::uint8_t { floor, ceiling, centre, corner, origin };

// Which like cells of a grid make one instance.
enum class Run : std::uint8_t { none, row, column };

// What a `key` or a `put` describes.
struct Thing {
  // At most one of `type` and `prop` is set. Neither is set for `scenery`, which shows only
  // through its look.
  TypeId type = TypeId::none;
  SpriteId prop = SpriteId::none;
  TileLook look;
  Anchor anchor = Anchor::floor;
  Run run = Run::none;
  Point offset;
  Point scale{1, 1};
  std::optional<int> depth;
  int frame = -1;
  // 0 means that no id= was given; carrier numbers start at 1.
  int carrier_number = 0;
  std::vector<RoomValue> values;
};

// The words are views into `line` and last no longer than its text. A "//" opens a comment only at
// the start of a word, so "a//b" is one word.
std::vector<std::string_view> words_of(std::string_view line) {
  static constexpr std::string_view kBlanks = " \t";
  std::vector<std::string_view> words;
  for (std::size_t begin = 0; (begin = line.find_first_not_of(kBlanks, begin)) != std::string_view::npos;) {
    // For the last word find_first_of gives npos, and substr cuts the huge length down to what is
    // left.
    const std::string_view word = line.substr(begin, line.find_first_of(kBlanks, begin) - begin);
    if (word.starts_with("//")) break;
    words.push_back(word);
    begin += word.size();
  }
  return words;
}

RoomValue value_of(std::string_view word) {
  // The first equals sign splits, so "text=a=b" has the key "text" and the value "a=b".
  const std::size_t equals = word.find('=');
  if (equals == std::string_view::npos) throw LoadError(fmt::format("expected key=value, not \"{}\"", word));
  return {std::string(word.substr(0, equals)), std::string(word.substr(equals + 1))};
}

// The key serves only the message: the line needs a number, not "abc".
double number_in(std::string_view word) { return RoomValue{"the line", std::string(word)}.number(); }
int whole_in(std::string_view word) { return round_int(number_in(word)); }

void expect_words(Words words, std::size_t least, std::string_view form) {
  if (words.size() < least) throw LoadError(fmt::format("expected \"{}\"", form));
}

Anchor anchor_named(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kNames{"floor", "ceiling", "centre", "corner", "origin"};
  const auto found = std::find(kNames.begin(), kNames.end(), name);
  if (found == kNames.end()) throw LoadError(fmt::format("there is no anchor \"{}\"", name));
  return static_cast<Anchor>(found - kNames.begin());
}

// Where, from a cell's corner, an origin must lie for `mask` to take its place in the cell.
Point anchored(Anchor anchor, const Box& mask) {
  // Rounded down to stay on whole pixels, also for a mask larger than the cell: a width of 19
  // gives -1.5, so the mask begins 2 pixels left of the cell.
  const double centre_x = floor_int((kCellSize - mask.width()) / 2.0) - mask.left;
  const double centre_y = floor_int((kCellSize - mask.height()) / 2.0) - mask.top;
  const auto top = static_cast<double>(-mask.top);
  switch (anchor) {
    // `bottom` is the mask's last row, not the one after it. With bottom 7 the origin lies at 16 -
    // 1 - 7 = 8, and the mask ends on row 15, the last of the cell.
    case Anchor::floor: return {centre_x, kCellSize - 1.0 - mask.bottom};
    case Anchor::ceiling: return {centre_x, top};
    case Anchor::centre: return {centre_x, centre_y};
    case Anchor::corner: return {static_cast<double>(-mask.left), top};
    case Anchor::origin: break;
  }
  return {};
}

Run run_named(std::string_view name) {
  if (name == "row") return Run::row;
  if (name == "column") return Run::column;
  throw LoadError(fmt::format("a run is along a \"row\" or a \"column\", not \"{}\"", name));
}

// Ids are reckoned with the cells of kAllCells only, so a cell beyond them has no number to go by.
void check_cell(Cell cell) {
  if (!kAllCells.contains(cell.column, cell.row)) throw LoadError("this lies too far from the room's corner");
}

// Reads one room: read for its file, which calls itself for includes, then finish once. An include
// shares all the state here, so the keys it defines serve the room that includes it. It holds
// references to the sources and the room, which must outlive it.
class RoomReader {
 public:
  RoomReader(const RoomSources& sources, Room& room)
      : sources(sources), room(room), tiling(sources.sprites, room) {}

  void read(std::string_view text, const std::string& file);
  void finish();

 private:
  struct Grid {
    Cell corner;
    int rows = 0, columns = 0;
    // Indexes into `room.placements`. That list only grows while reading, so they stay right where
    // pointers would dangle. All the cells of a run share one index.
    std::map<Cell, std::size_t> placements;
    std::map<Cell, char> runs;  // the cells of runs, by their key
  };

  void read_line(std::string_view line);
  void read_grid_row(std::string_view row);
  bool extend_run(const Thing& thing, char key, Cell cell);

  void include(Words words);
  void size(Words words);
  void colour(Words words);
  void layer(Words words);
  void key(Words words);
  void grid(Words words);
  void put(Words words);
  void at(Words words);
  void ends_game(Words /*words*/) { room.ends_game = true; }

  SpriteId sprite_named(std::string_view name) const;
  Thing read_what(Words& words) const;
  void read_options(Thing& thing, Words words) const;
  bool read_look(TileLook& look, const RoomValue& value) const;
  Box mask_of(const Thing& thing) const;

  void add(const Thing& thing, Cell cell, int slot, Point origin);
  InstanceId carrier_id(int number) const;
  void check_ids() const;

  const RoomSources& sources;
  Room& room;
  Tiling tiling;

  std::map<char, Thing> legend;
  // Kept after its "end", for the `at` lines that follow.
  Grid latest_grid;
  bool in_grid = false;
  // Counts the grids of includes as well; the latest one's slot is this less 1.
  int grids = 0;
  // How many instances `put` has placed in each cell, which is also the next one's place among the
  // slots for puts.
  std::map<Cell, int> puts_in_cell;
  int includes_open = 0;
  int room_line = 0;  // of the room's own file, even while an include is read
};

void RoomReader::read(std::string_view text, const std::string& file) {
  int number = 0;
  for (std::size_t begin = 0; begin < text.size();) {
    // Without a further newline find gives npos, and substr takes the rest of the text.
    std::string_view line = text.substr(begin, text.find('\n', begin) - begin);
    // Must come before the carriage return is cut off, or the next line would begin one character
    // early.
    begin += line.size() + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    if (includes_open == 0) room_line = number;
    try {
      read_line(line);
    } catch (const LoadError& error) {
      // An error in an include passes through here once for each open file, so its message starts
      // with the place of the outermost include line and ends with the place of the fault.
      throw LoadError(file, number, error.what());
    }
  }
  // Also holds for an include: a grid has to end in the file that began it.
  if (in_grid) throw LoadError(file, number, "the grid has no \"end\"");
}

void RoomReader::read_line(std::string_view line) {
  static constexpr std::pair<std::string_view, void (RoomReader::*)(Words)> kCommands[] = {
      {"include", &RoomReader::include}, {"size", &RoomReader::size}, {"colour", &RoomReader::colour},
      {"layer", &RoomReader::layer},     {"key", &RoomReader::key},   {"grid", &RoomReader::grid},
      {"put", &RoomReader::put},         {"at", &RoomReader::at},     {"ends-game", &RoomReader::ends_game}};

  // A row is taken as it stands, before any splitting into words: blanks count as cells, "//"
  // starts no comment, and an empty line is an empty row.
  if (in_grid) return read_grid_row(line);
  const std::vector<std::string_view> words = words_of(line);
  if (words.empty()) return;
  for (const auto& [name, command] : kCommands) {
    if (name == words.front()) return (this->*command)(Words(words).subspan(1));
  }
  throw LoadError(fmt::format("unknown line \"{}\"", words.front()));
}

void RoomReader::read_grid_row(std::string_view row) {
  Grid& grid = latest_grid;
  if (row == "end") {
    in_grid = false;
    // Without a size so far, the room takes that of the first grid, measured from the room's
    // corner: 40 columns and 23 rows from cell 0 0 make 640 by 368 pixels.
    if (room.width == 0) {
      room.width = (grid.corner.column + grid.columns) * kCellSize;
      room.height = (grid.corner.row + grid.rows) * kCellSize;
    }
    return;
  }

  for (int column = 0; column < std::ssize(row); ++column) {
    if (row[column] == '.' || row[column] == ' ') continue;
    const auto known = legend.find(row[column]);
    if (known == legend.end())
      throw LoadError(fmt::format("no key for '{}' in column {}", row[column], column));

    const Thing& thing = known->second;
    const Cell cell = grid.corner.moved(column, grid.rows);
    // A cell that continues a run makes no placement of its own.
    if (extend_run(thing, row[column], cell)) continue;
    const Point inside = anchored(thing.anchor, mask_of(thing));
    // Noted before add appends the placement, so the present size is the index it will have.
    if (thing.type != TypeId::none) grid.placements[cell] = room.placements.size();
    if (thing.run != Run::none) grid.runs[cell] = row[column];
    // Each grid has its own slot, so two grids can fill the same cell without sharing an id.
    add(thing, cell, grids - 1, {cell.column * kCellSize + inside.x, cell.row * kCellSize + inside.y});
  }
  // Rows may differ in length; the longest sets the width.
  grid.columns = std::max(grid.columns, static_cast<int>(row.size()));
  ++grid.rows;
}

// A cell that goes on with a run of its key, to its right or below it, stretches the run's instance over
// itself.
bool RoomReader::extend_run(const Thing& thing, char key, Cell cell) {
  if (thing.run == Run::none) return false;
  const bool along_row = thing.run == Run::row;
  Grid& grid = latest_grid;
  // Rows are read from the top and cells from the left, so this neighbour has already been dealt
  // with.
  const Cell before = along_row ? cell.moved(-1, 0) : cell.moved(0, -1);
  const auto run = grid.runs.find(before);
  if (run == grid.runs.end() || run->second != key) return false;

  // add makes this check for other cells, but is not reached for this one.
  check_cell(cell);
  // Always found: key allows runs of instances only, so a cell in `runs` is in `placements` too.
  const std::size_t index = grid.placements.at(before);
  Point& scale = room.placements[index].scale;
  if (along_row) {
    // Each cell adds the key's own scale: three cells with xscale=2 make 6.
    scale.x += thing.scale.x;
  } else {
    scale.y += thing.scale.y;
  }
  grid.placements[cell] = index;
  grid.runs[cell] = key;
  return true;
}

void RoomReader::include(Words words) {
  expect_words(words, 1, "include FILE");
  // A circle is known by its depth, not by comparing names: eight includes may be open at once,
  // and a ninth is refused.
  if (includes_open == kDeepestInclude) throw LoadError("the includes go round in a circle");
  const std::string file = fmt::format("rooms/{}", words[0]);
  // Has to live until read returns, for the words are views into it.
  const std::string text = read_shipped(sources.data, file, file);
  ++includes_open;
  read(text, file);
  --includes_open;
}

void RoomReader::size(Words words) {
  expect_words(words, 2, "size WIDTH HEIGHT");
  room.width = whole_in(words[0]);
  room.height = whole_in(words[1]);
  // The size is in pixels, the check in cells. A size of 0 passes here and is refused by finish.
  check_cell({room.width / kCellSize, room.height / kCellSize});
}

void RoomReader::colour(Words words) {
  expect_words(words, 3, "colour RED GREEN BLUE");
  const auto channel = [](std::string_view word) {
    // Clamped before the cast, which would wrap: 300 becomes 255, not 44.
    return static_cast<std::uint8_t>(std::clamp(whole_in(word), 0, 255));
  };
  room.colour = {channel(words[0]), channel(words[1]), channel(words[2])};
}

void RoomReader::layer(Words words) {
  expect_words(words, 1, "layer NAME [SPRITE] depth=N");
  Layer made{.name = std::string(words[0])};
  for (const std::string_view word : words.subspan(1)) {
    // A word without an equals sign is the sprite.
    if (word.find('=') == std::string_view::npos) {
      made.sprite = sprite_named(word);
      continue;
    }
    const RoomValue value = value_of(word);
    const bool known = value.assign("depth", made.depth) || value.assign("x", made.x) ||
                       value.assign("y", made.y) || value.assign("hspeed", made.hspeed) ||
                       value.assign("pinned", made.pinned) || value.assign("rise", made.rise);
    if (!known) throw LoadError(fmt::format("a layer takes no value \"{}\"", value.key));
  }
  // A layer replaces an earlier one of the same name and goes to the end of the list. A room can
  // so override a layer from an include, and Room::layer finds no stale one.
  std::erase_if(room.layers, [&made](const Layer& earlier) { return earlier.name == made.name; });
  room.layers.push_back(std::move(made));
}

void RoomReader::key(Words words) {
  expect_words(words, 2, "key CHARACTER WHAT");
  // One byte, as a grid counts its columns in bytes; a letter that takes two in UTF-8 is refused.
  if (words[0].size() != 1) throw LoadError("a key is one character");
  const char character = words[0].front();
  words = words.subspan(1);
  Thing thing = read_what(words);
  read_options(thing, words);
  // extend_run needs a placement to stretch, which a picture does not have.
  if (thing.run != Run::none && (thing.type == TypeId::none || thing.anchor != Anchor::origin))
    throw LoadError("a run is made of instances with anchor=origin");
  // Defining a character again affects later rows only; what has been placed keeps the old
  // meaning.
  legend[character] = std::move(thing);
}

void RoomReader::grid(Words words) {
  // Slots from kMostGrids on belong to `put`, so one more grid would run into their ids.
  if (++grids > kMostGrids) throw LoadError(fmt::format("a room holds at most {} grids", kMostGrids));
  in_grid = true;
  // Emptied at once, so `at` can no longer reach the grid before.
  latest_grid = {};
  if (words.empty()) return;
  expect_words(words, 2, "grid [COLUMN ROW]");
  latest_grid.corner = {whole_in(words[0]), whole_in(words[1])};
  check_cell(latest_grid.corner);
}

void RoomReader::put(Words words) {
  expect_words(words, 3, "put WHAT X Y");
  Thing thing = read_what(words);
  // Checked again because read_what takes two words for a prop: "put prop NAME 5" has three words,
  // but no Y.
  expect_words(words, 2, "put WHAT X Y");
  const Point origin{number_in(words[0]), number_in(words[1])};
  read_options(thing, words.subspan(2));
  if (thing.run != Run::none) throw LoadError("a run is made in a grid, by a key");

  // Rounded down rather than cut, so that x = -1 lies in column -1 and not in column 0.
  const Cell cell{floor_int(origin.x / kCellSize), floor_int(origin.y / kCellSize)};
  // Only instances use up slots, since pictures have no id. The third instance put in a cell gets
  // slot 6 + 2 = 8, so reordering the puts of a cell changes their ids.
  const int slot = kMostGrids + (thing.type == TypeId::none ? 0 : puts_in_cell[cell]++);
  if (slot >= kSlots) throw LoadError("too many instances are put in this cell");
  add(thing, cell, slot, origin);
}

void RoomReader::at(Words words) {
  expect_words(words, 3, "at COLUMN ROW VALUES");
  // Cells are counted from the room's corner, not the grid's. Any cell of a run finds the run's
  // one instance.
  const auto found = latest_grid.placements.find({whole_in(words[0]), whole_in(words[1])});
  if (found == latest_grid.placements.end()) throw LoadError("the latest grid has no instance in that cell");

  Placement& placement = room.placements[found->second];
  // From now on a clash of ids is reported at this line, where the id can be given.
  placement.line = room_line;
  for (const std::string_view word : words.subspan(2)) {
    RoomValue value = value_of(word);
    if (value.key == "id") {
      // A scale given here replaces the one from the key, along with what a run has added up.
      placement.id = carrier_id(round_int(value.number()));
    } else if (!value.assign("xscale", placement.scale.x) && !value.assign("yscale", placement.scale.y)) {
      placement.values.push_back(std::move(value));
    }
  }
}

SpriteId RoomReader::sprite_named(std::string_view name) const {
  const SpriteId sprite = sources.sprites.named(name);
  if (sprite == SpriteId::none) throw LoadError(fmt::format("there is no sprite {}", name));
  return sprite;
}

// Takes the words that it reads off the front.
Thing RoomReader::read_what(Words& words) const {
  // There must be a word left; the callers see to that with expect_words.
  const std::string_view name = words.front();
  words = words.subspan(1);
  if (name == "scenery") return {};
  if (name == "prop") {
    expect_words(words, 1, "prop SPRITE");
    Thing thing{.prop = sprite_named(words.front())};
    words = words.subspan(1);
    return thing;
  }
  const TypeId type = sources.catalog.types.named(name);
  // A type that is returned therefore has a binding, and add makes a placement for it.
  if (!sources.catalog.binding(type)) throw LoadError(fmt::format("there is no object type {}", name));
  return {.type = type};
}

void RoomReader::read_options(Thing& thing, Words words) const {
  for (const std::string_view word : words) {
    RoomValue value = value_of(word);
    // These say how the Thing is placed or looks and go no further; of the rest, an instance keeps
    // what it is given in `values`.
    const bool placing = value.assign("dx", thing.offset.x) || value.assign("dy", thing.offset.y) ||
                         value.assign("xscale", thing.scale.x) || value.assign("yscale", thing.scale.y) ||
                         value.assign("frame", thing.frame) || value.assign("id", thing.carrier_number) ||
                         read_look(thing.look, value);
    if (placing) continue;
    if (value.key == "anchor") {
      thing.anchor = anchor_named(value.text);
    } else if (value.key == "run") {
      thing.run = run_named(value.text);
    } else if (value.key == "depth") {
      thing.depth = round_int(value.number());
      // Used for the tiles and also passed on, so that the instance gets the same depth.
      thing.values.push_back(std::move(value));
    } else if (thing.type != TypeId::none) {
      thing.values.push_back(std::move(value));
    } else {
      throw LoadError(fmt::format("a picture takes no value \"{}\"", value.key));
    }
  }
  // The tiles stand in for the instance's own picture.
  if (thing.look.paints()) thing.values.push_back({"visible", "0"});
}

bool RoomReader::read_look(TileLook& look, const RoomValue& value) const {
  static constexpr std::pair<std::string_view, SpriteId TileLook::*> kOptions[] = {
      {"tiles", &TileLook::tiles}, {"strip", &TileLook::strip},   {"look", &TileLook::look},
      {"joins", &TileLook::joins}, {"fringe", &TileLook::fringe}, {"hang", &TileLook::hang}};
  for (const auto& [name, member] : kOptions) {
    if (value.key != name) continue;
    look.*member = sprite_named(value.text);
    return true;
  }
  return false;
}

// Measured from the origin. Whatever has no picture counts as the one pixel there.
Box RoomReader::mask_of(const Thing& thing) const {
  SpriteId mask = thing.prop;
  if (const Catalog::Binding* binding = sources.catalog.binding(thing.type)) {
    // The type's mask goes before its sprite, as it is the mask that has to fit the cell.
    mask = binding->traits.mask != SpriteId::none ? binding->traits.mask : binding->traits.sprite;
  }
  const Sprite* sprite = sources.sprites.find(mask);
  // Taken at the key's scale, so a stretched or mirrored instance is anchored by the box it really
  // fills.
  return sprite ? Shape(*sprite, 0, 0, thing.scale.x, thing.scale.y, 0).box() : Box{0, 0, 0, 0};
}

void RoomReader::add(const Thing& thing, Cell cell, int slot, Point origin) {
  check_cell(cell);
  // Moves the prop or instance only: the tile and the id go by the cell, which dx and dy leave
  // alone.
  origin = {origin.x + thing.offset.x, origin.y + thing.offset.y};
  const Catalog::Binding* binding = sources.catalog.binding(thing.type);
  const int depth = thing.depth.value_or(binding ? binding->traits.depth : kSceneryDepth);

  tiling.add_tile(cell, thing.look, depth);
  if (thing.prop != SpriteId::none)
    tiling.add_prop(thing.prop, thing.frame, origin, thing.scale.x < 0, depth);
  if (!binding) return;

  // Room 0 starts at 10,000,000 and room 1 at 20,000,000, which room_of_placed_id undoes. The slot
  // stays below kSlots, or the id would reach into the next room's.
  InstanceId id{(number_of(room.id) + 1) * kPlacedIdsPerRoom + slot * kCellsPerSlot + cell_number(cell)};
  if (thing.carrier_number != 0) {
    id = carrier_id(thing.carrier_number);
  } else if (binding->traits.carries_riders) {
    // Five columns and two rows from the corner of kAllCells give 5 + 2 * 61 = 127, so number 128.
    // There are only 599 numbers, so distant cells can share one: places 0 and 599 both give 1.
    // check_ids finds such pairs.
    const int place = cell.column - kAllCells.left + (cell.row - kAllCells.top) * kCarrierRowStride;
    id = carrier_id(1 + place % (kCarrierIdsPerRoom - 1));
  }
  room.placements.push_back({thing.type, id, origin, thing.scale, thing.values, room_line});
}

InstanceId RoomReader::carrier_id(int number) const {
  // 600 would be the base of the next room, and room_of_placed_id would take it for that room's.
  if (number < 1 || number >= kCarrierIdsPerRoom) throw LoadError("an id runs from 1 to 599");
  return InstanceId{kCarrierIdBase + number_of(room.id) * kCarrierIdsPerRoom + number};
}

// Runs when everything is read, since an `at` further down may still settle a clash.
void RoomReader::check_ids() const {
  std::map<InstanceId, int> lines;
  for (const Placement& placement : room.placements) {
    // Larger ids differ by slot or cell already; only carrier numbers can meet.
    if (number_of(placement.id) >= kPlacedIdsPerRoom) continue;
    // emplace leaves an earlier entry alone, so the message can name the line of the first block.
    const auto [earlier, is_new] = lines.emplace(placement.id, placement.line);
    if (is_new) continue;
    throw LoadError(room.file, placement.line,
                    fmt::format("the block in cell {} {} takes the id of one in line {}; give it an id=",
                                floor_int(placement.at.x / kCellSize), floor_int(placement.at.y / kCellSize),
                                earlier->second));
  }
}

void RoomReader::finish() {
  // A room that ends the game needs no size, and neither its ids nor its tiling are seen to.
  if (room.ends_game) return;
  if (room.width <= 0 || room.height <= 0) throw LoadError(room.file, room_line, "the room has no size");
  check_ids();
  tiling.finish();
}

}  // namespace

Room parse_room(const RoomSources& sources, RoomId id, std::string_view text, const std::string& file) {
  Room room{.id = id, .file = file};
  // The reader works on `room` in place, so finish has to run before the room is returned.
  RoomReader reader(sources, room);
  reader.read(text, file);
  reader.finish();
  return room;
}

Room load_room(const RoomSources& sources, RoomId id) {
  // Asked before the name is looked up, as the id may be of no known room.
  if (!sources.catalog.rooms.has(number_of(id)))
    throw LoadError(fmt::format("there is no room {}", number_of(id)));
  const std::string file = fmt::format("rooms/{}.room", sources.catalog.rooms.name(id));
  // The text is a temporary that lasts until parse_room returns; the room keeps no view into it.
  return parse_room(sources, id, read_shipped(sources.data, file), file);
}

}  // namespace corvaleth
