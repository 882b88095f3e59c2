#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/disk_calls.h"

namespace corvaleth {

// A layer between the save folder and the system that fails as a disk can, with the system's own errors.
// Left as it is, it passes every call on.
class FailingDisk final : public DiskCalls {
 public:
  // Each write of bytes fails with this, as on a full disk (ENOSPC) or a failing one (EIO); 0 for none.
  int writes_fail_with = 0;
  // Each change fails with this, as on a read-only disk (EROFS): opening to write, renaming, removing.
  int changes_fail_with = 0;
  // Runs after each read of bytes from a file, given its path: another program that writes it meanwhile.
  std::function<void(const std::string& path)> after_read;
  // Runs as a file is opened to be written, given its path.
  std::function<void(const std::string& path)> as_written;

  int open(const char* path, int flags, mode_t mode) override;
  ssize_t read(int file, void* into, std::size_t size) override;
  ssize_t write(int file, const void* from, std::size_t size) override;
  int rename(const char* from, const char* to) override;
  int unlink(const char* path) override;

 private:
  int fail(int error) const;

  std::map<int, std::string> paths;  // of the files opened through it
};

}  // namespace corvaleth
