#pragma once

#include <cstdint>
#include <string>

namespace corvaleth {

class Game;

// A line is written when its level is at least the one set. With `traffic` set, only that level is written.
enum class LogLevel : std::int8_t { none = -1, debug, traffic, chat_debug, info, warning, error };

enum class ServerCreateMode : std::uint8_t { search_upward = 2, one_attempt = 3 };

// How the engine is tuned. Times are seconds, or steps while `use_delta_time` is off.
struct NexoSettings {
  LogLevel debuglevel = LogLevel::info;
  bool debugoverlay = false;
  ServerCreateMode server_create_mode = ServerCreateMode::search_upward;
  bool use_string_as_id = false;  // updates name their room and type instead of numbering them
  bool use_delta_time = true;
  double global_timeout = 10;
  double lan_interval = 5;
  double ping_values_interval = 15;
  std::string gamename;
  int config_version = 1;

  bool upnp_enabled = true;   // the router may be asked to open the host's port
  bool nxon_enabled = false;  // a master server is configured
  bool nxre_enabled = false;  // a relay is configured
  bool use_nxpt = false;      // connections are made by hole punching
  std::string nxpt_master_ip;
  int nxpt_master_port = 6510;
  double punch_stage_timeout = 1;
  double nxpt_rctintv = 180;  // between two registrations with the hole-punch master
};

// The defaults above, and what obj_engine_settings says.
NexoSettings nexo_config(Game& game);

}  // namespace corvaleth
