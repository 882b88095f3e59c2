/*
 * Counts wrong tokens by address and works out until when each address is silent. miss records a
 * wrong token, is_silent answers from the same records, and expire drops those that have been
 * quiet long enough. Once the map is full, addresses without a record share everybody_else.
 */
#include "server/guessers.h"

#include <algorithm>

#include "server/server.h"

namespace corvaleth {

void Guessers::miss(const std::string& address) {
  auto found = records.find(address);
  if (found == records.end() && records.size() < kMostRecorded) found = records.try_emplace(address).first;
  Record& record = found == records.end() ? everybody_else : found->second;

  // Set before the early return, so misses during a silence also put off being forgotten.
  record.last_miss = now();
  // What a silent address names is not heard, right or wrong, so it teaches it nothing.
  if (now() < record.silent_until || ++record.misses < kFreeMisses) return;
  record.misses = 0;
  // The silences run 30, 60, 120 and so on to 1920 seconds, then stay at 3600, since 3840 is over
  // the limit.
  record.silence_seconds = record.silence_seconds == 0
                               ? kFirstSilenceSeconds
                               : std::min(2 * record.silence_seconds, kLongestSilenceSeconds);
  record.silent_until = now() + record.silence_seconds;
}

bool Guessers::is_silent(const std::string& address) const {
  const auto found = records.find(address);
  return now() < (found == records.end() ? everybody_else : found->second).silent_until;
}

void Guessers::expire() {
  std::erase_if(records, [this](const auto& entry) { return is_forgotten(entry.second); });
  if (is_forgotten(everybody_else)) everybody_else = {};
}

double Guessers::now() const { return seconds_on(clock); }

bool Guessers::is_forgotten(const Record& record) const {
  return now() >= record.silent_until && now() - record.last_miss > kForgottenAfterSeconds;
}

}  // namespace corvaleth
