#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/numbers.h"

namespace corvaleth {

// One `key=text` that a room gives a placed instance.
struct RoomValue {
  std::string key;
  std::string text;

  // Throws a LoadError unless the text is a number.
  double number() const;

  // Stores the value if it bears that name:
  //   return value.assign("load", load) || value.assign("damage", damage) || Base::set_value(value);
  template <class Field>
  bool assign(std::string_view name, Field& field) const {
    if (key != name) return false;
    if constexpr (std::is_same_v<Field, std::string>) {
      field = text;
    } else if constexpr (std::is_floating_point_v<Field>) {
      field = number();
    } else {
      field = static_cast<Field>(round_int(number()));
    }
    return true;
  }
};

}  // namespace corvaleth
