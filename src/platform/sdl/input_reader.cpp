/*
 * Drains SDL's event queue and turns what the game can use into InputEvents, dropping the rest.
 * Keys and clicks are translated without memory, while fingers and pads keep state: each holds a
 * place in a list of SDL ids, and the index of that place is the device number the game sees. A
 * place is taken on touch or connection and freed on lifting or loss, so later events find their
 * device by its id.
 */
#include "platform/sdl/input_reader.h"

#include <SDL.h>
#include <utf8/unchecked.h>

#include <algorithm>

#include "platform/sdl/keys.h"

namespace corvaleth {
namespace {

// The triggers are missing because SDL reports them as axes; read_pad_axis turns them into
// buttons. A button without a row here is dropped.
constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::face1},
    {SDL_CONTROLLER_BUTTON_B, PadButton::face2},
    {SDL_CONTROLLER_BUTTON_X, PadButton::face3},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::face4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::left_shoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::right_shoulder},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::left_stick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::right_stick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::right},
};

// Finds the first place that holds this id, or, given nullopt, the first free place. With places
// 3, empty, 7, the id 7 gives 2 and nullopt gives 1.
std::optional<int> place_of(const auto& devices, std::optional<std::int64_t> device) {
  const auto found = std::ranges::find(devices, device);
  if (found == devices.end()) return std::nullopt;
  return static_cast<int>(found - devices.begin());
}

std::optional<InputEvent> read_key(InputEvent::Kind kind, const SDL_KeyboardEvent& event) {
  const Key key = key_of(event.keysym);
  // SDL repeats key_down while a key is held; only the first may pass, as InputEvent promises.
  if (event.repeat != 0 || key == Key::none) return std::nullopt;
  return InputEvent{kind, 0, static_cast<int>(key)};
}

// Takes x and y in pixels of the window; the letterbox turns them into places across the picture.
InputEvent pointer_event(InputEvent::Kind kind, int pointer, double x, double y, const Letterbox& letterbox) {
  return {kind, pointer, 0, letterbox.across(x), letterbox.down(y)};
}

// `kind` is pointer_down or pointer_up as for the left button, and is changed to its counterpart
// for the right one. Other buttons give nothing.
std::optional<InputEvent> read_click(InputEvent::Kind kind, const SDL_MouseButtonEvent& event,
                                     const Letterbox& letterbox) {
  using enum InputEvent::Kind;
  if (event.button == SDL_BUTTON_RIGHT)
    return InputEvent{kind == pointer_down ? right_button_down : right_button_up};
  if (event.button != SDL_BUTTON_LEFT) return std::nullopt;
  return pointer_event(kind, 0, event.x, event.y, letterbox);
}

void read_text(const char* text, std::vector<InputEvent>& events) {
  while (*text != '\0') {
    // The call moves `text` past one whole character, which is what ends the loop. The two bytes
    // of "é" become a single event with code 233. The unchecked decoder relies on valid UTF-8.
    events.push_back({InputEvent::Kind::text, 0, static_cast<int>(utf8::unchecked::next(text))});
  }
}

}  // namespace

// SDL announces the pads that are plugged in already as it does those that come later.
InputReader::InputReader() : controllers(SDL_INIT_GAMECONTROLLER) {
  // Otherwise SDL would also send mouse events for a touch, and a finger would be reported a
  // second time as pointer 0.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also reaches the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void InputReader::poll(const Letterbox& letterbox, std::vector<InputEvent>& events) {
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    // Text is handled apart from read, since one SDL event may hold several characters and read
    // returns at most one event.
    if (event.type == SDL_TEXTINPUT) {
      read_text(event.text.text, events);
    } else if (const std::optional<InputEvent> ours = read(event, letterbox)) {
      events.push_back(*ours);
    }
  }
}

std::optional<InputEvent> InputReader::read(const SDL_Event& event, const Letterbox& letterbox) {
  switch (event.type) {
    case SDL_QUIT: return InputEvent{Kind::quit};
    case SDL_KEYDOWN: return read_key(Kind::key_down, event.key);
    case SDL_KEYUP: return read_key(Kind::key_up, event.key);
    case SDL_MOUSEBUTTONDOWN: return read_click(Kind::pointer_down, event.button, letterbox);
    case SDL_MOUSEBUTTONUP: return read_click(Kind::pointer_up, event.button, letterbox);
    case SDL_MOUSEMOTION:
      return pointer_event(Kind::pointer_move, 0, event.motion.x, event.motion.y, letterbox);
    case SDL_FINGERDOWN: return read_finger(Kind::pointer_down, event, letterbox);
    case SDL_FINGERMOTION: return read_finger(Kind::pointer_move, event, letterbox);
    case SDL_FINGERUP: return read_finger(Kind::pointer_up, event, letterbox);
    // `which` is a device index when a pad is added but an instance id when it is removed, hence
    // the different parameters of the two methods.
    case SDL_CONTROLLERDEVICEADDED: return connect_pad(event.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED: return lose_pad(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return read_pad_button(event);
    case SDL_CONTROLLERAXISMOTION: return read_pad_axis(event);
    default: return std::nullopt;
  }
}

std::optional<InputEvent> InputReader::read_finger(Kind kind, const SDL_Event& event,
                                                   const Letterbox& letterbox) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // A new finger looks for a free place, a known one for its own. If none is free the finger is
  // ignored until it is lifted, as its id is stored nowhere.
  const std::optional<int> pointer =
      place_of(fingers, kind == Kind::pointer_down ? Device() : finger.fingerId);
  if (!pointer) return std::nullopt;
  // Lifting empties the place for the next finger. If fingers 41 and 42 are pointers 0 and 1 and
  // 41 is lifted, the next touch becomes pointer 0 while 42 stays 1.
  fingers[*pointer] = kind == Kind::pointer_up ? Device() : finger.fingerId;
  // SDL gives a finger's place as a fraction of the window, so it is brought to pixels first, like
  // the mouse's: 0.5 in a window 800 wide is 400.
  return pointer_event(kind, *pointer, 1.0 * finger.x * letterbox.window.width,
                       1.0 * finger.y * letterbox.window.height, letterbox);
}

std::optional<InputEvent> InputReader::read_pad_button(const SDL_Event& event) const {
  const std::optional<int> pad = place_of(pads, event.cbutton.which);
  for (const auto& [theirs, ours] : kButtons) {
    // For a pad without a place every row is skipped, and the result is nullopt.
    if (!pad || theirs != event.cbutton.button) continue;
    return InputEvent{Kind::pad_button, *pad, static_cast<int>(ours), event.cbutton.state ? 1.0 : 0.0};
  }
  return std::nullopt;
}

std::optional<InputEvent> InputReader::read_pad_axis(const SDL_Event& event) const {
  const std::optional<int> pad = place_of(pads, event.caxis.which);
  if (!pad) return std::nullopt;
  // Axes run from -32768 to 32767, so the lowest value divided by 32767 falls just below -1 and is
  // raised to it.
  const double value = std::max(-1.0, 1.0 * event.caxis.value / SDL_JOYSTICK_AXIS_MAX);
  const auto report = [&](Kind kind, auto code) {
    return InputEvent{kind, *pad, static_cast<int>(code), value};
  };
  switch (event.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return report(Kind::pad_axis, PadAxis::left_x);
    case SDL_CONTROLLER_AXIS_LEFTY: return report(Kind::pad_axis, PadAxis::left_y);
    case SDL_CONTROLLER_AXIS_RIGHTX: return report(Kind::pad_axis, PadAxis::right_x);
    case SDL_CONTROLLER_AXIS_RIGHTY: return report(Kind::pad_axis, PadAxis::right_y);
    // A trigger rests at 0 and goes up to 32767, so its value is already the 0 to 1 that a
    // pad_button event carries.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return report(Kind::pad_button, PadButton::left_trigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return report(Kind::pad_button, PadButton::right_trigger);
    default: return std::nullopt;
  }
}

// The pads that are still open at the end are closed with their subsystem.
std::optional<InputEvent> InputReader::connect_pad(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  const std::optional<int> pad = place_of(pads, std::nullopt);
  // Opening comes last, so that a pad without a free place, or one that is already known, is not
  // opened. It must be opened, or SDL sends no button or axis events for it.
  if (!pad || place_of(pads, id) || !SDL_GameControllerOpen(device_index)) return std::nullopt;
  pads[*pad] = id;
  return InputEvent{Kind::pad_connected, *pad};
}

std::optional<InputEvent> InputReader::lose_pad(int id) {
  const std::optional<int> pad = place_of(pads, id);
  if (!pad) return std::nullopt;
  // The handle from connect_pad was not kept, so SDL is asked for it by id.
  SDL_GameControllerClose(SDL_GameControllerFromInstanceID(id));
  // Frees the place, so the next pad to be connected may get this number.
  pads[*pad].reset();
  return InputEvent{Kind::pad_lost, *pad};
}

}  // namespace corvaleth
