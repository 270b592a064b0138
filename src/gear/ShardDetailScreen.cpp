#include "gear/ShardDetailScreen.h"

#include <utility>

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "ui/widgets/UIInfoFillerShard.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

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

void ShardDetailScreen::CloseOnce() {
  if (!closing()) Close(kCloseLinger);
}

bool ShardDetailScreen::RefreshStack() {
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
