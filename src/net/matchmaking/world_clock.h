#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace corvaleth {

// The clock of a shared world, which runs in UTC.
using WorldTime = std::chrono::sys_seconds;

// As it is saved and sent: "2024:3:7:9:5:0".
std::string scr_Multiplayer_DateTime_To_String(WorldTime time);
// Nothing unless the text names a real moment in that form.
std::optional<WorldTime> scr_Multiplayer_DateTime_To_Date(std::string_view text);
// For the log: "2024-03-07 09:05:00".
std::string date_and_time_text(WorldTime time);

}  // namespace corvaleth
