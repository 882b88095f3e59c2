/*
 * Finds the game's folders from the running process and the user's environment.
 */
#include "platform/desktop/paths.h"

#include <cstdlib>
#include <filesystem>

namespace corvaleth {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string beside_program(std::string_view name) {
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

std::string user_save_folder() {
  const std::string data_home = variable("XDG_DATA_HOME");
  // An unset, empty or relative value fails this test, and the folder under HOME is used instead.
  if (data_home.starts_with('/')) return data_home + "/corvaleth";
  return std::filesystem::path(variable("HOME")) / ".local/share/corvaleth";
}

}  // namespace corvaleth
