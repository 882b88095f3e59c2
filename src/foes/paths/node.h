#pragma once

#include <vector>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The numbers are those that rooms give as `type`.
enum class NodeFooting : std::uint8_t { ground, platform, wall };

// A point of the path graph: a cell that a walker can stand in or cling to.
class objNode : public Instance {
 public:
  struct Link {
    Ref<objNode> to;
    int cost = 0;
  };

  void create() override;
  // Takes `type`.
  bool set_value(const RoomValue& value) override;
  void draw(Canvas& canvas) override;

  // Links it to every node that one move reaches from here.
  void link();
  // One way only. A second link to the same node is ignored.
  void node_connect(objNode& other);
  // Brings a wall node to where a walker who clings there touches it.
  void hug_wall();

  NodeFooting footing = NodeFooting::ground;
  std::vector<Link> connections;

 private:
  objNode* node_at(double at_x, double at_y) const { return instance_place<objNode>(at_x, at_y); }
  objNode* floor_at(double at_x, double at_y) const;
  bool solid_at(double at_x, double at_y) const { return place_meeting(at_x, at_y, type::objSolid); }
  bool is_open(double at_x, double at_y) const { return !solid_at(at_x, at_y) && !node_at(at_x, at_y); }
  int cell() const;

  void link_sideways(int way);
  void link_heights_in(double column);
  void link_steps_down_in(double column);
  void link_drop();
  void link_falls(int way);
  void link_first_along(Point from, int dx, int dy);
  void link_jumps();
};

// A wall node placed by hand.
class objWallJumpNode final : public objNode {
 public:
  void create() override;
};

// An area that gets no nodes.
class objNoNodeZone final : public Instance {
 public:
  void create() override;
  void draw(Canvas& canvas) override;
};

// An area that no path crosses, unless the seeker is in one already.
class objDangerZone final : public Instance {
 public:
  void draw(Canvas& canvas) override;
};

// The x of the node, or of its copy beyond the edge of a wrapping room if that is nearer to `from_x`.
double get_node_x(double from_x, const objNode& node);
int node_distance(const objNode& from, const objNode& to);
// In a wrapping room a link across the edge is drawn twice, once at each side.
void draw_link(Canvas& canvas, Point from, const objNode& to, Colour colour, double alpha);

}  // namespace corvaleth
