/*
 * Runs the events of a step and the drawing of a frame over the world's instances. An update is a
 * fixed series of passes, so one kind of event has gone round before the next begins. Drawing
 * lists the instances by depth, weaves them into the backdrop, and uses the same list again for
 * the passes that follow, first in the room's coordinates and then in those of the gui. Events may
 * create or end instances, so presence is tested just before an event and list sizes are read
 * again on the way.
 */
#include "runtime/passes.h"

#include "runtime/scenery.h"
#include "runtime/space_index.h"

namespace corvaleth {
namespace {

// How far the picture of a resting instance may reach beyond its mask and still be drawn.
constexpr int kPictureReach = 48;

}  // namespace

template <class Event>
void Passes::each(Event event) {
  // The length is read each time round, so an instance that an event appends still gets its turn
  // in this pass. The cursor is the world's, one for all passes: an event must not start another
  // pass, or the outer one loses its place.
  for (world.cursor = 0; world.cursor < world.awake.size(); ++world.cursor) {
    Instance& instance = *world.awake[world.cursor];
    if (instance.present() && !instance.resting) event(instance);
  }
}

void Passes::update() {
  // Comes first, so that the previous position is the one from before anything in this step moves
  // the instance.
  each([](Instance& instance) {
    instance.xprevious = instance.x;
    instance.yprevious = instance.y;
  });
  each([](Instance& instance) { instance.animate(); });
  each([](Instance& instance) { instance.begin_step(); });
  each([](Instance& instance) { instance.count_down_alarms(); });
  key_events();
  pointer_events();
  game.input().defer_simulated_keys();
  each([](Instance& instance) { instance.step(); });
  each([](Instance& instance) { instance.apply_motion(); });
  each([this](Instance& instance) { collision_events(instance); });
  each([](Instance& instance) { instance.end_step(); });
}

void Passes::key_events() {
  const Keyboard& keyboard = game.input().keyboard();
  if (!keyboard.any_pressed() && !keyboard.any_released()) return;
  // Each key has passes of its own, in order of code, and a key both pressed and released since
  // the last step raises the press first.
  for (int code = 1; code <= UINT8_MAX; ++code) {
    const auto key = static_cast<Key>(code);
    if (keyboard.pressed(key)) each([key](Instance& instance) { instance.key_pressed(key); });
    if (keyboard.released(key)) each([key](Instance& instance) { instance.key_released(key); });
  }
}

void Passes::pointer_events() {
  each([this](Instance& instance) {
    if (!instance.listening || !instance.listening->pointer) return;
    own_pointer_events(instance);
    own_drag_events(instance);
  });

  // From here on events go to instances whether they listen or not, after the pass for those that
  // the pointer touches.
  const Input& input = game.input();
  for (int index = 0; index < kPointers; ++index) {
    if (input.pointer(index).pressed) each([](Instance& instance) { instance.global_pointer_pressed(); });
    if (input.pointer(index).released) each([](Instance& instance) { instance.global_pointer_released(); });
  }
  for (const Drag& drag : input.drags()) each([&drag](Instance& instance) { instance.global_drag(drag); });
  if (input.right_button().pressed) each([](Instance& instance) { instance.global_right_pressed(); });
}

void Passes::own_pointer_events(Instance& instance) {
  Instance::Listening& listening = *instance.listening;
  for (int index = 0; index < kPointers && instance.present(); ++index) {
    const Pointer& pointer = game.input().pointer(index);
    // A pointer whose place is not known is over nothing, so losing the first pointer raises
    // pointer_left.
    const bool over =
        pointer.known && instance.touches(listening.space == Space::gui ? pointer.gui : pointer.room);
    // Only the first pointer hovers. The new state is stored before the event, and only a change
    // raises one.
    if (index == 0 && over != listening.hovered) {
      listening.hovered = over;
      over ? instance.pointer_entered() : instance.pointer_left();
    }
    if (!over) continue;
    // Any of these events may end the instance, hence the test before each.
    if (pointer.pressed && instance.present()) instance.pointer_pressed();
    if (pointer.held && instance.present()) instance.pointer_held();
    if (pointer.released && instance.present()) instance.pointer_released();
  }
}

void Passes::own_drag_events(Instance& instance) {
  Instance::Listening& listening = *instance.listening;
  for (const Drag& drag : game.input().drags()) {
    // Settled when the drag starts and kept until its end, so the instance goes on being dragged
    // after the pointer has slipped off it.
    bool& held = listening.dragged_by[drag.pointer];
    if (drag.phase == Drag::Phase::start)
      held = instance.touches(listening.space == Space::gui ? drag.gui : drag.room);
    if (held && instance.present()) instance.dragged(drag);
    // Cleared after the event, so that the end of the drag is delivered too.
    if (drag.phase == Drag::Phase::end) held = false;
  }
}

void Passes::collision_events(Instance& instance) {
  if (!instance.listening) return;
  const std::vector<TypeId>& families = instance.listening->collisions;
  for (std::size_t at = 0; at < families.size(); ++at) {
    // The shape is taken anew for each family, so a move made by one family's collisions counts
    // for the next.
    for (Instance* other : instance.all_in(instance.shape(), families[at])) {
      if (!instance.present()) return;
      // An instance that belongs to two listed families is met under the first only. With families
      // A and B, one that is both gets its event at A and is skipped at B.
      const bool met_before =
          std::any_of(families.begin(), families.begin() + static_cast<std::ptrdiff_t>(at),
                      [other](TypeId family) { return other->is_a(family); });
      if (other->present() && !met_before) instance.collision(*other);
    }
  }
}

void Passes::deliver(NetworkEvent& event) {
  each([&event](Instance& instance) { instance.network_event(event); });
}

void Passes::deliver(const SystemEvent& event) {
  // Unlike a pass, this does not leave out resting instances.
  for (Instance* instance : world.everything()) {
    if (!instance->destroyed()) instance->system_event(event);
  }
}

// ---- Drawing.

void Passes::draw(Frame& frame) {
  const Screen& screen = game.screen();
  frame.size = screen.surface;
  frame.commands.clear();
  Canvas canvas(game.sprites(), frame);
  list_for_drawing();

  canvas.look_at({screen.view.x, screen.view.y}, {screen.view.width, screen.view.height});
  draw_room(canvas);
  draw_pass(canvas, &Instance::draw_end);

  canvas.look_at({}, screen.gui);
  draw_pass(canvas, &Instance::draw_gui_begin);
  draw_pass(canvas, &Instance::draw_gui);
  draw_pass(canvas, &Instance::draw_gui_end);
}

void Passes::list_for_drawing() {
  by_depth.reserve(world.awake.size());
  for (Instance* instance : world.awake) {
    // Invisible ones are listed too, since an earlier draw event may yet show them; visibility is
    // tested when their turn comes.
    if (!instance->resting) by_depth.push_back(instance);
  }
  // Resting instances come from the index, so those far out of view cost nothing.
  world.index->search(box_of(game.view()).grown(kPictureReach), [this](const SpaceIndex::Entry& entry) {
    if (entry.instance->resting && entry.instance->visible) by_depth.push_back(entry.instance);
    return false;
  });

  // The greatest depth is drawn first; at equal depth the lower serial goes first, which makes the
  // order the same in every frame.
  const auto behind = [](const Instance* a, const Instance* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->serial < b->serial;
  };
  if (!std::is_sorted(by_depth.begin(), by_depth.end(), behind))
    std::sort(by_depth.begin(), by_depth.end(), behind);
  // Instances past this count are new since the listing, and draw_pass picks them up.
  listed = world.instances.size();
}

void Passes::draw_room(Canvas& canvas) {
  Backdrop backdrop(game, canvas);
  for (Instance* instance : by_depth) {
    if (!instance->present() || !instance->visible) continue;
    // Brings the backdrop up to this depth first, so that the instance covers what lies behind it.
    backdrop.draw_down_to(instance->depth);
    instance->draw(canvas);
  }
  backdrop.draw_rest();
  // Starts past the sorted list, so it draws only instances created during the loop above, on top
  // and regardless of depth. Appending them inside that loop would invalidate its iterators.
  draw_pass(canvas, &Instance::draw, by_depth.size());
}

// Instances created on the way join the list at its end.
void Passes::draw_pass(Canvas& canvas, DrawEvent event, std::size_t from) {
  for (std::size_t at = from;; ++at) {
    while (listed < world.instances.size()) by_depth.push_back(world.instances[listed++].get());
    // Tested after the list has caught up, so an instance created by the last one's event is still
    // drawn.
    if (at == by_depth.size()) return;
    Instance& instance = *by_depth[at];
    if (instance.present() && instance.visible) (instance.*event)(canvas);
  }
}

}  // namespace corvaleth
