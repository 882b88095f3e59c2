#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/instance.h"

// How a room of the shared world differs from its file, as the host keeps, sends and saves it.
namespace corvaleth {

// The kinds that can be made through the host. Saved worlds hold their numbers, so the table only grows.
std::optional<int> scr_Multiplayer_ObjectToNumber(TypeId object);
TypeId scr_Multiplayer_NumberToObject(int number);

// Stands for that table among the objects of a connection.
class obj_Multiplayer_Enviroment_Object_Array final : public Instance {};

// An object that was made in play, and where it was dropped.
struct Enviroment_Dynamic_Record {
  static constexpr std::size_t kMostDataBytes = 64;

  int multiplayer_id = 0;
  TypeId object = TypeId::none;
  int x = 0, y = 0;
  std::string data;

  friend bool operator==(const Enviroment_Dynamic_Record&, const Enviroment_Dynamic_Record&) = default;
};

// Byte strings of whole records. An id is an s32; a dynamic record is its id (u32), its kind's number (u16),
// x and y (s32) and its data as a text. Decoding answers nothing if a record is cut or makes no sense.
std::string encode_ids(std::span<const InstanceId> ids);
std::optional<std::vector<InstanceId>> decode_ids(std::string_view byte_string);
std::string encode_dynamic(std::span<const Enviroment_Dynamic_Record> records);
std::optional<std::vector<Enviroment_Dynamic_Record>> decode_dynamic(std::string_view byte_string);

// What the host tells a player who asks for a room.
struct EnviromentAnswer {
  bool granted = false;
  std::vector<InstanceId> gone;
  std::vector<Enviroment_Dynamic_Record> dynamic;

  // "1" or "0", the ids, "-=D=-" and the dynamic records.
  std::string encoded() const;
  // Also takes the "1" alone that stands for a room never visited.
  static std::optional<EnviromentAnswer> decode(std::string_view text);
};

}  // namespace corvaleth
