/*
 * Carries engine values to and from the fixed-width fields of a message. Writing passes numbers
 * through nearest, which rounds and clamps them; reading widens whatever was sent to a double. The
 * switches of write_value and read_number must agree on each type, or the rest of a message is
 * misread.
 */
#include "net/engine/net_value.h"

#include <cmath>
#include <limits>

#include "runtime/text.h"

namespace corvaleth {
namespace {

// Rounds halves upward, so 2.5 gives 3 and -2.5 gives -2, then clamps: 300 as u8 becomes 255.
template <class Integer>
Integer nearest(double value) {
  using Limits = std::numeric_limits<Integer>;
  const double whole = std::floor(value + 0.5);
  if (std::isnan(whole)) return 0;
  // The limits come before the cast, since casting a double beyond the range is undefined. The >=
  // matters for u64, whose maximum rounds up to 2^64 as a double.
  if (whole <= static_cast<double>(Limits::min())) return Limits::min();
  if (whole >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(whole);
}

double read_number(ByteReader& reader, ValueType type) {
  switch (type) {
    case ValueType::u8: return reader.u8();
    case ValueType::s8: return reader.s8();
    case ValueType::u16: return reader.u16();
    case ValueType::s16: return reader.s16();
    case ValueType::u32: return reader.u32();
    case ValueType::s32: return reader.s32();
    case ValueType::f16: return reader.f16();
    case ValueType::f32: return reader.f32();
    case ValueType::f64: return reader.f64();
    case ValueType::flag: return reader.flag() ? 1 : 0;
    // Above 2^53 a double no longer holds every integer, so large values lose their lowest digits.
    case ValueType::u64: return static_cast<double>(reader.u64());
    default: reader.fail(); return 0;
  }
}

}  // namespace

// Because nearest clamps, 3000000000 is compared with 2147483647 and is not whole; 2.5 is compared
// with 3.
bool NetValue::is_whole() const { return is_number() && number() == nearest<int>(number()); }

std::string NetValue::shown() const {
  if (is_absent()) return "undefined";
  return is_number() ? number_text(number()) : std::string(text());
}

std::string_view value_type_name(ValueType type) {
  switch (type) {
    case ValueType::u8: return "u8";
    case ValueType::s8: return "s8";
    case ValueType::u16: return "u16";
    case ValueType::s16: return "s16";
    case ValueType::u32: return "u32";
    case ValueType::s32: return "s32";
    case ValueType::f16: return "f16";
    case ValueType::f32: return "f32";
    case ValueType::f64: return "f64";
    case ValueType::flag: return "bool";
    case ValueType::text: return "text";
    case ValueType::u64: return "u64";
    case ValueType::builtin_basic: return "(Builtin Basic)";
    case ValueType::builtin_physics: return "(Builtin Physics)";
    case ValueType::builtin_position: return "(Builtin Position)";
  }
  return "unknown";
}

void write_value(ByteWriter& writer, ValueType type, const NetValue& value) {
  // No peer would take a message with anything but finite numbers in it.
  const double number = std::isfinite(value.number()) ? value.number() : 0;
  switch (type) {
    case ValueType::u8: writer.u8(nearest<std::uint8_t>(number)); break;
    case ValueType::s8: writer.s8(nearest<std::int8_t>(number)); break;
    case ValueType::u16: writer.u16(nearest<std::uint16_t>(number)); break;
    case ValueType::s16: writer.s16(nearest<std::int16_t>(number)); break;
    case ValueType::u32: writer.u32(nearest<std::uint32_t>(number)); break;
    case ValueType::s32: writer.s32(nearest<std::int32_t>(number)); break;
    case ValueType::f16: writer.f16(number); break;
    case ValueType::f32: writer.f32(number); break;
    case ValueType::f64: writer.f64(number); break;
    // Rounding comes first, so 0.5 travels as true, 0.4 and negative numbers as false.
    case ValueType::flag: writer.flag(nearest<int>(number) > 0); break;
    case ValueType::text: writer.text(value.is_number() ? number_text(number) : value.text()); break;
    case ValueType::u64: writer.u64(nearest<std::uint64_t>(number)); break;
    default: break;
  }
}

// After a failure a number is still returned, so only the reader tells that it means nothing.
NetValue read_value(ByteReader& reader, ValueType type) {
  if (type == ValueType::text) return reader.text();
  const double number = read_number(reader, type);
  if (!std::isfinite(number)) reader.fail();
  return number;
}

}  // namespace corvaleth
