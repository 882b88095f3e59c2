#pragma once

#include <optional>
#include <string>

#include "catalog/objects.h"
#include "net/engine/online_services.h"
#include "runtime/instance.h"

namespace corvaleth {

// Has the router forward the host's port to this machine, for as long as it hosts. A desktop runs a script of
// nxpt_lib. Android asks the router itself and needs its own address for that, which it learns by hearing its
// own broadcast. Nobody is told of a failure: the punch or the relay may still work.
class obj_upnp final : public Instance, public PortMapper {
 public:
  void create() override;
  void alarm(int /*slot*/) override { probe(); }
  void network_event(NetworkEvent& event) override;
  void system_event(const SystemEvent& event) override;
  void game_end() override { destroy(); }
  void clean_up() override;

  // In place of any other.
  void map_port(int port) override;
  void unmap_port() override;

  bool auto_remove_port = true;

 private:
  bool on_android() const;
  void run_script(std::string_view name, int port) const;
  void probe();

  std::optional<int> port_to_set;
  std::string upnp_id;  // tells its own probe from other phones'
  std::string mylocalip;
  bool upnp_running = false;  // the phone's service has reported that all is done
};

}  // namespace corvaleth
