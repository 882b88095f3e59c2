#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/flow/conversation.h"
#include "runtime/instance.h"

namespace corvaleth {

enum class LetterEffect : std::uint8_t { plain, shake, wave, rainbow, rainbow_wave, swing, pulse, flicker };

// A value that holds from one character, counted from 1, up to the start of the next run.
template <class Value>
struct Run {
  int start;
  Value value;
};

inline constexpr double kUsualTextSpeed = 0.5;  // characters a step

// Runs when a page is left or an option is chosen.
using PageAction = std::function<void()>;

// Successors: these two, or the number of any page but the first.
inline constexpr int kNextPage = 0;
inline constexpr int kCloseBox = -1;

struct Option {
  std::string text;
  int nextline = kCloseBox;
  PageAction action;
};

// One boxful: a text that is typed out or, if it has options, a choice among them.
struct Page {
  std::string text;
  std::vector<Option> options;
  Ref<> speaker;                 // emotes appear over it; nobody means the one who opened the box
  std::optional<Speaker> voice;  // the same
  std::vector<Run<LetterEffect>> effects{{1, LetterEffect::plain}};
  std::vector<Run<double>> text_speed{{1, kUsualTextSpeed}};
  std::vector<Run<Colour>> text_col{{1, kWhite}};
  int nextline = kNextPage;
  PageAction action;
  int emotion = 0;           // the portrait's frame
  std::optional<int> emote;  // the frame of a bubble over the speaker

  template <std::derived_from<Speaker> T>
  void spoken_by(T& who) {
    speaker = &who;
    voice = static_cast<const Speaker&>(who);
  }
  bool is_choice() const { return !options.empty(); }
};

}  // namespace corvaleth
