#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/input_event.h"
#include "runtime/numbers.h"
#include "runtime/ref.h"
#include "runtime/world.h"

namespace corvaleth {

class Canvas;
class Input;
class Random;
struct Drag;
struct NetworkEvent;
struct SystemEvent;

// Where an instance's position is measured when a pointer is tested against it.
enum class Space : std::uint8_t { room, gui };

// The root of every object type. A constructor only keeps its arguments: the instance joins the game
// afterwards, and create() is the first place where it can use it.
class Instance {
 public:
  static constexpr int kAlarms = 12;

  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  // ---- Events of a life. A child calls its parent's where it sees fit.

  virtual void create() {}
  // A value from the room, after Create. False, for a key that the type does not know, fails the load.
  virtual bool set_value(const RoomValue& value);
  virtual void room_start() {}
  // Destroyed in play. destroyed() is true already, and queries pass the instance by.
  virtual void on_destroy() {}
  virtual void room_end() {}
  virtual void game_end() {}
  // Last of all, however the instance ends.
  virtual void clean_up() {}

  // ---- Events of a step, in their order.

  virtual void animation_end() {}
  virtual void begin_step() {}
  virtual void alarm(int /*slot*/) {}
  virtual void key_pressed(Key) {}
  virtual void key_released(Key) {}
  // Over this instance's mask; only after listen_to_pointer(). Entering and leaving are pointer 0's.
  virtual void pointer_entered() {}
  virtual void pointer_left() {}
  virtual void pointer_pressed() {}
  virtual void pointer_held() {}
  virtual void pointer_released() {}
  virtual void dragged(const Drag&) {}  // a drag that began on it
  // Anywhere, for every instance.
  virtual void global_pointer_pressed() {}
  virtual void global_pointer_released() {}
  virtual void global_drag(const Drag&) {}
  virtual void global_right_pressed() {}  // the mouse's right button
  virtual void step() {}
  // Once for each instance that it overlaps among the families given to collide_with().
  virtual void collision(Instance& /*other*/) {}
  virtual void end_step() {}
  virtual void draw(Canvas& canvas) { draw_self(canvas); }
  virtual void draw_end(Canvas&) {}
  virtual void draw_gui_begin(Canvas&) {}
  virtual void draw_gui(Canvas&) {}
  virtual void draw_gui_end(Canvas&) {}
  // A listener may rewrite the event for those that come after it.
  virtual void network_event(NetworkEvent&) {}
  // The one event that reaches a deactivated instance too, for it cannot be raised again later.
  virtual void system_event(const SystemEvent&) {}

  // ---- Place and look.

  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;

  SpriteId sprite_index = SpriteId::none;
  SpriteId mask_index = SpriteId::none;  // none: the sprite's own mask
  double image_index = 0;
  double image_speed = 1;                     // frames a step
  double image_xscale = 1, image_yscale = 1;  // these and the angle act on the mask too
  double image_angle = 0;
  double image_alpha = 1;
  Colour image_blend = kWhite;
  int depth = 0;
  bool visible = true;
  bool persistent = false;

  const Sprite& sprite() const { return (*sprites)[sprite_index]; }
  int image_number() const { return sprite().frame_count(); }
  double sprite_width() const { return sprite().width * image_xscale; }
  double sprite_height() const { return sprite().height * image_yscale; }
  bool at_frame(double frame) const { return equal(image_index, frame); }
  void draw_self(Canvas& canvas) const;

  // ---- Built-in motion, which knows no collision: friction, then gravity, then the move.

  double gravity = 0;
  double gravity_direction = 270;
  double friction = 0;

  double speed() const { return motion.speed; }
  double direction() const { return motion.direction; }
  double hspeed() const { return motion.hspeed; }
  double vspeed() const { return motion.vspeed; }
  void set_motion(double speed, double direction);
  void set_velocity(double hspeed, double vspeed);

  // ---- Identity.

  Game& game() const { return *owner; }
  World& world() const { return *home; }
  Random& random() const;
  Input& input() const;
  const Room& room() const;

  InstanceId id() const { return own_id; }
  bool is_placed() const { return number_of(own_id) < kFirstRunTimeId; }
  TypeId type() const { return own_type; }
  std::string_view type_name() const;
  TypeId parent_type() const { return binding->parent; }
  bool is_a(TypeId family) const { return family != TypeId::none && binding->families[number_of(family)]; }

  // Null unless it is of T's family.
  template <class T>
  T* as() {
    return is_a(type_of<T>) ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* as() const {
    return is_a(type_of<T>) ? static_cast<const T*>(this) : nullptr;
  }

  // ---- Life.

  // Runs on_destroy() and clean_up() at once, the first time only. The caller runs on.
  void destroy() { home->destroy(*this); }
  // Ends the instance without its Destroy event.
  void discard() { home->discard(*this); }
  bool destroyed() const { return life != Life::alive; }

  bool active() const { return !deactivated; }
  void activate() { deactivated = false; }
  void deactivate() { deactivated = !binding->traits.always_active; }
  // Neither destroyed nor deactivated.
  bool present() const { return life == Life::alive && !deactivated; }

  // A fixed instance with nothing to do may rest: it is still drawn and met, but a step passes it by.
  void rest();
  void wake() { home->wake(*this); }
  // Call before moving or reshaping a fixed instance. It wakes, and is an ordinary one from then on.
  void unfix() { home->unfix(*this); }

  // The alarm fires after that many steps; fewer than 1 stops it.
  void set_alarm(int slot, int steps);
  void stop_alarm(int slot) { set_alarm(slot, 0); }
  bool alarm_running(int slot) const { return alarms[slot] > 0; }
  int alarm_steps(int slot) const { return alarms[slot] > 0 ? alarms[slot] : -1; }

  void collide_with(TypeId family);
  void listen_to_pointer(Space space = Space::room);

  // ---- The world, for short.

  Instance& spawn(TypeId type, double at_x, double at_y) const { return home->spawn(type, at_x, at_y); }
  template <class T>
  T& spawn(double at_x, double at_y) const {
    return home->spawn<T>(at_x, at_y);
  }
  bool exists(TypeId family) const { return home->exists(family); }
  template <class T>
  T* first() const {
    return home->first<T>();
  }
  template <class T>
  std::vector<T*> all() const {
    return home->all<T>();
  }

  double distance_to(const Instance& other) const { return point_distance(x, y, other.x, other.y); }
  double direction_to(const Instance& other) const { return point_direction(x, y, other.x, other.y); }
  // The gap between the two bounding boxes; 0 when they overlap.
  double gap_to(const Instance& other) const;

  // ---- Collision. No query finds its caller. Positions round to whole pixels, halves up.

  Shape shape_at(double at_x, double at_y) const {
    const Sprite* mask = sprites->find(mask_index != SpriteId::none ? mask_index : sprite_index);
    if (!mask) return {};
    return {*mask, round_int(at_x), round_int(at_y), image_xscale, image_yscale, image_angle};
  }
  // Kept while a moving thing stands as it did, for it is asked again and again.
  Shape shape() const;
  // Without a mask: the one pixel of its position.
  Box bbox() const;

  // What its mask would overlap if it stood there.
  bool place_meeting(double at_x, double at_y, TypeId family) const {
    return home->any_in(shape_at(at_x, at_y), {family, this});
  }
  bool place_meeting(double at_x, double at_y, const Instance& other) const;
  Instance* instance_place(double at_x, double at_y, TypeId family) const {
    return first_in(shape_at(at_x, at_y), family);
  }
  template <class T>
  T* instance_place(double at_x, double at_y) const {
    return first_in<T>(shape_at(at_x, at_y));
  }

  // What touches a Point, Rectangle, Line, Circle or shape: any_in(Line{x, y, x2, y2}, type::objSolid).
  bool any_in(const Region& region, TypeId family, Precision precision = Precision::exact) const {
    return home->any_in(region, {family, this, precision});
  }
  Instance* first_in(const Region& region, TypeId family, Precision precision = Precision::exact) const {
    return home->first_in(region, {family, this, precision});
  }
  std::vector<Instance*> all_in(const Region& region, TypeId family,
                                Precision precision = Precision::exact) const {
    return home->all_in(region, {family, this, precision});
  }
  template <class T>
  T* first_in(const Region& region, Precision precision = Precision::exact) const {
    return static_cast<T*>(first_in(region, type_of<T>, precision));
  }
  template <class T>
  std::vector<T*> all_in(const Region& region, Precision precision = Precision::exact) const {
    return World::cast<T>(all_in(region, type_of<T>, precision));
  }
  // Whether this instance's own mask touches the region.
  bool touches(const Region& region, Precision precision = Precision::exact) const;

 private:
  friend class Passes;
  friend class SpaceIndex;
  friend class World;
  template <class T>
  friend class Ref;

  enum class Life : std::uint8_t { alive, dying, gone };

  struct Motion {
    double speed = 0, direction = 0, hspeed = 0, vspeed = 0;
  };

  // What few instances need, kept apart so that the many tiles stay small.
  struct Listening {
    std::vector<TypeId> collisions;
    bool pointer = false;
    Space space = Space::room;
    bool hovered = false;
    std::array<bool, kPointers> dragged_by{};
  };

  const std::shared_ptr<Instance*>& anchor() const;
  Listening& listen();
  void animate();
  void count_down_alarms();
  void apply_motion();

  Game* owner = nullptr;
  World* home = nullptr;
  const SpriteBank* sprites = nullptr;
  const Catalog::Binding* binding = nullptr;
  std::uint64_t serial = 0;  // its place in the order of creation
  InstanceId own_id = InstanceId::none;
  TypeId own_type = TypeId::none;

  Life life = Life::alive;
  bool deactivated = false;
  bool indexed = false;
  bool resting = false;
  bool listed_awake = false;
  bool any_alarm = false;

  Box indexed_box;
  Motion motion;
  std::array<int, kAlarms> alarms{};
  std::unique_ptr<Listening> listening;
  mutable std::shared_ptr<Instance*> self;

  // What its shape was made from, and the shape.
  struct KeptShape {
    double x, y, xscale, yscale, angle;
    SpriteId mask;
    Shape shape;
  };
  mutable std::unique_ptr<KeptShape> kept_shape;
};

}  // namespace corvaleth
