#include "platform/desktop/desktop_services.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "platform/log.h"

namespace corvaleth {

void DesktopServices::poll(std::vector<SystemEvent>&) {
  std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void DesktopServices::open_web_page(std::string_view address) {
  // The opener would as gladly start a file, or read the address as an option.
  if (address.starts_with("https://") || address.starts_with("http://")) {
    launch("xdg-open", std::string(address), "/");
  }
}

void DesktopServices::run_port_script(std::string_view script, int port) {
  namespace fs = std::filesystem;
  if (script.find('/') != std::string_view::npos) return;
  const std::string path = fmt::format("{}/{}", script_folder, script);
  // An unpacked copy of the game may have lost the scripts' mode; a folder that may not be changed keeps its
  // own.
  if (script.ends_with(".sh")) {
    std::error_code unchanged;
    fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, unchanged);
  }
  launch(path, std::to_string(port), script_folder);
}

// No shell reads the argument, and the child gets none of our sockets or files.
void DesktopServices::launch(std::string program, std::string argument, const std::string& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  if (error == 0) {
    children.push_back(child);
  } else {
    log.debug(fmt::format("cannot run {}: {}", program, std::strerror(error)));
  }
}

}  // namespace corvaleth
