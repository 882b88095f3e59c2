#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/coop/recorder/recorder.h"

// Most recorded objects send nothing themselves: their batches ride on those of a carrier, so that a room
// costs one datagram however much moves in it.
namespace corvaleth {

struct CarriedBatch {
  std::string network_number;  // names its recorder on every peer
  PackedBatch batch;
};

// How a header holds the network number. The set number follows as one byte.
enum class HeaderForm : std::uint8_t {
  text,
  numbers,  // "room-number" as two u16
};

// Header, batch, header, batch, all as byte strings, joined by "N-N".
std::string Network_Recorder_Offline_Provide_In_Other_Player_Send_Create_Provided(
    std::span<const CarriedBatch> batches, HeaderForm form);
// None at all unless the pieces pair up and every header is sound. The delimiter has no escape, so now and
// then a batch contains it and costs the whole string.
std::vector<CarriedBatch> Network_Recorder_Offline_Provide_In_Other_Player_Send_Read_Provided(
    std::string_view provided, HeaderForm form);

}  // namespace corvaleth
