#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/engine/session.h"
#include "net/engine/sync/var_group.h"
#include "runtime/ids.h"

namespace corvaleth {

// INSTANCE_VARGROUP: one variable group of one synced instance. The fields travel in this order.
//
// The values of a built-in group are a flag for each, followed by the value if it is set. Those of a named
// group are a u8 count of the group's names, then a name and a value for each one that is sent.
struct Update {
  // The room of an owner who has not named one yet.
  static constexpr int kNoRoom = 65535;

  struct Value {
    std::string name;
    NetValue value;
    const BuiltinValue* builtin = nullptr;
  };

  std::string instance_hash;
  std::string owner;
  int room = kNoRoom;  // u16, or its name with `use_string_as_id`
  std::string group;
  TypeId object = TypeId::none;  // likewise
  bool stay_alive = false;
  double tolerance = 0;                // f32
  ValueType datatype = ValueType::u8;  // u16
  std::vector<Value> values;
};

// Starts the message in the session's working buffer, up to but without the values.
ByteWriter& compose_update_head(Session& session, const Update& update);
// Nothing unless the whole message is sound.
std::optional<Update> parse_update(const Session& session, const Message& message);

}  // namespace corvaleth
