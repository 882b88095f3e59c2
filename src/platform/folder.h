#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvaleth {

// Whole files under one root. Names are relative and use '/'.
class Folder {
 public:
  virtual ~Folder() = default;

  // Nothing if the file is missing or unreadable. The save folder remembers what it has read and
  // written, so reading there in every step opens no file.
  virtual std::optional<std::string> read(std::string_view name) = 0;
  virtual bool exists(std::string_view name) = 0;

  // All or nothing: a crash leaves the old file or the new one. Unchanged content is not written.
  virtual bool write(std::string_view name, std::string_view content) = 0;
  virtual bool rename(std::string_view from, std::string_view to) = 0;
  virtual bool remove(std::string_view name) = 0;

  // Where the file lies, for messages and for libraries that open files themselves.
  virtual std::string path(std::string_view name) const = 0;
};

}  // namespace corvaleth
