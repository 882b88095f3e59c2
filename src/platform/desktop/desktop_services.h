#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace corvaleth {

class Log;

// A desktop has no adverts, reviews or notifications. It opens web pages and runs the port-mapping scripts.
class DesktopServices final : public Services {
 public:
  DesktopServices(std::string script_folder, Log& log) : script_folder(std::move(script_folder)), log(log) {}

  void poll(std::vector<SystemEvent>& events) override;
  void open_web_page(std::string_view address) override;
  void run_port_script(std::string_view script, int port) override;

  // The programs that were started and had not ended at the last poll.
  int running() const { return static_cast<int>(children.size()); }

 private:
  void launch(std::string program, std::string argument, const std::string& folder);

  std::string script_folder;
  Log& log;
  std::vector<int> children;
};

}  // namespace corvaleth
