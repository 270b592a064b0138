/*
 * Routes chat from the world connection into one bounded queue per channel and tells that
 * channel's listeners. A single line goes through Receive; a history reply goes through
 * ReceiveChatHistory, which rebuilds the world queue and raises one event for the whole batch.
 * Guild chat arrives as its own message type and is converted before it joins the same path. Awake
 * must have built the channels first, as lines for a channel that does not exist are dropped.
 */
#include "state/LocalChatRoom.h"

#include <algorithm>
#include <utility>

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"

namespace {

// Calls every listener in order and drops those whose owner is gone. The list is
// walked over a copy, so a listener may add or remove listeners while it runs.
template <class List, class... A>
void Raise(List& list, const A&... args) {
  const List copy = list;
  std::vector<int32_t> dead;
  for (const auto& [token, listener] : copy)
    if (!listener(args...)) dead.push_back(token);
  // Erasing by token from the live list, rather than writing the copy back, keeps listeners that
  // were added during the walk; they are first called at the next raise.
  std::erase_if(list, [&dead](const auto& e) { return std::find(dead.begin(), dead.end(), e.first) != dead.end(); });
}

}  // namespace

int32_t LocalChatRoom::Channel::AddMessageArrive(MessageListener listener) {
  // Both listener lists draw on one counter, so a token is unique within its channel and
  // RemoveListener can search both lists with it.
  mMessageArrive.emplace_back(mNextToken, std::move(listener));
  return mNextToken++;
}

int32_t LocalChatRoom::Channel::AddHistoryMessagesArrive(HistoryListener listener) {
  mHistoryMessagesArrive.emplace_back(mNextToken, std::move(listener));
  return mNextToken++;
}

void LocalChatRoom::Channel::RemoveListener(int32_t token) {
  std::erase_if(mMessageArrive, [token](const auto& e) { return e.first == token; });
  std::erase_if(mHistoryMessagesArrive, [token](const auto& e) { return e.first == token; });
}

void LocalChatRoom::Channel::AddMessage(DataStructure::ChatMessage message) {
  // With a capacity of 30, the 31st line pushes out the first. The size is compared as a signed
  // number, so a negative capacity empties the queue instead of turning into a huge limit.
  mMessages.push_back(std::move(message));
  while (!mMessages.empty() && static_cast<int64_t>(mMessages.size()) > mMaxStoreMessage) mMessages.pop_front();
}

void LocalChatRoom::Channel::Receive(DataStructure::ChatMessage message) {
  AddMessage(std::move(message));
  // The line just added, unless a capacity of 0 dropped it at once.
  if (mMessages.empty()) return;
  // Listeners get a reference into the queue, good only while the line stays there; copy the line
  // to keep it.
  const DataStructure::ChatMessage& added = mMessages.back();
  Raise(mMessageArrive, added);
}

void LocalChatRoom::Channel::ReceiveChatHistory(std::vector<DataStructure::ChatMessage> list) {
  mMessages.clear();
  // Sorting oldest first makes the trimming in AddMessage drop the right end: of 40 lines with a
  // capacity of 30, the 10 oldest go.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.mSendTime < b.mSendTime; });
  // AddMessage rather than Receive, so old lines do not reach the new-line listeners.
  for (auto& message : list) AddMessage(std::move(message));
  Raise(mHistoryMessagesArrive);
}

bool LocalChatRoom::Channel::RequestChatHistory(int32_t displayCount) {
  if (mType != ChatChannel::World || mHistoryRequested) return false;
  // With 10 lines held and a display count of 10 nothing is asked, and the flag stays unset, so a
  // later call may still ask.
  if (static_cast<int64_t>(mMessages.size()) >= displayCount) return false;
  ServerRequest::RequestWorldChatHistory();
  // Set on asking, not on the reply, so repeated calls meanwhile send nothing more.
  mHistoryRequested = true;
  return true;
}

void LocalChatRoom::Channel::OnGuildNotExist(int32_t guild) {
  if (mType == ChatChannel::Guild) {
    const int32_t own = OwnGuild();
    // If the player's guild is 7, news that guild 9 is gone leaves these lines alone.
    if (own < 1 || own == guild) mMessages.clear();
    return;
  }
  // The guild id is not compared here: notices of other guilds go too.
  std::erase_if(mMessages, [](const auto& m) { return m.mExtraType == ChatMessageExtraType::Recruit; });
}

void LocalChatRoom::Channel::Reset() {
  mMessages.clear();
  mHistoryRequested = false;
}

LocalChatRoom::Channel* LocalChatRoom::GetChannel(ChatChannel channel) {
  const auto it = mChannels.find(channel);
  return it == mChannels.end() ? nullptr : it->second.get();
}

std::string LocalChatRoom::GetChannelName(ChatChannel channel) {
  switch (channel) {
    case ChatChannel::World:
      return "chat_channel_world";
    case ChatChannel::Guild:
      return "chat_channel_guild";
    case ChatChannel::Union:
      return "chat_channel_union";
    default:
      return {};
  }
}

int32_t LocalChatRoom::OwnGuild() {
  // An installed hook takes precedence over the account record.
  if (ownGuildSource) return ownGuildSource();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mGuild : 0;
}

void LocalChatRoom::OnGuildChat(const DataStructure::GuildChat& chat) {
  Channel* guild = GetChannel(ChatChannel::Guild);
  if (!guild) return;
  DataStructure::ChatMessage message;
  message.mChannel = ChatChannel::Guild;
  message.mSender = chat.mSender;
  message.mContent = chat.mContent;
  message.mSendTime = chat.mTime;
  message.mExtraType = ChatMessageExtraType::None;
  guild->Receive(std::move(message));
}

void LocalChatRoom::OnGuildNotExist(int32_t guild) {
  for (auto& [type, channel] : mChannels) channel->OnGuildNotExist(guild);
  // Locking keeps the screen alive for the length of the call.
  if (const auto screens = mScreens.lock()) screens->RefreshAll();
}

// Destroys the channels with their listeners, so pointers from GetChannel must not be kept across
// it.
void LocalChatRoom::Clear() { mChannels.clear(); }

void LocalChatRoom::ClearMessages() {
  for (auto& [type, channel] : mChannels) channel->Reset();
}

void LocalChatRoom::HandleChat(NetReader& reader) {
  // The leading i16 picks the queue, not the channel field inside the message; a value without a
  // channel finds none and the line is dropped.
  const auto channel = static_cast<ChatChannel>(reader.ReadI16());
  DataStructure::ChatMessage message;
  message.Read(reader);
  if (Channel* target = GetChannel(channel)) target->Receive(std::move(message));
}

void LocalChatRoom::HandleChatHistory(NetReader& reader) {
  // The count is unsigned and checked against the bytes the frame has left: a count
  // that cannot fit refuses the whole reply before any channel changes.
  const std::size_t n =
      WireRecord::CheckCount(reader, reader.ReadU16(), WireRecord::MinWireSize<DataStructure::ChatMessage>());
  std::vector<DataStructure::ChatMessage> world;
  for (std::size_t i = 0; i < n; ++i) {
    DataStructure::ChatMessage message;
    message.Read(reader);
    if (message.mChannel == ChatChannel::World) world.push_back(std::move(message));
  }
  Log::Info("History Chat Got");
  // The world channel asked for its history; the other channels keep what they hold.
  if (Channel* target = GetChannel(ChatChannel::World)) target->ReceiveChatHistory(std::move(world));
}

void LocalChatRoom::HandleGuildChat(NetReader& reader) {
  DataStructure::GuildChat chat;
  chat.Read(reader);
  // The log hook runs before the queue's listeners, so they find the line already logged. The
  // marker comes last, and just for lines sent by others.
  if (guildChatLog) guildChatLog(chat);
  OnGuildChat(chat);
  if (chat.mSender != LocalPlayer::guid())
    if (const auto screens = mScreens.lock()) screens->MarkGuildChat();
}

void LocalChatRoom::Awake() {
  // Fresh channels start without listeners, so these must be added again; the installed screens
  // handle is kept.
  Clear();
  for (ChatChannel type : {ChatChannel::World, ChatChannel::Guild, ChatChannel::Union})
    mChannels.emplace(type, std::make_unique<Channel>(type, kMaxStoreMessage));
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::Chat, this, &LocalChatRoom::HandleChat);
  world.Subscribe(PlayerMessage::ChatHistory, this, &LocalChatRoom::HandleChatHistory);
  world.Subscribe(PlayerMessage::GuildChat, this, &LocalChatRoom::HandleGuildChat);
  Events::Subscribe(EventEnum::Logout, this, &LocalChatRoom::OnLogout);
}

void LocalChatRoom::Register() { ComponentRegistry::Register<LocalChatRoom>("LocalChatRoom"); }
