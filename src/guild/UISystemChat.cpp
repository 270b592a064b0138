/*
 * Runs a chat window with one tab and one message viewer per channel, and limits how fast an
 * account may send. Init finds the widgets and builds tabs and viewers; PostInit then ties the
 * viewers to the chat cache's channels and selects the world tab. Tab changes go through
 * OnChannelFilter, which sets the channel OnButtonSubmit sends to. A line passes the level,
 * channel and rate checks before it goes to the server, and Tick then counts down the send
 * button's rest. The send times sit in a static map outside the window, and the chat cache reaches
 * an open window through ChatHooks.
 */
#include "guild/UISystemChat.h"

#include <map>
#include <utility>

#include "core/Events.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/UIModuleChatChannelViewer.h"
#include "guild/UIModulePlayerInfoViewer.h"
#include "model/AccountInfo.h"
#include "model/ChatMessage.h"
#include "model/ChatMessageExtraData.h"
#include "model/ServerRequestSocial.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalChatRoom.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/LocalServerInfo.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// Send times per player id, oldest first: they outlive the window.
std::map<int32_t, std::deque<int64_t>>& SendRecords() {
  // Built on first use. Lookups with operator[] make an empty record for a player id not seen
  // before, so a new account starts with no sends counted.
  static std::map<int32_t, std::deque<int64_t>> records;
  return records;
}

// When Show gives no box the text is dropped and the caller carries on; a refused send stays
// refused either way.
void ChatPopupOk(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// Serves both the notice on the input mask and the popup of a refused send, so the two name the
// same level.
std::string LevelRequirementText() {
  return TextFormat::Format(Localization::Get("chat_account_level_require"), UISystemChat::ChatAccountLevelRequirement);
}

// What the chat cache tells the open chat screen.
class ChatHooks final : public ChatScreens {
 public:
  void RefreshAll() override {
    // The screen is looked up on each call rather than stored, so a call that comes while the chat
    // is shut or closing does nothing.
    if (UISystemChat* chat = UISystem::Get<UISystemChat>(); chat && !chat->closing()) chat->RefreshAll();
  }
  void MarkGuildChat() override { UIStateBubble::SetDirty(DirtyMarker::GuildChat); }

  void OnLogout() { UISystemChat::ChatGateway::ForgetAll(); }
};

std::shared_ptr<ChatHooks> gChatHooks;
// Kept so that InstallHooks can take an earlier logout handler off before it adds the next.
Events::HandlerPtr gLogoutHandler;

}  // namespace

// ---- Gateway

bool UISystemChat::ChatGateway::IsOkToSubmit(const std::string& text) {
  if (text.empty()) {
    ChatPopupOk(Localization::Get("empty_chat_message"));
    return false;
  }
  float wait = 0.0f;
  // A pass is recorded inside this call, so asking uses up one of the allowed sends. The empty
  // check stands before it, which keeps an empty text from counting.
  if (TooMuchInAShortTime(ServerReplication::serverTime(), wait)) {
    ChatPopupOk(TextFormat::Format(Localization::Get("chat_too_quickly"), wait));
    return false;
  }
  return true;
}

// A sliding window over the last three sends. With times 100, 104 and 110 on record, a try at 112
// is 12 s after the oldest, so it is refused with 15 + 100 - 112 = 3 s to wait. At 115 the gap is
// 15, no longer below MinChatGap: 100 is dropped and 115 recorded. A refused try is not recorded,
// so repeated tries don't lengthen the wait.
bool UISystemChat::ChatGateway::TooMuchInAShortTime(int64_t now, float& waitSeconds) {
  std::deque<int64_t>& records = SendRecords()[mPlayer];
  if (static_cast<int32_t>(records.size()) >= MaxChatInAshortTime) {
    const int64_t oldest = records.front();
    if (now - oldest < MinChatGap) {
      waitSeconds = static_cast<float>(MinChatGap + oldest - now);
      return true;
    }
    records.pop_front();
  }
  records.push_back(now);
  waitSeconds = 0.0f;
  return false;
}

// Adds an empty record when the player has none, although the method is const. The reference stays
// good while other players are added, but not past ForgetAll.
const std::deque<int64_t>& UISystemChat::ChatGateway::mChatTimeRecords() const { return SendRecords()[mPlayer]; }

void UISystemChat::ChatGateway::ForgetAll() { SendRecords().clear(); }

// ---- Screen

UISystemChat::UISystemChat() : mGateway(LocalPlayer::guid()) {}

UISystemChat::~UISystemChat() = default;

void UISystemChat::Register() {
  auto registration = ComponentRegistry::Register<UISystemChat>("UISystemChat");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemChat::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemChat", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

UIRuntimeSpriteHolder* UISystemChat::RuntimeSprites() const { return runtimeSprites.Get(); }

void UISystemChat::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemChat::InstallHooks() {
  gChatHooks = std::make_shared<ChatHooks>();
  LocalChatRoom::SetScreens(gChatHooks);
  // Without this a second install would leave two logout handlers subscribed.
  if (gLogoutHandler) Events::Unsubscribe(EventEnum::Logout, gLogoutHandler);
  gLogoutHandler = Events::Subscribe(EventEnum::Logout, gChatHooks, &ChatHooks::OnLogout);
}

void UISystemChat::ShowGuildPopup(const std::string& text) { ChatPopupOk(text); }

// The cast carries the number over unchanged, so each GuildNotice needs the same value as the
// DirtyMarker it is to set.
void UISystemChat::MarkGuildNotice(GuildNotice notice) { UIStateBubble::SetDirty(static_cast<DirtyMarker>(notice)); }

void UISystemChat::RefreshOpen() {
  if (UISystemChat* chat = UISystem::Get<UISystemChat>(); chat && !chat->closing()) chat->RefreshAll();
}

bool UISystemChat::ChatAllowed() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // No account record means no chat. With the requirement at 0, an account of level 0 or higher
  // passes.
  return account && account->mLevel >= ChatAccountLevelRequirement;
}

bool UISystemChat::InGuild() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // A guild id of 0 or less counts as being in no guild.
  return account && account->mGuild > 0;
}

void UISystemChat::Init() {
  // The gateway follows the account that is logged in when the window opens.
  mGateway = ChatGateway(LocalPlayer::guid());
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(root, "Window/Title", "chat_title");
  mChannelFilter = WidgetRefs::At<UIModuleTabBar>(root, "Window/ChannelTabs");
  if (UIModuleTabBar* tabs = mChannelFilter.Get())
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnChannelFilter(index); });
  mViewerAttachPoint = WidgetRefs::Child(root, "Window/ScrollAttachPoint");
  mViewerTemplate = WidgetRefs::Child(root, "Window/ScrollAttachPoint/Template");
  // The template serves only as the source for AddChannel's copies, so it stays hidden itself.
  WidgetRefs::SetShown(mViewerTemplate, false);
  mInputField = WidgetRefs::At<InputField>(root, "Window/InputBar/InputField");
  if (InputField* input = mInputField.Get()) {
    input->SetCharacterLimit(MaxChatMessageLength);
    if (auto* placeholder = dynamic_cast<Text*>(input->placeholder()))
      placeholder->SetText(Localization::Get("type_message_here"));
  }
  mInputFieldMask = WidgetRefs::Child(root, "Window/InputBar/Mask");
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/InputBar/Mask/Notice"), LevelRequirementText());
  ButtonBinding::Bind(*this, &root, "Window/ButtonClose1", &UISystemChat::OnButtonClose, "UISystemChat");
  ButtonBinding::Bind(*this, &root, "Window/ButtonClose2", &UISystemChat::OnButtonClose, "UISystemChat");
  mButtonSend = Ref<Button>(
      ButtonBinding::Bind(*this, &root, "Window/InputBar/ButtonOK", &UISystemChat::OnButtonSubmit, "UISystemChat"));
  mButtonSendLabel = WidgetRefs::At<Text>(root, "Window/InputBar/ButtonOK/Label");
  mPlayerViewer = WidgetRefs::At<UIModulePlayerInfoViewer>(root, "PlayerInfoViewer");
  // Runs after the tab bar, attach point and template are found, because AddChannel reads all
  // three. The order counts too: a viewer's position here is compared with the tab index in
  // OnChannelFilter.
  for (ChatChannel channel : {ChatChannel::World, ChatChannel::Guild, ChatChannel::Union}) AddChannel(channel);
}

void UISystemChat::AddChannel(ChatChannel channel) {
  if (UIModuleTabBar* tabs = mChannelFilter.Get()) {
    GameObject* tab = tabs->AddButton(Localization::Get(LocalChatRoom::GetChannelName(channel)), true);
    // Named by channel, so that each tab has a path of its own.
    if (tab) tab->SetName(TextFormat::Format("Tab{0}", static_cast<int>(channel)));
    if (channel == ChatChannel::Guild && tab)
      if (GameObject* bubble = tab->Find("BubbleRoot")) UIStateBubble::AddBubble(bubble, {DirtyMarker::GuildChat});
  }
  const GameObject* source = mViewerTemplate.Get();
  GameObject* parent = mViewerAttachPoint.Get();
  GameObject* copy = source && parent ? Instantiate(*source, parent, false) : nullptr;
  UIModuleChatChannelViewer* viewer = copy ? copy->GetComponent<UIModuleChatChannelViewer>() : nullptr;
  if (!viewer) {
    Log::Error("UISystemChat: no channel viewer template");
    // An empty reference keeps the place, so that the viewers after it still line up with their
    // tabs. Loops over the list therefore test each entry for null.
    mChannelViewers.emplace_back();
    return;
  }
  copy->SetName(TextFormat::Format("Channel{0}", static_cast<int>(channel)));
  copy->SetActive(false);
  viewer->SetParentUI(this);
  mChannelViewers.emplace_back(viewer);
}

void UISystemChat::PostInit() {
  const auto& channels = LocalChatRoom::channels();
  std::size_t i = 0;
  // Pairs the channels with the viewers by position, so the cache has to list them in the order
  // Init added them. An empty viewer still uses up its place.
  for (const auto& [type, channel] : channels) {
    if (i >= mChannelViewers.size()) break;
    if (UIModuleChatChannelViewer* viewer = mChannelViewers[i++].Get()) viewer->SetViewChannel(type);
  }
  // Comes after SetViewChannel, since it asks each viewer for its channel.
  ApplyChannelVisibility();
  if (UIModuleTabBar* tabs = mChannelFilter.Get()) tabs->SetTab(static_cast<int>(ChatChannel::World));
  WidgetRefs::SetShown(mInputFieldMask, !ChatAllowed());
  RefreshButton();
}

// Only switches viewers off. A viewer whose channel is available is left as it is, and
// OnChannelFilter brings it in when its tab is chosen.
void UISystemChat::ApplyChannelVisibility() {
  const bool guild = InGuild();
  const bool union_ = LocalServerInfo::unionConnected();
  UIModuleTabBar* tabs = mChannelFilter.Get();
  for (const Ref<UIModuleChatChannelViewer>& ref : mChannelViewers) {
    UIModuleChatChannelViewer* viewer = ref.Get();
    if (!viewer) continue;
    const ChatChannel channel = viewer->Channel();
    const bool shown = channel == ChatChannel::Guild ? guild : channel == ChatChannel::Union ? union_ : true;
    if (!shown) viewer->gameObject().SetActive(false);
  }
  if (tabs) {
    tabs->SetTabActive(static_cast<int>(ChatChannel::Guild), guild);
    tabs->SetTabActive(static_cast<int>(ChatChannel::Union), union_);
  }
}

// The index is used both as a position in mChannelViewers and as a ChatChannel value, so tabs,
// viewers and enumerators must keep one order.
void UISystemChat::OnChannelFilter(int index) {
  for (std::size_t i = 0; i < mChannelViewers.size(); ++i) {
    UIModuleChatChannelViewer* viewer = mChannelViewers[i].Get();
    if (!viewer) continue;
    if (static_cast<int>(i) == index) viewer->TransitionIn();
    else viewer->TransitionOut();
  }
  mCurChannel = static_cast<ChatChannel>(index);
}

void UISystemChat::RefreshAll() {
  const bool guild = InGuild();
  bool guildViewer = false;
  for (const Ref<UIModuleChatChannelViewer>& ref : mChannelViewers) {
    UIModuleChatChannelViewer* viewer = ref.Get();
    if (!viewer) continue;
    // Redraws the viewers of hidden tabs as well, so a later tab change finds them up to date.
    viewer->DisplayChannel();
    if (viewer->Channel() != ChatChannel::Guild) continue;
    guildViewer = true;
    if (!guild) viewer->gameObject().SetActive(false);
  }
  UIModuleTabBar* tabs = mChannelFilter.Get();
  if (tabs) {
    const int guildTab = static_cast<int>(ChatChannel::Guild);
    if (guild && tabs->GetButtonsCount() <= guildTab)
      tabs->AddButton(Localization::Get(LocalChatRoom::GetChannelName(ChatChannel::Guild)), true);
    // Follows a join or a leave while the window is open: the guild tab is switched on or off
    // without a rebuild of the window.
    tabs->SetTabActive(guildTab, guild);
  }
  if (guild && !guildViewer) {
    AddChannel(ChatChannel::Guild);
    if (UIModuleChatChannelViewer* viewer = mChannelViewers.back().Get()) viewer->SetViewChannel(ChatChannel::Guild);
  }
  // A player who left the guild while on its tab is moved to the world tab, so that the
  // next line does not go out as guild chat.
  if (!guild && mCurChannel == ChatChannel::Guild && tabs) tabs->SetTab(static_cast<int>(ChatChannel::World));
}

void UISystemChat::OnAvatarClicked(int32_t sender) {
  UIModulePlayerInfoViewer* viewer = mPlayerViewer.Get();
  if (!viewer) return;
  viewer->SetPlayer(sender);
  viewer->TransitionIn();
}

void UISystemChat::OnButtonSubmit() {
  if (!ChatAllowed()) {
    ChatPopupOk(LevelRequirementText());
    return;
  }
  InputField* input = mInputField.Get();
  const std::string text = input ? input->text() : std::string();
  // Count is the value before a tab has been chosen. Leaving here, ahead of the gateway, keeps a
  // line with nowhere to go from being counted as a send.
  if (mCurChannel == ChatChannel::Count) return;
  // The last check, because a pass is recorded. On a refusal the typed text stays in the field.
  if (!mGateway.IsOkToSubmit(text)) return;
  if (mCurChannel == ChatChannel::World || mCurChannel == ChatChannel::Union) {
    DataStructure::ChatMessage message;
    message.mChannel = mCurChannel;
    message.mSender = LocalPlayer::guid();
    message.mReceiver = 0;
    message.mSendTime = ServerReplication::serverTime();
    message.mContent = text;
    message.mExtraType = ChatMessageExtraType::None;
    message.mExtraData = std::make_unique<DataStructure::ChatMessageExtraData_None>();
    ServerRequest::PlayerChat(message);
  } else {
    // Reached for the guild channel, as Count has returned above; the request takes the text
    // alone.
    ServerRequest::RequestGuildChat(text);
  }
  if (Button* button = mButtonSend.Get()) ExtensionFunctions::SetInteractable(button, false);
  mWaitSecond = ChatWaitRequirement;
  mRefreshTimer = 0.0f;
  // Puts the full wait, "10s", on the label at once instead of a second later.
  RefreshButton();
  if (input) input->SetText("");
}

// Takes at most one step per call, and the timer restarts from zero, so each step lasts at least a
// second. At 0 the countdown is over and the method returns at once.
void UISystemChat::Tick(float deltaTime) {
  if (mWaitSecond < 1) return;
  mRefreshTimer += deltaTime;
  if (mRefreshTimer < 1.0f) return;
  mRefreshTimer = 0.0f;
  --mWaitSecond;
  RefreshButton();
}

void UISystemChat::RefreshButton() {
  // Only the label changes while the wait runs; the button was disabled by OnButtonSubmit and is
  // enabled again below once the count is 0.
  if (mWaitSecond > 0) {
    WidgetRefs::SetText(mButtonSendLabel, TextFormat::Format("{0}s", mWaitSecond));
    return;
  }
  WidgetRefs::SetText(mButtonSendLabel, Localization::Get("chatroom_send"));
  if (Button* button = mButtonSend.Get()) ExtensionFunctions::SetInteractable(button, true);
}

void UISystemChat::OnButtonClose() {
  // A second tap during the closing transition is ignored.
  if (!closing()) Close(2.0f);
}

void UISystemChat::AboutToClose() { StopAllChannels(); }

void UISystemChat::StopAllChannels() {
  for (const Ref<UIModuleChatChannelViewer>& ref : mChannelViewers)
    if (UIModuleChatChannelViewer* viewer = ref.Get()) viewer->StopViewChannel();
}
