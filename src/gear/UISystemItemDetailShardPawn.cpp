/*
 * Exchanges a stack of shards for pawns, one at a time or a chosen number at once. Gacha-like
 * kinds go through ExchangeOne or ExchangeBatch and come back in OnExchangeReply and OnBatchDone;
 * plain pawn shards go through SendPawnExchange and come back in HandleShardExchangePawn. Both
 * routes lead to PostRefresh, which rereads the stack, derives the largest count and preselects
 * it. mBatchExchangeMode decides how many are exchanged and how results are shown.
 */
#include "gear/UISystemItemDetailShardPawn.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "gear/GearScreens.h"
#include "gear/ShardExchangeBatch.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr int32_t kHandbookAddPawn = 1;
constexpr const char* kAmountPath = "Window/SubContent/AmountScroll";

// Maps six consecutive enum values to 0 to 5 and others to -1, so those types must stay adjacent.
// Two past PawnGachaFactionShard0 gives 2; six past gives -1.
int32_t FactionOf(MerchType type) {
  const int32_t t = static_cast<int32_t>(type);
  const int32_t first = static_cast<int32_t>(MerchType::PawnGachaFactionShard0);
  return t >= first && t <= first + 5 ? t - first : -1;
}

std::string RarityText(int32_t rarity) {
  return Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", rarity));
}

void OpenHandbook(int32_t pawnID) {
  (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail", {pawnID, 0, kHandbookAddPawn});
}

// The third value carries the pawn's rarity, where other merchandise carries an amount.
MerchInfo LootOf(const Wrapper::Pawn& pawn) { return MerchInfo::Of(MerchType::Pawn, pawn.kind(), pawn.rarity()); }

}  // namespace

UISystemItemDetailShardPawn::UISystemItemDetailShardPawn() = default;
UISystemItemDetailShardPawn::~UISystemItemDetailShardPawn() = default;

void UISystemItemDetailShardPawn::Register() {
  using S = UISystemItemDetailShardPawn;
  auto r = ComponentRegistry::Register<S>("UISystemItemDetailShardPawn");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // Opened by name with the stack's id.
  ShardExchangeBatch::RegisterShow("UISystemItemDetailShardPawn", &Show);
}

// Selects the exchange route. PawnShard is not included: its kind names one pawn, and it has its
// own request.
bool UISystemItemDetailShardPawn::IsGachaLike(MerchType type) {
  return type == MerchType::RandomFactionPawnShard3 || type == MerchType::PawnGachaShard || FactionOf(type) >= 0;
}

void UISystemItemDetailShardPawn::Init() {
  GameObject& root = gameObject();
  InitFrame();
  mButtonExchange =
      Ref<Button>(GearScreens::Bind(root, "Window/ButtonLayout/ButtonExchange", this, [this] { OnButtonExchange(); }));
  mButtonBatch =
      Ref<Button>(GearScreens::Bind(root, "Window/ButtonLayout/ButtonBatch", this, [this] { OnButtonBatch(); }));
  mToggleSkip = Ref<Toggle>(root.GetComponentAt<Toggle>("Window/ToggleSkip"));
  if (Toggle* toggle = mToggleSkip.Get())
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool on) {
      // PostInit resets the toggle without notifying, so it has to clear this flag and the
      // checkmark itself.
      mSkipAnimation = on;
      if (GameObject* mark = gameObject().Find("Window/ToggleSkip/Checkmark")) mark->SetActive(on);
    });
  mAmountScroll = Ref<GameObject>(root.Find(kAmountPath));
  if (GameObject* amount = mAmountScroll.Get()) {
    mProgress = Ref<Slider>(amount->GetComponentAt<Slider>("Progress"));
    mExpandTimes = Ref<Text>(amount->GetComponentAt<Text>("ExpandTimes/Value"));
    // The handlers may pass a count outside the range, such as a slider value of 0 or a plus press
    // at the maximum; Choose brings it back.
    if (Slider* slider = mProgress.Get())
      slider->onValueChanged().AddListener(Ref<Object>(this),
                                           [this](float v) { Choose(static_cast<int32_t>(std::lround(v))); });
    (void)GearScreens::Bind(*amount, "ButtonMinus", this, [this] { Choose(std::max(1, mLastProgress - 1)); });
    (void)GearScreens::Bind(*amount, "ButtonPlus", this, [this] { Choose(mLastProgress + 1); });
    amount->SetActive(false);
  }
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ShardExchangePawn, this,
                                                   &UISystemItemDetailShardPawn::HandleShardExchangePawn);
}

void UISystemItemDetailShardPawn::PostInit() {
  mPawnData = PawnTable::Get(mShard.mKind);
  mSkipAnimation = false;
  if (Toggle* toggle = mToggleSkip.Get()) toggle->SetIsOnWithoutNotify(false);
  GearScreens::SetLabel(gameObject(), "Window/ButtonLayout/ButtonExchange/Label", "shard_exchange");
  GearScreens::SetLabel(gameObject(), "Window/ButtonLayout/ButtonBatch/Label", "mass_exchange");
  GearScreens::SetLabel(gameObject(), "Window/ToggleSkip/Label", "summon_skip_animation");
  if (GameObject* mark = gameObject().Find("Window/ToggleSkip/Checkmark")) mark->SetActive(false);
  // The range is a single exchange until PostRefresh replaces it with what the stack allows.
  mMaxBatchCount = 1;
  InitExchangeCost();
  Refresh();
}

void UISystemItemDetailShardPawn::InitExchangeCost() {
  mLastProgress = std::min(mLastProgress, mMaxBatchCount);
  // max(1, ...) matters for a selection of 0, whose cost of 0 would pass even with an empty stack.
  // If an exchange cost 10 shards, 25 would cover a selection of 2 but not 3.
  mCanExchange = mShard.mAmount >= Defines::ShardExchangeAmount * std::max(1, mLastProgress);
  mCanBatch = mCanExchange && mShard.mAmount >= Defines::ShardExchangeAmount;
}

void UISystemItemDetailShardPawn::Refresh() {
  if (!RefreshStack()) return;

  std::string title;
  std::string tips;
  // mKind is read as a rarity for faction shards and as part of the title key for gacha shards;
  // the last branch is for plain pawn shards.
  if (const int32_t faction = FactionOf(mShard.mType); faction >= 0) {
    title = Localization::Get(TextFormat::Format("pawn_gacha_faction_shard_{0}", faction));
    tips = TextFormat::Format(Localization::Get(TextFormat::Format("pawn_gacha_faction_shard_desc_{0}", faction)),
                              RarityText(mShard.mKind));
  } else if (mShard.mType == MerchType::RandomFactionPawnShard3) {
    title = tips = Localization::Get("random_faction_pawn_shard");
  } else if (mShard.mType == MerchType::PawnGachaShard) {
    title = Localization::Get(TextFormat::Format("pawn_gacha_shard_{0}", mShard.mKind));
    tips = Localization::Get("inventory_tips_pawn_gacha_shard");
  } else {
    title = Localization::Get("pawn_shard_title");
    tips = Localization::Get("inventory_tips_pawn_shard");
  }
  if (Text* t = mTitle.Get()) t->SetText(title);
  if (Text* t = mTips.Get()) t->SetText(tips);

  // A gacha shard keeps the button enabled below the cost, because the press then opens the guide
  // screen. In batch mode the selection decides instead, so an empty range disables it.
  bool exchange = mCanExchange || mShard.mType == MerchType::PawnGachaShard;
  if (mBatchExchangeMode) {
    if (Slider* slider = mProgress.Get()) slider->SetValueWithoutNotify(static_cast<float>(mLastProgress));
    if (Text* t = mExpandTimes.Get()) t->SetText(TextFormat::Format("{0} / {1}", mLastProgress, mMaxBatchCount));
    exchange = mLastProgress >= 1 && mMaxBatchCount > 0;
  }
  // Through the presentation, so that a button the player cannot use also looks disabled.
  ExtensionFunctions::SetInteractable(mButtonExchange.Get(), exchange);
  ExtensionFunctions::SetInteractable(mButtonBatch.Get(), mCanBatch);
}

void UISystemItemDetailShardPawn::PostRefresh() {
  // A stack that no longer exists counts as 0. The steps build on one another: amount, largest
  // count, affordability, slider range, selection.
  const DataStructure::ShardInstance* live = LocalPlayer::GetShard(mShard.mID);
  mShard.mAmount = live ? live->mAmount : 0;
  mMaxBatchCount = mShard.mAmount / Defines::ShardExchangeAmount;
  InitExchangeCost();
  if (Slider* slider = mProgress.Get()) {
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(static_cast<float>(mMaxBatchCount));
  }
  if (GameObject* amount = mAmountScroll.Get()) amount->SetActive(mBatchExchangeMode && mMaxBatchCount >= 1);
  // Preselects all the stack can pay for: at a cost of 10, 57 shards give 5. Single exchanges
  // ignore this selection.
  Choose(mMaxBatchCount);
}

void UISystemItemDetailShardPawn::Choose(int32_t count) {
  // 0 means that not even one exchange is affordable. Refresh sets the slider without notifying,
  // so this does not re-enter through the listener.
  mLastProgress = mMaxBatchCount < 1 ? 0 : std::clamp(count, 1, mMaxBatchCount);
  Refresh();
}

void UISystemItemDetailShardPawn::OnButtonBatch() {
  // Set before PostRefresh, which shows the amount row just in this mode. The skip toggle is
  // hidden since batch results go to the loot popup whatever its state.
  mBatchExchangeMode = true;
  if (Toggle* toggle = mToggleSkip.Get()) toggle->gameObject().SetActive(false);
  if (Button* b = mButtonBatch.Get()) b->gameObject().SetActive(false);
  if (GameObject* amount = mAmountScroll.Get()) amount->SetActive(true);
  PostRefresh();
}

void UISystemItemDetailShardPawn::OnButtonExchange() {
  if (batchRunning()) return;
  if (IsGachaLike(mShard.mType)) {
    // Too few gacha-like shards lead to the guide for this type and kind instead of a request.
    if (mShard.mAmount < Defines::ShardExchangeAmount) {
      (void)RegisteredScreen::OpenScene("UISystemGotoGuide", "GotoGuide",
                                        {static_cast<int32_t>(mShard.mType), mShard.mKind, 0});
      return;
    }
    ResetExchange();
    if (mBatchExchangeMode) ExchangeBatch(mLastProgress);
    else ExchangeOne();
    return;
  }
  if (mShard.mType != MerchType::PawnShard) return;
  if (!mPawnData) {
    Log::Error("UISystemItemDetailShardPawn: no hero kind {0}", mShard.mKind);
    return;
  }
  if (!mBatchExchangeMode) {
    SendPawnExchange(1);
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(Localization::Get("pawn_shard_exchange_confirm"),
                                                                    Localization::Get(mPawnData->mNameID),
                                                                    RarityText(mPawnData->mShardExchangeRarity)));
  if (!box) return;
  box->SetButtonLayout(2);
  // Captured at the press, so a later change of mLastProgress does not alter what is sent. The Ref
  // lets the answer be dropped if the screen is gone by then.
  const int32_t count = mLastProgress;
  box->OnDecision.AddListener([self = Ref<UISystemItemDetailShardPawn>(this), count](bool ok) {
    if (UISystemItemDetailShardPawn* screen = self.Get(); screen && ok) screen->SendPawnExchange(count);
  });
}

void UISystemItemDetailShardPawn::SendPawnExchange(int32_t count) {
  // Stops a selection of 0, which occurs when the stack cannot pay for one exchange. The rarity
  // sent comes from the pawn's table row.
  if (!mPawnData || count < 1) return;
  ServerRequest::ShardExchangePawn(mShard, mPawnData->mShardExchangeRarity, count);
}

void UISystemItemDetailShardPawn::OnBatchDone() {
  // In batch mode OnExchangeReply neither shows nor refreshes anything, so both happen here for
  // the whole batch. Ids not found among the player's pawns are left out.
  std::vector<MerchInfo> loot;
  for (const int32_t id : exchangeResult())
    if (const auto pawn = LocalPlayer::GetPawn(id)) loot.push_back(LootOf(*pawn));
  ShowResult(std::move(loot));
  PostRefresh();
}

void UISystemItemDetailShardPawn::OnExchangeReply(int32_t shardID, int32_t pawnID) {
  // A single exchange shows its pawn in the popup when the animation is skipped, otherwise on its
  // handbook page. A reply for another stack shows nothing but still refreshes.
  if (IsGachaLike(mShard.mType) && shardID == mShard.mID && !mBatchExchangeMode) {
    if (const auto pawn = LocalPlayer::GetPawn(pawnID)) {
      if (mSkipAnimation) {
        ShowResult({LootOf(*pawn)});
      } else {
        OpenHandbook(pawnID);
      }
    }
  }
  if (!mBatchExchangeMode) PostRefresh();
}

void UISystemItemDetailShardPawn::HandleShardExchangePawn(NetReader& reader) {
  const int32_t shardID = reader.ReadI32();
  const int32_t count = reader.ReadI32();
  if (shardID != mShard.mID) return;
  // The count comes from the server: never read past the ids the message holds.
  const int32_t held = static_cast<int32_t>(reader.Remaining() / sizeof(int32_t));
  std::vector<MerchInfo> loot;
  // If count is 10 but 12 bytes remain, held is 3 and three ids are read; a negative count reads
  // none.
  for (int32_t i = 0; i < std::min(count, held); ++i) {
    const auto pawn = LocalPlayer::GetPawn(reader.ReadI32());
    if (!pawn) continue;
    loot.push_back(LootOf(*pawn));
    // The first known pawn of a single exchange opens its handbook page and ends the handling, so
    // the popup below serves batches and skipped animations.
    if (!mBatchExchangeMode && !mSkipAnimation) {
      OpenHandbook(pawn->id());
      PostRefresh();
      return;
    }
  }
  ShowResult(std::move(loot));
  PostRefresh();
}

// Both routes hand their loot to this method, so the popup has the same title for single and batch
// results.
void UISystemItemDetailShardPawn::ShowResult(std::vector<MerchInfo> loot) {
  ShowLoot("shard_exchange_pawn_result", std::move(loot));
}
