#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine/net_value.h"

namespace corvaleth {

class Instance;

enum class SyncType : std::uint8_t {
  FAST,       // every value, as a plain datagram
  IMPORTANT,  // every value, reliably
  SMART,      // the values that changed, reliably
};

// Values of one synced instance that travel together, on a timer or on demand.
struct VarGroup {
  std::string name;
  std::vector<std::string> variables;  // none in a built-in group
  ValueType datatype = ValueType::u8;
  SyncType type = SyncType::FAST;
  double interval = 0;
  double tolerance = 0;  // a receiver keeps its value while the new one is this near
  double counter = 0;    // until the next timed send
};

using VarGroups = std::vector<VarGroup>;
using Variables = std::map<std::string, NetValue, std::less<>>;

// A property of the instance itself that a built-in group carries. Both functions speak the wire's unit.
struct BuiltinValue {
  std::string_view key;
  ValueType type;
  double (*get)(const Instance&);
  void (*set)(Instance&, double);
};

// In wire order; none for the type of a named group.
std::span<const BuiltinValue> builtin_values(ValueType group_type);
std::span<const BuiltinValue> all_builtin_values();

}  // namespace corvaleth
