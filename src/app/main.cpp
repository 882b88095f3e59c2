/*
 * Reads the command line, builds the desktop services, hands them to a Game and runs it until it
 * ends. The options are parsed before play() opens anything, so a bad option ends the program
 * without a window. A standard exception that leaves play() is printed to standard error and gives
 * exit status 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/game_catalog.h"
#include "platform/asio_network.h"
#include "platform/desktop/console_log.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/paths.h"
#include "platform/desktop/system_clock.h"
#include "platform/disk_folder.h"
#include "platform/sdl/loudspeaker.h"
#include "platform/sdl/sdl_window.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

struct Options {
  std::string save_folder = user_save_folder();
  bool verbose = false;
};

void show_icon(SdlWindow& window, const SpriteBank& sprites) {
  const Sprite* icon = sprites.find(sprites.named("sprWindowIcon"));
  // Without that sprite the window keeps the icon it has.
  if (!icon) return;
  window.set_icon({.sheet = icon->sheet,
                   .left = icon->frames[0].left,
                   .top = icon->frames[0].top,
                   .width = icon->width,
                   .height = icon->height});
}

void play(const Options& options) {
  ConsoleLog log(options.verbose);
  DiskFolder data(data_folder());
  SdlWindow window("Corvaleth", game_catalog().first_screen, data);
  Loudspeaker speaker(data, log);
  AsioNetwork network;
  SystemClock clock;
  DiskFolder saves(options.save_folder, log);
  DesktopServices services(beside_program("nxpt_lib"), log);

  // Declared after the services, so it is destroyed before them.
  Game game(game_catalog(), {window, speaker.mixer(), network, clock, saves, data, services, log});
  show_icon(window, game.sprites());
  game.start();
  // With three steps due, the game steps three times and one picture is shown. It may end within
  // such a batch, hence the second test of ended().
  while (!game.ended()) {
    // When we are late, the game still takes every step; only the picture is skipped.
    for (int due = clock.await_steps(); due > 0 && !game.ended(); --due) game.step();
    window.present(game.frame());
  }
}

}  // namespace
}  // namespace corvaleth

int main(int argc, char** argv) try {
  corvaleth::Options options;
  CLI::App command("Corvaleth, an adventure with sword and bow.");
  command.set_version_flag("--version", "Corvaleth " CORVALETH_VERSION);
  // The member already holds user_save_folder(), so the help can show it as the default.
  command.add_option("--save-dir", options.save_folder, "Where saves and settings are kept")
      ->type_name("DIR")
      ->capture_default_str();
  command.add_flag("--verbose", options.verbose, "Write the debug output to standard error");
  // Returns from main by itself after --help, --version or a parse error.
  CLI11_PARSE(command, argc, argv);

  corvaleth::play(options);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "corvaleth: {}\n", error.what());
  return 1;
}
