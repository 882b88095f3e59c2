/*
 * Converts both ways with Mbed TLS, whose two functions share a signature and can both go through
 * convert().
 */
#include "runtime/base64.h"

#include <mbedtls/base64.h>

namespace corvaleth {
namespace {

// Three bytes make one group of four letters.
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kGroupLetters = 4;

using Conversion = int (*)(unsigned char*, std::size_t, std::size_t*, const unsigned char*, std::size_t);

// `room` must hold the whole result: too little counts as a failure, just as bad input does.
std::optional<std::string> convert(Conversion conversion, std::string_view input, std::size_t room) {
  std::string output(room, '\0');
  std::size_t length = 0;
  if (conversion(reinterpret_cast<unsigned char*>(output.data()), output.size(), &length,
                 reinterpret_cast<const unsigned char*>(input.data()), input.size()) != 0) {
    return std::nullopt;
  }
  output.resize(length);
  return output;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
  // Five bytes need two groups: (5 / 3 + 1) * 4 + 1 = 9, the last for the zero that the library
  // writes but leaves out of `length`.
  const std::size_t room_with_terminator = (bytes.size() / kGroupBytes + 1) * kGroupLetters + 1;
  return convert(mbedtls_base64_encode, bytes, room_with_terminator).value_or("");
}

std::optional<std::string> base64_decode(std::string_view text) {
  std::string padded(text);
  while (padded.size() % kGroupLetters != 0) padded += '=';
  // Decoding shrinks the text, so its own size is room enough.
  return convert(mbedtls_base64_decode, padded, padded.size());
}

}  // namespace corvaleth
