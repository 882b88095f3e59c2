#include "net/matchmaking/punch/master_stream.h"

#include <utility>

namespace corvaleth {
namespace {

constexpr int kConnectMilliseconds = 4000;

}  // namespace

bool MasterStream::open(Bytes first_message) {
  close();
  unsent = std::move(first_message);
  socket = network.connect_tcp(master, kConnectMilliseconds);
  return socket != Socket::none;
}

void MasterStream::close() {
  if (socket != Socket::none) network.close(std::exchange(socket, Socket::none));
}

MasterStream::News MasterStream::take(const NetworkEvent& event) {
  if (socket == Socket::none || event.socket != socket) return News::none;
  if (event.kind == NetworkEvent::Kind::data) return News::data;
  if (event.kind == NetworkEvent::Kind::connected && send(unsent)) {
    unsent.clear();
    return News::sent;
  }
  close();
  return unsent.empty() ? News::ended : News::failed;
}

}  // namespace corvaleth
