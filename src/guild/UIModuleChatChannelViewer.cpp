/*
 * Keeps a scroll list of message widgets in step with one channel of LocalChatRoom. SetViewChannel
 * hooks two listeners to the channel: a message arrival adds one widget and decides how to scroll,
 * while a history arrival rebuilds the list from the stored messages. CreateWidget picks a
 * template, wires the callbacks and binds last, because binding can already place the widget in
 * the list. Scrolling down runs in a routine one frame later. A join click on a recruitment notice
 * goes through local checks before a request is sent.
 */
#include "guild/UIModuleChatChannelViewer.h"

#include <string>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/MessageWidget.h"
#include "guild/MessageWidgetShare.h"
#include "guild/UISystemChat.h"
#include "model/AccountInfo.h"
#include "model/GuildInfo.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "state/GuildInfoCache.h"
#include "state/LocalChatRoom.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

void HideTemplate(const Ref<GameObject>& object) { WidgetRefs::SetShown(object, false); }

}  // namespace

UIModuleChatChannelViewer::UIModuleChatChannelViewer() = default;

UIModuleChatChannelViewer::~UIModuleChatChannelViewer() = default;

void UIModuleChatChannelViewer::Register() {
  auto registration = ComponentRegistry::Register<UIModuleChatChannelViewer>("UIModuleChatChannelViewer");
  UIModule::AddProperties(registration);
}

void UIModuleChatChannelViewer::SetParentUI(UISystemChat* parent) { mParentUI = Ref<UISystemChat>(parent); }

void UIModuleChatChannelViewer::Init() {
  // SetViewChannel and DisplayChannel call this too, so the references are there whichever entry
  // point comes first; later calls do nothing.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mScroll = Ref<ScrollRect>(root.GetComponent<ScrollRect>());
  mWidgetTemplate = WidgetRefs::Child(root, "Viewport/Layout/Template");
  mWidgetTemplateSelf = WidgetRefs::Child(root, "Viewport/Layout/TemplateSelf");
  mRecruitTemplate = WidgetRefs::Child(root, "Viewport/Layout/Template_Recruit");
  mRecruitTemplateSelf = WidgetRefs::Child(root, "Viewport/Layout/Template_RecruitSelf");
  mShareTeamTemplate = WidgetRefs::Child(root, "Viewport/Layout/Template_ShareTeam");
  mShareTeamTemplateSelf = WidgetRefs::Child(root, "Viewport/Layout/Template_ShareTeamSelf");
  mSharePawnTemplate = WidgetRefs::Child(root, "Viewport/Layout/Template_SharePawn");
  mSharePawnTemplateSelf = WidgetRefs::Child(root, "Viewport/Layout/Template_SharePawnSelf");
  // The templates sit under the same layout as the real lines and would show up as entries if left
  // active.
  for (const Ref<GameObject>* t :
       {&mWidgetTemplate, &mWidgetTemplateSelf, &mRecruitTemplate, &mRecruitTemplateSelf, &mShareTeamTemplate,
        &mShareTeamTemplateSelf, &mSharePawnTemplate, &mSharePawnTemplateSelf})
    HideTemplate(*t);
  mAttachPoint = WidgetRefs::Child(root, "Viewport/Layout");
  mButtonGoBottom = Ref<Button>(ButtonBinding::Bind(*this, &root, "ButtonGoBottom",
                                                    &UIModuleChatChannelViewer::GoBottom, "UIModuleChatChannelViewer"));
  WidgetRefs::SetShown(WidgetRefs::Child(root, "ButtonGoBottom"), false);
}

bool UIModuleChatChannelViewer::goBottomOffered() const {
  const Button* button = mButtonGoBottom.Get();
  return button && button->gameObject().activeSelf();
}

// Unbinds the old channel before looking up the new one, so a failed lookup leaves the viewer
// bound to nothing, not still following the former channel.
void UIModuleChatChannelViewer::SetViewChannel(ChatChannel channel) {
  Init();
  if (channel == mChannel) return;
  StopViewChannel();
  LocalChatRoom::Channel* bound = LocalChatRoom::GetChannel(channel);
  if (!bound) {
    Log::Warning("chat viewer: no channel {0} to view", static_cast<int>(channel));
    return;
  }
  // Set before any drawing, as DisplayChannel finds its messages through mChannel.
  mChannel = channel;
  const Ref<UIModuleChatChannelViewer> self(this);
  mMessageToken = bound->AddMessageArrive(
      Bind(self, [this](const DataStructure::ChatMessage& message) { HandleMessageArrive(message); }));
  // Both listeners are in place before the history is requested below, so its arrival cannot be
  // missed.
  mHistoryToken = bound->AddHistoryMessagesArrive(Bind(self, [this] { HandleHistoryLoad(); }));
  // The guild channel is drawn from what is stored, with no history request from here.
  if (channel == ChatChannel::Guild) {
    DisplayChannel();
    return;
  }
  // False means there is no history to wait for, so the list is drawn now; otherwise
  // HandleHistoryLoad draws it.
  if (!bound->RequestChatHistory(kHistoryDisplayCount)) DisplayChannel();
}

void UIModuleChatChannelViewer::StopViewChannel() {
  if (mChannel == ChatChannel::Count) return;
  // The channels are made anew when the chat cache wakes: a channel gone has no
  // listeners of ours left to remove.
  if (LocalChatRoom::Channel* bound = LocalChatRoom::GetChannel(mChannel)) {
    bound->RemoveListener(mMessageToken);
    bound->RemoveListener(mHistoryToken);
  }
  // Back to Count, so that viewing the same channel again binds it anew instead of returning
  // early. The widgets are left as they are until the next DisplayChannel.
  mChannel = ChatChannel::Count;
  mMessageToken = mHistoryToken = 0;
}

// With no channel bound the list simply ends up empty. AddWidget trims while the messages are
// added: of 45 stored lines that each get a widget, the last 30 remain.
void UIModuleChatChannelViewer::DisplayChannel() {
  Init();
  Clear();
  if (const LocalChatRoom::Channel* bound = LocalChatRoom::GetChannel(mChannel))
    for (const DataStructure::ChatMessage& message : bound->messages()) AddWidget(message);
  GoBottom();
}

void UIModuleChatChannelViewer::Clear() {
  for (auto& widget : mWidgets) widget->Destory();
  mWidgets.clear();
}

void UIModuleChatChannelViewer::AddWidget(const DataStructure::ChatMessage& message) {
  // The widget is bound inside CreateWidget, before it is listed; PlaceByTime counts on this when
  // it works out the arrival order.
  std::unique_ptr<MessageWidget> widget = CreateWidget(message, mAttachPoint.Get());
  if (!widget) return;
  mWidgets.push_back(std::move(widget));
  // The front is the earliest arrival, not necessarily the earliest sent. Share lines still hidden
  // and waiting for briefs count towards the limit too.
  while (static_cast<int32_t>(mWidgets.size()) > mMaxDisplayMessages) {
    mWidgets.front()->Destory();
    mWidgets.pop_front();
  }
}

// Looks for the topmost line that belongs after this one and takes its sibling index. For a line
// sent at 100, lines of 90 and an earlier arrival of 100 are passed over; with 120 at index 10 and
// 130 at index 11, it goes to 10. With no later line it stays last.
void UIModuleChatChannelViewer::PlaceByTime(MessageWidget& widget) const {
  GameObject* go = widget.gameObject();
  if (!go || !go->parent()) return;
  // A widget being made is not listed yet: it is the newest arrival.
  std::size_t arrival = mWidgets.size();
  for (std::size_t i = 0; i < mWidgets.size(); ++i)
    if (mWidgets[i].get() == &widget) arrival = i;
  const int64_t sent = widget.Data().mSendTime;
  int before = -1;
  for (std::size_t i = 0; i < mWidgets.size(); ++i) {
    const GameObject* other = mWidgets[i]->gameObject();
    // Leaves out the widget itself, widgets whose object is gone and those under another parent,
    // whose indices mean nothing here.
    if (i == arrival || !other || other->parent() != go->parent()) continue;
    const int64_t otherSent = mWidgets[i]->Data().mSendTime;
    if (otherSent < sent || (otherSent == sent && i < arrival)) continue;
    const int index = other->GetSiblingIndex();
    // mWidgets is in arrival order, not screen order, so the smallest index has to be searched
    // for. Positions in mWidgets would not do either, as the templates are siblings in the same
    // layout.
    if (before < 0 || index < before) before = index;
  }
  // The widget is last now, so the index before it does not move.
  if (before >= 0) go->SetSiblingIndex(before);
}

void UIModuleChatChannelViewer::HandleMessageArrive(const DataStructure::ChatMessage& message) { Show(message); }

void UIModuleChatChannelViewer::HandleHistoryLoad() { DisplayChannel(); }

void UIModuleChatChannelViewer::Show(const DataStructure::ChatMessage& message) {
  const ScrollRect* scroll = mScroll.Get();
  // Read before the new line is added, as the longer content could change the position. Without a
  // scroll component it counts as being at the bottom.
  const float position = scroll ? scroll->verticalNormalizedPosition() : 0.0f;
  AddWidget(message);
  // From another sender, 0.05 scrolls down, 0.5 offers the button, and 0.15 does neither: the gap
  // between the two limits leaves the view and the button alone.
  if (position < kNearBottom || message.mSender == LocalPlayer::guid()) {
    GoBottom();
    return;
  }
  if (position > kScrolledUp)
    if (Button* button = mButtonGoBottom.Get()) button->gameObject().SetActive(true);
}

void UIModuleChatChannelViewer::GoBottom() {
  // While the viewer is hidden no routine is started; TransitionIn asks again once it is active.
  if (!gameObject().activeInHierarchy()) return;
  // Replaces a scroll still waiting, so several lines arriving in one frame lead to a single
  // scroll.
  StopRoutine(mGoBottom);
  mGoBottom = StartRoutine(GoBottomNextFrame());
}

Routine UIModuleChatChannelViewer::GoBottomNextFrame() {
  co_await NextFrame();
  if (!mInitialized) co_return;
  if (ScrollRect* scroll = mScroll.Get()) {
    // The list takes its new size now rather than at the end of the frame, so that the
    // bottom is the bottom with the newest line in it.
    if (const RectTransform* content = scroll->content()) {
      GameObject& list = content->gameObject();
      if (auto* fitter = list.GetComponent<ContentSizeFitter>()) fitter->SetLayoutVertical();
      if (auto* group = list.GetComponent<LayoutGroup>()) group->Rebuild();
    }
    // 0 is the bottom; set after the rebuild above, since the position is relative to the
    // content's size.
    scroll->SetVerticalNormalizedPosition(0.0f);
  }
  if (Button* button = mButtonGoBottom.Get()) button->gameObject().SetActive(false);
}

void UIModuleChatChannelViewer::TransitionIn() {
  // Activation comes first, because GoBottom returns at once for an inactive viewer.
  gameObject().SetActive(true);
  GoBottom();
  if (mChannel == ChatChannel::Guild) UIStateBubble::SetClean(DirtyMarker::GuildChat);
}

void UIModuleChatChannelViewer::TransitionOut() {
  // Tested before the object is switched off, or it would fail every time. A viewer that was not
  // on screen leaves the guild chat marker as it is.
  if (mChannel == ChatChannel::Guild && gameObject().activeInHierarchy())
    UIStateBubble::SetClean(DirtyMarker::GuildChat);
  gameObject().SetActive(false);
}

void UIModuleChatChannelViewer::OnAvatarClicked(int32_t sender) {
  if (UISystemChat* parent = mParentUI.Get()) parent->OnAvatarClicked(sender);
}

GameObject* UIModuleChatChannelViewer::TemplateFor(const DataStructure::ChatMessage& message, bool self) const {
  // Keep these cases in line with the switch in CreateWidget: a type added only there would build
  // its widget on the plain text template, where the paths it looks for may be absent.
  switch (message.mExtraType) {
    case ChatMessageExtraType::Recruit:
      return (self ? mRecruitTemplateSelf : mRecruitTemplate).Get();
    case ChatMessageExtraType::ShareTeam:
      return (self ? mShareTeamTemplateSelf : mShareTeamTemplate).Get();
    case ChatMessageExtraType::SharePawn:
      return (self ? mSharePawnTemplateSelf : mSharePawnTemplate).Get();
    default:
      return (self ? mWidgetTemplateSelf : mWidgetTemplate).Get();
  }
}

// Returns null when the template, the parent or the copy is missing, and AddWidget then skips the
// message.
std::unique_ptr<MessageWidget> UIModuleChatChannelViewer::CreateWidget(const DataStructure::ChatMessage& message,
                                                                       GameObject* parent) {
  const bool self = message.mSender == LocalPlayer::guid();
  const GameObject* source = TemplateFor(message, self);
  if (!source || !parent) {
    Log::Warning("chat viewer: no template for a line of extra type {0}", static_cast<int>(message.mExtraType));
    return nullptr;
  }
  // Made under the list (inactive until activated), so a widget waiting for its briefs
  // is never a stray root; Bind puts it in the list at its send time.
  GameObject* go = Instantiate(*source, parent, false);
  if (!go) return nullptr;
  // Active while the widget's constructor looks up and measures its parts; a share line hides it
  // again when it is bound.
  go->SetActive(true);
  // The callbacks below keep this reference instead of a bare pointer, so a click or a late
  // placement after the viewer is gone does nothing.
  const Ref<UIModuleChatChannelViewer> owner(this);
  std::unique_ptr<MessageWidget> widget;
  switch (message.mExtraType) {
    case ChatMessageExtraType::Recruit:
      widget = std::make_unique<MessageWidget_Recruit>(go, parent, [owner](int32_t guild) {
        if (UIModuleChatChannelViewer* viewer = owner.Get()) viewer->OnRequestJoinClick(guild);
      });
      break;
    // Tapping a shared team or hero does nothing.
    case ChatMessageExtraType::ShareTeam:
      widget = std::make_unique<MessageWidget_ShareTeam>(go, parent);
      break;
    case ChatMessageExtraType::SharePawn:
      widget = std::make_unique<MessageWidget_SharePawn>(go, parent);
      break;
    default:
      widget = std::make_unique<MessageWidget_normal>(go, parent, [owner](int32_t sender) {
        if (UIModuleChatChannelViewer* viewer = owner.Get()) viewer->OnAvatarClicked(sender);
      });
      break;
  }
  // Handed over before Bind, so a share line has its sprites by the time its cards are filled.
  if (const UISystemChat* screen = mParentUI.Get()) widget->SetRuntimeSprites(screen->RuntimeSprites());
  // Must also precede Bind, which may put the line in the list straight away; a share line uses it
  // later, when its briefs come.
  widget->SetPlacement([owner](MessageWidget& placed) {
    if (const UIModuleChatChannelViewer* viewer = owner.Get()) viewer->PlaceByTime(placed);
  });
  widget->Bind(message);
  return widget;
}

// The checks run in order and the first that fails ends the click, so at most one popup appears.
void UIModuleChatChannelViewer::OnRequestJoinClick(int32_t guild) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account data, or when already in a guild, the click is dropped without a popup.
  if (!account || account->mGuild > 0) return;
  const auto& rules = ServerReplication::guildModule();
  const auto& applications = LocalPlayer::myApplications();
  // Counts the applications already made: with a maximum of 5, a player with 4 may send another
  // and one with 5 is refused.
  if (static_cast<int64_t>(applications.size()) >= rules.mMaxApplication) {
    UISystemPopupBox::Show(TextFormat::Format(Localization::Get("guild_application_too_mush"), rules.mMaxApplication,
                                              StringHelper::TimeSpanString(rules.mApplicationExpireTime)));
    return;
  }
  // A guild already applied to is refused here, so a second click sends no duplicate.
  for (const auto& application : applications) {
    if (application.mGuildID != guild) continue;
    UISystemPopupBox::Show(Localization::Get("guild_server_error_6"));
    return;
  }
  // Measured in server time: after leaving at 1000 with an interval of 600, joining is refused up
  // to 1599 and allowed from 1600.
  if (ServerReplication::serverTime() < account->mLastLeaveGuildTime + rules.mJoinInterval) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(
            Localization::Get("guild_leave_too_short"), StringHelper::TimeSpanString(rules.mJoinInterval))))
      box->SetButtonLayout(1);
    return;
  }
  // The level is compared only when the guild's info is in the cache; without it the application
  // goes out unchecked here. A limit of 20 refuses level 19 and lets level 20 through.
  if (const DataStructure::GuildInfo* info = GuildInfoCache::GetInfo(guild); info && account->mLevel < info->mLimit) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("guild_level_limited")))
      box->SetButtonLayout(1);
    return;
  }
  ServerRequest::RequestGuildSubmitApplication(guild);
}
