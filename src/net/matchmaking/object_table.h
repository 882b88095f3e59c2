#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "catalog/objects.h"

namespace corvaleth {

class Game;

// The object types that may travel as a small number: their first position here.
inline constexpr std::array Network_Recorde_object_array{type::obj_engine_settings,
                                                         type::obj_engine_settings};

// Nothing for a type that is not in the table.
std::optional<int> scr_Connection_Handler_ObjectToNumber(TypeId object);
std::optional<int> scr_Connection_Handler_object_to_index(Game& game, std::string_view object_name);

}  // namespace corvaleth
