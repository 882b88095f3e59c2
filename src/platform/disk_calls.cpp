/*
 * Passes each call straight to the system, leaving its result and `errno` for the caller to read.
 */
#include "platform/disk_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace corvaleth {

// The leading `::` matters: without it the method would call itself without end.
int DiskCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t DiskCalls::read(int file, void* into, std::size_t size) { return ::read(file, into, size); }
ssize_t DiskCalls::write(int file, const void* from, std::size_t size) { return ::write(file, from, size); }
int DiskCalls::fsync(int file) { return ::fsync(file); }
int DiskCalls::rename(const char* from, const char* to) { return std::rename(from, to); }
int DiskCalls::unlink(const char* path) { return ::unlink(path); }

// Made at the first call and shared by all callers, who must not delete it.
DiskCalls& DiskCalls::system() {
  static DiskCalls calls;
  return calls;
}

}  // namespace corvaleth
