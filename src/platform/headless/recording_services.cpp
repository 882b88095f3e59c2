/*
 * Turns what the game asks of the system into lines of text that a test can read back. Each
 * override here but poll hands its own name and arguments to note, and none of them reaches the
 * system. Answers come from flags that the test sets beforehand, and events go the other way, from
 * raise through pending to poll.
 */
#include "platform/headless/recording_services.h"

#include <fmt/core.h>

#include <algorithm>

namespace corvaleth {

// The fold appends the arguments from left to right, each after a space, so
// remove_port_mapping(6510) leaves "remove_port_mapping 6510". With no arguments it expands to
// nothing and the bare name is kept. Texts are not quoted, so a space inside one looks like the
// space between two.
template <class... Arguments>
void RecordingServices::note(std::string call, const Arguments&... arguments) {
  ((call += fmt::format(" {}", arguments)), ...);
  calls.push_back(std::move(call));
}

// Matches by prefix, so "show_review" counts both show_review_flow and show_review_prompt.
int RecordingServices::count(std::string_view call) const {
  return static_cast<int>(
      std::ranges::count_if(calls, [call](const std::string& made) { return made.starts_with(call); }));
}

void RecordingServices::poll(std::vector<SystemEvent>& events) {
  // Appends, so events that the caller already holds stay in front.
  events.insert(events.end(), pending.begin(), pending.end());
  // Without this the same events would be delivered again at the next poll.
  pending.clear();
}

void RecordingServices::start_adverts(const AdvertUnits& units) {
  note("start_adverts", units.interstitial, units.rewarded_video, units.test_device);
}
void RecordingServices::set_child_directed(bool directed) { note("set_child_directed", directed); }
void RecordingServices::load_interstitial() { note("load_interstitial"); }
void RecordingServices::load_rewarded_video() { note("load_rewarded_video"); }
void RecordingServices::show_rewarded_video() { note("show_rewarded_video"); }

void RecordingServices::request_review_flow() { note("request_review_flow"); }
void RecordingServices::show_review_flow() { note("show_review_flow"); }
bool RecordingServices::show_review_prompt() {
  note("show_review_prompt");
  return has_review_prompt;
}

void RecordingServices::schedule_notification(const Notification& notification) {
  // The line holds the payload alone; a test finds the rest in notifications.
  note("schedule_notification", notification.payload);
  notifications.push_back(notification);
}
bool RecordingServices::show_message(std::string_view text) {
  note("show_message", text);
  return has_message_box;
}
void RecordingServices::ask_to_close(std::string_view question, std::string_view yes, std::string_view no) {
  note("ask_to_close", question, yes, no);
}
void RecordingServices::open_web_page(std::string_view address) { note("open_web_page", address); }

void RecordingServices::add_port_mapping(int port, std::string_view local_ip) {
  note("add_port_mapping", port, local_ip);
}
void RecordingServices::remove_port_mapping(int port) { note("remove_port_mapping", port); }
void RecordingServices::run_port_script(std::string_view script, int port) {
  note("run_port_script", script, port);
}

}  // namespace corvaleth
