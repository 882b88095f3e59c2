#include "net/matchmaking/punch/port_memory.h"

#include <algorithm>
#include <numeric>

#include "platform/folder.h"
#include "platform/network_limits.h"
#include "runtime/ini.h"
#include "runtime/numbers.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr std::string_view kFile = "nxpt_predict.ini";
constexpr int kLowestPort = 1024;
constexpr int kWidestGuess = 10000;

}  // namespace

RememberedPorts remember_port(Folder& saves, Log& log, const std::string& host_ip, int port) {
  Ini ini = read_ini_file(saves, log, kFile);
  const std::string section = "predict-" + host_ip;
  const auto stored = [&](std::string_view key) {
    const double number = ini.number(section, key, 0);
    return is_port(number) ? round_int(number) : 0;
  };

  RememberedPorts ports{stored("value1"), stored("value2")};
  const bool second_is_nearer = std::abs(ports.value1 - port) > std::abs(ports.value2 - port);
  const bool into_second = ports.value1 != 0 && (ports.value2 == 0 || second_is_nearer);
  (into_second ? ports.value2 : ports.value1) = port;

  Ini own;
  for (Ini* written : {&ini, &own}) {
    written->set_number(section, "value1", ports.value1);
    written->set_number(section, "value2", ports.value2);
  }
  write_ini_file(saves, log, kFile, ini, own);
  return ports;
}

std::vector<int> predicted_ports(RememberedPorts remembered, Random& random) {
  int low = std::min(remembered.value1, remembered.value2);
  int high = std::max(remembered.value1, remembered.value2);
  if (high == 0) high = kHighestPort;
  if (low == high) low -= random.integer(0, kWidestGuess);
  low = std::max(low, kLowestPort);

  std::vector<int> ports(std::max(high - low, 0));
  std::iota(ports.begin(), ports.end(), low);
  random.shuffle(ports);
  return ports;
}

}  // namespace corvaleth
