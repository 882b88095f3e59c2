/*
 * Overlays the built-in co-op settings with what the player wrote in "network.ini". When the
 * settings object is created, it parses the file once and hands its own fields to NetworkFile,
 * which replaces a field only if the whole value parses, so a bad entry costs no more than that
 * entry. Other code gets the record through engine_settings, which spawns it when the world has
 * none.
 */
#include "core/settings/engine_settings.h"

#include <fmt/core.h>

#include "core/helpers/split.h"
#include "platform/folder.h"
#include "platform/log.h"
#include "platform/network.h"
#include "runtime/game.h"
#include "runtime/ini.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

constexpr std::string_view kFile = "network.ini";
constexpr int kHighestPort = 65535;

// Numbers are parsed as doubles, so whole values have to be checked for: "6510" gives 6510, while
// "0", "65536" and "80.5" give nothing.
std::optional<int> parse_port(std::string_view text) {
  const std::optional<double> port = parse_number(text);
  if (!port || *port < 1 || *port > kHighestPort || *port != std::floor(*port)) return std::nullopt;
  return round_int(*port);
}

// Nothing if any of the items between the commas is bad.
template <class Item, class Parse>
std::optional<std::vector<Item>> parse_list(std::string text, Parse parse) {
  std::erase(text, ' ');
  std::vector<Item> items;
  for (const std::string& piece : string_split(text, ",")) {
    const std::optional<Item> item = parse(piece);
    // One bad item rejects the list, because addresses and ports are matched by index and a
    // skipped item would shift those after it.
    if (!item) return std::nullopt;
    items.push_back(*item);
  }
  return items;
}

// The player's own settings. A key may stand before any section, or under [network].
class NetworkFile {
 public:
  explicit NetworkFile(const Platform& platform)
      : platform(platform), ini(read_ini_file(platform.saves, platform.log, kFile)) {}

  void read_port(std::string_view key, int& port) const { read(key, port, parse_port); }

  void read_address(std::string_view key, std::string& address) const {
    read(key, address, [this](const std::string& name) { return resolve(name); });
  }

  // An address without a port of its own takes the last one listed.
  void read_servers(std::string_view service, std::vector<std::string>& addresses,
                    std::vector<int>& ports) const {
    read(fmt::format("{}_IPs", service), addresses, [this](const std::string& text) {
      return parse_list<std::string>(text, [this](const std::string& name) { return resolve(name); });
    });
    read(fmt::format("{}_Ports", service), ports,
         [](const std::string& text) { return parse_list<int>(text, parse_port); });
    // This runs even when the file names no ports. Three addresses with ports 6530 and 6531 end up
    // with 6530, 6531, 6531; ports beyond the last address are dropped.
    ports.resize(addresses.size(), int{ports.back()});
  }

 private:
  std::optional<std::string> resolve(const std::string& name) const {
    // An empty name is a valid value that turns the service off, so it is kept without a lookup.
    return name.empty() ? name : platform.network.resolve(name);
  }

  template <class Field, class Parse>
  void read(std::string_view key, Field& field, Parse parse) const {
    const std::string* text = ini.find("network", key);
    // The key under [network] wins; the one before any section counts only when that is absent.
    if (!text) text = ini.find("", key);
    if (!text) return;
    if (const std::optional<Field> value = parse(*text)) {
      field = *value;
    } else {
      platform.log.warning(
          fmt::format("{}: {} cannot be \"{}\" and keeps its default.", kFile, key, excerpt(*text)));
    }
  }

  const Platform& platform;
  Ini ini;
};

}  // namespace

void obj_engine_settings::create() {
  const NetworkFile file(game().platform());
  file.read_port("GamePort", GamePort);
  file.read_address("GameMasterServer", GameMasterServer);
  file.read_servers("NxonMasterServer", NxonMasterServer_IPs, NxonMasterServer_Ports);
  file.read_servers("NxreRelayServer", NxreRelayServer_IPs, NxreRelayServer_Ports);
}

obj_engine_settings& engine_settings(Game& game) {
  obj_engine_settings* settings = game.world().first<obj_engine_settings>();
  return settings ? *settings : game.world().spawn<obj_engine_settings>(0, 0);
}

void obj_Multiplayer_Init::create() {
  for (const TypeId part : {type::obj_engine_settings, type::obj_connection_handler,
                            type::obj_killSwitch_client, type::obj_Multiplayer_Enviroment_Saver}) {
    // A part that already exists is kept, such as a settings record that engine_settings spawned
    // earlier.
    if (!exists(part)) spawn(part, x, y);
  }
}

}  // namespace corvaleth
