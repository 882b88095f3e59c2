/*
 * Turns save values and whole files into text and back. A value is encoded, shifted by a digest of
 * its store key and encoded again, and unscramble undoes this in reverse order. seal puts a digest
 * line before the entries, and unseal checks that line before it reads any of them.
 */
#include "core/save/save_codec.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "runtime/base64.h"
#include "runtime/sha1.h"

namespace corvaleth {
namespace {

// Mixed into every shift key and digest. Changing it makes every existing save unreadable.
constexpr std::string_view vlt_ini_extra_key = "qL7#ren";
// Part of the first line, so a change here makes unseal turn down files written before.
constexpr std::string_view kFileTag = "CORVALETH-SAVE-1";

constexpr int kFirstPrintable = 32;
constexpr int kPrintables = 95;

int printable_index(char letter) {
  // Blank is 0 and `~` is 94. The cast keeps bytes above 127 from turning negative, so they end at
  // 94 and not at 0.
  return std::clamp(static_cast<unsigned char>(letter) - kFirstPrintable, 0, kPrintables - 1);
}

std::string salted_digest(std::string_view text) {
  return sha1_of_text(fmt::format("{}{}", text, vlt_ini_extra_key));
}

std::string first_line_for(std::string_view body) {
  return fmt::format("{} {}", kFileTag, salted_digest(body));
}

// Removes the text up to and with the separator, and returns it without.
std::string_view take_until(std::string_view& text, char separator) {
  const std::string_view piece = text.substr(0, text.find(separator));
  // Without a separator the piece is the whole text, and `min` keeps the cut from running past its
  // end.
  text.remove_prefix(std::min(text.size(), piece.size() + 1));
  return piece;
}

}  // namespace

std::string vlt_sini_bytes_to_b64(std::string_view bytes) { return base64_encode(bytes); }

std::string vlt_sini_b64_to_bytes(std::string_view text) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr std::size_t kGroup = 4;

  std::string bytes;
  for (std::size_t group = 0; group < text.size(); group += kGroup) {
    std::array<std::optional<unsigned>, kGroup> letters;
    for (std::size_t at = 0; at < kGroup && group + at < text.size(); ++at) {
      const std::size_t place = kAlphabet.find(text[group + at]);
      if (place != std::string_view::npos) letters[at] = static_cast<unsigned>(place);
    }
    const auto bits = [&letters](std::size_t at) { return letters[at].value_or(0); };
    // `QQ==` gives 16 twice, so 16 << 2 | 16 >> 4 = 65, the letter A. The `=` signs are not in the
    // alphabet, so no second or third byte follows.
    bytes += static_cast<char>(bits(0) << 2 | bits(1) >> 4);
    if (letters[2]) bytes += static_cast<char>((bits(1) & 0xF) << 4 | bits(2) >> 2);
    if (letters[3]) bytes += static_cast<char>((bits(2) & 0x3) << 6 | bits(3));
  }
  return bytes;
}

std::string vlt_sini_vigenere_ascii(std::string_view text, std::string_view key, Shift mode) {
  std::string shifted(text);
  for (std::size_t at = 0; at < shifted.size() && !key.empty(); ++at) {
    const int shift = printable_index(key[at % key.size()]);
    // `A` (33) shifted by `b` (66) is 99 % 95 = 4, a `$`; back again it is 4 + 95 - 66 = 33.
    // Adding 95 first keeps the index from going negative.
    const int index = printable_index(text[at]) + (mode == Shift::add ? shift : kPrintables - shift);
    shifted[at] = static_cast<char>(kFirstPrintable + index % kPrintables);
  }
  return shifted;
}

std::string scramble(std::string_view store_key, std::string_view value) {
  // The inner encoding is needed because the shift clamps whatever is not printable and could not
  // restore it.
  return vlt_sini_bytes_to_b64(
      vlt_sini_vigenere_ascii(vlt_sini_bytes_to_b64(value), salted_digest(store_key), Shift::add));
}

std::string unscramble(std::string_view store_key, std::string_view stored) {
  return vlt_sini_b64_to_bytes(
      vlt_sini_vigenere_ascii(vlt_sini_b64_to_bytes(stored), salted_digest(store_key), Shift::subtract));
}

std::string seal(const SaveStore::Map& map) {
  std::string body;
  // Base64 uses neither blanks nor line breaks, so both can serve as separators here.
  for (const auto& [key, value] : map)
    body += fmt::format("{} {}\n", base64_encode(key), base64_encode(value));
  return first_line_for(body) + '\n' + body;
}

std::optional<SaveStore::Map> unseal(std::string_view file) {
  // Has to come first: it leaves `file` holding exactly the body that the digest covers.
  const std::string_view first_line = take_until(file, '\n');
  if (first_line != first_line_for(file)) return std::nullopt;

  SaveStore::Map map;
  while (!file.empty()) {
    const std::string key = vlt_sini_b64_to_bytes(take_until(file, ' '));
    // If a key appears twice, the later line wins.
    map[key] = vlt_sini_b64_to_bytes(take_until(file, '\n'));
  }
  return map;
}

}  // namespace corvaleth
