#pragma once

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace corvaleth {

// Runs `future` in a copy of this process and answers the bytes that it returns, so a move can be tried out
// on the real game without leaving a trace in it. Throws a ScriptError if the copy crashes.
std::string foresee_bytes(const std::function<std::string()>& future);

template <class Future, class Result = std::invoke_result_t<Future>>
requires std::is_trivially_copyable_v<Result> Result foresee(Future future) {
  const std::string bytes = foresee_bytes([&future] {
    const Result result = future();
    return std::string(reinterpret_cast<const char*>(&result), sizeof result);
  });
  Result result;
  std::memcpy(&result, bytes.data(), sizeof result);
  return result;
}

}  // namespace corvaleth
