#include "platform/sdl/graphics_card.h"

#include <array>
#include <string_view>
#include <system_error>

namespace corvaleth {
namespace {

// Every Linux graphics driver makes a file in the folder "dri"; one maker's own driver may make only its own.
constexpr std::array<std::string_view, 2> kDriverFilePrefixes{"card", "renderD"};
constexpr std::string_view kOwnDriverFile = "nvidia0";

bool names_a_card(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  for (const std::string_view prefix : kDriverFilePrefixes) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

bool has_graphics_card([[maybe_unused]] const std::filesystem::path& devices) {
#ifdef __linux__
  std::error_code unreadable;
  if (std::filesystem::exists(devices / kOwnDriverFile, unreadable)) return true;
  for (std::filesystem::directory_iterator entry(devices / "dri", unreadable), end; entry != end;
       entry.increment(unreadable)) {
    if (names_a_card(*entry)) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace corvaleth
