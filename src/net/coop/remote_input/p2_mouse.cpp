/*
 * Samples the local pointer, its two buttons and the role's keys into a frame each step, and
 * replays such frames on other peers. The owner's step hands its sample to the recorder. A copy's
 * step gets a played frame, takes its place and flags from it, and raises pointer events on the
 * instances in new_coll_card_ds_list. old_coll_card_ds_list holds those to be told when the
 * pointer leaves.
 */
#include "net/coop/remote_input/p2_mouse.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "net/coop/remote_input/input_checks.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr double kTenHours = 36000;

// The order is shared with kLayout and with the pushes in sample(): a field moved in one must move
// in all three.
enum Field : std::uint8_t {
  pointer_x,
  pointer_y,
  word_0,
  word_1,
  left_held,
  right_held,
  left_pressed,
  right_pressed,
  left_released,
  right_released,
};

constexpr auto kLayout = std::to_array<RecordedField>({
    {ValueType::s16, true},
    {ValueType::s16, true},
    {ValueType::u32},
    {ValueType::u32},
    {ValueType::u8},
    {ValueType::u8},
    {ValueType::u8},
    {ValueType::u8},
    {ValueType::u8},
    {ValueType::u8},
});

std::uint32_t as_word(double value) {
  // Casting a double outside the type's range is undefined, so -1 is first raised to 0.
  return static_cast<std::uint32_t>(std::clamp<double>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

void obj_p2_mouse::create() {
  image_speed = 0;
  mp_sync();
  mp_stayAlive();
  mp_addPosition("Pos", kTenHours);
  recorder.emplace(*this, kLayout, Network_Recorder_Use_As_Remote_Control_Object);
}

void obj_p2_mouse::step() {
  const RecordedFrame own = nexo_isLocal() ? sample() : RecordedFrame{};
  if (const std::optional<RecordedFrame> played = called_recorder().Network_Recorder_STEP(own)) {
    replay(*played);
  } else {
    // The owner's recorder answers nothing, so the owner comes here in each step. A copy does so
    // only until its first frame, since its mode repeats the last one when the queue is empty.
    leave_all();
  }
}

RecordedFrame obj_p2_mouse::sample() {
  left_mouse = local_button(game(), MouseButton::left);
  right_mouse = local_button(game(), MouseButton::right);
  const RoleSettings& roles = game().service<RoleSettings>();
  const KeyWords words = scr_mp_map_key_collect(roles, input().keyboard(), roles.currentView);

  // A double holds any 32-bit word exactly, so no key bit is lost.
  RecordedFrame frame{input().pointer().room.x, input().pointer().room.y, static_cast<double>(words[0]),
                      static_cast<double>(words[1])};
  for (const auto flag : {&KeyFlags::held, &KeyFlags::pressed, &KeyFlags::released}) {
    frame.push_back(left_mouse.*flag ? 1 : 0);
    frame.push_back(right_mouse.*flag ? 1 : 0);
  }
  return frame;
}

void obj_p2_mouse::replay(const RecordedFrame& frame) {
  const auto is_set = [&](Field field) { return frame.at(field) != 0; };
  x = frame.at(pointer_x);
  y = frame.at(pointer_y);
  scr_mp_map_key_receive(game().service<RoleSettings>(),
                         {as_word(frame.at(word_0)), as_word(frame.at(word_1))}, key_map);
  left_mouse = {is_set(left_held), is_set(left_pressed), is_set(left_released)};
  right_mouse = {is_set(right_held), is_set(right_pressed), is_set(right_released)};
  image_index = left_mouse.held || right_mouse.held ? 1 : 0;
  raise_pointer_events();
}

// An event may end its instance, or change the lists.
void obj_p2_mouse::raise_pointer_events() {
  // The loop runs over a copy of the list, and each test asks the Ref again: an instance that ends
  // in pointer_entered gets none of the later events.
  for (const Ref<>& target : Instances(new_coll_card_ds_list)) {
    if (target && std::ranges::count(old_coll_card_ds_list, target) == 0) target->pointer_entered();
    if (target && left_mouse.held) target->pointer_held();
    if (target && left_mouse.pressed) target->pointer_pressed();
    if (target && left_mouse.released) target->pointer_released();
  }
  if (old_coll_card_ds_list.empty()) std::swap(old_coll_card_ds_list, new_coll_card_ds_list);
}

void obj_p2_mouse::leave_all() {
  // The list is emptied before the first call, so an event that changes it cannot upset the loop.
  for (const Ref<>& target : std::exchange(old_coll_card_ds_list, {})) {
    if (target) target->pointer_left();
  }
}

obj_p2_mouse::Instances scr_mp_collision_point_multiple(const Instance& caller, Point at, TypeId family,
                                                        Precision precision) {
  const std::vector<Instance*> found = caller.all_in(at, family, precision);
  return {found.begin(), found.end()};
}

}  // namespace corvaleth
