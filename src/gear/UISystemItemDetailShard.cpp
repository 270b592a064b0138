/*
 * Shows one stack of gear or skin shards and exchanges gear shards for gear, singly or in bulk.
 * Both exchange buttons reset the shared counter and result list, then send one request or start
 * mBatch. HandleShardExchange counts replies and collects gear ids for both ways; a single reply
 * is shown at once, while in bulk Tick steps the batch and shows the collected list when it is
 * done. Refreshing waits until no batch runs, because it can close the screen on an empty stack.
 */
#include "gear/UISystemItemDetailShard.h"

#include <utility>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/ShardExchangeBatch.h"
#include "model/GearView.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

UISystemItemDetailShard::UISystemItemDetailShard() = default;
UISystemItemDetailShard::~UISystemItemDetailShard() = default;

void UISystemItemDetailShard::Register() {
  using S = UISystemItemDetailShard;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailShard");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // Opened by name with the stack's id.
  ShardExchangeBatch::RegisterShow("UISystemItemDetailShard", &Show);
}

void UISystemItemDetailShard::Init() {
  GameObject& root = gameObject();
  InitFrame();
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonExchange", this, [this] { OnButtonExchange(); });
  (void)GearScreens::Bind(root, "Window/ButtonLayout/ButtonExchangeMulti", this, [this] { OnButtonExchangeMulti(); });
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ShardExchange, this,
                                                   &UISystemItemDetailShard::HandleShardExchange);
}

void UISystemItemDetailShard::PostInit() {
  GameObject& root = gameObject();
  GameObject* buttons = root.Find("Window/ButtonLayout");
  if (mShard.mType == MerchType::SkinShard) {
    // A skin shard's mKind is a gear table id, and that row's mSubType leads to the pawn. A
    // missing row leaves its part of the title blank.
    const std::shared_ptr<GearTable::Data> skin = GearTable::Get(mShard.mKind);
    const std::shared_ptr<PawnTable::Data> pawn = skin ? PawnTable::Get(skin->mSubType) : nullptr;
    if (Text* title = mTitle.Get())
      title->SetText(TextFormat::Format(Localization::Get("skin_shard_title"),
                                        skin ? Localization::Get(skin->mNameID) : std::string(),
                                        pawn ? Localization::Get(pawn->mNameID) : std::string()));
    if (Text* tips = mTips.Get()) tips->SetText(Localization::Get("inventory_tips_skin_shard"));
    if (buttons) buttons->SetActive(false);
  } else {
    if (Text* title = mTitle.Get()) title->SetText(Localization::Get("gear_shard_title"));
    if (Text* tips = mTips.Get()) tips->SetText(Localization::Get("inventory_tips_gear_shard"));
    GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonExchange/Label", "shard_exchange");
    GearScreens::SetLabel(root, "Window/ButtonLayout/ButtonExchangeMulti/Label", "mass_exchange");
    if (buttons) buttons->SetActive(true);
  }
  Refresh();
}

void UISystemItemDetailShard::Refresh() {
  // The stack's amount is read again each time: the server's shard updates change it.
  (void)RefreshStack(mShard);
}

// Also raises a one-button notice when the stack is short, so callers just send nothing. At 30
// shards a piece, 29 is refused.
bool UISystemItemDetailShard::EnoughToExchange() const {
  if (mShard.mAmount >= Defines::GearShardExchangeAmount) return true;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(
          TextFormat::Format(Localization::Get("gear_shard_exchange_not_enough"), Defines::GearShardExchangeAmount)))
    box->SetButtonLayout(1);
  return false;
}

void UISystemItemDetailShard::OnButtonExchange() {
  // A press during a batch is dropped; clearing the counter and list now would lose replies
  // already collected.
  if (mBatch.running()) return;
  mExchangeCounter = 0;
  mExchangeResult.clear();
  mMultiExchange = false;
  if (EnoughToExchange()) ServerRequest::ShardExchange(mShard, true);
}

void UISystemItemDetailShard::OnButtonExchangeMulti() {
  if (mBatch.running()) return;
  mExchangeCounter = 0;
  mExchangeResult.clear();
  // Set before any reply can arrive, since HandleShardExchange uses it to hold back the popup for
  // single pieces.
  mMultiExchange = true;
  if (EnoughToExchange()) MultiExchangeProcess();
}

void UISystemItemDetailShard::MultiExchangeProcess() {
  // Integer division leaves the remainder in the stack: 95 shards at 30 a piece start 3 exchanges
  // and keep 5.
  mBatch.Start(mShard, mShard.mAmount / Defines::GearShardExchangeAmount);
}

void UISystemItemDetailShard::Tick(float deltaTime) {
  (void)deltaTime;
  // Step receives the reply count and returns true when the batch is done. The result is shown
  // before Refresh, which may close the screen.
  if (!mBatch.Step(mExchangeCounter)) return;
  ShowResult(mExchangeResult);
  Refresh();
}

void UISystemItemDetailShard::HandleShardExchange(NetReader& reader) {
  // The stack id comes first, then the new gear's id. Every reply is counted; the stack id matters
  // just for the single popup.
  const int32_t shardID = reader.ReadI32();
  const int32_t gearID = reader.ReadI32();
  ++mExchangeCounter;
  mExchangeResult.push_back(gearID);
  if (shardID == mShard.mID && !mMultiExchange) ShowResult({gearID});
  // A mass exchange keeps the screen open until its result is shown.
  if (!mBatch.running()) Refresh();
}

void UISystemItemDetailShard::ShowResult(const std::vector<int32_t>& gearIDs) {
  std::vector<MerchInfo> loot;
  // The player's gear must already hold the new piece, as an id not found is left out. Pieces of
  // one kind stay separate entries of amount 1.
  for (const int32_t id : gearIDs)
    if (const auto gear = LocalPlayer::GetGear(id)) loot.push_back(MerchInfo::Of(MerchType::Gear, gear->kind(), 1));
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("shard_exchange_gear_result"), &loot, nullptr, true);
}
