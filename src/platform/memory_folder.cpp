/*
 * Keeps files in a map from name to content, with a second map that gives each file the number of
 * its latest change. Both write and rename must set the two together, since stamp relies on
 * finding a version for any file that exists.
 */
#include "platform/memory_folder.h"

namespace corvaleth {

FileRead MemoryFolder::read_file(std::string_view name, std::size_t largest) {
  if (locked.contains(name)) return {FileRead::Outcome::unopenable, "", "Permission denied"};
  const auto file = files.find(name);
  if (file == files.end()) return {};
  // A file of exactly the largest size is still read.
  if (file->second.size() > largest) return {FileRead::Outcome::too_big};
  return {FileRead::Outcome::read, file->second};
}

bool MemoryFolder::write(std::string_view name, std::string_view content) {
  // Comes before the check of may_change, so writing what is already there succeeds even while
  // writable is false, and counts as no write.
  if (read(name) == content) return true;
  if (!may_change(name)) return false;
  files.insert_or_assign(std::string(name), std::string(content));
  ++write_count;
  versions.insert_or_assign(std::string(name), ++changes);
  return true;
}

bool MemoryFolder::rename(std::string_view from, std::string_view to) {
  // The content must be taken before remove erases it. The target is checked first, so a refused
  // rename leaves the source in place.
  const std::optional<std::string> content = read(from);
  if (!may_change(to) || !remove(from)) return false;
  files.insert_or_assign(std::string(to), *content);
  versions.insert_or_assign(std::string(to), ++changes);
  return true;
}

std::optional<FileStamp> MemoryFolder::stamp(std::string_view name) {
  const auto file = files.find(name);
  if (file == files.end()) return std::nullopt;
  // The counter never goes back, so a file that is removed and written again gets a new number
  // even with the same content.
  return FileStamp{.file = versions.find(name)->second,
                   .size = static_cast<std::int64_t>(file->second.size())};
}

bool MemoryFolder::remove(std::string_view name) {
  return may_change(name) && files.erase(std::string(name)) > 0;
}

}  // namespace corvaleth
