#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"
#include "runtime/geometry.h"
#include "runtime/ids.h"

namespace corvaleth {

// A line of a script is wrong, or what it expects is not so. The script adds its file and line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of one line, taken from the front. Double quotes hold a word together, and '#' starts a comment.
// Each reader throws a ScriptError if the next word is missing or not of its kind.
class Words {
 public:
  explicit Words(std::string_view line);

  bool empty() const { return next == words.size(); }
  // Takes the next word if it is that one.
  bool take(std::string_view word);
  bool number_follows() const;

  std::string text();
  // All that are left, with a space between each two.
  std::string rest();
  double number();
  int integer(int least = 0, int most = 1'000'000'000);
  Point point();
  // The place of the next word among these.
  int one_of(std::initializer_list<std::string_view> choices);

  Key key();
  PadButton pad_button();
  PadAxis pad_axis();
  RoomId room();
  TypeId type();

 private:
  struct Word {
    std::string text;
    bool quoted;
  };

  std::vector<Word> words;
  std::size_t next = 0;
};

}  // namespace corvaleth
