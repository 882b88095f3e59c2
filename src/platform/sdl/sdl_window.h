#pragma once

#include <optional>
#include <string>

#include "platform/sdl/input_reader.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/subsystem.h"
#include "platform/window.h"

namespace corvaleth {

// The real window. It appears with its first frame, and the player may give it any size.
class SdlWindow final : public Window {
 public:
  // Throws if there is no display.
  SdlWindow(const std::string& title, Size size, Folder& data);

  // Takes the cut of the sheet alone.
  void set_icon(const PictureCommand& picture);

  Size display_size() const override;
  void resize(Size size) override;
  void centre() override;
  void poll(std::vector<InputEvent>& events) override;
  void present(const Frame& frame) override;
  void read_ahead(const Sheet& sheet) override;

 private:
  bool fills_display() const;
  int display_index() const;
  void fit_canvas(Size size);
  void paint_canvas(const Frame& frame);

  Folder& data;
  Subsystem video;
  SdlHandle<SDL_Window> window;
  SdlHandle<SDL_Renderer> target;
  // Frames are drawn here at their own size, so that the window's size never moves one pixel against another.
  SdlHandle<SDL_Texture> canvas;
  Size canvas_size;
  // One of the two: with a graphics card, or without.
  std::optional<Renderer> on_card;
  std::optional<Screenshot> in_memory;
  InputReader input;
  bool shown = false;
};

}  // namespace corvaleth
