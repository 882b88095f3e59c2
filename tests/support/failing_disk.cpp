/*
 * Puts chosen errors and callbacks around the inherited disk calls. A set error returns before the
 * inherited call, so nothing on the disk changes.
 */
#include "support/failing_disk.h"

#include <fcntl.h>

#include <cerrno>

namespace corvaleth {

int FailingDisk::fail(int error) const {
  errno = error;
  return -1;
}

int FailingDisk::open(const char* path, int flags, mode_t mode) {
  const bool to_write = (flags & (O_WRONLY | O_RDWR)) != 0;
  // Tested before the callback, so a refused open neither runs it nor records a path.
  if (to_write && changes_fail_with) return fail(changes_fail_with);
  if (to_write && as_written) as_written(path);
  const int file = DiskCalls::open(path, flags, mode);
  // The system reuses the numbers of closed files, so a new path must replace the old one.
  if (file >= 0) paths.insert_or_assign(file, path);
  return file;
}

ssize_t FailingDisk::read(int file, void* into, std::size_t size) {
  const ssize_t count = DiskCalls::read(file, into, size);
  // End of file (0) and errors (-1) run no callback.
  if (count > 0 && after_read) after_read(paths[file]);
  return count;
}

ssize_t FailingDisk::write(int file, const void* from, std::size_t size) {
  if (writes_fail_with) return fail(writes_fail_with);
  return DiskCalls::write(file, from, size);
}

int FailingDisk::rename(const char* from, const char* to) {
  if (changes_fail_with) return fail(changes_fail_with);
  return DiskCalls::rename(from, to);
}

int FailingDisk::unlink(const char* path) {
  if (changes_fail_with) return fail(changes_fail_with);
  return DiskCalls::unlink(path);
}

}  // namespace corvaleth
