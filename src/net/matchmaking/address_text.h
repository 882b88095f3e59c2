#pragma once

#include <optional>
#include <string_view>

// Addresses and ports that arrive as text.

namespace corvaleth {

// Decimal digits alone, and no more than `highest`.
std::optional<int> whole_number_in(std::string_view text, int highest);
std::optional<int> port_in(std::string_view text);
// Four numbers with dots between them. Anything else would be looked up as a name.
bool is_ipv4(std::string_view text);

}  // namespace corvaleth
