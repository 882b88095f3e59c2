#include "platform/disk_folder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/log.h"

namespace corvaleth {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFileMode = 0644;
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::string_view kTemporaryEnding = ".tmp";
// How often a file that changes as it is read is read again before what was read is taken as it stands.
constexpr int kMostReadings = 3;

// What a path that is no plain file leads to, for the player's warning.
std::string_view kind_of(mode_t mode) {
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// Whether the file read from its start to its end is the same in both: another program may write it as the
// game reads it.
bool is_same_version(const struct stat& before, const struct stat& after) {
  return before.st_dev == after.st_dev && before.st_ino == after.st_ino && before.st_size == after.st_size &&
         before.st_mtim.tv_sec == after.st_mtim.tv_sec && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
         before.st_ctim.tv_sec == after.st_ctim.tv_sec && before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// An open file descriptor.
class File {
 public:
  File(DiskCalls& calls, const fs::path& path, int flags)
      : calls(calls),
        descriptor(calls.open(path.c_str(), flags | O_CLOEXEC, kFileMode)),
        open_error(descriptor < 0 ? errno : 0) {}
  // Opens what lies at the path to be read, without waiting for it: a pipe would hold the open until someone
  // wrote into it, and a terminal could wait for a line. Only a plain file is read; its reads never wait, so
  // the flag changes nothing for it.
  static File to_read(DiskCalls& calls, const fs::path& path) {
    return File(calls, path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (descriptor >= 0) ::close(descriptor);
  }

  // Refuses what is no plain file (a device such as /dev/zero never ends), and a file larger than `largest`
  // before it reads it, and stops if it grows past that meanwhile. What was read is `changing` where the file
  // changed as it was read, or another took its name at `path`.
  FileRead read_all(std::size_t largest, const fs::path& path) const {
    struct stat before {};
    if (::fstat(descriptor, &before) != 0) return unopenable(errno);
    if (!S_ISREG(before.st_mode)) {
      return {FileRead::Outcome::unopenable, "",
              fmt::format("it is {}, not a plain file", kind_of(before.st_mode))};
    }
    if (static_cast<std::size_t>(std::max<off_t>(before.st_size, 0)) > largest)
      return {FileRead::Outcome::too_big};

    FileRead file{FileRead::Outcome::read};
    std::array<char, kReadChunk> chunk;
    while (true) {
      const ssize_t count = calls.read(descriptor, chunk.data(), chunk.size());
      if (count == 0) break;
      if (count > 0) {
        if (file.content.size() + static_cast<std::size_t>(count) > largest)
          return {FileRead::Outcome::too_big};
        file.content.append(chunk.data(), static_cast<std::size_t>(count));
      } else if (errno != EINTR) {
        return unopenable(errno);
      }
    }
    struct stat after {};
    struct stat named {};
    file.changing = ::fstat(descriptor, &after) != 0 || !is_same_version(before, after) ||
                    ::stat(path.c_str(), &named) != 0 || named.st_ino != after.st_ino ||
                    named.st_dev != after.st_dev;
    return file;
  }

  static FileRead unopenable(int error) {
    if (error == ENOENT || error == ENOTDIR) return {FileRead::Outcome::missing};
    return {FileRead::Outcome::unopenable, "", std::generic_category().message(error)};
  }

  bool write_all(std::string_view content) const {
    while (!content.empty()) {
      const ssize_t count = calls.write(descriptor, content.data(), content.size());
      if (count < 0 && errno != EINTR) return false;
      if (count > 0) content.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
  }

  bool is_open() const { return descriptor >= 0; }
  int error() const { return open_error; }
  bool sync() const { return calls.fsync(descriptor) == 0; }

 private:
  DiskCalls& calls;
  int descriptor;
  int open_error;
};

bool stays_inside(std::string_view name) {
  const fs::path path(name);
  return !name.empty() && name.find('\0') == std::string_view::npos && path.is_relative() &&
         std::find(path.begin(), path.end(), "..") == path.end();
}

// Two copies of the game may share the folder, so each has a temporary file of its own.
std::string temporary_of(const fs::path& target) {
  return fmt::format("{}.{}{}", target.string(), ::getpid(), kTemporaryEnding);
}

// The copy of the game that wrote the temporary file, if the name is one of ours for the target.
std::optional<pid_t> writer_of(std::string_view temporary, std::string_view target) {
  if (!temporary.starts_with(target) || !temporary.ends_with(kTemporaryEnding)) return std::nullopt;
  temporary.remove_prefix(target.size());
  temporary.remove_suffix(kTemporaryEnding.size());
  if (!temporary.starts_with('.')) return std::nullopt;
  temporary.remove_prefix(1);
  pid_t writer = 0;
  const auto [end, error] = std::from_chars(temporary.data(), temporary.data() + temporary.size(), writer);
  if (error != std::errc() || end != temporary.data() + temporary.size() || writer <= 0) return std::nullopt;
  return writer;
}

bool has_ended(pid_t process) { return ::kill(process, 0) != 0 && errno == ESRCH; }

// A copy of the game that was killed as it wrote the file left its temporary file behind. Those of copies
// that are still running are theirs to finish.
void clear_leftovers(const fs::path& target) {
  const std::string name = target.filename().string();
  std::error_code error;
  for (fs::directory_iterator entry(target.parent_path(), error), end; entry != end; entry.increment(error)) {
    const std::optional<pid_t> writer = writer_of(entry->path().filename().string(), name);
    if (writer && has_ended(*writer)) fs::remove(entry->path(), error);
  }
}

// 0, or the error that stopped it.
int replace_file(DiskCalls& calls, const fs::path& target, std::string_view content) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) return error.value();

  const std::string temporary = temporary_of(target);
  const File file(calls, temporary, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file.is_open()) return file.error();
  if (!file.write_all(content) || !file.sync() || calls.rename(temporary.c_str(), target.c_str()) != 0) {
    const int cause = errno;
    calls.unlink(temporary.c_str());
    return cause;
  }
  // The new name outlasts a power cut only once the directory is on the disk too.
  File(calls, target.parent_path(), O_RDONLY | O_DIRECTORY).sync();
  return 0;
}

}  // namespace

DiskFolder::DiskFolder(std::string root, Log& log, DiskCalls& calls)
    : root(std::move(root)), log(&log), calls(&calls) {
  // Past a limit on the size of files (a shell's or a container's) the system would end the game at the
  // write. The write then fails as on a full disk, and the game plays on.
  ::signal(SIGXFSZ, SIG_IGN);
}

FileRead DiskFolder::read_file(std::string_view name, std::size_t largest) {
  notice_change(name);
  if (const auto file = known.find(name); file != known.end()) {
    if (file->second.is_read() && file->second.content.size() > largest) return {FileRead::Outcome::too_big};
    return file->second;
  }
  if (!stays_inside(name)) return {};

  FileRead content = open_and_read(name, largest);
  if (holds_saves()) known.emplace(name, content);
  return content;
}

bool DiskFolder::exists(std::string_view name) {
  notice_change(name);
  if (const auto file = known.find(name); file != known.end())
    return file->second.outcome != FileRead::Outcome::missing;
  std::error_code error;
  return stays_inside(name) && fs::exists(fs::symlink_status(path(name), error));
}

bool DiskFolder::write(std::string_view name, std::string_view content) {
  if (!holds_saves() || !stays_inside(name)) return false;
  // A file longer than the new content differs from it, so no more than that need be read.
  const FileRead now = look_at(name, content.size());
  if (now.outcome == FileRead::Outcome::unopenable) return false;
  if (now.is_read() && now.content == content) return true;

  ++open_count;
  if (swept.emplace(name).second) clear_leftovers(path(name));
  if (const int error = replace_file(*calls, path(name), content)) return report_write_failure(name, error);
  report_success(name);
  known.insert_or_assign(std::string(name), FileRead{FileRead::Outcome::read, std::string(content)});
  stamps.insert_or_assign(std::string(name), stamp(name));
  return true;
}

bool DiskFolder::rename(std::string_view from, std::string_view to) {
  if (!may_change(from) || !may_change(to) || !exists(from)) return false;
  if (calls->rename(path(from).c_str(), path(to).c_str()) != 0) return report_move_failure(from, to, errno);
  report_success(from);
  report_success(to);
  forget(from);
  forget(to);
  return true;
}

bool DiskFolder::remove(std::string_view name) {
  if (!may_change(name) || !exists(name)) return false;
  if (calls->unlink(path(name).c_str()) != 0) {
    return report_failure(
        name, fmt::format("Cannot remove {}: {}.", path(name), std::generic_category().message(errno)));
  }
  report_success(name);
  forget(name);
  return true;
}

std::optional<FileStamp> DiskFolder::stamp(std::string_view name) {
  struct stat status {};
  if (!stays_inside(name) || ::stat(path(name).c_str(), &status) != 0) return std::nullopt;
  const auto nanoseconds = [](const timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
  };
  return FileStamp{.file = status.st_ino,
                   .size = status.st_size,
                   .modified = nanoseconds(status.st_mtim),
                   .changed = nanoseconds(status.st_ctim)};
}

void DiskFolder::notice_change(std::string_view name) {
  if (!holds_saves()) return;
  const std::optional<FileStamp> now = stamp(name);
  if (const auto seen = stamps.find(name); seen == stamps.end()) {
    stamps.emplace(name, now);
  } else if (seen->second != now) {
    // One that could not be opened stays guarded against writes until the game is started again.
    const auto file = known.find(name);
    if (file != known.end() && file->second.outcome == FileRead::Outcome::unopenable) return;
    if (file != known.end()) known.erase(file);
    seen->second = now;
  }
}

std::string DiskFolder::path(std::string_view name) const { return fmt::format("{}/{}", root, name); }

FileRead DiskFolder::open_and_read(std::string_view name, std::size_t largest) {
  const fs::path at = path(name);
  FileRead content;
  // A file caught half-written by another program would look damaged: it is read again.
  for (int reading = 0; reading < kMostReadings; ++reading) {
    ++open_count;
    const File file = File::to_read(*calls, at);
    content = file.is_open() ? file.read_all(largest, at) : File::unopenable(file.error());
    if (!content.changing) break;
  }
  if (holds_saves() && content.outcome == FileRead::Outcome::unopenable)
    report_unopenable(name, content.reason);
  return content;
}

FileRead DiskFolder::look_at(std::string_view name, std::size_t largest) {
  notice_change(name);
  if (const auto file = known.find(name); file != known.end()) return file->second;
  FileRead now = open_and_read(name, largest);
  // Too big for this look is not too big for the file's own reader, which decides that for itself.
  if (now.outcome != FileRead::Outcome::too_big) known.emplace(name, now);
  return now;
}

bool DiskFolder::may_change(std::string_view name) {
  return holds_saves() && stays_inside(name) && look_at(name, 0).outcome != FileRead::Outcome::unopenable;
}

void DiskFolder::report_unopenable(std::string_view name, std::string_view reason) {
  log->warning(
      fmt::format("Cannot open {}: {}. The game leaves it as it is, and will not save over it: what "
                  "would be saved in it is lost when the game ends.",
                  path(name), reason));
}

bool DiskFolder::report_write_failure(std::string_view name, int error) {
  return report_failure(
      name,
      fmt::format(
          "Cannot write {}: {}. The game goes on, but what it would hold is not kept once the game ends.",
          path(name), std::generic_category().message(error)));
}

bool DiskFolder::report_move_failure(std::string_view from, std::string_view to, int error) {
  return report_failure(from, fmt::format("Cannot move {} to {}: {}.", path(from), path(to),
                                          std::generic_category().message(error)));
}

// Told once for each spell of failing: a file that fails again after a change of it went through is told
// again.
bool DiskFolder::report_failure(std::string_view name, std::string_view problem) {
  if (failing.emplace(name).second) {
    log->warning(problem);
  } else {
    log->debug(problem);
  }
  return false;
}

}  // namespace corvaleth
