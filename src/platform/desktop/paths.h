#pragma once

#include <string>
#include <string_view>

namespace corvaleth {

// What lies beside the running program, whatever the working folder and whichever link started it.
std::string beside_program(std::string_view name);

inline std::string data_folder() { return beside_program("data"); }

// The game's place in the user's data folder. It need not exist yet.
std::string user_save_folder();

}  // namespace corvaleth
