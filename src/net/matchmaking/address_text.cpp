/*
 * Turns text into numbers and ports and recognises IPv4 addresses, taking a text only if all of it
 * fits. The other two checks rest on whole_number_in().
 */
#include "net/matchmaking/address_text.h"

#include <algorithm>
#include <charconv>

#include "core/helpers/split.h"
#include "platform/network_limits.h"

namespace corvaleth {

std::optional<int> whole_number_in(std::string_view text, int highest) {
  unsigned number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Reading into an unsigned rules out "-1", and "80x" fails because the end is not reached. Empty
  // or overflowing text sets an error. Leading zeros pass: "080" is 80.
  const bool whole = error == std::errc() && end == text.data() + text.size();
  if (!whole || number > static_cast<unsigned>(highest)) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<int> port_in(std::string_view text) {
  const std::optional<int> port = whole_number_in(text, kHighestPort);
  // An empty result does not equal 0, so it is returned as it is.
  return port == 0 ? std::nullopt : port;
}

bool is_ipv4(std::string_view text) {
  constexpr std::string_view kLongest = "255.255.255.255";
  constexpr int kHighestPart = 255;
  if (text.size() > kLongest.size()) return false;
  const std::vector<std::string> parts = string_split(text, ".");
  return parts.size() == 4 && std::ranges::all_of(parts, [](const std::string& part) {
           return whole_number_in(part, kHighestPart).has_value();
         });
}

}  // namespace corvaleth
