#pragma once

#include <sys/types.h>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

namespace corvaleth {

// Runs `future` in a copy of this process, so a move can be tried out on the real game without leaving a
// trace in it. Several may run side by side; one whose answer is never asked for is cut short.
class Foresight {
 public:
  explicit Foresight(const std::function<std::string()>& future);
  Foresight(const Foresight&) = delete;
  Foresight& operator=(const Foresight&) = delete;
  ~Foresight();

  // Waits for the bytes that `future` returns; once only. Throws a ScriptError if the copy crashes.
  std::string answer();

 private:
  int finish();

  pid_t copy = -1;
  int from_copy = -1;
};

template <class Value>
requires std::is_trivially_copyable_v<Value> std::string bytes_of(const Value& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

template <class Value>
requires std::is_trivially_copyable_v<Value> Value value_of(const std::string& bytes) {
  Value value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

}  // namespace corvaleth
