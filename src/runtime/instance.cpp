/*
 * Carries what an instance does for itself in a step, its animation, alarms and motion, and the
 * shape with which it meets others. Motion is held both as speed and direction and as hspeed and
 * vspeed, so it changes only through set_motion and set_velocity, which renew both. What few
 * instances need, such as listeners, the kept shape and the anchor, is made at first use.
 */
#include "runtime/instance.h"

#include "runtime/game.h"
#include "runtime/load_error.h"

namespace corvaleth {

bool Instance::set_value(const RoomValue& value) {
  if (value.key == "sprite" || value.key == "mask") {
    const SpriteId named = sprites->named(value.text);
    if (named == SpriteId::none) throw LoadError("there is no sprite " + value.text);
    (value.key == "sprite" ? sprite_index : mask_index) = named;
    return true;
  }
  return value.assign("depth", depth) || value.assign("visible", visible) ||
         value.assign("image_index", image_index) || value.assign("image_speed", image_speed) ||
         value.assign("image_angle", image_angle) || value.assign("image_alpha", image_alpha);
}

void Instance::draw_self(Canvas& canvas) const {
  canvas.sprite(sprite_index, image_index, x, y,
                {image_xscale, image_yscale, image_angle, image_blend, image_alpha});
}

void Instance::set_motion(double speed, double direction) {
  // Brings any angle into one turn: -90 becomes 270, and 725 becomes 5. The speed may be negative
  // and is kept so.
  direction -= 360 * std::floor(direction / 360);
  motion = {speed, direction, lengthdir_x(speed, direction), lengthdir_y(speed, direction)};
}

void Instance::set_velocity(double hspeed, double vspeed) {
  const double speed = point_distance(0, 0, hspeed, vspeed);
  // At speed 0 the components give no direction, so the last one stays.
  motion = {speed, speed == 0 ? motion.direction : point_direction(0, 0, hspeed, vspeed), hspeed, vspeed};
}

Random& Instance::random() const { return owner->random(); }

Input& Instance::input() const { return owner->input(); }

const Room& Instance::room() const { return owner->room(); }

std::string_view Instance::type_name() const { return owner->catalog().types.name(own_type); }

void Instance::rest() {
  if (!indexed || resting) return;
  resting = true;
  home->has_new_sleepers = true;
}

void Instance::set_alarm(int slot, int steps) {
  // at() throws for a bad slot before anything changes. Negative counts become 0, since
  // count_down_alarms uses -1 to mark an alarm that is due.
  alarms.at(slot) = std::max(0, steps);
  if (steps <= 0) return;
  any_alarm = true;
  // A step passes a resting instance by, so its alarm would not count down.
  wake();
}

Instance::Listening& Instance::listen() {
  if (!listening) listening = std::make_unique<Listening>();
  return *listening;
}

void Instance::collide_with(TypeId family) {
  std::vector<TypeId>& families = listen().collisions;
  if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
}

void Instance::listen_to_pointer(Space space) {
  listen().pointer = true;
  listen().space = space;
}

Box Instance::bbox() const {
  const Shape own = shape();
  return own.empty() ? Region(Point{x, y}).box() : own.box();
}

double Instance::gap_to(const Instance& other) const {
  const Box between = bbox().intersection(other.bbox());
  // Where the boxes are apart, left lies beyond right: left 14 and right 10 make a sideways gap of
  // 4. An axis on which they overlap adds 0.
  return point_distance(0, 0, std::max(0, between.left - between.right),
                        std::max(0, between.top - between.bottom));
}

bool Instance::place_meeting(double at_x, double at_y, const Instance& other) const {
  return other.present() && shape_at(at_x, at_y).meets(other.shape());
}

Shape Instance::shape() const {
  // Walls and floors never move, and there are many of them: they keep nothing.
  if (binding->traits.fixed) return shape_at(x, y);
  const SpriteId mask = mask_index != SpriteId::none ? mask_index : sprite_index;
  const KeptShape* kept = kept_shape.get();
  // These fields are public and change without notice, so each is compared exactly. Whatever else
  // shape_at comes to depend on must be kept and compared here too.
  if (kept && kept->x == x && kept->y == y && kept->xscale == image_xscale && kept->yscale == image_yscale &&
      kept->angle == image_angle && kept->mask == mask) {
    return kept->shape;
  }
  if (!kept_shape) kept_shape = std::make_unique<KeptShape>();
  *kept_shape = {x, y, image_xscale, image_yscale, image_angle, mask, shape_at(x, y)};
  return kept_shape->shape;
}

bool Instance::touches(const Region& region, Precision precision) const {
  const Shape own = shape();
  return !own.empty() && own.box().overlaps(region.box()) && region.meets(own, precision);
}

const std::shared_ptr<Instance*>& Instance::anchor() const {
  // A Ref<const T> hands back a const pointer, so nothing is written through this cast.
  if (!self) self = std::make_shared<Instance*>(destroyed() ? nullptr : const_cast<Instance*>(this));
  return self;
}

void Instance::animate() {
  const int frames = image_number();
  if (frames == 0) return;
  image_index += image_speed;
  if (at_least(image_index, 0) && less(image_index, frames)) return;
  // With 4 frames, 4.5 wraps to 0.5, and -0.5, from playing backwards, to 3.5.
  image_index = std::max(0.0, image_index - floor_int(image_index / frames) * static_cast<double>(frames));
  if (at_least(image_index, frames)) image_index = 0;
  // An index left out of range while the speed is 0, as by a change to a shorter sprite, wraps
  // without the event.
  if (image_speed != 0) animation_end();
}

void Instance::count_down_alarms() {
  if (!any_alarm) return;
  // All are counted before any fires, so an alarm set by a handler waits its full time whatever its slot.
  constexpr int kDue = -1;
  // Cleared before the handlers run, because set_alarm in one of them sets it again.
  any_alarm = false;
  for (int& steps : alarms) {
    if (steps > 0) steps = steps == 1 ? kDue : steps - 1;
    any_alarm |= steps > 0;
  }
  for (int slot = 0; slot < kAlarms; ++slot) {
    // Read afresh for each slot: an earlier handler that stops or resets a due alarm cancels its
    // firing.
    if (alarms[slot] != kDue) continue;
    if (!present()) {
      set_alarm(slot, 1);  // deactivated by an earlier handler: it fires on waking
      continue;
    }
    // Zeroed before the call, so that the handler can set its own slot anew.
    alarms[slot] = 0;
    alarm(slot);
  }
}

void Instance::apply_motion() {
  // Friction slows but never reverses: with friction 2, speed -5 becomes -3, and speed 1 becomes
  // 0.
  if (friction != 0 && motion.speed != 0) {
    set_motion(std::copysign(std::max(0.0, std::abs(motion.speed) - friction), motion.speed),
               motion.direction);
  }
  if (gravity != 0) {
    set_velocity(motion.hspeed + lengthdir_x(gravity, gravity_direction),
                 motion.vspeed + lengthdir_y(gravity, gravity_direction));
  }
  x += motion.hspeed;
  y += motion.vspeed;
}

}  // namespace corvaleth
