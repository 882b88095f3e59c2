#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drive/driver.h"
#include "drive/words.h"

namespace corvaleth {

class Script;

struct Command {
  std::string_view name;       // one word or two
  std::string_view arguments;  // for messages
  void (*run)(Script& script, Words& words);
};

// The tables that every script knows, one to a file.
std::span<const Command> game_commands();
std::span<const Command> input_commands();
std::span<const Command> inspection_commands();
std::span<const Command> network_commands();
std::span<const Command> recording_commands();
std::span<const Command> pilot_commands();

// Runs the lines that docs/driver.md describes.
class Script {
 public:
  explicit Script(Driver& driver);

  void add(std::span<const Command> table) { commands.insert(commands.end(), table.begin(), table.end()); }

  // These throw a LoadError that names the file and the line.
  void run(std::string_view text, const std::string& file = "script");
  void run_line(std::string_view line, const std::string& file, int line_number);

  Driver& driver;
  // Takes each line that a command prints. Unless replaced, it writes to standard output.
  std::function<void(const std::string&)> print;

 private:
  void obey(Words& words);

  std::vector<Command> commands;
};

}  // namespace corvaleth
