#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine/net_value.h"

namespace corvaleth {

// A remote call as it travels: a JSON object with the keys "id", "script", "room", "argument_count" and
// "argument0" onwards.
struct CallMessage {
  static constexpr int kMostArguments = 13;

  std::string id;
  std::string script;
  std::string room;
  std::vector<NetValue> arguments;
};

std::string encode_call(const CallMessage& call);
// Nothing unless the text is such an object, with a number or a text for each argument that it counts.
std::optional<CallMessage> decode_call(std::string_view text);

// Cuts a text into pieces of `length` characters, the last one holding what is left.
std::vector<std::string> nexorpc_split_string(std::string_view text, int length);

}  // namespace corvaleth
