/*
 * Asks for a port in one of two ways. On Linux and Windows map_port() runs a script at once; on
 * Android it broadcasts a probe, and network_event() requests the mapping when the probe comes
 * back and shows the phone's address. port_to_set marks the port in use until unmap_port() clears
 * it.
 */
#include "net/matchmaking/online/port_mapper.h"

#include "net/engine/nexo.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr std::int8_t UPNP_LOCALIP_PROBE = -128;  // then the sender's upnp_id
constexpr int kProbeAlarm = 0;
// The probe is repeated every five seconds until it is heard or the port is given up.
constexpr int kProbeSteps = 5 * kStepsPerSecond;

}  // namespace

void obj_upnp::create() { upnp_id = nexo_hash(game()); }

void obj_upnp::clean_up() {
  if (auto_remove_port) unmap_port();
}

bool obj_upnp::on_android() const { return game().platform().system == SystemType::android; }

void obj_upnp::run_script(std::string_view name, int port) const {
  const Platform& platform = game().platform();
  if (platform.system == SystemType::gnu_linux)
    platform.services.run_port_script(fmt::format("{}.sh", name), port);
  if (platform.system == SystemType::windows)
    platform.services.run_port_script(fmt::format("{}.vbs", name), port);
}

void obj_upnp::map_port(int port) {
  if (port_to_set == port) return;
  unmap_port();
  port_to_set = port;
  run_script("addport", port);
  if (!on_android()) return;
  // The phone may be on another network than last time.
  mylocalip.clear();
  // network_event() ignores probes while mylocalip is set, so it has to be empty by now.
  probe();
}

void obj_upnp::unmap_port() {
  if (!port_to_set) return;
  run_script("removeport", *port_to_set);
  if (on_android() && upnp_running) game().platform().services.remove_port_mapping(*port_to_set);
  port_to_set.reset();
  stop_alarm(kProbeAlarm);
}

void obj_upnp::probe() {
  // Without Nexo nothing is sent, but the alarm still brings another try.
  if (const Nexo* nexo = nexo_object(game())) {
    nexo->network().broadcast(nexo->socketOrServer, nexo->port,
                              ByteWriter().s8(UPNP_LOCALIP_PROBE).text(upnp_id).bytes());
  }
  set_alarm(kProbeAlarm, kProbeSteps);
}

void obj_upnp::network_event(NetworkEvent& event) {
  if (!on_android() || !port_to_set || !mylocalip.empty()) return;
  ByteReader fields(event.data);
  // The id byte has to be read before the text, which the order of || ensures.
  if (fields.s8() != UPNP_LOCALIP_PROBE || fields.text() != upnp_id) return;
  mylocalip = event.from.ip;
  stop_alarm(kProbeAlarm);
  game().platform().services.add_port_mapping(*port_to_set, mylocalip);
}

void obj_upnp::system_event(const SystemEvent& event) {
  if (event.type == kPortMappingFinished) upnp_running = event.payload == "1";
}

}  // namespace corvaleth
