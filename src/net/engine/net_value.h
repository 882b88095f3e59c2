#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "runtime/bytes.h"

namespace corvaleth {

// A synced value, a value of the pool or an argument of a remote call: a number, a text or nothing.
// It keeps its kind, so "1" is not 1.
class NetValue {
 public:
  NetValue() = default;
  // Flags and the catalog's ids travel as their numbers.
  template <class Number>
  requires std::is_arithmetic_v<Number> || std::is_enum_v<Number> NetValue(Number number)
      : held(static_cast<double>(number)) {}
  NetValue(std::string text) : held(std::move(text)) {}
  NetValue(std::string_view text) : held(std::string(text)) {}
  NetValue(const char* text) : held(std::string(text)) {}

  bool is_absent() const { return std::holds_alternative<std::monostate>(held); }
  bool is_number() const { return std::holds_alternative<double>(held); }
  bool is_text() const { return std::holds_alternative<std::string>(held); }
  // A number without a fraction that an int can hold.
  bool is_whole() const;

  // A value of another kind reads as the default.
  double number(double otherwise = 0) const { return is_number() ? std::get<double>(held) : otherwise; }
  std::string_view text(std::string_view otherwise = "") const {
    return is_text() ? std::get<std::string>(held) : otherwise;
  }
  // Either kind, written out.
  std::string shown() const;

  friend bool operator==(const NetValue&, const NetValue&) = default;

 private:
  std::variant<std::monostate, double, std::string> held;
};

// How a value travels. The last three name the built-in variable groups instead.
enum class ValueType : std::uint16_t {
  u8 = 1,
  s8,
  u16,
  s16,
  u32,
  s32,
  f16,
  f32,
  f64,
  flag,
  text,
  u64,
  builtin_basic = 100,
  builtin_physics,
  builtin_position,
};

constexpr bool is_wire_type(ValueType type) { return type >= ValueType::u8 && type <= ValueType::u64; }
std::string_view value_type_name(ValueType type);

// An integer type takes the nearest value that it can hold. A text in place of a number travels as 0.
void write_value(ByteWriter& writer, ValueType type, const NetValue& value);
// Fails the reader for an unknown type and for a number that is not finite.
NetValue read_value(ByteReader& reader, ValueType type);

}  // namespace corvaleth
