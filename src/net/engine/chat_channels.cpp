/*
 * Carries chat letters between the players and sorts those for this side into a queue for each
 * channel. A client sends its letters to the host, which passes them to one recipient or to
 * everybody but the sender. Since the sender is left out, a letter to all enters his own queue as
 * it is sent. The sender's hash travels inside the message text, and the host compares it with the
 * peer at the address before it queues or relays anything. A ChatHandler ties an object to one
 * channel by name.
 */
#include "net/engine/chat_channels.h"

#include "net/engine/nexo.h"

namespace corvaleth {
namespace {

// Stands between the sender's hash and the text, so a player with hash "abc-2" who says "hi" sends
// "abc-2", this character, then "hi".
constexpr std::string_view kUnitSeparator = "\x1f";

// Push adds this and pop takes it off, so it must give the same for a message both times, or the
// count of bytes would drift.
std::size_t size_of(const ChatMessage& message) { return message.message.size() + message.data.size(); }

}  // namespace

std::string_view ChatMessage::nexo_chatGetSender() const {
  return nexo_string_explode(message, kUnitSeparator, 0);
}

std::string_view ChatMessage::nexo_chatGetMessage() const {
  return nexo_string_explode(message, kUnitSeparator, 1);
}

void ChatQueue::push(const ChatMessage& message) {
  // When the queue is full the new message is dropped and the older ones stay. One that fills the
  // bytes exactly still fits.
  if (messages.size() >= kMostMessages || bytes + size_of(message) > kMostBytes) return;
  bytes += size_of(message);
  messages.push_back(message);
}

std::optional<ChatMessage> ChatQueue::pop() {
  if (messages.empty()) return std::nullopt;
  ChatMessage oldest = std::move(messages.front());
  messages.pop_front();
  // Measured on the message moved out, since the one in the queue is gone by now.
  bytes -= size_of(oldest);
  return oldest;
}

void ChatChannels::nexo_chatSend(const std::string& channel, std::string_view text, std::string data,
                                 const std::string& recipient) {
  // Before the session has started a letter is dropped, even one to oneself.
  if (!session.started) return;
  const Letter letter{
      channel, recipient, {fmt::format("{}{}{}", session.playerhash, kUnitSeparator, text), std::move(data)}};
  if (is_for_this_side(letter)) {
    session.nexo_debugger("nexo_chatSend", LogLevel::chat_debug,
                          "CHAT API [{}] - Sending message {} to myself.", channel, letter.content.message);
    nexo_chatAddToQueue(letter);
  }
  // A letter to oneself is in the queue already and never goes out.
  if (recipient == session.playerhash) return;
  if (session.isServer) {
    nexo_chatSendServer(letter);
  } else {
    reliable.nexo_sendNewSignedPacket(compose(letter));
  }
}

void ChatChannels::nexo_chatSendServer(const Letter& letter) {
  constexpr std::string_view kScript = "nexo_chatSendServer";
  // A letter for the host alone was queued by the caller, so there is nobody to pass it to.
  if (letter.recipient == session.playerhash) return;

  if (!letter.recipient.empty()) {
    // The hash may belong to a player who has left; the letter is then dropped with a warning, and
    // its sender is not told.
    if (const Peer* recipient = session.peer_with_hash(letter.recipient)) {
      reliable.nexo_sendNewSignedPacket(compose(letter), *recipient);
    } else {
      session.nexo_debugger(kScript, LogLevel::warning,
                            "CHAT API [{}] - Tried sending a message to invalid player {}.", letter.channel,
                            letter.recipient);
    }
  } else if (const Peer* sender = session.peer_with_hash(letter.content.nexo_chatGetSender())) {
    session.nexo_debugger(kScript, LogLevel::chat_debug,
                          "CHAT API [{}] - Sending or relaying message {} to all, except the sender.",
                          letter.channel, letter.content.message);
    // The key comes from the hash written in the message, so a letter to all whose sender is no
    // listed peer goes to nobody.
    reliable.nexo_sendNewSignedPacket(compose(letter), Audience{.except_key = sender->key});
  } else {
    session.nexo_debugger(kScript, LogLevel::warning, "CHAT API [{}] - Message came from an invalid player.",
                          letter.channel);
  }
}

void ChatChannels::receive(const Message& message) {
  ByteReader fields = message.fields();
  // Braces make the reads run from left to right, in the order that compose writes: channel,
  // recipient, message, data. In a call with parentheses that order would not be certain.
  const Letter letter{fields.text(), fields.text(), {fields.text(), fields.text()}};
  if (!fields.ok()) return;

  const bool hosting = session.isServer;
  const std::string_view script = hosting ? "nexo_serverNetworking" : "nexo_clientNetworking";
  const auto& [text, data] = letter.content;
  session.nexo_debugger(script, LogLevel::chat_debug,
                        "CHAT API [{}] - Recieved {} to {} with data string{}{}", letter.channel, text,
                        letter.recipient, hosting ? "" : " ", data);
  // Only the host can compare name and address. What a client receives was relayed, so its address
  // is the host's while the name is the writer's.
  if (hosting) {
    const Peer* sender = session.peer_at(message.from);
    if (!sender || sender->hash != letter.content.nexo_chatGetSender()) {
      session.nexo_debugger(script, LogLevel::warning, "CHAT API [{}] - {} wrote in another player's name.",
                            letter.channel, peer_key(message.from));
      return;
    }
  }
  if (is_for_this_side(letter)) {
    session.nexo_debugger(script, LogLevel::chat_debug,
                          "CHAT API [{}] - Relaying message {} {} data string {} to myself.", letter.channel,
                          text, hosting ? "with" : "and", data);
    nexo_chatAddToQueue(letter);
  }
  // A letter to all is both queued above and relayed here; one for another player is only relayed.
  if (hosting) nexo_chatSendServer(letter);
}

bool ChatChannels::is_for_this_side(const Letter& letter) const {
  return letter.recipient.empty() || letter.recipient == session.playerhash;
}

void ChatChannels::nexo_chatAddToQueue(const Letter& letter) {
  // Once there are kMostChannels queues, a letter that names a new channel is dropped, so that
  // letters cannot add queues without end. Known channels still take theirs, and the call channel
  // may be added even then.
  if (!queue(letter.channel) && letter.channel != kCallChannel && chatQueues.size() >= kMostChannels) return;
  session.nexo_debugger("nexo_chatAddToQueue", LogLevel::chat_debug,
                        "CHAT API [{}] - Recieved message {} with dataString {}", letter.channel,
                        letter.content.message, letter.content.data);
  nexo_chatAddChannel(letter.channel).push(letter.content);
}

// Adding a channel that exists gives back its queue with the messages still in it.
ChatQueue& ChatChannels::nexo_chatAddChannel(const std::string& channel) {
  const auto [entry, added] = chatQueues.try_emplace(channel);
  if (added) {
    session.nexo_debugger("nexo_chatAddChannel", LogLevel::chat_debug, "CHAT API [{}] - Added channel",
                          channel);
  }
  return entry->second;
}

ChatQueue* ChatChannels::queue(std::string_view channel) {
  const auto found = chatQueues.find(channel);
  return found == chatQueues.end() ? nullptr : &found->second;
}

// The order of the fields must stay the same as in receive.
ByteView ChatChannels::compose(const Letter& letter) {
  ByteWriter& writer = session.compose(MessageCode::CHAT_API).text(letter.channel).text(letter.recipient);
  return writer.text(letter.content.message).text(letter.content.data).bytes();
}

void ChatHandler::mp_syncAsChatHandler(std::string_view channel) {
  nexo_mp_chatChannel = channel;
  // Without a Nexo only the name is kept. The queue then comes into being with the first letter
  // accepted on that channel.
  if (Nexo* nexo = nexo_object(game())) nexo->chat.nexo_chatAddChannel(nexo_mp_chatChannel);
}

// Null when there is no Nexo or the channel has no queue yet, so callers must test for it.
ChatQueue* ChatHandler::mp_chatGetQueue() const {
  Nexo* nexo = nexo_object(game());
  return nexo ? nexo->chat.queue(nexo_mp_chatChannel) : nullptr;
}

void ChatHandler::mp_chatSend(std::string_view text, std::string data, const std::string& recipient) const {
  if (Nexo* nexo = nexo_object(game())) {
    nexo->chat.nexo_chatSend(nexo_mp_chatChannel, text, std::move(data), recipient);
  }
}

}  // namespace corvaleth
