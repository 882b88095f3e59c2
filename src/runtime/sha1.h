#pragma once

#include <string>
#include <string_view>

namespace corvaleth {

// The SHA-1 digest of a text taken as UTF-16LE, in 40 lower-case hexadecimal digits.
std::string sha1_of_text(std::string_view text);

}  // namespace corvaleth
