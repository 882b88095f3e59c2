/*
 * Reads a whole shipped file and turns an outcome other than a full read into a LoadError that
 * names it.
 */
#include "runtime/load_error.h"

#include "platform/folder.h"

namespace corvaleth {

std::string read_shipped(Folder& data, std::string_view name, std::string_view shown_as) {
  FileRead file = data.read_file(name, Folder::kAnySize);
  const std::string shown(shown_as.empty() ? data.path(name) : shown_as);
  switch (file.outcome) {
    case FileRead::Outcome::read: return std::move(file.content);
    case FileRead::Outcome::missing: throw LoadError(shown + " is missing");
    case FileRead::Outcome::unopenable: throw LoadError(shown + " cannot be read: " + file.reason);
    // Leaves for the throw below the switch, so that no path runs off the function's end.
    case FileRead::Outcome::too_big: break;
  }
  throw LoadError(shown + " is too big");
}

}  // namespace corvaleth
