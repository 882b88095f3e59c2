/*
 * Makes and takes apart the texts that name players, instances and peers. nexo_string_explode()
 * does the cutting for both player hashes and peer keys, and number_behind() turns the field after
 * the separator into a number. Malformed text gives 0 or the last field there is, not an error.
 */
#include "net/engine/identity.h"

#include <fmt/core.h>

#include <charconv>
#include <random>

#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr std::size_t kHashLength = 8;
constexpr std::size_t kLongestHash = 64;

// Peers that were given one seed must not draw the same hashes, so these dice never follow it.
struct HashDice {
  HashDice() {
    std::random_device device;
    dice.seed(std::uniform_int_distribution<std::uint64_t>()(device));
  }

  Random dice;
};

int number_behind(std::string_view text, std::string_view separator) {
  // Without this check a text lacking the separator would count as its own field, and "12" would
  // read as 12.
  if (text.find(separator) == std::string_view::npos) return 0;
  const std::string_view digits = nexo_string_explode(text, separator, 1);
  const char* const end = digits.data() + digits.size();
  int number = 0;
  // The whole field must parse: "ab-12" gives 12, but "ab-12x", "ab-" and a number too large for
  // int give 0.
  return std::from_chars(digits.data(), end, number).ptr == end ? number : 0;
}

}  // namespace

std::string nexo_hash(Game& game) {
  Random& dice = game.service<HashDice>().dice;
  std::string hash(kHashLength, ' ');
  // These characters all lie above "-", so the first "-" in a player hash is the one before the
  // number.
  for (char& letter : hash) letter = static_cast<char>(dice.integer('0', 'y'));
  return hash;
}

bool is_usable_hash(std::string_view text) { return !text.empty() && text.size() <= kLongestHash; }

int nexo_getPlayerNumber(std::string_view player_hash) { return number_behind(player_hash, "-"); }

std::string peer_key(const Endpoint& address) { return address.ip + ':' + std::to_string(address.port); }

std::string nexo_playerMapIP(std::string_view key) { return std::string(nexo_string_explode(key, ":", 0)); }

int nexo_playerMapPort(std::string_view key) { return number_behind(key, ":"); }

std::string_view nexo_string_explode(std::string_view text, std::string_view separator, int n) {
  // With "a:b:c", field 1 is "b" and field 5 is "c". The result is a view into the given text and
  // must not outlive it.
  for (; n > 0; --n) {
    const std::size_t cut = text.find(separator);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + separator.size());
  }
  return text.substr(0, text.find(separator));
}

std::string printable(std::string_view text) {
  constexpr unsigned char kDelete = 127;
  std::string shown;
  for (const char letter : text) {
    // Where char is signed, bytes from 128 up would be negative and pass for control characters.
    const auto code = static_cast<unsigned char>(letter);
    if (code < ' ' || code == kDelete) {
      shown += fmt::format("\\x{:02x}", code);
    } else {
      shown += letter;
    }
  }
  return shown;
}

}  // namespace corvaleth
