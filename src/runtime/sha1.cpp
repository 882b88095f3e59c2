/*
 * Hashes a text by turning its UTF-8 into UTF-16LE bytes, running SHA-1 over them and writing the
 * digest as hex. Neither a byte order mark nor a terminator is hashed.
 */
#include "runtime/sha1.h"

#include <fmt/core.h>
#include <mbedtls/md.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "runtime/text.h"

namespace corvaleth {
namespace {

constexpr std::size_t kDigestBytes = 20;

std::vector<unsigned char> utf16le(std::string_view text) {
  constexpr char32_t kFirstPaired = 0x10000;
  constexpr char32_t kHighSurrogate = 0xD800;
  constexpr char32_t kLowSurrogate = 0xDC00;
  constexpr char32_t kSurrogates = 0x400;

  std::vector<unsigned char> bytes;
  const auto add = [&](char32_t unit) {
    bytes.push_back(static_cast<unsigned char>(unit));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  };
  for (const char32_t letter : decode_utf8(text)) {
    if (letter < kFirstPaired) {
      add(letter);
    } else {
      // Letters from 0x10000 up take two units. 0x1F600 leaves 0xF600, which splits into 0x3D and
      // 0x200, so the units are 0xD83D and 0xDE00 and the bytes 3D D8 00 DE.
      add(kHighSurrogate + (letter - kFirstPaired) / kSurrogates);
      add(kLowSurrogate + (letter - kFirstPaired) % kSurrogates);
    }
  }
  return bytes;
}

}  // namespace

std::string sha1_of_text(std::string_view text) {
  const std::vector<unsigned char> bytes = utf16le(text);
  std::array<unsigned char, kDigestBytes> digest{};
  if (mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), bytes.data(), bytes.size(), digest.data()) !=
      0) {
    throw std::runtime_error("Mbed TLS was built without SHA-1");
  }
  std::string digits;
  for (const unsigned char byte : digest) digits += fmt::format("{:02x}", byte);
  return digits;
}

}  // namespace corvaleth
