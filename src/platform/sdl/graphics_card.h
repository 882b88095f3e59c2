#pragma once

#include <filesystem>

namespace corvaleth {

// Whether OpenGL here can draw on a graphics card. Only Linux tells, by the device files of its drivers;
// elsewhere the answer is always yes.
bool has_graphics_card(const std::filesystem::path& devices = "/dev");

}  // namespace corvaleth
