#include "platform/memory_folder.h"

namespace corvaleth {

std::optional<std::string> MemoryFolder::read(std::string_view name) {
  const auto file = files.find(name);
  if (file == files.end()) return std::nullopt;
  return file->second;
}

bool MemoryFolder::write(std::string_view name, std::string_view content) {
  if (read(name) == content) return true;
  if (!writable) return false;
  files.insert_or_assign(std::string(name), std::string(content));
  ++write_count;
  return true;
}

bool MemoryFolder::rename(std::string_view from, std::string_view to) {
  const std::optional<std::string> content = read(from);
  if (!remove(from)) return false;
  files.insert_or_assign(std::string(to), *content);
  return true;
}

bool MemoryFolder::remove(std::string_view name) { return writable && files.erase(std::string(name)) > 0; }

}  // namespace corvaleth
