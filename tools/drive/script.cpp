/*
 * Cuts a script into lines and hands the words of each to the command that they name. The
 * constructor gathers the command tables, run passes line after line to run_line, and obey picks
 * the command, which then reads its arguments from the same Words. A runtime_error raised on the
 * way leaves run_line as a LoadError.
 */
#include "drive/script.h"

#include <fmt/core.h>

#include "runtime/load_error.h"

namespace corvaleth {

Script::Script(Driver& driver) : driver(driver) {
  print = [](const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
  };
  for (const auto table : {game_commands(), input_commands(), inspection_commands(), network_commands(),
                           recording_commands(), pilot_commands()})
    add(table);
}

void Script::run(std::string_view text, const std::string& file) {
  for (int line_number = 1; !text.empty(); ++line_number) {
    // Without a newline, find gives npos and the minimum takes all that is left. The loop's
    // condition keeps the text from being empty here, where size() - 1 would wrap around.
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    const std::string_view line = text.substr(0, end);
    run_line(line.substr(0, line.find('\n')), file, line_number);
    text.remove_prefix(end);
  }
}

void Script::run_line(std::string_view line, const std::string& file, int line_number) try {
  Words words(line);
  if (!words.empty()) obey(words);
} catch (const std::runtime_error& error) {
  throw LoadError(file, line_number, error.what());
}

void Script::obey(Words& words) {
  const std::string verb = words.text();
  std::string forms;
  for (const Command& command : commands) {
    const std::string_view first = command.name.substr(0, command.name.find(' '));
    if (first != verb) continue;
    forms += fmt::format("{}{} {}", forms.empty() ? "" : " | ", command.name, command.arguments);
    // If the second word of a two-word name differs, take leaves it in place, so a later command
    // with the same first word can still match it.
    if (first != command.name && !words.take(command.name.substr(first.size() + 1))) continue;

    command.run(*this, words);
    if (words.empty()) return;
    throw ScriptError(fmt::format("too many words; write: {} {}", command.name, command.arguments));
  }
  throw ScriptError(forms.empty() ? fmt::format("there is no command \"{}\"", verb) : "write: " + forms);
}

}  // namespace corvaleth
