#pragma once
// UISystemChat: the chat window (additive scene "Chat"), opened by type name from the
// castle's chat button and after a hero or team is shared. One tab and one channel
// viewer per channel (world, guild, union; the guild pair only for a player in a guild,
// the union pair only with a union connection), an input bar of at most 128 characters
// with its send button, and the player info panel that a message's avatar opens.
//
// Sending: world and union lines go out as chat lines of their channel, guild lines as
// guild chat; the screen shows nothing itself, the server's push brings the line back.
// After a send the button rests for 10 s, its label counting down. The gateway lets at
// most 3 sends through within 15 s; its record of send times belongs to the account,
// not to the window, so closing and reopening the chat does not lift the limit (the
// records are dropped at logout). Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/ChatChannel.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIModuleTabBar.h"

enum class GuildNotice : int32_t;
class Button;
class GameObject;
class InputField;
class Text;
class UIModuleChatChannelViewer;
class UIModulePlayerInfoViewer;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UISystemChat : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Chat";
  static constexpr int32_t MaxChatMessageLength = 128;
  static constexpr int32_t ChatAccountLevelRequirement = 0;
  static constexpr int32_t ChatWaitRequirement = 10;

  // The send-rate limiter of one account: at most MaxChatInAshortTime sends within
  // MinChatGap seconds. The send times are kept per player id outside the window.
  class ChatGateway {
   public:
    static constexpr int32_t MaxChatInAshortTime = 3;
    static constexpr int32_t MinChatGap = 15;

    explicit ChatGateway(int32_t player) : mPlayer(player) {}

    // Refuses an empty text ("empty_chat_message") and a send too soon
    // ("chat_too_quickly" with the seconds left), each with a popup; a send let through
    // is recorded.
    bool IsOkToSubmit(const std::string& text);
    // At the server time now: refuses (true, the seconds left in waitSeconds) while the
    // record holds 3 times and the oldest is less than 15 s ago; otherwise drops the
    // oldest of a full record, records now and returns false with 0.
    bool TooMuchInAShortTime(int64_t now, float& waitSeconds);

    // The recorded send times, oldest first.
    const std::deque<int64_t>& mChatTimeRecords() const;
    // Every account's record dropped (logout).
    static void ForgetAll();

   private:
    int32_t mPlayer;
  };

  UISystemChat();
  ~UISystemChat() override;

  static void Show();
  static void Register();
  // Installs the chat cache's listener for the open chat screen.
  static void InstallHooks();
  // What the guild cache asks of the chat (through GuildCacheListener): an OK popup
  // with the text, a notice marker set, the open chat screen's full refresh.
  static void ShowGuildPopup(const std::string& text);
  static void MarkGuildNotice(GuildNotice notice);
  static void RefreshOpen();

  // Redraws every viewer and shows the guild tab and viewer only for a player in a guild
  // (made when missing).
  void RefreshAll();
  // The info panel for the sender.
  void OnAvatarClicked(int32_t sender);
  void OnButtonSubmit();
  void OnButtonClose();
  void OnChannelFilter(int index);

  UIRuntimeSpriteHolder* RuntimeSprites() const;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Read-outs for tests.
  const std::vector<Ref<UIModuleChatChannelViewer>>& channelViewers() const { return mChannelViewers; }
  UIModuleTabBar* channelFilter() const { return mChannelFilter.Get(); }
  ChatChannel currentChannel() const { return mCurChannel; }
  int32_t waitSecond() const { return mWaitSecond; }
  InputField* inputField() const { return mInputField.Get(); }
  Button* sendButton() const { return mButtonSend.Get(); }
  Text* sendLabel() const { return mButtonSendLabel.Get(); }
  ChatGateway& gateway() { return mGateway; }
  UIModulePlayerInfoViewer* playerViewer() const { return mPlayerViewer.Get(); }

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  // The transitions are the animator's "TransitionIn" and "TransitionOut" (AnimatedScreen).
  void AboutToClose() override;

 private:
  static bool ChatAllowed();
  static bool InGuild();
  void AddChannel(ChatChannel channel);
  void ApplyChannelVisibility();
  void RefreshButton();
  void StopAllChannels();

  Ref<UIModuleTabBar> mChannelFilter;
  std::vector<Ref<UIModuleChatChannelViewer>> mChannelViewers;
  Ref<UIModulePlayerInfoViewer> mPlayerViewer;
  Ref<GameObject> mViewerTemplate;
  Ref<GameObject> mViewerAttachPoint;
  Ref<InputField> mInputField;
  Ref<GameObject> mInputFieldMask;
  Ref<Button> mButtonSend;
  Ref<Text> mButtonSendLabel;
  float mRefreshTimer = 0.0f;
  int32_t mWaitSecond = 0;
  ChatGateway mGateway;
  ChatChannel mCurChannel = ChatChannel::Count;
};
