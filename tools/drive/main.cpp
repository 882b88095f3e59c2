/*
 * Plays a script from a file or from standard input, with as much of the real machine behind it as
 * the options ask for. main parses the options and hands them to drive, which builds the real
 * devices, points the headless machine at them and makes a Driver on top. The script then runs
 * line by line, and the hook after each step shows the frame and keeps real time. An exception
 * from any of this ends in main as a message and exit code 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/game_catalog.h"
#include "drive/filtered_network.h"
#include "drive/script.h"
#include "platform/asio_network.h"
#include "platform/desktop/console_log.h"
#include "platform/desktop/system_clock.h"
#include "platform/sdl/loudspeaker.h"
#include "platform/sdl/sdl_window.h"

namespace corvaleth {
namespace {

// The parser fills this in. The machine's pointers to real devices are set later, in drive, and
// the filter has an effect only in real time.
struct Options {
  std::string script;
  HeadlessOptions machine;
  bool realtime = false;
  bool loopback = false;
  FilteredNetwork::Filter filter;
  bool window = false;
  bool sound = false;
  bool verbose = false;
};

Size parse_display(const std::string& text) {
  constexpr int kLargest = 16384;
  std::istringstream stream(text);
  Size size;
  char cross = 0;
  stream >> size.width >> cross >> size.height;
  // The height has to end the text, so 1920x1080p is refused, as is a side below 1 or above 16384.
  if (!stream.eof() || cross != 'x' || std::min(size.width, size.height) < 1 ||
      std::max(size.width, size.height) > kLargest) {
    throw CLI::ValidationError("--display", "write a size such as 1920x1080");
  }
  return size;
}

// Binds the options by reference, so they have to live until the parsing is done.
void declare(CLI::App& command, Options& options) {
  // Static, because the lambda for --system looks a name up during the parsing, after this
  // function has returned. The IsMember check runs before it, so at() finds the name.
  static const std::map<std::string, SystemType> kSystems{{"linux", SystemType::gnu_linux},
                                                          {"windows", SystemType::windows},
                                                          {"macos", SystemType::macos},
                                                          {"android", SystemType::android},
                                                          {"ios", SystemType::ios}};
  HeadlessOptions& machine = options.machine;
  command.add_option("SCRIPT", options.script, "The script, or - for standard input")->required();
  command.add_option("--save-dir", machine.save_folder, "Keep the saves here, not in memory")
      ->type_name("DIR");
  command.add_option("--seed", machine.seed, "Seeds all chance, unless in real time")->capture_default_str();
  command
      .add_option_function<std::string>(
          "--display", [&machine](const std::string& text) { machine.display = parse_display(text); },
          "The display's size (1920x1080)")
      ->type_name("WxH");
  command
      .add_option_function<std::string>(
          "--system", [&machine](const std::string& name) { machine.system = kSystems.at(name); },
          "The system that the game believes it runs on")
      ->check(CLI::IsMember(kSystems));
  command.add_flag("--realtime", options.realtime, "Use the real clock and real sockets");
  command.add_flag("--loopback", options.loopback,
                   "In real time: neither listen nor broadcast beyond this machine");
  command.add_flag("--no-broadcast", options.filter.no_broadcast, "In real time: lose every broadcast");
  // The ports come as one word with commas, as in 6510,6511. Without extra arguments the word
  // after them is left to be the script.
  command
      .add_option("--udp-only-to", options.filter.udp_only_to,
                  "In real time: lose the datagrams to all other ports")
      ->delimiter(',')
      ->allow_extra_args(false)
      ->type_name("PORT,...");
  command
      .add_option("--punch-master-port", options.filter.punch_master_port,
                  "In real time: send to this port whatever goes to port 6510, the hole-punch master's")
      ->check(CLI::Range(1, 65535))
      ->type_name("PORT");
  command.add_flag("--window", options.window, "Show the game in a window, and let real input through");
  command.add_flag("--sound", options.sound, "Play through the sound device");
  command.add_flag("--verbose", options.verbose, "Write the debug output to standard error");
}

// Line by line, so that a program can steer the game through a pipe.
void run_lines(Script& script, std::istream& lines, const std::string& name) {
  int line_number = 0;
  for (std::string line; std::getline(lines, line);) script.run_line(line, name, ++line_number);
  // Reading to the end sets eof. A file that could not be opened fails without it, so that error
  // is reported here as well and drive need not look.
  if (!lines.eof()) throw std::runtime_error("cannot read " + name);
}

// What the machine points at is declared before the driver. Locals go in reverse order, so the
// driver is gone before the clock, the window and the sockets it uses.
void drive(Options options) {
  ConsoleLog log(options.verbose);
  DiskFolder data(data_folder());
  SystemClock clock;
  std::optional<SdlWindow> window;
  std::optional<Loudspeaker> speaker;
  std::optional<AsioNetwork> sockets;
  std::optional<FilteredNetwork> network;

  options.machine.log = &log;
  if (options.window)
    options.machine.window = &window.emplace("Corvaleth", game_catalog().first_screen, data);
  if (options.sound) options.machine.mixer = &speaker.emplace(data, log).mixer();
  if (options.realtime) {
    options.machine.clock = &clock;
    // The filter keeps a reference to these sockets, so they are made first and destroyed last.
    sockets.emplace(options.loopback ? AsioNetwork::Reach::loopback : AsioNetwork::Reach::everywhere);
    options.machine.network = &network.emplace(*sockets, options.filter);
  }

  Driver driver(options.machine);
  // In real time, await_steps tells how many steps to run before the next frame is shown. If it
  // answers 3, the counter falls to 2 and 1, which return early, and at 0 the third step is
  // presented and the clock awaited again. Out of real time each step is presented and nothing
  // waits.
  driver.after_step = [&, steps_due = 0]() mutable {
    if (options.realtime && --steps_due > 0) return;
    if (window) window->present(driver.game().frame());
    if (options.realtime) steps_due = clock.await_steps();
  };

  Script script(driver);
  if (options.script == "-") {
    run_lines(script, std::cin, "standard input");
  } else {
    std::ifstream file(options.script);
    run_lines(script, file, options.script);
  }
}

}  // namespace
}  // namespace corvaleth

int main(int argc, char** argv) try {
  corvaleth::Options options;
  CLI::App command("Plays Corvaleth from a script (docs/driver.md).");
  corvaleth::declare(command, options);
  // On a parse error or a request for help this macro prints the message and returns from main
  // with the parser's exit code.
  CLI11_PARSE(command, argc, argv);

  corvaleth::drive(options);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
