#pragma once

#include <vector>

#include "runtime/game.h"

namespace corvaleth {

// Raises the events of a step, each pass over the instances in its turn.
class Passes {
 public:
  explicit Passes(Game& game) : game(game), world(game.world()) {}

  void update();
  void draw(Frame& frame);
  void deliver(NetworkEvent& event);
  void deliver(const SystemEvent& event);

 private:
  using DrawEvent = void (Instance::*)(Canvas&);

  template <class Event>
  void each(Event event);

  void key_events();
  void pointer_events();
  void own_pointer_events(Instance& instance);
  void own_drag_events(Instance& instance);
  void collision_events(Instance& instance);

  void list_for_drawing();
  void draw_room(Canvas& canvas);
  void draw_pass(Canvas& canvas, DrawEvent event, std::size_t from = 0);

  Game& game;
  World& world;
  std::vector<Instance*> by_depth;
  std::size_t listed = 0;  // how many of the world's instances `by_depth` has taken account of
};

}  // namespace corvaleth
