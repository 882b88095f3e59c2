#pragma once

#include <string>

#include "catalog/objects.h"
#include "story/conversations/cast.h"

namespace corvaleth {

// Who says a line, and how. The tables write `zozura`, `shaking(maren)` or `furious(raised(brann))`.
struct SpokenLine {
  constexpr SpokenLine(const Persona& persona) : persona(persona) {}

  Persona persona;
  bool shakes = false;
  bool red = false;
};

constexpr SpokenLine shaking(SpokenLine line) {
  line.shakes = true;
  return line;
}

constexpr SpokenLine furious(SpokenLine line) {
  line.red = true;
  return shaking(line);
}

// A boss who has lost his composure speaks with the other blip.
constexpr SpokenLine raised(SpokenLine line) {
  line.persona.voice = sndVoice1;
  return line;
}

// Opens a box of one page, which the level speaks in that person's guise.
void say(objLevel& level, const SpokenLine& line, std::string text);
void say(objLevel& level, const SpokenLine& line, int text_id);

}  // namespace corvaleth
