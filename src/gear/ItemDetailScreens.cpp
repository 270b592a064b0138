#include "gear/ItemDetailScreens.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "gear/UISystemWorkshop.h"
#include "model/GearView.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerShard.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kCastleHub = "UISystemCastle";

void Notice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

UISystemItemDetail::UISystemItemDetail() = default;
UISystemItemDetail::~UISystemItemDetail() = default;

void UISystemItemDetail::InitFrame(bool useFullname) {
  GameObject& root = gameObject();
  (void)GearScreens::Bind(root, "Background", this, [this] { OnButtonClose(); });
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { OnButtonClose(); });
  if (GameObject* card = root.Find("Window/Fillable"))
    mFiller = std::make_unique<UIInfoFiller::Gear>(card, useFullname);
}

void UISystemItemDetail::RefreshCard(const std::shared_ptr<Wrapper::Gear>& gear) {
  if (!mFiller) return;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mFiller->Refresh(gear, *sprites);
}

void UISystemItemDetail::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

ShardDetailScreen::ShardDetailScreen(DataStructure::ShardInstance& shown) : mStack(shown) {}
ShardDetailScreen::~ShardDetailScreen() = default;

void ShardDetailScreen::InitFrame() {
  GameObject& root = gameObject();
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mTips = Ref<Text>(root.GetComponentAt<Text>("Window/Tips"));
  if (GameObject* thumbnail = root.Find("Window/Thumbnail")) mFiller = std::make_unique<UIInfoFiller::Shard>(thumbnail);
  (void)GearScreens::Bind(root, "Background", this, [this] { CloseOnce(); });
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { CloseOnce(); });
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ShardExchange, this,
                                                   &ShardDetailScreen::HandleShardExchange);
}

bool ShardDetailScreen::RefreshStack() {
  // The server's shard updates change the amount.
  const DataStructure::ShardInstance* live = LocalPlayer::GetShard(mStack.mID);
  mStack.mAmount = live ? live->mAmount : 0;
  if (mStack.mAmount <= 0) {
    CloseOnce();
    return false;
  }
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (mFiller && sprites) mFiller->Refresh(std::make_shared<DataStructure::ShardInstance>(mStack), *sprites);
  return true;
}

void ShardDetailScreen::CloseOnce() {
  if (!closing()) Close(kCloseLinger);
}

void ShardDetailScreen::ResetExchange() {
  mRepliesCounted = 0;
  mExchangeResult.clear();
}

void ShardDetailScreen::ExchangeOne() { ServerRequest::ShardExchange(mStack, true); }

void ShardDetailScreen::ExchangeBatch(int32_t count) { mBatch.Start(mStack, count); }

void ShardDetailScreen::Tick(float deltaTime) {
  (void)deltaTime;
  if (mBatch.Step(mRepliesCounted)) OnBatchDone();
}

void ShardDetailScreen::HandleShardExchange(NetReader& reader) {
  const int32_t shardID = reader.ReadI32();
  const int32_t id = reader.ReadI32();
  ++mRepliesCounted;
  mExchangeResult.push_back(id);
  OnExchangeReply(shardID, id);
}

void ShardDetailScreen::ShowLoot(const char* titleKey, std::vector<MerchInfo> loot) {
  (void)UISystemExpeditionLootCollector::Show(Localization::Get(titleKey), &loot, nullptr, true);
}

namespace ItemDetailScreens {

void SetText(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

void SetWindowHeight(GameObject& root, float height) {
  RectTransform* window = root.GetComponentAt<RectTransform>("Window");
  if (!window) return;
  window->SetSizeDelta({window->sizeDelta().x, height});
}

void Salvage(const std::shared_ptr<Wrapper::Gear>& gear) {
  if (!gear) return;
  if (gear->hasEquipPawn()) {
    Notice(Localization::Get("salvage_equipped"));
    return;
  }
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::Workshop, 0)) {
    Notice(Localization::Get("feature_locked"));
    return;
  }
  UISystem::CloseAll(RegisteredScreen::FindOpen(kCastleHub));
  UISystemWorkshop::Show(gear);
}

}  // namespace ItemDetailScreens
