#include "platform/folder.h"

#include <fmt/core.h>

namespace corvaleth {

std::optional<std::string> Folder::read(std::string_view name, std::size_t largest) {
  FileRead file = read_file(name, largest);
  if (!file.is_read()) return std::nullopt;
  return std::move(file.content);
}

namespace {

// A program that writes a file as the game reads it could have it kept aside at every reading.
constexpr int kMostCopies = 10;

std::string name_aside(Folder& folder, std::string_view name) {
  const auto copy_name = [name](int copy) {
    return copy == 1 ? fmt::format("{}.damaged", name) : fmt::format("{}.damaged{}", name, copy);
  };
  int copy = 1;
  while (copy < kMostCopies && folder.exists(copy_name(copy))) ++copy;
  return copy_name(copy);
}

}  // namespace

std::optional<std::string> keep_aside(Folder& folder, std::string_view name) {
  std::string aside = name_aside(folder, name);
  if (!folder.rename(name, aside)) return std::nullopt;
  return aside;
}

std::optional<std::string> keep_copy(Folder& folder, std::string_view name, std::string_view content) {
  std::string aside = name_aside(folder, name);
  if (!folder.write(aside, content)) return std::nullopt;
  return aside;
}

}  // namespace corvaleth
