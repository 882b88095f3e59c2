/*
 * Packs bytes in two independent ways, each with its inverse. One drops zero bytes and marks the
 * kept ones in bit maps, the other stores runs of equal bits. Both number bits from the top of
 * each byte through bit_of().
 */
#include "net/coop/recorder/packing.h"

namespace corvaleth {
namespace {

constexpr std::size_t kBits = 8;
constexpr std::uint8_t kTopBit = 0x80;
constexpr std::uint8_t kRunLength = 0x7F;

// Bits count from the top of each byte.
constexpr std::uint8_t bit_of(std::size_t index) { return kTopBit >> (index % kBits); }

}  // namespace

Bytes Network_Recorder_Buffer_Compress_JBE(ByteView bytes) {
  Bytes packed;
  Bytes maps((bytes.size() + kBits - 1) / kBits);
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    // The last byte is kept even if zero, for it tells the reader where to stop. 0, 5, 0, 0 packs
    // to 5, 0 and the map 0x50, with bits 1 and 3 set.
    if (bytes[index] == 0 && index + 1 < bytes.size()) continue;
    packed.push_back(bytes[index]);
    maps[index / kBits] |= bit_of(index);
  }
  packed.insert(packed.end(), maps.rbegin(), maps.rend());
  return packed;
}

std::optional<Bytes> Network_Recorder_Buffer_Decompress_JBE(ByteView packed) {
  Bytes bytes;
  // The bytes are read from the front and the maps from the back; they meet at the last byte.
  std::size_t next = 0;
  for (std::size_t maps_read = 1; next + maps_read < packed.size(); ++maps_read) {
    const std::size_t map_at = packed.size() - maps_read;
    for (std::size_t bit = 0; bit < kBits; ++bit) {
      bytes.push_back(packed[map_at] & bit_of(bit) ? packed[next++] : 0);
      // Tested after each bit, so next never runs into the maps, and unused bits of the last map
      // add no bytes.
      if (next == map_at) return bytes;
    }
  }
  return std::nullopt;
}

Bytes Network_Recorder_Buffer_Compress_RLE(ByteView bytes) {
  Bytes runs;
  for (std::size_t index = 0; index < bytes.size() * kBits; ++index) {
    const std::uint8_t value = bytes[index / kBits] & bit_of(index) ? kTopBit : 0;
    // A run ends at 128 bits, because one more increment would carry into the top bit. The byte
    // 0xE0 becomes 0x82 for three ones and 0x04 for five zeros.
    if (!runs.empty() && (runs.back() & kTopBit) == value && (runs.back() & kRunLength) < kRunLength) {
      ++runs.back();
    } else {
      runs.push_back(value);
    }
  }
  return runs;
}

Bytes Network_Recorder_Buffer_Decompress_RLE(ByteView packed) {
  Bytes bytes;
  std::size_t bits = 0;
  for (const std::uint8_t run : packed) {
    for (int left = (run & kRunLength) + 1; left > 0; --left, ++bits) {
      if (bits % kBits == 0) bytes.push_back(0);
      if (run & kTopBit) bytes.back() |= bit_of(bits);
    }
  }
  // Drops a last byte that the runs did not fill: ten bits leave one byte.
  bytes.resize(bits / kBits);
  return bytes;
}

}  // namespace corvaleth
