#pragma once

// The services through which the game reaches its front end. Without one they do nothing.

namespace corvaleth {

// The pause button in the corner of a play room.
class PauseButton {
 public:
  virtual ~PauseButton() = default;

  // The room is being left, and opens no menu any more.
  virtual void disable() {}
};

// The rewarded videos and the store's review prompt.
class Adverts {
 public:
  virtual ~Adverts() = default;

  virtual void start_up() {}
  // Shows a video, or says that there is none. Watching it pays `Globals::reward`, later.
  virtual void scr_show_rewarded() {}
  // Called as a room is left.
  virtual void scr_show_interstitial() {}
  virtual void requestReview() {}
};

}  // namespace corvaleth
