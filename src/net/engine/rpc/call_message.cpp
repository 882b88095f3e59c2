/*
 * Writes a remote call as one flat JSON object, and reads such a text back with checks on every
 * field it uses. Both directions go through NetValue, where an absent value stands for anything
 * that is neither a number nor a text. That lets decode_call refuse a missing argument and one of
 * the wrong type with the same test.
 */
#include "net/engine/rpc/call_message.h"

#include <nlohmann/json.hpp>

#include "runtime/text.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

// A call is flat; this leaves some room for keys that a later version may add.
constexpr int kDeepestNesting = 4;

std::string argument_key(std::size_t index) { return "argument" + std::to_string(index); }

Json to_json(const NetValue& value) {
  // Whole numbers go out as integers, so 3 is written as 3 and not as 3.0.
  if (value.is_whole()) return static_cast<int>(value.number());
  if (value.is_number()) return value.number();
  return value.is_text() ? Json(value.text()) : Json();
}

NetValue member(const Json& object, const std::string& key) {
  const auto found = object.find(key);
  if (found == object.end()) return {};
  if (found->is_number()) return found->get<double>();
  return found->is_string() ? NetValue(found->get<std::string>()) : NetValue();
}

// Cutting off the deep part alone would leave an object with holes, so the flag discards the whole
// result. Text that does not parse gives a discarded value, which is no object either.
Json parse_shallow(std::string_view text) {
  bool too_deep = false;
  const auto watch_depth = [&](int depth, Json::parse_event_t, Json&) {
    too_deep |= depth > kDeepestNesting;
    return !too_deep;
  };
  const Json parsed = Json::parse(text, watch_depth, /*allow_exceptions=*/false);
  return too_deep ? Json() : parsed;
}

}  // namespace

std::string encode_call(const CallMessage& call) {
  Json object{{"id", call.id}, {"script", call.script}, {"room", call.room}};
  object["argument_count"] = call.arguments.size();
  for (std::size_t index = 0; index < call.arguments.size(); ++index) {
    object[argument_key(index)] = to_json(call.arguments[index]);
  }
  // Invalid UTF-8 is replaced, where the default handler would throw.
  return object.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::optional<CallMessage> decode_call(std::string_view text) {
  const Json object = parse_shallow(text);
  if (!object.is_object()) return std::nullopt;
  const NetValue id = member(object, "id");
  const NetValue script = member(object, "script");
  const NetValue room = member(object, "room");
  const NetValue count = member(object, "argument_count");
  if (!id.is_text() || !script.is_text() || !room.is_text()) return std::nullopt;
  // Checked before the cast below, which would turn a negative count into a huge one.
  if (!count.is_whole() || count.number() < 0 || count.number() > CallMessage::kMostArguments)
    return std::nullopt;

  CallMessage call{std::string(id.text()), std::string(script.text()), std::string(room.text())};
  for (std::size_t index = 0; index < static_cast<std::size_t>(count.number()); ++index) {
    if (call.arguments.emplace_back(member(object, argument_key(index))).is_absent()) return std::nullopt;
  }
  return call;
}

std::vector<std::string> nexorpc_split_string(std::string_view text, int length) {
  const std::u32string letters = decode_utf8(text);
  // A length below 1 would keep the loop from advancing. With length 2, "abcde" gives "ab", "cd"
  // and "e"; an empty text gives no pieces.
  const auto piece_length = static_cast<std::size_t>(std::max(length, 1));
  std::vector<std::string> pieces;
  for (std::size_t start = 0; start < letters.size(); start += piece_length) {
    pieces.push_back(encode_utf8(std::u32string_view(letters).substr(start, piece_length)));
  }
  return pieces;
}

}  // namespace corvaleth
