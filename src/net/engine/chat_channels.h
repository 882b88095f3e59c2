#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "net/engine/reliable_messages.h"
#include "runtime/instance.h"

namespace corvaleth {

struct ChatMessage {
  std::string message;  // the sender's player hash, the unit separator, the text
  std::string data;

  std::string_view nexo_chatGetSender() const;
  // Ends at the next unit separator, if the text has one.
  std::string_view nexo_chatGetMessage() const;
};

// The messages that wait on one channel, oldest first. A full queue drops what comes.
class ChatQueue {
 public:
  static constexpr std::size_t kMostMessages = 8192;
  static constexpr std::size_t kMostBytes = std::size_t{4} << 20;

  void push(const ChatMessage& message);
  std::optional<ChatMessage> pop();
  const std::deque<ChatMessage>& waiting() const { return messages; }

 private:
  std::deque<ChatMessage> messages;
  std::size_t bytes = 0;
};

// Carries texts reliably from one player to another, or to all, by way of the host.
class ChatChannels {
 public:
  // Remote calls ride on this one, which has a queue however many others there are.
  static constexpr std::string_view kCallChannel = "RPC";
  // Beyond this many, a channel gets a queue only if this side binds it.
  static constexpr std::size_t kMostChannels = 16;

  using Queues = std::map<std::string, ChatQueue, std::less<>>;

  ChatChannels(Session& session, ReliableMessages& reliable) : session(session), reliable(reliable) {}

  // The recipient is a player hash, or "" for everybody, the sender included.
  void nexo_chatSend(const std::string& channel, std::string_view text, std::string data,
                     const std::string& recipient = "");
  ChatQueue& nexo_chatAddChannel(const std::string& channel);
  // Null for a channel that nobody has bound or used.
  ChatQueue* queue(std::string_view channel);

  void receive(const Message& message);

  const Queues& queues() const { return chatQueues; }
  void clear() { chatQueues.clear(); }

 private:
  struct Letter {
    std::string channel;
    std::string recipient;
    ChatMessage content;
  };

  void nexo_chatAddToQueue(const Letter& letter);
  void nexo_chatSendServer(const Letter& letter);
  bool is_for_this_side(const Letter& letter) const;
  ByteView compose(const Letter& letter);

  Session& session;
  ReliableMessages& reliable;
  Queues chatQueues;
};

// An instance that talks on one channel.
class ChatHandler : public Instance {
 public:
  void mp_syncAsChatHandler(std::string_view channel);
  // Null while there is no such queue. It ends with the connection: ask anew after acting on a message.
  ChatQueue* mp_chatGetQueue() const;
  void mp_chatSend(std::string_view text, std::string data, const std::string& recipient = "") const;

 private:
  std::string nexo_mp_chatChannel;
};

}  // namespace corvaleth
