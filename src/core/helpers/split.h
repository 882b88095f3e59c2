#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvaleth {

// Empty pieces are kept.
std::vector<std::string> string_split(std::string_view text, std::string_view separator);

}  // namespace corvaleth
