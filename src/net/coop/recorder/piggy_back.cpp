/*
 * Joins batches of several recorders into one string for a carrier and takes them apart again.
 * Each batch becomes two pieces, a header with its network number and set, then its data, with the
 * delimiter between all pieces. Writer and reader must use the same HeaderForm, as nothing in the
 * string tells which it is.
 */
#include "net/coop/recorder/piggy_back.h"

#include <fmt/core.h>

#include "core/helpers/split.h"
#include "net/engine/identity.h"
#include "net/matchmaking/byte_string.h"
#include "runtime/ini.h"

namespace corvaleth {
namespace {

constexpr std::string_view kDelimiter = "N-N";

std::string write_header(const CarriedBatch& carried, HeaderForm form) {
  ByteWriter writer;
  if (form == HeaderForm::text) {
    writer.text(carried.network_number);
  } else {
    for (const int part : {0, 1}) {
      // The number 12-345 travels as 12 and 345, two bytes each; a part that cannot be parsed is
      // sent as 0.
      write_value(writer, ValueType::u16,
                  parse_number(nexo_string_explode(carried.network_number, "-", part)).value_or(0));
    }
  }
  return Network_Recorder_Buffer_To_String(writer.u8(static_cast<std::uint8_t>(carried.batch.set)).bytes());
}

std::optional<CarriedBatch> read_header(std::string_view header, HeaderForm form) {
  const std::optional<Bytes> bytes = Network_Recorder_String_To_Buffer(header);
  if (!bytes) return std::nullopt;
  ByteReader reader(*bytes);
  CarriedBatch carried;
  if (form == HeaderForm::text) {
    carried.network_number = reader.text();
  } else {
    // Read in a statement of its own, because function arguments have no fixed order of evaluation
    // and the two reads could swap.
    const int room = reader.u16();
    carried.network_number = fmt::format("{}-{}", room, reader.u16());
  }
  carried.batch.set = reader.u8();
  // Bytes left over are refused as well as missing ones, and a set must be 0 or 1.
  if (!reader.ok() || !reader.at_end() || carried.batch.set > 1) return std::nullopt;
  return carried;
}

}  // namespace

std::string Network_Recorder_Offline_Provide_In_Other_Player_Send_Create_Provided(
    std::span<const CarriedBatch> batches, HeaderForm form) {
  std::string provided;
  for (const CarriedBatch& carried : batches) {
    if (!provided.empty()) provided += kDelimiter;
    // The data must not contain the delimiter, or the reader would split it and take the wrong
    // pieces for headers. Two batches make four pieces.
    provided.append(write_header(carried, form)).append(kDelimiter).append(carried.batch.data);
  }
  return provided;
}

std::vector<CarriedBatch> Network_Recorder_Offline_Provide_In_Other_Player_Send_Read_Provided(
    std::string_view provided, HeaderForm form) {
  std::vector<std::string> pieces = string_split(provided, kDelimiter);
  if (pieces.size() % 2 != 0) return {};
  std::vector<CarriedBatch> batches;
  for (std::size_t index = 0; index < pieces.size(); index += 2) {
    std::optional<CarriedBatch> carried = read_header(pieces[index], form);
    // One bad header discards the batches already read too, so the caller gets the whole list or
    // an empty one.
    if (!carried) return {};
    carried->batch.data = std::move(pieces[index + 1]);
    batches.push_back(std::move(*carried));
  }
  return batches;
}

}  // namespace corvaleth
