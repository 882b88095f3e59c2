#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/clock.h"

namespace corvaleth {

// The addresses that have named tokens of no place. A token has 16 bits, so one who names enough of them
// finds a right one; an address that named a few wrong ones is not heard for a while, and longer each time.
//
// The numbers: an address may name 4 wrong tokens, then is not heard for 30 seconds; each silence that
// follows is twice as long, up to an hour, and an address is forgotten only after an hour in which it named
// no wrong token. The most that patience gets out of that is about 19 guesses an hour (six silences, then an
// hour of waiting to be forgotten), so all 65,536 tokens of a spot take some 3,400 hours, and the first hit
// on a spot with three joiners comes after five weeks on average: one game in some 300 of four hours sees it
// at all. A player who names a stale token, say after the relay has started again, loses at most 30 seconds,
// and his host needs longer than that to register anew anyway.
//
// The address is the key, not its port, since every socket of a machine has a port of its own. Who shares an
// address with a guesser (the same router or carrier) keeps what he holds: the relay goes on hearing the
// sockets that a place already knows, and only a new one waits out the silence.
class Guessers {
 public:
  static constexpr int kFreeMisses = 4;
  static constexpr double kFirstSilenceSeconds = 30;
  static constexpr double kLongestSilenceSeconds = 3600;
  static constexpr double kForgottenAfterSeconds = 3600;
  // Past this many, all other addresses are counted together, as one. Under a flood of made-up addresses
  // that silences newcomers for a while, but nobody who already has a place.
  static constexpr std::size_t kMostRecorded = 4096;

  explicit Guessers(const Clock& clock) : clock(clock) {}

  void miss(const std::string& address);
  bool is_silent(const std::string& address) const;
  // Forgets whoever has named no wrong token for long enough. Call it about once a second.
  void expire();

  std::size_t recorded() const { return records.size(); }

 private:
  struct Record {
    int misses = 0;
    double silence_seconds = 0;  // the last one
    double silent_until = 0;
    double last_miss = 0;
  };

  double now() const;
  bool is_forgotten(const Record& record) const;

  const Clock& clock;
  std::map<std::string, Record> records;
  Record everybody_else;
};

}  // namespace corvaleth
