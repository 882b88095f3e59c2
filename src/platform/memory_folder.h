#pragma once

#include <map>
#include <set>

#include "platform/folder.h"

namespace corvaleth {

// A folder that lasts as long as the object: for tests, and for runs that must leave no trace.
class MemoryFolder final : public Folder {
 public:
  FileRead read_file(std::string_view name, std::size_t largest) override;
  bool exists(std::string_view name) override { return files.contains(name) || locked.contains(name); }
  std::optional<FileStamp> stamp(std::string_view name) override;
  bool write(std::string_view name, std::string_view content) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool remove(std::string_view name) override;
  std::string path(std::string_view name) const override { return std::string(name); }

  // The writes that changed a file.
  int writes() const { return write_count; }

  // While false every change fails, as on a full disk.
  bool writable = true;

  // The file stays there but can no longer be opened, as one that the player may not read. Like the save
  // folder on disk, this one then never writes over it.
  void lock(std::string_view name) { locked.emplace(name); }
  void unlock(std::string_view name) { locked.erase(std::string(name)); }

 private:
  bool may_change(std::string_view name) const { return writable && !locked.contains(name); }

  std::map<std::string, std::string, std::less<>> files;
  std::map<std::string, std::uint64_t, std::less<>> versions;  // a new one at each change of the file
  std::set<std::string, std::less<>> locked;
  int write_count = 0;
  std::uint64_t changes = 0;
};

}  // namespace corvaleth
