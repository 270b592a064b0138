/*
 * Draws chat lines as widgets: the base class copies the line and offers the shared filling steps,
 * and the plain and recruitment kinds combine them in their own Bind. KeepData has to be the first
 * step, since the others read mData and the recruitment kind keeps a pointer into it. Button
 * handlers and the guild cache callback go through WhileAlive, so they do nothing once the widget
 * is gone.
 */
#include "guild/MessageWidget.h"

#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/ChatMessageExtraData.h"
#include "model/GuildInfo.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

template <class T>
std::unique_ptr<DataStructure::ChatMessageExtraData> CopyAs(const DataStructure::ChatMessageExtraData& extra) {
  // The cast also matches classes derived from T, and the copy would then hold only the T part. A
  // derived class therefore has to be tried before its base in CopyExtra.
  if (const auto* typed = dynamic_cast<const T*>(&extra)) return std::make_unique<T>(*typed);
  return nullptr;
}

std::unique_ptr<DataStructure::ChatMessageExtraData> CopyExtra(const DataStructure::ChatMessageExtraData* extra) {
  using namespace DataStructure;
  // A line without extra data, or with a class not tried below, is copied with a null extra.
  if (!extra) return nullptr;
  if (auto copy = CopyAs<ChatMessageExtraData_Recruit>(*extra)) return copy;
  if (auto copy = CopyAs<ChatMessageExtraData_ShareTeam>(*extra)) return copy;
  if (auto copy = CopyAs<ChatMessageExtraData_SharePawn>(*extra)) return copy;
  if (auto copy = CopyAs<ChatMessageExtraData_None>(*extra)) return copy;
  return nullptr;
}

// Another player's text as it reads on screen: censored, control characters dropped and
// escaped, so that markup shows as typed; it is never used as a format pattern.
std::string ShownText(std::string_view text) {
  // The filter runs on the text as typed, before escaping changes the characters it has to match.
  return PlayerText::ForRichText(CensorshipTable::Filter(text), DataStructure::ChatMessage::kContentUnits);
}

}  // namespace

MessageWidget::MessageWidget(GameObject* go, GameObject* parent) : mGo(go), mParent(parent) {
  // Without an object the references and the player filler stay empty, and the filling steps check
  // for that.
  if (!go) return;
  root = Ref<RectTransform>(go->GetComponent<RectTransform>());
  mServerTitle = WidgetRefs::At<Text>(go, "ServerTitle");
  mDateTime = WidgetRefs::At<Text>(go, "DateTime");
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(go, false);
}

MessageWidget::~MessageWidget() = default;

UIRuntimeSpriteHolder* MessageWidget::RuntimeSprites() const { return runtimeSprites.Get(); }

void MessageWidget::SetRuntimeSprites(UIRuntimeSpriteHolder* sprites) {
  runtimeSprites = Ref<UIRuntimeSpriteHolder>(sprites);
}

void MessageWidget::Bind(const DataStructure::ChatMessage& message) { KeepData(message); }

void MessageWidget::Destory() {
  if (GameObject* go = mGo.Get()) Object::DestroyImmediate(go);
  // Clearing the reference makes a second call do nothing.
  mGo = nullptr;
}

DataStructure::ChatMessage MessageWidget::Copy(const DataStructure::ChatMessage& message) {
  // Copied field by field, so a field added to ChatMessage has to be added here too or widgets
  // will show its default.
  DataStructure::ChatMessage copy;
  copy.mChannel = message.mChannel;
  copy.mServerID = message.mServerID;
  copy.mSender = message.mSender;
  copy.mReceiver = message.mReceiver;
  copy.mSendTime = message.mSendTime;
  copy.mContent = message.mContent;
  copy.mExtraType = message.mExtraType;
  // The copy gets an extra object of its own, so it stays valid after the source line is dropped.
  copy.mExtraData = CopyExtra(message.mExtraData.get());
  return copy;
}

// The old extra data is destroyed here, so pointers into mData must be taken again after this
// call. The copy is complete before the assignment, so passing the widget's own Data() works.
void MessageWidget::KeepData(const DataStructure::ChatMessage& message) { mData = Copy(message); }

void MessageWidget::FillPlayer(int32_t sender) {
  if (mInfoFiller) UIInfoFiller::BindBrief(mInfoFiller, sender, false);
}

void MessageWidget::FillDateTime() { WidgetRefs::SetText(mDateTime, StringHelper::ChatDataString(mData.mSendTime)); }

void MessageWidget::FillServerTitle() {
  // The server number is part of the key: server 3 looks up "server_name_3".
  WidgetRefs::SetText(mServerTitle, Localization::Get(TextFormat::Format("server_name_{0}", mData.mServerID)));
}

void MessageWidget::MoveUnderParent() {
  GameObject* go = mGo.Get();
  GameObject* parent = mParent.Get();
  // If the widget's object or the list is gone, the placement is not called either.
  if (!go || !parent) return;
  go->SetParent(parent, false);
  go->SetAsLastSibling();
  if (mPlacement) mPlacement(*this);
}

void MessageWidget::SetShown(bool shown) { WidgetRefs::SetShown(mGo, shown); }

// ---- Plain line

MessageWidget_normal::MessageWidget_normal(GameObject* go, GameObject* parent, Callback onAvatarClicked)
    : MessageWidget(go, parent), mCallback(std::move(onAvatarClicked)) {
  if (!go) return;
  mContent = WidgetRefs::At<Text>(go, "Bubble/Content");
  mTextFitter = WidgetRefs::At<ContentSizeFitter>(go, "Bubble/Content");
  if (Button* avatar = go->GetComponentAt<Button>("AvatarFrame")) {
    avatar->onClick().AddListener(Ref<Object>(go), WhileAlive([this] {
                                    // mSender is 0 until a line is bound, and isBinded keeps that
                                    // 0 from reaching the callback.
                                    if (isBinded && mCallback) mCallback(mSender);
                                  }));
  }
}

void MessageWidget_normal::Bind(const DataStructure::ChatMessage& message) {
  KeepData(message);
  mSender = mData.mSender;
  isBinded = true;
  FillPlayer(mSender);
  FillDateTime();
  WidgetRefs::SetText(mContent, ShownText(mData.mContent));
  // Applies the fitted height now. Otherwise the height read below could still belong to the
  // previous text.
  if (ContentSizeFitter* fitter = mTextFitter.Get()) fitter->SetLayoutVertical();
  const RectTransform* content = mContent ? mContent->gameObject().GetComponent<RectTransform>() : nullptr;
  // A text 40 high makes the widget 142 high. The size is set before the move, so the placement
  // callback sees the final height.
  if (RectTransform* rect = root.Get(); rect && content)
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, content->rect().height + kHeightAboveContent);
  MoveUnderParent();
  FillServerTitle();
}

// ---- Recruitment notice

MessageWidget_Recruit::MessageWidget_Recruit(GameObject* go, GameObject* parent, Callback onRequestJoin)
    : MessageWidget(go, parent), mCallback(std::move(onRequestJoin)) {
  if (!go) return;
  mGuildFiller = std::make_unique<UIInfoFiller::Guild>(go);
  mContent = WidgetRefs::At<Text>(go, "Content");
  mBtnJoin = WidgetRefs::At<Button>(go, "buttonJoin");
  // The label is found by type below the button, so its object may have any name.
  if (GameObject* join = go->Find("buttonJoin")) mBtnJoinLabel = Ref<Text>(join->GetComponentInChildren<Text>(true));
  if (Button* button = mBtnJoin.Get()) {
    button->onClick().AddListener(Ref<Object>(go), WhileAlive([this] {
                                    // The guild is read at the time of the tap, so a widget bound
                                    // again reports its latest notice. Before a notice is bound
                                    // the tap does nothing.
                                    if (mGuildExtraData && mCallback) mCallback(mGuildExtraData->mGuild);
                                  }));
  }
}

MessageWidget_Recruit::~MessageWidget_Recruit() = default;

UIRuntimeSpriteHolder* MessageWidget_Recruit::RuntimeSprites() const { return runtimeSprites.Get(); }

void MessageWidget_Recruit::SetRuntimeSprites(UIRuntimeSpriteHolder* sprites) {
  MessageWidget::SetRuntimeSprites(sprites);
  if (mGuildFiller) mGuildFiller->SetRuntimeSprites(sprites);
}

void MessageWidget_Recruit::Bind(const DataStructure::ChatMessage& message) {
  KeepData(message);
  // Taken from the copy in mData and not from the message, whose extra data may go away sooner.
  // Extra data of another class gives null, which leaves the card and text empty and the button
  // unusable.
  mGuildExtraData = dynamic_cast<const DataStructure::ChatMessageExtraData_Recruit*>(mData.mExtraData.get());
  FillPlayer(mData.mSender);
  // Emptied first, so that a widget bound again does not show the previous guild while the new
  // one's information is awaited.
  if (mGuildFiller) mGuildFiller->SetEmpty();
  if (mGuildExtraData && mGo) {
    GuildInfoCache::Bind(mGuildExtraData->mGuild, mGo.Get(), WhileAlive([this](const DataStructure::GuildInfo& info) {
                           // The callback receives only a reference, so the filler is given a copy
                           // of its own.
                           if (mGuildFiller) mGuildFiller->Refresh(std::make_shared<DataStructure::GuildInfo>(info));
                         }));
  }
  FillDateTime();
  WidgetRefs::SetText(mContent, mGuildExtraData ? ShownText(mGuildExtraData->mIntroduction) : std::string());
  MoveUnderParent();
  // Needs mGuildExtraData from this notice, so it must come after the cast above.
  RefreshJoinButton();
  FillServerTitle();
}

void MessageWidget_Recruit::RefreshJoinButton() {
  // The label is reset on each refresh, so "guildguide_submited" does not linger from an earlier
  // notice.
  WidgetRefs::SetText(mBtnJoinLabel, Localization::Get("guildguide_join"));
  // In a guild by either record: the own guild's record (loaded with the guild) or the
  // account's guild id (known from login), which the join itself checks.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const bool inGuild = LocalGuild::GuildInfo()->mID > 0 || (account && account->mGuild > 0);
  bool usable = !inGuild && mGuildExtraData;
  // Applications are searched only when joining is otherwise possible. A player already in a guild
  // therefore sees the normal join text on a disabled button, even after applying to this guild.
  if (usable) {
    for (const auto& application : LocalPlayer::myApplications()) {
      if (application.mGuildID != mGuildExtraData->mGuild) continue;
      WidgetRefs::SetText(mBtnJoinLabel, Localization::Get("guildguide_submited"));
      usable = false;
      break;
    }
  }
  if (Button* button = mBtnJoin.Get()) ExtensionFunctions::SetInteractable(button, usable);
}
