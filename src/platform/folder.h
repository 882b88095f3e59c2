#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace corvaleth {

// What became of reading a whole file.
struct FileRead {
  enum class Outcome {
    read,
    missing,
    unopenable,  // it is there, but the system would not let it be read: `reason` says why
    too_big,     // larger than the reader takes, and left unread
  };

  Outcome outcome = Outcome::missing;
  std::string content;  // what was read
  std::string reason;
  // It changed each time that it was read, as a file does that another program is writing: what was read
  // may be a part of it. Once it has changed, it reads anew.
  bool changing = false;

  bool is_read() const { return outcome == Outcome::read; }
};

// What tells one version of a file from the next without reading it.
struct FileStamp {
  std::uint64_t file = 0;  // which file lies under the name: a new one each time it is written whole
  std::int64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;

  bool operator==(const FileStamp&) const = default;
};

// Whole files under one root. Names are relative and use '/'.
class Folder {
 public:
  static constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

  virtual ~Folder() = default;

  // A file larger than `largest` bytes is refused before it is read. The save folder remembers what it has
  // read and written, so reading there in every step opens no file. A file there that cannot be opened is
  // never written over nor removed: it may hold what the player wants back.
  virtual FileRead read_file(std::string_view name, std::size_t largest) = 0;
  // Nothing if the file is missing, unreadable or too big.
  std::optional<std::string> read(std::string_view name, std::size_t largest = kAnySize);
  virtual bool exists(std::string_view name) = 0;
  // Nothing if the file is missing. What reads a file often reads it again only once its stamp changes.
  virtual std::optional<FileStamp> stamp(std::string_view name) = 0;

  // All or nothing: a crash leaves the old file or the new one. Unchanged content is not written.
  virtual bool write(std::string_view name, std::string_view content) = 0;
  virtual bool rename(std::string_view from, std::string_view to) = 0;
  virtual bool remove(std::string_view name) = 0;

  // Where the file lies, for messages and for libraries that open files themselves.
  virtual std::string path(std::string_view name) const = 0;
};

// Moves a file that cannot be loaded out of the way, as "NAME.damaged", "NAME.damaged2" and so on, so that
// nothing is written over it. Ten at most are kept of one file: the first nine, and the newest in the tenth
// place. The new name, or nothing if it could not be moved.
std::optional<std::string> keep_aside(Folder& folder, std::string_view name);
// The same for a file that can be repaired: a copy of what it holds is kept, and the file stays where it is
// until what replaces it is written.
std::optional<std::string> keep_copy(Folder& folder, std::string_view name, std::string_view content);

}  // namespace corvaleth
