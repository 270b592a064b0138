#pragma once
// LocalChatRoom: the recent lines of the three chat channels (world, guild, union) in
// bounded queues, oldest first. Listeners hear new lines and history replies; the world
// channel's history is asked for once; guild chat becomes guild-channel lines; lines
// that refer to a guild that no longer exists are purged. Sending chat is the chat
// screen's business.
//
// Listeners are held through their owner's weak handle (make them with Bind of
// platform/Ref.h): one that reports its owner gone is dropped. The chat screen, above
// this library, installs a ChatScreens listener, held weakly. A history reply replaces
// the world channel only. Player-written texts are kept as sent: whoever puts them into
// rich text escapes them there.
//
// State is process-wide and static. When the host wakes the channels are made anew and
// the handlers subscribed; logout empties every queue and lets the history be asked for
// again. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "model/ChatChannel.h"
#include "model/ChatMessage.h"
#include "model/GuildChat.h"
#include "platform/Component.h"

class NetReader;

// What the chat cache asks of the chat screen. Every call defaults to nothing.
class ChatScreens {
 public:
  virtual ~ChatScreens() = default;
  // The open chat screen redraws every channel; a closed one ignores it.
  virtual void RefreshAll() {}
  // The guild-chat notice marker.
  virtual void MarkGuildChat() {}
};

class LocalChatRoom : public Component {
 public:
  static constexpr int32_t kMaxStoreMessage = 30;

  class Channel {
   public:
    // Return false once their owner is gone.
    using MessageListener = std::function<bool(const DataStructure::ChatMessage& message)>;
    using HistoryListener = std::function<bool()>;

    Channel(ChatChannel type, int32_t maxStoreMessage) : mType(type), mMaxStoreMessage(maxStoreMessage) {}

    ChatChannel Type() const { return mType; }
    int32_t MaxStoreMessage() const { return mMaxStoreMessage; }
    // A smaller capacity drops the oldest lines at the next add.
    void MaxStoreMessage(int32_t value) { mMaxStoreMessage = value; }
    bool historyRequested() const { return mHistoryRequested; }
    const std::deque<DataStructure::ChatMessage>& messages() const { return mMessages; }

    // Returns a token for the removal.
    int32_t AddMessageArrive(MessageListener listener);
    int32_t AddHistoryMessagesArrive(HistoryListener listener);
    void RemoveListener(int32_t token);

    // Appends, then drops the oldest while more than the capacity remain.
    void AddMessage(DataStructure::ChatMessage message);
    // AddMessage, then the new line's listeners.
    void Receive(DataStructure::ChatMessage message);
    // The queue replaced by the list sorted by send time (lines of one time keep their
    // order), the newest kept; then the history listeners.
    void ReceiveChatHistory(std::vector<DataStructure::ChatMessage> list);
    // World channel only, while it holds fewer lines than the display count, once: asks
    // for the history and returns true. Otherwise false.
    bool RequestChatHistory(int32_t displayCount);
    // World and union: every recruitment notice removed. Guild: emptied when the guild
    // is the player's own or the player has none.
    void OnGuildNotExist(int32_t guild);
    // The queue emptied and the history open to be asked for again.
    void Reset();

   private:
    ChatChannel mType;
    int32_t mMaxStoreMessage;
    bool mHistoryRequested = false;
    std::deque<DataStructure::ChatMessage> mMessages;
    std::vector<std::pair<int32_t, MessageListener>> mMessageArrive;
    std::vector<std::pair<int32_t, HistoryListener>> mHistoryMessagesArrive;
    int32_t mNextToken = 1;
  };

  static const std::map<ChatChannel, std::unique_ptr<Channel>>& channels() { return mChannels; }
  // The channel, or null before the host woke.
  static Channel* GetChannel(ChatChannel channel);
  // The localisation key of the channel's name; "" for another value.
  static std::string GetChannelName(ChatChannel channel);

  // A guild chat line as a guild-channel line.
  static void OnGuildChat(const DataStructure::GuildChat& chat);
  // Every channel purges the guild, then the chat screen redraws.
  static void OnGuildNotExist(int32_t guild);

  static void SetScreens(std::weak_ptr<ChatScreens> screens) { mScreens = std::move(screens); }
  // A listener is installed and alive.
  static bool HasScreens() { return !mScreens.expired(); }
  // The own guild's id (below 1: none). Default: the account record's guild.
  static inline Hook<int32_t()> ownGuildSource{"LocalChatRoom::ownGuildSource"};
  // Appends a guild chat line to the own guild's chat log. Default: nothing.
  static inline Hook<void(const DataStructure::GuildChat&)> guildChatLog{"LocalChatRoom::guildChatLog"};

  // The channels gone (they are made anew when the host wakes).
  static void Clear();
  // Every queue emptied and the history open again; the channels and listeners stay
  // (logout).
  static void ClearMessages();

  void HandleChat(NetReader& reader);
  void HandleChatHistory(NetReader& reader);
  void HandleGuildChat(NetReader& reader);
  void OnLogout() { ClearMessages(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  static int32_t OwnGuild();

  // Written only by the handlers above, the channels' operations and the clears.
  static inline std::map<ChatChannel, std::unique_ptr<Channel>> mChannels;
  static inline std::weak_ptr<ChatScreens> mScreens;
};
