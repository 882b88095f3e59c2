#pragma once

#include <string>

#include "runtime/game.h"
#include "story/dialogue/page.h"

namespace corvaleth {

inline void script_execute_alt(const PageAction& action) {
  if (action) action();
}

// An action that sets a field of that instance, if it still exists.
template <class T, class Field>
PageAction change_variable(T& target, Field T::*field, Field value) {
  return [kept = Ref<T>(&target), field, value] {
    if (kept) kept.get()->*field = value;
  };
}

// An action that sets a field of the newest instance of T's family.
template <class T, class Field>
PageAction change_variable(Game& game, Field T::*field, Field value) {
  return [&game, field, value] {
    if (const auto family = game.world().all<T>(); !family.empty()) family.back()->*field = value;
  };
}

// An action that creates an instance at the depth of a layer.
PageAction create_instance_layer(Game& game, double x, double y, std::string layer, TypeId type);

// Gives an instance the depth of a layer, if its room has one of that name.
void put_on_layer(Instance& instance, std::string_view layer);

}  // namespace corvaleth
