#pragma once

#include <sys/types.h>

#include <cstddef>

namespace corvaleth {

// The calls by which the save folder reaches the disk, each as the system's own: -1 and `errno` when it
// fails. A test puts a layer of its own in between, to play on a disk that fails as real ones do: full,
// read-only, slow to write or written by another program as the game reads it.
class DiskCalls {
 public:
  virtual ~DiskCalls() = default;

  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int file, void* into, std::size_t size);
  virtual ssize_t write(int file, const void* from, std::size_t size);
  virtual int fsync(int file);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);

  // The system's own, which keeps no state.
  static DiskCalls& system();
};

}  // namespace corvaleth
