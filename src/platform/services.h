#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system_event.h"

namespace corvaleth {

// The types of the events that the services answer with, and what each carries as its payload.
inline constexpr std::string_view kAdvertEvent = "adverts";  // what happened, such as "RewardedAd_Closed"
inline constexpr std::string_view kMediatedVideoClosed = "mediated video closed";  // "1": watched to its end
inline constexpr std::string_view kReviewAnswered = "inappreview";
inline constexpr std::string_view kPortMappingFinished = "finished";  // "1": all is done

struct AdvertUnits {
  std::string interstitial;
  std::string rewarded_video;
  std::string test_device;  // empty: none
};

struct Notification {
  double utc_seconds = 0;  // when it appears
  std::string title;
  std::string text;
  std::string payload;
};

// What the system offers beside picture, sound and input. No call waits: answers come later, as events.
// A system overrides what it has; the rest does nothing.
class Services {
 public:
  virtual ~Services() = default;

  virtual void poll(std::vector<SystemEvent>& events) = 0;

  virtual void start_adverts(const AdvertUnits&) {}
  virtual void set_child_directed(bool) {}
  virtual void load_interstitial() {}
  virtual void load_rewarded_video() {}
  virtual bool rewarded_video_loaded() const { return false; }
  virtual void show_rewarded_video() {}

  // Android's review flow is requested ahead and shown later. iOS has a prompt, which it may withhold.
  virtual void request_review_flow() {}
  virtual void show_review_flow() {}
  virtual bool show_review_prompt() { return false; }

  virtual void schedule_notification(const Notification&) {}
  // False where the system has no message box: the game then draws the message itself.
  virtual bool show_message(std::string_view /*text*/) { return false; }
  // The dialog ends the program itself when it is confirmed.
  virtual void ask_to_close(std::string_view /*question*/, std::string_view /*yes*/,
                            std::string_view /*no*/) {}
  virtual void open_web_page(std::string_view /*address*/) {}

  // A phone asks the router itself; a desktop runs a script of nxpt_lib, such as "addport.sh", with the port.
  virtual void add_port_mapping(int /*port*/, std::string_view /*local_ip*/) {}
  virtual void remove_port_mapping(int /*port*/) {}
  virtual void run_port_script(std::string_view /*script*/, int /*port*/) {}
};

}  // namespace corvaleth
