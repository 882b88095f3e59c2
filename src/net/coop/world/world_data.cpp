#include "net/coop/world/world_data.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "runtime/catalog.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

constexpr const char* kIdGiver = "id_giver";
constexpr const char* kTime = "server_time";
constexpr const char* kRooms = "Room_list";
constexpr const char* kHolders = "Hash_list";
constexpr const char* kRemoved = "Enviroment_list";
constexpr const char* kRemovedNumbers = "Enviroment_list_fast_check";
constexpr const char* kCounters = "Enviroment_Reset_Counter_list";
constexpr const char* kTaken = "Enviroment_Once_list";
constexpr const char* kAllTaken = "Enviroment_Once_global_list";
constexpr const char* kDynamic = "Enviroment_Dynamic_list";
constexpr const char* kDynamicFields = "Enviroment_Dynamic_update_list";
constexpr std::array kColumns{kRooms,    kHolders, kRemoved, kRemovedNumbers,
                              kCounters, kTaken,   kDynamic, kDynamicFields};

constexpr int kHighestId = 1'000'000'000;

// The world is an object of lists, some of them lists of lists of numbers.
constexpr int kDeepestNesting = 3;
// Each row holds at most some 3,000 values (its removals, its takes, six fields for each of its objects),
// and a world has a row for each of about 50 rooms. A text of more is none of ours, and is refused before
// it can fill the memory.
constexpr std::size_t kMostValues = 1'000'000;

// Whether the text stays within those bounds, told by one look at its brackets and commas outside its
// texts, before any of it is parsed.
bool fits_a_world(std::string_view text) {
  int depth = 0;
  std::size_t values = 1;
  bool in_text = false, escaped = false;
  for (const char letter : text) {
    if (in_text) {
      in_text = escaped || letter != '"';
      escaped = !escaped && letter == '\\';
    } else if (letter == '"') {
      in_text = true;
    } else if (letter == '[' || letter == '{') {
      if (++depth > kDeepestNesting) return false;
    } else if (letter == ']' || letter == '}') {
      --depth;
    } else if (letter == ',' && ++values > kMostValues) {
      return false;
    }
  }
  return true;
}

Json fields_of(const std::vector<Enviroment_Dynamic_Record>& records) {
  Json fields = Json::array();
  for (const Enviroment_Dynamic_Record& record : records) {
    const Json six = {record.multiplayer_id,       record.object, record.x, record.y, record.data,
                      encode_dynamic({&record, 1})};
    fields.insert(fields.end(), six.begin(), six.end());
  }
  return fields;
}

bool has_every_list(const Json& world) {
  const auto is_column = [&](const char* key) {
    return world.at(key).is_array() && world.at(key).size() == world.at(kRooms).size();
  };
  return world.at(kAllTaken).is_array() && std::ranges::all_of(kColumns, is_column);
}

// The lists of numbers only repeat the byte strings, so those are what is read.
std::optional<RoomRow> read_row(const Json& world, std::size_t index, const Catalog& catalog) {
  const auto cell = [&](const char* key) -> const Json& { return world.at(key).at(index); };
  const double room = cell(kRooms).get<double>();
  auto removed = decode_ids(cell(kRemoved).get<std::string>());
  auto taken = decode_ids(cell(kTaken).get<std::string>());
  auto dynamic = decode_dynamic(cell(kDynamic).get<std::string>());
  if (!catalog.rooms.has(room) || !removed || !taken || !dynamic) return std::nullopt;
  return RoomRow{.room = static_cast<RoomId>(floor_int(room)),
                 .removed = std::move(*removed),
                 .reset_counter = cell(kCounters).get<double>(),
                 .taken = std::move(*taken),
                 .dynamic = std::move(*dynamic)};
}

// Throws where a key is missing or holds another kind of value.
std::optional<WorldData> read_world(const Json& world, const Catalog& catalog) {
  const double id_giver = world.at(kIdGiver).get<double>();
  const auto time = scr_Multiplayer_DateTime_To_Date(world.at(kTime).get<std::string>());
  if (id_giver < 0 || id_giver >= kHighestId || !time || !has_every_list(world)) return std::nullopt;

  // A counter below that of a new world (0, or -0 as some writers put it) says that no drop was numbered
  // yet, and numbering goes on from where a new world's does.
  WorldData data{.id_giver = std::max(floor_int(id_giver) + 1, WorldData{}.id_giver), .server_time = *time};
  for (std::size_t index = 0; index < world.at(kRooms).size(); ++index) {
    std::optional<RoomRow> row = read_row(world, index, catalog);
    if (!row || std::ranges::count(data.rows, row->room, &RoomRow::room) > 0) return std::nullopt;
    // A drop's number must be one that has been given out, or it would be given again.
    const auto is_unissued = [&](const auto& record) { return record.multiplayer_id > id_giver; };
    if (std::ranges::any_of(row->dynamic, is_unissued)) return std::nullopt;
    data.rows.push_back(std::move(*row));
  }
  return data;
}

}  // namespace

std::string scr_Multiplayer_Export_World_Data(const WorldData& world) {
  Json text{{kIdGiver, world.id_giver},
            {kTime, scr_Multiplayer_DateTime_To_String(world.server_time)},
            {kAllTaken, Json::array()}};
  for (const char* column : kColumns) text[column] = Json::array();
  for (const RoomRow& row : world.rows) {
    text[kRooms].push_back(row.room);
    text[kHolders].push_back(row.holder);
    text[kRemoved].push_back(encode_ids(row.removed));
    text[kRemovedNumbers].push_back(row.removed);
    text[kCounters].push_back(row.reset_counter);
    text[kTaken].push_back(encode_ids(row.taken));
    text[kDynamic].push_back(encode_dynamic(row.dynamic));
    text[kDynamicFields].push_back(fields_of(row.dynamic));
    for (const InstanceId id : row.taken) text[kAllTaken].push_back(id);
  }
  return text.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::optional<WorldData> scr_Multiplayer_Import_World_Data(std::string_view text, const Catalog& catalog) {
  try {
    if (!fits_a_world(text)) return std::nullopt;
    return read_world(Json::parse(text), catalog);
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace corvaleth
