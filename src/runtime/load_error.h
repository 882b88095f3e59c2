#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace corvaleth {

// A file shipped with the game, or a script, is missing or broken.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  LoadError(const std::string& file, int line, const std::string& problem)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem) {}
};

class Folder;

// The whole of a file shipped with the game, or a LoadError that names it, by `shown_as` or else by its
// path, and says what kept it from being read: that it is missing, or the system's reason, such as too many
// open files.
std::string read_shipped(Folder& data, std::string_view name, std::string_view shown_as = {});

}  // namespace corvaleth
