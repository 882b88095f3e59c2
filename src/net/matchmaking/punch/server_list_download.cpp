/*
 * Sends one request over a master stream, gathers the answer block by block until a zero byte ends
 * its text, and parses that text as JSON. The list stays empty while an answer is awaited and
 * after one that cannot be parsed, so a caller sees null in both cases. Each new request first
 * drops the old stream, bytes and list.
 */
#include "net/matchmaking/punch/server_list_download.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "net/matchmaking/address_text.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kConnectionFailed = "nxpt_downloadServerList - TCP Connection failed.";

const std::string* text_under(const Json& object, const std::string& key) {
  const auto found = object.find(key);
  // get_ptr gives null for a value of another type, so a port written as a JSON number counts as
  // missing, just as an absent key does.
  return found == object.end() ? nullptr : found->get_ptr<const std::string*>();
}

std::optional<ServerEntry> parse_server(const Json& object) {
  const std::string* ip = text_under(object, "ip");
  const std::string* port_text = text_under(object, "port");
  const std::optional<int> port = port_text ? port_in(*port_text) : std::nullopt;
  if (!ip || !is_ipv4(*ip) || !port) return std::nullopt;

  ServerEntry server{*ip, *port};
  for (int slot = 1; slot <= server_data::kSlots; ++slot) {
    const std::string* text = text_under(object, fmt::format("data{}", slot));
    // One missing slot rejects the whole row, so a listed server has had every slot filled from
    // the answer.
    if (!text) return std::nullopt;
    server.slots.at(slot - 1) = *text;
  }
  return server;
}

std::optional<std::vector<ServerEntry>> parse_list(const std::string& text) {
  // The false turns exceptions off: malformed text gives a discarded value, in which find() meets
  // nothing, and the result is nullopt.
  const Json top = Json::parse(text, nullptr, false);
  const auto rows = top.find("default");
  if (rows == top.end() || !rows->is_array()) return std::nullopt;

  // A row that is no server is passed over, and the others stand.
  std::vector<ServerEntry> servers;
  for (const Json& row : *rows) {
    if (std::optional<ServerEntry> server = parse_server(row)) servers.push_back(std::move(*server));
  }
  return servers;
}

}  // namespace

ServerListDownload::ServerListDownload(Game& game)
    : log(game.service<PunchSetup>(), "MAIN"), stream(game.service<PunchSetup>()) {}

void ServerListDownload::forget() {
  stream.close();
  answer.clear();
  list.reset();
}

void ServerListDownload::nxpt_downloadServerList(const ListRequest& request) {
  forget();
  ByteWriter message;
  message.text(kListRequest);
  for (const std::string& filter : request.filters) message.text(filter + "\n");
  message.text(request.sort_field + "\n").text(request.direction + "\n").text(request.limit + "\n");
  if (!stream.open(message.bytes())) log.warning(kConnectionFailed);
  log.info("Requested server list.");
}

void ServerListDownload::nxpt_downloadNetworking(const NetworkEvent& event) {
  const MasterStream::News news = stream.take(event);
  if (news == MasterStream::News::failed) log.warning(kConnectionFailed);
  if (news == MasterStream::News::data) gather(event.data);
}

void ServerListDownload::gather(ByteView block) {
  log.info("Downloader: Got message from master server");
  log.plain(fmt::format("Buffer size (1):{}", block.size()));
  // TCP keeps no message borders, so an answer may arrive in pieces. They are joined, and the code
  // is read again from the first byte each time.
  answer.insert(answer.end(), block.begin(), block.end());
  ByteReader fields(answer);
  if (const std::int8_t code = fields.s8(); code != PUNCH_MASTER_LOBBYLIST) {
    log.info(fmt::format("Downloader: Unknown message from master server. ({})", code));
    answer.clear();
    return;
  }
  // Checked at each block, so an answer that does not end cannot grow without limit; past the
  // limit the request is given up.
  if (answer.size() > kMostAnswerBytes) {
    forget();
    return;
  }
  // Searching the new block is enough, since a zero in an earlier one would already have ended the
  // answer.
  if (std::ranges::find(block, 0) == block.end()) return;

  // The text holds friend codes, and stays out of the log.
  const std::string text = fields.text();
  // The text is taken out first because forget() clears the answer, and the list is set afterwards
  // because forget() empties that as well.
  forget();
  list = parse_list(text);
  if (list) log.info("Downloader: Got lobby data.");
}

}  // namespace corvaleth
