#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/sdl/graphics_card.h"

namespace corvaleth {
namespace {

constexpr const char* kNoDisplay = "there is no display to open a window on";
// Desktops blur a small icon when they enlarge it.
constexpr int kIconSize = 128;

bool is_set(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value != '\0';
}

// Without a graphics card, OpenGL is drawn by the processor: slower than our own drawing in memory, and a
// tenth of a second in starting. Then SDL shows our frames through the window's own picture, without OpenGL.
void draw_in_memory_without_a_card() {
  if (has_graphics_card()) return;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Left to itself, SDL falls back on a driver that shows nothing, and the game would run unseen.
// The player's own choice of drivers holds over these hints.
Uint32 prepare_video() {
  if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER")) {
    throw std::runtime_error(kNoDisplay);
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, is_set("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  // We keep time by the clock and not by the display, so it is the compositor that prevents tearing.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  draw_in_memory_without_a_card();
  return SDL_INIT_VIDEO;
}

SdlHandle<SDL_Window> open_window(const Subsystem& video, const std::string& title, Size size) {
  if (!video.running()) throw std::runtime_error(kNoDisplay);
  return own(
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
      "open a window");
}

bool is_software(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(&renderer, &info);
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, Size size, Folder& data)
    : data(data),
      video(prepare_video()),
      window(open_window(video, title, size)),
      target(own(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_TARGETTEXTURE), "draw in the window")) {
  if (!is_software(*target)) on_card.emplace(*target, nullptr, data);
  fit_canvas(size);
}

void SdlWindow::set_icon(const PictureCommand& picture) {
  const int multiple = std::max(1, kIconSize / picture.width);
  const auto sheet = load_sheet(*picture.sheet);
  const auto icon = own(SDL_CreateRGBSurfaceWithFormat(0, picture.width * multiple, picture.height * multiple,
                                                       0, SDL_PIXELFORMAT_ARGB8888),
                        "make the icon");
  const SDL_Rect cut{picture.left, picture.top, picture.width, picture.height};
  SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(sheet.get(), &cut, icon.get(), nullptr);
  SDL_SetWindowIcon(window.get(), icon.get());
}

Size SdlWindow::display_size() const {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(display_index(), &bounds) != 0) return canvas_size;
  return {bounds.w, bounds.h};
}

void SdlWindow::resize(Size size) {
  if (!fills_display()) SDL_SetWindowSize(window.get(), size.width, size.height);
}

void SdlWindow::centre() {
  const int middle = SDL_WINDOWPOS_CENTERED_DISPLAY(display_index());
  if (!fills_display()) SDL_SetWindowPosition(window.get(), middle, middle);
}

void SdlWindow::poll(std::vector<InputEvent>& events) {
  Size size;
  SDL_GetWindowSize(window.get(), &size.width, &size.height);
  input.poll(Letterbox(size, canvas_size), events);
}

void SdlWindow::present(const Frame& frame) {
  if (frame.size.width <= 0 || frame.size.height <= 0) return;
  if (!std::exchange(shown, true)) SDL_ShowWindow(window.get());
  if (frame.size != canvas_size) fit_canvas(frame.size);
  paint_canvas(frame);

  Size output;
  SDL_GetRendererOutputSize(target.get(), &output.width, &output.height);
  const Letterbox box(output, canvas_size);
  const SDL_Rect area{box.left, box.top, box.width, box.height};
  SDL_SetRenderDrawColor(target.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(target.get());
  SDL_RenderCopy(target.get(), canvas.get(), nullptr, &area);
  SDL_RenderPresent(target.get());
}

// Before the first frame there is nothing to keep the sheet in yet, and a software renderer's picture is made
// anew when the frame's size changes; then the sheet is read when it is drawn, as any other.
void SdlWindow::read_ahead(const Sheet& sheet) {
  if (on_card) on_card->read_ahead(sheet);
  if (in_memory) in_memory->read_ahead(sheet);
}

bool SdlWindow::fills_display() const {
  return (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0;
}

int SdlWindow::display_index() const { return std::max(0, SDL_GetWindowDisplayIndex(window.get())); }

void SdlWindow::fit_canvas(Size size) {
  canvas = own(SDL_CreateTexture(target.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.width,
                                 size.height),
               "make the canvas");
  SDL_SetTextureScaleMode(canvas.get(), SDL_ScaleModeNearest);
  canvas_size = size;
  in_memory.reset();
}

void SdlWindow::paint_canvas(const Frame& frame) {
  if (on_card) {
    SDL_SetRenderTarget(target.get(), canvas.get());
    on_card->draw(frame);
    SDL_SetRenderTarget(target.get(), nullptr);
    return;
  }
  if (in_memory) {
    in_memory->redraw(frame);
  } else {
    in_memory.emplace(frame, data);
  }
  in_memory->copy_to(*canvas);
}

}  // namespace corvaleth
