/*
 * Works out which nodes can be reached from which, and at what cost. link probes the terrain in
 * whole cells from the node's own place, choosing its probes by footing, and hands each find to
 * node_connect, which stores a one-way link. Costs and drawing both go through get_node_x, so they
 * agree on the shorter way round in a wrapping room. Nodes and zones draw themselves in test mode
 * only.
 */
#include "foes/paths/node.h"

#include "catalog/sprites/foes.h"
#include "core/globals.h"
#include "core/helpers/space.h"

namespace corvaleth {
namespace {

constexpr double kMarkAlpha = 0.5;

// The same place one room width away, beyond the farther edge.
double across_edge(double x, const Room& room) {
  // In a room 320 wide, 10 becomes 330 and 310 becomes -10.
  return x < room.width / 2.0 ? x + room.width : x - room.width;
}

}  // namespace

double get_node_x(double from_x, const objNode& node) {
  if (!global(node.game()).room_wrap) return node.x;
  const double copy = across_edge(node.x, node.room());
  // Seen from 5 in a room 320 wide, a node at 310 is 305 away but its copy at -10 only 15, so -10
  // is returned.
  return std::abs(copy - from_x) < std::abs(node.x - from_x) ? copy : node.x;
}

int node_distance(const objNode& from, const objNode& to) {
  constexpr double kPixelsPerCost = 10;
  // Costs are whole tens of pixels, so short steps are coarse: 16 pixels cost 2 and 32 cost 3.
  return round_int(point_distance(from.x, from.y, get_node_x(from.x, to), to.y) / kPixelsPerCost);
}

void draw_link(Canvas& canvas, Point from, const objNode& to, Colour colour, double alpha) {
  const double to_x = get_node_x(from.x, to);
  canvas.line({from.x, from.y, to_x, to.y}, {colour, alpha});
  // to_x differs from the node's own x just when the copy was nearer. The first line then runs out
  // past the edge, and this one comes in from the other side to the real node.
  if (!equal(to_x, to.x)) canvas.line({across_edge(from.x, to.room()), from.y, to.x, to.y}, {colour, alpha});
}

void objNode::create() {
  image_alpha = kMarkAlpha;
  rest();
}

bool objNode::set_value(const RoomValue& value) {
  return value.assign("type", footing) || Instance::set_value(value);
}

void objNode::draw(Canvas& canvas) {
  if (!global(game()).test_mode) return;
  draw_self(canvas);
  if (!mouse_over(*this)) return;
  for (const Link& link : connections) {
    if (link.to) draw_link(canvas, {x, y}, *link.to, kWhite, 1);
  }
}

void objNode::node_connect(objNode& other) {
  const auto leads_there = [&other](const Link& link) { return link.to == &other; };
  if (std::any_of(connections.begin(), connections.end(), leads_there)) return;
  connections.push_back({&other, node_distance(*this, other)});
}

void objNode::link() {
  if (footing == NodeFooting::wall) {
    // A wall node leads only to a node one cell above it, so climbing goes cell by cell.
    if (objNode* above = node_at(x, y - cell())) node_connect(*above);
    return;
  }
  for (const int way : {-1, 1}) link_sideways(way);
  if (footing == NodeFooting::platform) link_drop();
  for (const int way : {-1, 1}) link_falls(way);
  link_jumps();
}

void objNode::hug_wall() {
  unfix();
  sprite_index = sprWallJumpNode;
  const double width = sprite_width();
  for (const int way : {-1, 1}) {
    // Moves half a sprite width toward the solid: at x 40 and width 16, a wall on the left brings
    // it to 32.
    if (solid_at(x + way * width, y)) x += way * width / 2;
  }
}

int objNode::cell() const { return global(game()).grid_size; }

objNode* objNode::floor_at(double at_x, double at_y) const {
  objNode* node = node_at(at_x, at_y);
  return node && node->footing != NodeFooting::wall ? node : nullptr;
}

// The next node of its row, and whatever lies a little above or below the gap before that.
void objNode::link_sideways(int way) {
  const Globals& settings = global(game());
  // A jump needs the cell overhead free, and stepping down needs the neighbouring cell free. Both
  // are judged once, at the start of the row.
  const bool may_jump = !solid_at(x, y - cell());
  const bool may_step_off = !solid_at(x + way * cell(), y);

  double column = x;
  for (int columns = 0; columns < settings.nodes_connect_h; ++columns) {
    column += way * cell();
    // With cells of 16 in a room 320 wide, going right from 312 gives 328, which wraps to 8.
    if (settings.room_wrap && (column < 0 || column > room().width)) column -= way * room().width;

    // The first floor node on the row ends the search; nodes farther along are reached through it.
    if (objNode* next = floor_at(column, y)) return node_connect(*next);
    if (may_jump) link_heights_in(column);
    if (may_step_off) link_steps_down_in(column);
    // Tested last, so that the top of the very block that bars the way can still be linked as a
    // step up.
    if (solid_at(column, y)) return;
  }
}

void objNode::link_heights_in(double column) {
  constexpr double kSightStep = 4;

  for (int up = 1; up <= global(game()).nodes_connect_v; ++up) {
    objNode* node = node_at(column, y - up * cell());
    if (node && line_of_sight(*this, x, y, node->x, node->y, kSightStep)) node_connect(*node);
  }
}

void objNode::link_steps_down_in(double column) {
  for (int down = 1; down <= global(game()).nodes_connect_v; ++down) {
    const double row = y + down * cell();
    if (solid_at(column, row)) return;
    // The cell above the node must be free as well, or the walker could not get in from the side.
    if (objNode* node = floor_at(column, row); node && !solid_at(column, row - cell())) node_connect(*node);
  }
}

// Down through its own platform, whatever lies beneath.
void objNode::link_drop() {
  for (int drop = cell(); y + drop < room().height; drop += cell()) {
    if (objNode* node = floor_at(x, y + drop)) return node_connect(*node);
  }
}

// Off the ledge and all the way down.
void objNode::link_falls(int way) {
  double column = x;
  // The test is on the column just handled, so a block or node on this row ends the walk outward,
  // but only after that column's own drop has been tried.
  for (int out = 0; out < global(game()).nodes_connect_v && is_open(column, y); ++out) {
    column += way * cell();
    for (int drop = 0; y + drop < room().height && !solid_at(column, y + drop); drop += cell()) {
      if (objNode* node = floor_at(column, y + drop)) {
        node_connect(*node);
        break;
      }
    }
  }
}

// Straight up, and up and across.
void objNode::link_jumps() {
  link_first_along({x, y}, 0, -1);
  // Rises one cell at a time while the way up is open, and from each height looks to both sides
  // for the first node.
  for (int up = 1; up <= global(game()).nodes_connect_v && is_open(x, y - up * cell()); ++up) {
    for (const int way : {-1, 1}) link_first_along({x, y - up * cell()}, way, 0);
  }
}

void objNode::link_first_along(Point from, int dx, int dy) {
  for (int cells = 1; cells <= global(game()).nodes_connect_v; ++cells) {
    const Point at{from.x + dx * cells * cell(), from.y + dy * cells * cell()};
    // Solids are tested before nodes, so nothing is linked through a wall.
    if (solid_at(at.x, at.y)) return;
    if (objNode* node = node_at(at.x, at.y)) return node_connect(*node);
  }
}

void objWallJumpNode::create() {
  objNode::create();
  footing = NodeFooting::wall;
}

void objNoNodeZone::create() { image_alpha = kMarkAlpha; }

void objNoNodeZone::draw(Canvas& canvas) {
  if (global(game()).test_mode) draw_self(canvas);
}

void objDangerZone::draw(Canvas& canvas) {
  if (!global(game()).test_mode) return;
  image_alpha = random().real(0.4, 0.8);
  draw_self(canvas);
}

}  // namespace corvaleth
