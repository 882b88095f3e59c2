/*
 * Builds one machine's deterministic parts from its options and hands them out as a Platform, with
 * a real clock, mixer or network in place of its own where the options give one. Saves go to disk
 * only if a save folder is named.
 */
#include "platform/headless/headless_platform.h"

namespace corvaleth {

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : options(options),
      clock(options.seed),
      window(options.display, options.window),
      mixer(clock),
      log(options.log),
      own_internet(options.seed),
      network(options.internet ? *options.internet : own_internet, options.address) {
  if (!options.save_folder.empty()) {
    disk_saves = std::make_unique<DiskFolder>(options.save_folder, log,
                                              options.save_calls ? *options.save_calls : DiskCalls::system());
  }
}

Platform HeadlessPlatform::platform() {
  return {.window = window,
          .mixer = options.mixer ? *options.mixer : mixer,
          .network = options.network ? *options.network : network,
          .clock = options.clock ? *options.clock : clock,
          .saves = saves(),
          .data = data,
          .services = services,
          .log = log,
          .system = options.system,
          .system_version = options.system_version};
}

void HeadlessPlatform::advance_step() {
  // A step lasts 16,666 or 16,667 microseconds, so the difference between two readings is passed
  // on, which keeps rounding from adding up.
  const std::int64_t before = clock.microseconds();
  clock.advance_step();
  own_internet.advance(clock.microseconds() - before);
}

}  // namespace corvaleth
