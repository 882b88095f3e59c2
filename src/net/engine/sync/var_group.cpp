/*
 * Keeps one table of the instance properties that built-in groups can carry, each with its wire
 * type and the functions that read and set it. builtin_values() cuts the table into one slice per
 * group type, and sender and receiver walk the same slice. Messages mark these values by position,
 * so changing an entry's place or type changes the wire format for every peer.
 */
#include "net/engine/sync/var_group.h"

#include <array>

#include "runtime/instance.h"

namespace corvaleth {
namespace {

// Scales alpha to a byte: 1.0 travels as 255, and a received 51 becomes 0.2.
constexpr double kOpaque = 255;
constexpr int kGreenShift = 8;
constexpr int kBlueShift = 16;

// The member is a template argument, so the lambdas capture nothing and convert to the plain
// function pointers of BuiltinValue.
template <double Instance::*field>
constexpr BuiltinValue real_field(std::string_view key, ValueType type = ValueType::f32) {
  return {key, type, [](const Instance& it) { return it.*field; },
          [](Instance& it, double value) { it.*field = value; }};
}

// Red takes the lowest byte: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
double packed_blend(const Instance& it) {
  return it.image_blend.red | it.image_blend.green << kGreenShift | it.image_blend.blue << kBlueShift;
}

void unpack_blend(Instance& it, double value) {
  const int packed = round_int(value);
  // Each cast keeps only the low eight bits. From 33023 they are 255, then 128 after a shift by 8,
  // then 0 after a shift by 16.
  it.image_blend = {static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> kGreenShift),
                    static_cast<std::uint8_t>(packed >> kBlueShift)};
}

// These counts must match the table: two position entries, then eight from image_alpha to visible.
// Whatever follows is physics.
constexpr std::size_t kPositionValues = 2;
constexpr std::size_t kBasicValues = 8;

// The order also matters when values are set. direction turns the present speed, then hspeed and
// vspeed each replace one component, so if all three arrive the last two decide the motion.
// image_index drops its fraction: 2.7 travels as 2.
constexpr auto kBuiltinValues = std::to_array<BuiltinValue>({
    real_field<&Instance::x>("x"),
    real_field<&Instance::y>("y"),

    {"image_alpha", ValueType::u8, [](const Instance& it) { return it.image_alpha * kOpaque; },
     [](Instance& it, double value) { it.image_alpha = value / kOpaque; }},
    {"image_blend", ValueType::u32, packed_blend, unpack_blend},
    {"image_index", ValueType::u16, [](const Instance& it) -> double { return floor_int(it.image_index); },
     [](Instance& it, double value) { it.image_index = value; }},
    real_field<&Instance::image_speed>("image_speed"),
    real_field<&Instance::image_xscale>("image_xscale"),
    real_field<&Instance::image_yscale>("image_yscale"),
    real_field<&Instance::image_angle>("image_angle"),
    {"visible", ValueType::flag, [](const Instance& it) -> double { return it.visible ? 1 : 0; },
     [](Instance& it, double value) { it.visible = value != 0; }},

    {"direction", ValueType::f32, [](const Instance& it) { return it.direction(); },
     [](Instance& it, double value) { it.set_motion(it.speed(), value); }},
    real_field<&Instance::gravity>("gravity"),
    real_field<&Instance::gravity_direction>("gravity_direction", ValueType::u16),
    real_field<&Instance::friction>("friction"),
    {"hspeed", ValueType::f32, [](const Instance& it) { return it.hspeed(); },
     [](Instance& it, double value) { it.set_velocity(value, it.vspeed()); }},
    {"vspeed", ValueType::f32, [](const Instance& it) { return it.vspeed(); },
     [](Instance& it, double value) { it.set_velocity(it.hspeed(), value); }},
});

}  // namespace

std::span<const BuiltinValue> all_builtin_values() { return kBuiltinValues; }

std::span<const BuiltinValue> builtin_values(ValueType group_type) {
  switch (group_type) {
    case ValueType::builtin_position: return all_builtin_values().first(kPositionValues);
    case ValueType::builtin_basic: return all_builtin_values().subspan(kPositionValues, kBasicValues);
    case ValueType::builtin_physics: return all_builtin_values().subspan(kPositionValues + kBasicValues);
    // Empty for named groups and unknown numbers alike, which parse_update() uses to reject the
    // latter.
    default: return {};
  }
}

}  // namespace corvaleth
