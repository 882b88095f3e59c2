#pragma once

#include <map>

#include "platform/folder.h"

namespace corvaleth {

// A folder that lasts as long as the object: for tests, and for runs that must leave no trace.
class MemoryFolder final : public Folder {
 public:
  std::optional<std::string> read(std::string_view name) override;
  bool exists(std::string_view name) override { return files.contains(name); }
  bool write(std::string_view name, std::string_view content) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool remove(std::string_view name) override;
  std::string path(std::string_view name) const override { return std::string(name); }

  // The writes that changed a file.
  int writes() const { return write_count; }

  // While false every change fails, as on a full disk.
  bool writable = true;

 private:
  std::map<std::string, std::string, std::less<>> files;
  int write_count = 0;
};

}  // namespace corvaleth
