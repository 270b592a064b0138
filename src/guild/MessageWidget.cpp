#include "guild/MessageWidget.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ChatMessageExtraData.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

template <class T>
std::unique_ptr<DataStructure::ChatMessageExtraData> CopyAs(const DataStructure::ChatMessageExtraData& extra) {
  if (const auto* typed = dynamic_cast<const T*>(&extra)) return std::make_unique<T>(*typed);
  return nullptr;
}

std::unique_ptr<DataStructure::ChatMessageExtraData> CopyExtra(const DataStructure::ChatMessageExtraData* extra) {
  using namespace DataStructure;
  if (!extra) return nullptr;
  if (auto copy = CopyAs<ChatMessageExtraData_Recruit>(*extra)) return copy;
  if (auto copy = CopyAs<ChatMessageExtraData_ShareTeam>(*extra)) return copy;
  if (auto copy = CopyAs<ChatMessageExtraData_SharePawn>(*extra)) return copy;
  if (auto copy = CopyAs<ChatMessageExtraData_None>(*extra)) return copy;
  return nullptr;
}

}  // namespace

MessageWidget::MessageWidget(GameObject* go, GameObject* parent) : mGo(go), mParent(parent) {
  if (!go) return;
  root = Ref<RectTransform>(go->GetComponent<RectTransform>());
  mServerTitle = WidgetRefs::At<Text>(go, "ServerTitle");
  mDateTime = WidgetRefs::At<Text>(go, "DateTime");
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(go, false);
}

MessageWidget::~MessageWidget() = default;

void MessageWidget::SetRuntimeSprites(UIRuntimeSpriteHolder* sprites) {
  runtimeSprites = Ref<UIRuntimeSpriteHolder>(sprites);
}

void MessageWidget::Bind(const DataStructure::ChatMessage& message) { KeepData(message); }

void MessageWidget::Destory() {
  if (GameObject* go = mGo.Get()) Object::DestroyImmediate(go);
  mGo = nullptr;
}

DataStructure::ChatMessage MessageWidget::Copy(const DataStructure::ChatMessage& message) {
  DataStructure::ChatMessage copy;
  copy.mChannel = message.mChannel;
  copy.mServerID = message.mServerID;
  copy.mSender = message.mSender;
  copy.mReceiver = message.mReceiver;
  copy.mSendTime = message.mSendTime;
  copy.mContent = message.mContent;
  copy.mExtraType = message.mExtraType;
  copy.mExtraData = CopyExtra(message.mExtraData.get());
  return copy;
}

void MessageWidget::KeepData(const DataStructure::ChatMessage& message) { mData = Copy(message); }

void MessageWidget::FillPlayer(int32_t sender) {
  if (mInfoFiller) UIInfoFiller::BindBrief(mInfoFiller, sender, false);
}

void MessageWidget::FillDateTime() { WidgetRefs::SetText(mDateTime, StringHelper::ChatDataString(mData.mSendTime)); }

void MessageWidget::FillServerTitle() {
  WidgetRefs::SetText(mServerTitle, Localization::Get(TextFormat::Format("server_name_{0}", mData.mServerID)));
}

void MessageWidget::MoveUnderParent() {
  GameObject* go = mGo.Get();
  GameObject* parent = mParent.Get();
  if (!go || !parent) return;
  go->SetParent(parent, false);
  go->SetAsLastSibling();
}

void MessageWidget::SetShown(bool shown) { WidgetRefs::SetShown(mGo, shown); }
