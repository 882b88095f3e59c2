#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace corvaleth {

// Notes what the game asks of the system, and answers as the test says.
class RecordingServices final : public Services {
 public:
  // Each call's name, then its arguments, parted by spaces: "run_port_script addport.sh 6510".
  std::vector<std::string> calls;
  std::vector<Notification> notifications;

  bool video_loaded = false;
  bool has_review_prompt = false;
  bool has_message_box = false;

  // The game receives it at the end of its next step.
  void raise(SystemEvent event) { pending.push_back(std::move(event)); }
  // How many calls begin with that text.
  int count(std::string_view call) const;

  void poll(std::vector<SystemEvent>& events) override;
  void start_adverts(const AdvertUnits& units) override;
  void set_child_directed(bool directed) override;
  void load_interstitial() override;
  void load_rewarded_video() override;
  bool rewarded_video_loaded() const override { return video_loaded; }
  void show_rewarded_video() override;
  void request_review_flow() override;
  void show_review_flow() override;
  bool show_review_prompt() override;
  void schedule_notification(const Notification& notification) override;
  bool show_message(std::string_view text) override;
  void ask_to_close(std::string_view question, std::string_view yes, std::string_view no) override;
  void open_web_page(std::string_view address) override;
  void add_port_mapping(int port, std::string_view local_ip) override;
  void remove_port_mapping(int port) override;
  void run_port_script(std::string_view script, int port) override;

 private:
  template <class... Arguments>
  void note(std::string call, const Arguments&... arguments);

  std::vector<SystemEvent> pending;
};

}  // namespace corvaleth
