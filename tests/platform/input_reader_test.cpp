/*
 * Sends events through SDL's own queue and checks what InputReader makes of keys, fingers, pads
 * and mouse buttons. Each read pushes its events, polls once and returns what that poll gave. The
 * reader lives as long as the test, so finger numbers and pads carry over from one read to the
 * next.
 */
#include "platform/sdl/input_reader.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace corvaleth {
namespace {

using Kind = InputEvent::Kind;

class InputReaderTest : public testing::Test {
 protected:
  // A first poll, whose events are thrown away, keeps what was already waiting out of the test's
  // own results.
  InputReaderTest() { read(); }

  // The picture lies from x 100 to 500 of the window.
  std::vector<InputEvent> read(std::vector<SDL_Event> pushed = {}) {
    for (SDL_Event& event : pushed) SDL_PushEvent(&event);
    std::vector<InputEvent> events;
    reader.poll(Letterbox({600, 200}, {200, 100}), events);
    return events;
  }

  InputReader reader;
};

// Place and symbol are given apart, so that a test can pair a key's place with the symbol another
// layout puts there.
SDL_Event key(SDL_Scancode place, SDL_Keycode symbol, bool repeat = false) {
  return {.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.scancode = place, .sym = symbol}}};
}

SDL_Event finger(Uint32 type, SDL_FingerID id) {
  return {.tfinger = {.type = type, .fingerId = id, .x = 1.0F / 3, .y = 0.5}};
}

TEST_F(InputReaderTest, KeysKeepTheirCodesUnderAnyLayoutAndNeverRepeat) {
  std::string codes;
  // The Y place with symbol z gives Z. The X place with a Cyrillic symbol, which is no Latin
  // letter, falls back on its place and gives X, and its repeat gives nothing. The 1 place gives 1
  // although its symbol is an ampersand, and mute gives no event at all.
  for (const InputEvent& event :
       read({key(SDL_SCANCODE_Y, SDLK_z), key(SDL_SCANCODE_X, U'ч'), key(SDL_SCANCODE_X, U'ч', true),
             key(SDL_SCANCODE_1, SDLK_AMPERSAND), key(SDL_SCANCODE_MUTE, SDLK_MUTE),
             key(SDL_SCANCODE_SPACE, SDLK_SPACE)})) {
    codes += static_cast<char>(event.code);
  }
  EXPECT_EQ(codes, "ZX1 ");
}

TEST_F(InputReaderTest, FiveFingersTakeTheLowestFreeNumbersAndPointIntoThePicture) {
  for (int id = 10; id < 15; ++id) EXPECT_EQ(read({finger(SDL_FINGERDOWN, id)}).at(0).device, id - 10);
  // All five numbers, 0 to 4, are taken, so a sixth finger is ignored both when it lands and when
  // it lifts.
  EXPECT_TRUE(read({finger(SDL_FINGERDOWN, 15), finger(SDL_FINGERUP, 15)}).empty());

  // Finger 12 held number 2. Its release comes first, at index 0, and frees that number for finger
  // 16, whose press is at index 1.
  const InputEvent again = read({finger(SDL_FINGERUP, 12), finger(SDL_FINGERDOWN, 16)}).at(1);
  EXPECT_EQ(again.device, 2);
  // A third of the window's 600 is x 200, which is 100 into a picture 400 wide: 0.25.
  EXPECT_NEAR(again.x, 0.25, 1e-6);
  EXPECT_NEAR(again.y, 0.5, 1e-6);
}

TEST_F(InputReaderTest, APadComesReportsAndGoes) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  const InputEvent connected = read().at(0);
  EXPECT_EQ(connected.kind, Kind::pad_connected);
  // Takes up what may still follow the connection, so that the press is the first event of the
  // next read.
  read();

  // SDL finds a joystick by its instance number only while it is open, so this relies on the
  // reader having opened the pad in the polls before.
  SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)),
                               SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  const InputEvent pressed = read().at(0);
  EXPECT_EQ(pressed.device, connected.device);
  EXPECT_EQ(pressed.code, static_cast<int>(PadButton::face3));
  EXPECT_EQ(pressed.x, 1);

  SDL_JoystickDetachVirtual(index);
  const std::vector<InputEvent> last = read();
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing came.
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back().kind, Kind::pad_lost);
}

// The left button points; the right one has no place of its own, and the middle one is not read.
TEST_F(InputReaderTest, TheRightButtonIsReadAsSuchAndTheMiddleOneNot) {
  const auto button = [](Uint32 type, Uint8 which) {
    return SDL_Event{.button = {.type = type, .button = which, .x = 300, .y = 100}};
  };
  const std::vector<InputEvent> events =
      read({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE),
            button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::right_button_down);
  EXPECT_EQ(events[1].kind, Kind::right_button_up);
  EXPECT_EQ(events[2].kind, Kind::pointer_down);
  // The picture starts at x 100 and is 400 wide, so x 300 is its middle.
  EXPECT_NEAR(events[2].x, 0.5, 1e-6);
}

}  // namespace
}  // namespace corvaleth
