#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvaleth {

std::string base64_encode(std::string_view bytes);
// Nothing for a text that is not Base64. The closing "=" may be left out.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace corvaleth
