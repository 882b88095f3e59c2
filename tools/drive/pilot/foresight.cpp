/*
 * Runs a function in a forked copy of the process and brings its result back as bytes through a
 * pipe. The constructor does not wait for the copy, so several can run side by side; answer()
 * reads until the copy's end closes, then collects its exit status.
 */
#include "drive/pilot/foresight.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <utility>

#include "drive/words.h"

namespace corvaleth {
namespace {

[[noreturn]] void live_through(const std::function<std::string()>& future, int pipe) {
  try {
    // What never happened must not reach the saves: every write to a file fails from here on.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit nothing{0, 0};
    setrlimit(RLIMIT_FSIZE, &nothing);

    const std::string bytes = future();
    _exit(write(pipe, bytes.data(), bytes.size()) == std::ssize(bytes) ? 0 : 1);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  _exit(1);
}

}  // namespace

Foresight::Foresight(const std::function<std::string()>& future) {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) throw ScriptError("cannot look ahead: no pipe");
  copy = fork();
  if (copy == 0) live_through(future, ends[1]);
  // The parent must give up its own write end, or read() in answer() would never see the end of
  // the stream.
  close(ends[1]);
  from_copy = ends[0];
}

Foresight::~Foresight() {
  if (copy > 0) kill(copy, SIGKILL);
  finish();
  close(from_copy);
}

std::string Foresight::answer() {
  std::string bytes;
  std::array<char, 4096> block{};
  for (ssize_t size = 0; (size = read(from_copy, block.data(), block.size())) > 0;)
    bytes.append(block.data(), size);
  if (finish() != 0) throw ScriptError("the game crashed in a move that was being tried out");
  return bytes;
}

// Answers the copy's exit status.
int Foresight::finish() {
  int status = -1;
  // The exchange makes sure the copy is waited for only once; after answer(), the destructor
  // neither kills nor waits.
  if (copy > 0) waitpid(std::exchange(copy, -1), &status, 0);
  return status;
}

}  // namespace corvaleth
