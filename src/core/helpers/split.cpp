/*
 * Cuts text from left to right at each separator and keeps what follows the last one; an empty
 * separator leaves the text whole.
 */
#include "core/helpers/split.h"

namespace corvaleth {

std::vector<std::string> string_split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  while (!separator.empty()) {
    const std::size_t found = text.find(separator);
    if (found == std::string_view::npos) break;
    pieces.emplace_back(text.substr(0, found));
    text.remove_prefix(found + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

}  // namespace corvaleth
