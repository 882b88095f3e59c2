#pragma once

#include <optional>

#include "runtime/bytes.h"

namespace corvaleth {

// Zero-byte packing, for batches, most of whose bytes are zero. The packed form is the bytes that are not
// zero, and the last byte in any case; then a bit map for every eight bytes, the first map last.
Bytes Network_Recorder_Buffer_Compress_JBE(ByteView bytes);
// Nothing if the maps run out before the bytes do.
std::optional<Bytes> Network_Recorder_Buffer_Decompress_JBE(ByteView packed);

// Run-length packing of bits: a byte for each run, its top bit the run's, the rest the length less one.
Bytes Network_Recorder_Buffer_Compress_RLE(ByteView bytes);
Bytes Network_Recorder_Buffer_Decompress_RLE(ByteView packed);

}  // namespace corvaleth
