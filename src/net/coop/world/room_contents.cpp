/*
 * Turns lists of instance ids and of dropped objects into byte strings and back, and joins one of
 * each into the answer for a room. Both decoders run through decode_all, which gives back the
 * whole list or nothing. A kind of object travels as its place in kDynamicKinds, so encoding and
 * decoding rest on the same table.
 */
#include "net/coop/world/room_contents.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "catalog/objects.h"
#include "net/matchmaking/byte_string.h"

namespace corvaleth {
namespace {

constexpr std::string_view Dynmaic_Delimiter = "-=D=-";

// A kind's number is its place here: objBomb is 0 and objGemSmall is 6. New kinds go at the end,
// since moving one would change what numbers already sent or saved mean.
constexpr std::array kDynamicKinds{type::objBomb,      type::objBigChestOpen, type::objHealthPotion,
                                   type::objGoldSmall, type::objGoldLarge,    type::objGem,
                                   type::objGemSmall};

// read_one must read at least a byte or fail the reader, as the loop has no other way to end.
template <class Read>
auto decode_all(std::string_view byte_string, Read read_one)
    -> std::optional<std::vector<std::invoke_result_t<Read, ByteReader&>>> {
  const std::optional<Bytes> bytes = Network_Recorder_String_To_Buffer(byte_string);
  if (!bytes) return std::nullopt;
  std::vector<std::invoke_result_t<Read, ByteReader&>> records;
  for (ByteReader reader(*bytes); !reader.at_end();) {
    records.push_back(read_one(reader));
    if (!reader.ok()) return std::nullopt;
  }
  return records;
}

}  // namespace

std::optional<int> scr_Multiplayer_ObjectToNumber(TypeId object) {
  const auto* found = std::ranges::find(kDynamicKinds, object);
  if (found == kDynamicKinds.end()) return std::nullopt;
  return found - kDynamicKinds.begin();
}

TypeId scr_Multiplayer_NumberToObject(int number) {
  return number >= 0 && number < std::ssize(kDynamicKinds) ? kDynamicKinds[number] : TypeId::none;
}

std::string encode_ids(std::span<const InstanceId> ids) {
  ByteWriter writer;
  for (const InstanceId id : ids) writer.s32(number_of(id));
  return Network_Recorder_Buffer_To_String(writer.bytes());
}

std::optional<std::vector<InstanceId>> decode_ids(std::string_view byte_string) {
  return decode_all(byte_string, [](ByteReader& reader) { return InstanceId{reader.s32()}; });
}

std::string encode_dynamic(std::span<const Enviroment_Dynamic_Record> records) {
  ByteWriter writer;
  for (const Enviroment_Dynamic_Record& record : records) {
    writer.s32(record.multiplayer_id);
    // value() throws for a kind outside the table, so the kind must be checked before a record
    // gets here.
    writer.u16(static_cast<std::uint16_t>(scr_Multiplayer_ObjectToNumber(record.object).value()));
    writer.s32(record.x).s32(record.y).text(record.data);
  }
  return Network_Recorder_Buffer_To_String(writer.bytes());
}

std::optional<std::vector<Enviroment_Dynamic_Record>> decode_dynamic(std::string_view byte_string) {
  return decode_all(byte_string, [](ByteReader& reader) {
    // Braces evaluate their parts from left to right, which keeps the reads in the order
    // encode_dynamic wrote them.
    Enviroment_Dynamic_Record record{reader.s32(), scr_Multiplayer_NumberToObject(reader.u16()), reader.s32(),
                                     reader.s32(), reader.text()};
    // A place must fit a signed 16-bit number: 32767 stays itself, while 32768 turns into -32768
    // and is refused.
    const auto is_in_reach = [](int place) { return place == static_cast<std::int16_t>(place); };
    if (record.multiplayer_id <= 0 || record.object == TypeId::none || !is_in_reach(record.x) ||
        !is_in_reach(record.y) || record.data.size() > Enviroment_Dynamic_Record::kMostDataBytes) {
      reader.fail();
    }
    return record;
  });
}

std::string EnviromentAnswer::encoded() const {
  return fmt::format("{:d}{}{}{}", granted, encode_ids(gone), Dynmaic_Delimiter, encode_dynamic(dynamic));
}

std::optional<EnviromentAnswer> EnviromentAnswer::decode(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Relies on the check above, as substr(1) throws on an empty text.
  const std::string_view lists = text.substr(1);
  const std::size_t cut = lists.find(Dynmaic_Delimiter);
  // Without a delimiter cut is npos, and all that follows the first character is read as ids.
  auto gone = decode_ids(lists.substr(0, cut));
  auto dynamic =
      decode_dynamic(cut == std::string_view::npos ? "" : lists.substr(cut + Dynmaic_Delimiter.size()));
  if (!gone || !dynamic) return std::nullopt;
  return EnviromentAnswer{text.front() == '1', std::move(*gone), std::move(*dynamic)};
}

}  // namespace corvaleth
