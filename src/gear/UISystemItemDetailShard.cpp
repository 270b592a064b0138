#include "gear/UISystemItemDetailShard.h"

#include <utility>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/ShardExchangeBatch.h"
#include "model/GearView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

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
}

void UISystemItemDetailShard::PostInit() {
  GameObject& root = gameObject();
  GameObject* buttons = root.Find("Window/ButtonLayout");
  if (mShard.mType == MerchType::SkinShard) {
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

void UISystemItemDetailShard::Refresh() { (void)RefreshStack(); }

bool UISystemItemDetailShard::EnoughToExchange() const {
  if (mShard.mAmount >= Defines::GearShardExchangeAmount) return true;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(
          TextFormat::Format(Localization::Get("gear_shard_exchange_not_enough"), Defines::GearShardExchangeAmount)))
    box->SetButtonLayout(1);
  return false;
}

void UISystemItemDetailShard::OnButtonExchange() {
  if (batchRunning()) return;
  ResetExchange();
  mMultiExchange = false;
  if (EnoughToExchange()) ExchangeOne();
}

void UISystemItemDetailShard::OnButtonExchangeMulti() {
  if (batchRunning()) return;
  ResetExchange();
  mMultiExchange = true;
  if (EnoughToExchange()) ExchangeBatch(mShard.mAmount / Defines::GearShardExchangeAmount);
}

void UISystemItemDetailShard::OnBatchDone() {
  ShowResult(exchangeResult());
  Refresh();
}

void UISystemItemDetailShard::OnExchangeReply(int32_t shardID, int32_t gearID) {
  if (shardID == mShard.mID && !mMultiExchange) ShowResult({gearID});
  // A mass exchange keeps the screen open until its result is shown.
  if (!batchRunning()) Refresh();
}

void UISystemItemDetailShard::ShowResult(const std::vector<int32_t>& gearIDs) {
  std::vector<MerchInfo> loot;
  for (const int32_t id : gearIDs)
    if (const auto gear = LocalPlayer::GetGear(id)) loot.push_back(MerchInfo::Of(MerchType::Gear, gear->kind(), 1));
  ShowLoot("shard_exchange_gear_result", std::move(loot));
}
