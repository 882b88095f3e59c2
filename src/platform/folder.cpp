#include "platform/folder.h"

#include <fmt/core.h>

namespace corvaleth {

std::optional<std::string> Folder::read(std::string_view name, std::size_t largest) {
  FileRead file = read_file(name, largest);
  if (!file.is_read()) return std::nullopt;
  return std::move(file.content);
}

std::optional<std::string> keep_aside(Folder& folder, std::string_view name) {
  std::string aside = fmt::format("{}.damaged", name);
  for (int copy = 2; folder.exists(aside); ++copy) aside = fmt::format("{}.damaged{}", name, copy);
  if (!folder.rename(name, aside)) return std::nullopt;
  return aside;
}

}  // namespace corvaleth
