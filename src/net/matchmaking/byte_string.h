#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/bytes.h"

// Bytes for channels that carry only text. In a byte string, byte b is the character of code b + 1, so it
// never holds a zero; like every text here it is kept as UTF-8.
namespace corvaleth {

std::string Network_Recorder_Buffer_To_String(ByteView bytes);
// Nothing if a character stands for no byte.
std::optional<Bytes> Network_Recorder_String_To_Buffer(std::string_view byte_string);

// ---- Numbers and characters written out.

// At least eight digits, the most significant first.
std::string Network_Recorder_Value_To_Binary(std::uint64_t value);
// Each character counts as its lowest bit.
std::uint64_t Network_Recorder_Binary_To_Value(std::string_view digits);
// These two take decimal numbers between delimiters: "72,105" gives "Hi", or "0100100001101001".
std::string Network_Recorder_Value_String_To_Asci_String(std::string_view numbers,
                                                         std::string_view delimiter);
std::string Network_Recorder_Value_String_To_Binary(std::string_view numbers, std::string_view delimiter);
// These two put the delimiter before each character's code: "Hi" gives ",01001000,01101001", or ",72,105".
std::string Network_Recorder_String_To_Binary(std::string_view text, std::string_view delimiter);
std::string Network_Recorder_String_To_Value_String(std::string_view text, std::string_view delimiter);

}  // namespace corvaleth
