#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "net/engine/net_value.h"
#include "net/engine/rpc/remote_script.h"
#include "runtime/ids.h"

namespace corvaleth {

class Catalog;

// What an argument has to be for its script to run.
enum class Argument : std::uint8_t {
  number,
  whole,     // any int
  flag,      // 0 or 1
  text,      // a data string is one too, and comes last
  object,    // the number of a type
  room,      // the number of a room
  instance,  // a number that an instance could bear
  any,       // a number or a text
};

struct Signature {
  std::vector<Argument> required;
  std::vector<Argument> optional;  // may be left out from the end
};

// A call whose arguments have been checked, as its script sees it. Read each as what the signature says.
struct RemoteCall {
  std::string from;  // the caller's player hash, which the host has vouched for
  int from_number = 0;
  std::vector<NetValue> arguments;

  bool has(std::size_t index) const { return index < arguments.size(); }
  double number(std::size_t index) const { return arguments.at(index).number(); }
  int whole(std::size_t index) const { return static_cast<int>(number(index)); }
  bool flag(std::size_t index) const { return number(index) != 0; }
  // "" for one that was left out.
  std::string text(std::size_t index) const { return has(index) ? std::string(arguments[index].text()) : ""; }
  TypeId object(std::size_t index) const { return static_cast<TypeId>(whole(index)); }
  RoomId room(std::size_t index) const { return static_cast<RoomId>(whole(index)); }
  InstanceId instance(std::size_t index) const { return static_cast<InstanceId>(whole(index)); }
};

// The code behind each remote script. A call of one that is not defined, or with unfit arguments, runs
// nothing.
class RemoteCallTable {
 public:
  // `body` takes a RemoteCall. It returns nothing, or the number or text to answer with.
  template <class Body>
  void define(RemoteScript script, Signature signature, Body body) {
    entries[script] = {std::move(signature), [body](const RemoteCall& call) -> NetValue {
                         if constexpr (std::is_void_v<decltype(body(call))>) {
                           body(call);
                           return {};
                         } else {
                           return body(call);
                         }
                       }};
  }

  bool accepts(RemoteScript script, const RemoteCall& call, const Catalog& catalog) const;
  NetValue run(RemoteScript script, const RemoteCall& call) const { return entries.at(script).body(call); }

 private:
  struct Entry {
    Signature signature;
    std::function<NetValue(const RemoteCall&)> body;
  };

  std::map<RemoteScript, Entry> entries;
};

}  // namespace corvaleth
