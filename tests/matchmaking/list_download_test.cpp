// The hole-punch master's list of hosts, as a reader sees it between a request and its answer.

#include "matchmaking/internet_test.h"
#include "net/matchmaking/punch/server_list_download.h"

namespace corvaleth {
namespace {

using ListDownload = InternetTest;

TEST_F(ListDownload, ANewRequestDropsTheLastListUntilItsOwnAnswerHasCome) {
  // The real servers go first, which frees the port for a bare listener whose answer the test
  // writes itself.
  servers.clear();
  machine.listen_tcp(kPunchMaster.port);
  const std::string answer = "\xf9{\"default\":[]}";
  impostor = [&](const NetworkEvent& event) {
    if (event.kind != NetworkEvent::Kind::data) return;
    machine.send_tcp(event.socket, Bytes(answer.begin(), answer.end() + 1));
  };
  Driver& player = add_player(kWithPunch);
  player.world().spawn(type::obj_nexo, 0, 0);
  player.world().spawn(type::obj_connection_handler_online_searcher, 0, 0);
  auto& download = player.game().service<ServerListDownload>();

  // Only the second round has an earlier list to drop: its null right after the request shows that
  // the first round's list is gone.
  for (int request = 0; request < 2; ++request) {
    download.nxpt_downloadServerList({});
    EXPECT_EQ(download.nxpt_downloadlist(), nullptr) << request;
    party.step(6);
    ASSERT_NE(download.nxpt_downloadlist(), nullptr) << request;
    // A null list means no answer yet, while an empty one means an answer that names no hosts.
    EXPECT_TRUE(download.nxpt_downloadlist()->empty());
  }
}

}  // namespace
}  // namespace corvaleth
