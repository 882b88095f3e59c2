#pragma once

#include <string>
#include <vector>

// A router that picks its public ports by itself tends to keep to a range. The ports under which a host was
// seen are therefore remembered, in "nxpt_predict.ini", and a joiner tries those between them.

namespace corvaleth {

class Folder;
class Log;
class Random;

// 0 stands for none.
struct RememberedPorts {
  int value1 = 0;
  int value2 = 0;
};

// Of two ports that are remembered, the nearer makes way.
RememberedPorts remember_port(Folder& saves, Log& log, const std::string& host_ip, int port);
// In random order.
std::vector<int> predicted_ports(RememberedPorts remembered, Random& random);

}  // namespace corvaleth
