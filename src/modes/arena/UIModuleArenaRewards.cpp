/*
 * Shows the Arena rewards on three tabs, two of standing bands and one of tiers whose rewards can
 * be claimed. A tab change rebuilds the rows, then the info line, then the countdown, as
 * RefreshInfo sets the deadline that RefreshCountdown, and later Tick, measures against. A claim
 * goes out from RewardEntry::OnButtonClaim and changes nothing on screen; the server's reply
 * reaches HandleArenaTierRewardClaim, which shows the loot and has the rows read their claimed
 * state again from LocalArena. mParticipated is set at each opening and helps decide whether a
 * standing shows and a tier can be claimed.
 */
#include "modes/arena/UIModuleArenaRewards.h"

#include <span>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "tables/ArenaDailyRewardTable.h"
#include "tables/ArenaSeasonRewardTable.h"
#include "tables/ArenaTierTable.h"
#include "tables/MerchInfo.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace arena_rewards {

constexpr float kTierValueScale = 0.7f;

using WidgetRefs::SetShown;
using WidgetRefs::SetText;
// Shows or hides the object a panel part (a component) sits on.
template <class T>
void SetShown(const Ref<T>& part, bool shown) {
  // Serves references to components such as texts, images and buttons. Game objects are passed as
  // pointers through Get(), from which Ref<T> cannot be deduced, so those calls go to the
  // WidgetRefs function.
  if (T* p = part.Get()) p->gameObject().SetActive(shown);
}
// The slots of a reward triple list that hold something, as copies.
template <class Slots>
std::vector<MerchInfo> Valid(const Slots& slots) {
  // A slot is empty when its pointer is null or its type is Nothing. The null test comes first
  // because the type is read through the pointer.
  std::vector<MerchInfo> rewards;
  for (const auto& reward : slots)
    if (reward && reward->mType != MerchType::Nothing) rewards.push_back(*reward);
  return rewards;
}
void ShowEmblem(Image* image, const std::string& sprite, float scale) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
  image->transform().SetLocalScale({scale, scale, 1.0f});
}
const DataStructure::AccountInfo* Account() { return LocalPlayer::accountInfo(); }
int16_t HighestTier() {
  const auto* account = Account();
  return account ? account->mArenaTierHighestInSeason : int16_t{0};
}

}  // namespace arena_rewards

namespace ar = arena_rewards;

// ---- Row ----------------------------------------------------------------------------------

UIModuleArenaRewards::RewardEntry::RewardEntry(GameObject& root, UIModuleArenaRewards& owner)
    : mRoot(&root), mOwner(&owner) {
  mCaption = Ref<Text>(root.GetComponentAt<Text>("Caption/Label"));
  mCaptionImage = Ref<Image>(root.GetComponentAt<Image>("Caption/Image"));
  mListing = Ref<UIModuleMerchandiseListing>(root.GetComponentAt<UIModuleMerchandiseListing>("Rewards"));
  mButtonClaim = Ref<Button>(root.GetComponentAt<Button>("ButtonClaim"));
  mClaimedMask = Ref<GameObject>(root.Find("Mask"));
  if (Button* claim = mButtonClaim.Get())
    claim->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonClaim(); });
  if (Text* label = root.GetComponentAt<Text>("ButtonClaim/Label"))
    label->SetText(Localization::Get("arena_reward_claim"));
  if (Text* label = root.GetComponentAt<Text>("Mask/Label")) label->SetText(Localization::Get("arena_reward_claimed"));
}

// Band rows and tier rows are cloned from one template, so this also hides the parts a band does
// not use: the emblem, the claim button and the mask.
void UIModuleArenaRewards::RewardEntry::SetupBand(const std::string& caption, const std::vector<MerchInfo>& rewards) {
  ar::SetShown(mCaption, true);
  ar::SetText(mCaption, caption);
  ar::SetShown(mCaptionImage, false);
  if (UIModuleMerchandiseListing* listing = mListing.Get()) listing->Setup(std::span<const MerchInfo>(rewards), true);
  ar::SetShown(mButtonClaim, false);
  ar::SetShown(mClaimedMask.Get(), false);
}

// claimable and claimed act independently: the button's state follows only the first and the mask
// only the second. The tier is stored because OnButtonClaim sends it and RefreshClaimed looks it
// up.
void UIModuleArenaRewards::RewardEntry::SetupTier(int16_t tier, const std::string& emblem,
                                                  const std::vector<MerchInfo>& rewards, bool claimable, bool claimed) {
  mTier = tier;
  ar::SetShown(mCaption, false);
  ar::SetShown(mCaptionImage, true);
  ar::ShowEmblem(mCaptionImage.Get(), emblem, 1.0f);
  if (UIModuleMerchandiseListing* listing = mListing.Get()) listing->Setup(std::span<const MerchInfo>(rewards), true);
  ar::SetShown(mButtonClaim, true);
  ExtensionFunctions::SetInteractable(mButtonClaim.Get(), claimable);
  mClaimed = claimed;
  ar::SetShown(mClaimedMask.Get(), claimed);
}

// Moves only from unclaimed to claimed; a row already marked, or one with a negative tier, is left
// as it is. The state comes from LocalArena, which must have taken in the claim before this runs
// for the mask to appear.
void UIModuleArenaRewards::RewardEntry::RefreshClaimed() {
  if (mClaimed || mTier < 0 || !LocalArena::TierRewardClaimed(mTier)) return;
  mClaimed = true;
  ar::SetShown(mClaimedMask.Get(), true);
}

// Only sends the request; mClaimed and the mask wait for the reply, so a claim that gets no reply
// leaves the row unchanged.
void UIModuleArenaRewards::RewardEntry::OnButtonClaim() { ServerRequest::ArenaTierRewardClaim(mTier); }

// ---- Panel --------------------------------------------------------------------------------

void UIModuleArenaRewards::Register() {
  auto registration = ComponentRegistry::Register<UIModuleArenaRewards>("UIModuleArenaRewards");
  UIModule::AddProperties(registration);
  registration.Property("runtimeSprites", &UIModuleArenaRewards::runtimeSprites);
}

std::string UIModuleArenaRewards::BandText(int32_t lower, int32_t upper, bool daily) {
  // Equal bounds are tested first, so 1 to 1 gives "1". An upper bound below 1 stands for a band
  // without an end. Otherwise 2 to 10 gives "2 - 10" for daily bands and "2-10" for season bands.
  if (lower == upper) return std::to_string(lower);
  if (upper < 1) return TextFormat::Format(daily ? "> {0}" : ">{0}", lower);
  return TextFormat::Format(daily ? "{0} - {1}" : "{0}-{1}", lower, upper);
}

void UIModuleArenaRewards::InitPanel() {
  GameObject& root = gameObject();
  mTimerRoot = Ref<GameObject>(root.Find("Window/Info/Timer"));
  mTimerCaption = Ref<Text>(root.GetComponentAt<Text>("Window/Info/Timer/Left/Label"));
  mCountdown = Ref<Text>(root.GetComponentAt<Text>("Window/Info/Timer/Right/Countdown"));
  mValueCaption = Ref<Text>(root.GetComponentAt<Text>("Window/Info/Value/Cap"));
  mValue = Ref<Text>(root.GetComponentAt<Text>("Window/Info/Value/Right/Value"));
  mValueImage = Ref<Image>(root.GetComponentAt<Image>("Window/Info/Value/Right/ValueImg"));
  mScroll = Ref<ScrollRect>(root.GetComponentAt<ScrollRect>("Window/Content/Scroll"));
  mRewardLayout = Ref<GameObject>(root.Find("Window/Content/Scroll/Viewport/Content"));
  mRewardEntryTemplate = Ref<GameObject>(mRewardLayout.Get() ? mRewardLayout->Find("Template") : nullptr);
  mRewardAnimation =
      Ref<UIModuleGridAnimation>(mRewardLayout.Get() ? mRewardLayout->GetComponent<UIModuleGridAnimation>() : nullptr);
  ar::SetShown(mRewardEntryTemplate.Get(), false);
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("arena_reward_title"));
  ar::SetText(mTimerCaption, Localization::Get("arena_reward_countdown"));

  // The label order has to match the values of Tab, as OnTabChange compares the tab index with
  // them. The bubble below needs the Tier tab, so it comes after this call.
  AddTabs("Window/Content/TabBar",
          {Localization::Get("arena_reward_tab_daily"), Localization::Get("arena_reward_tab_tier"),
           Localization::Get("arena_reward_tab_season")});
  if (UIModuleTabBar* bar = tabBar())
    if (RectTransform* tierTab = bar->GetTab(static_cast<int>(Tab::Tier)))
      if (GameObject* bubble = tierTab->gameObject().Find("BubbleRoot"))
        BubbleManager::AddBubble(bubble, BubbleCondition::HasArenaTierReward, 0);

  // Subscribed during set-up and not per tab, so a reply can arrive while any tab is selected; the
  // handler tests the tab itself.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::ArenaTierRewardClaim, this,
                                                   &UIModuleArenaRewards::HandleArenaTierRewardClaim);
}

void UIModuleArenaRewards::Opened() {
  const auto* account = ar::Account();
  // Has to be set before SelectFirstTab, since the tab change that follows reads mParticipated in
  // RefreshInfo and AddTierRows. An account whose Arena season is an earlier one counts as not
  // taking part.
  mParticipated = account && account->mArenaSeason == LocalArena::season();
  SelectFirstTab();
}

void UIModuleArenaRewards::OnTabChange(int index) {
  mCurrentTab = index == static_cast<int>(Tab::Tier)     ? Tab::Tier
                : index == static_cast<int>(Tab::Season) ? Tab::Season
                                                         : Tab::Daily;
  RebuildRows();
  RefreshInfo();
  RefreshCountdown();
  if (UIModuleGridAnimation* animation = mRewardAnimation.Get())
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromRight, true);
}

UIModuleArenaRewards::RewardEntry* UIModuleArenaRewards::AddRow(const std::string& name) {
  GameObject* row = UIPopupPanel::AddRow(mRewardLayout.Get(), mRewardEntryTemplate.Get(), name);
  if (!row) return nullptr;
  mRewardEntries.push_back(std::make_unique<RewardEntry>(*row, *this));
  return mRewardEntries.back().get();
}

void UIModuleArenaRewards::RebuildRows() {
  DestroyRows(mRewardEntries);
  switch (mCurrentTab) {
    case Tab::Daily:
      AddBandRows(true);
      break;
    case Tab::Season:
      AddBandRows(false);
      break;
    case Tab::Tier:
      AddTierRows();
      break;
  }
}

void UIModuleArenaRewards::AddBandRows(bool daily) {
  const ArenaRewardBand::Rows& bands = daily ? ArenaDailyRewardTable::GetAll() : ArenaSeasonRewardTable::GetAll();
  // A band stores only its upper standing, so the lower one is carried along. Upper bounds of 1, 3
  // and 10 give the ranges 1, 2 to 3 and 4 to 10, which needs the table in ascending order.
  int32_t lower = 1;
  for (size_t i = 0; i < bands.size(); ++i) {
    const auto& band = bands[i];
    // A missing band does not move lower, so the next one also covers its range: with 1, missing,
    // 10 the rows read 1 and 2 to 10.
    if (!band) continue;
    const int32_t upper = band->mMaxStandingInclusive;
    if (RewardEntry* entry = AddRow(TextFormat::Format("Band{0}", i + 1)))
      entry->SetupBand(
          TextFormat::Format(Localization::Get("arena_standing_expression"), BandText(lower, upper, daily)),
          ar::Valid(band->mRewards));
    // An open-ended band with an upper bound of 0 would put lower back to 1, so such a band has to
    // be the last.
    lower = upper + 1;
  }
  RebuildList(mRewardLayout.Get(), mScroll.Get());
}

void UIModuleArenaRewards::AddTierRows() {
  const auto* account = ar::Account();
  const bool joined = mParticipated;
  const int16_t highest = ar::HighestTier();
  RewardEntry* target = nullptr;
  for (const auto& row : ArenaTierTable::GetAll()) {
    // A tier the table lacks has nothing to show or claim.
    if (!row) continue;
    const int16_t tier = row->mTier;
    const bool claimed = LocalArena::TierRewardClaimed(tier);
    RewardEntry* entry = AddRow(TextFormat::Format("Tier{0}", tier));
    if (!entry) break;
    // What counts is the highest tier reached in the season, not the current one, so dropping a
    // tier does not take a reward out of reach.
    entry->SetupTier(tier, TierEmblem(tier), ar::Valid(row->mRewards), account && joined && highest >= tier, claimed);
    // The first unclaimed tier within reach, in table order, becomes the row to scroll to: with a
    // highest tier of 3 and tiers 0 and 1 claimed, that is tier 2.
    if (!target && tier <= highest && !claimed) target = entry;
  }
  // With nothing left to claim, the list opens at its first row.
  if (!target && !mRewardEntries.empty()) target = mRewardEntries.front().get();
  // Unlike the bands, this passes no scroll rect: the position is set below from the target row,
  // which needs the rebuilt layout.
  RebuildList(mRewardLayout.Get(), nullptr);
  ScrollRect* scroll = mScroll.Get();
  GameObject* targetRow = target ? target->root() : nullptr;
  RectTransform* rect = targetRow ? targetRow->GetComponent<RectTransform>() : nullptr;
  if (scroll && rect)
    scroll->SetVerticalNormalizedPosition(
        UIHelper::GetNormalizedCenterPositionOf(*scroll, *rect, 0.0f, kTierScrollAlignment).y);
}

std::string UIModuleArenaRewards::TierEmblem(int32_t tier) const {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  return sprites ? UIRuntimeSpriteHolder::At(sprites->arenaTiers, tier) : std::string();
}

void UIModuleArenaRewards::RefreshInfo() {
  const bool opened = LocalArena::state() == ArenaState::Opened;
  if (mCurrentTab == Tab::Tier) {
    ar::SetText(mValueCaption, Localization::Get("arena_tier_highest"));
    ar::SetShown(mValue, false);
    ar::SetShown(mValueImage, true);
    ar::ShowEmblem(mValueImage.Get(), TierEmblem(ar::HighestTier()), ar::kTierValueScale);
    ar::SetShown(mTimerRoot.Get(), false);
    mCountdownDeadline = 0;
    return;
  }
  ar::SetText(mValueCaption, Localization::Get("arena_standing_cur"));
  ar::SetShown(mValue, true);
  const int32_t standing = LocalArena::participant().mStanding;
  // A number shows only for a participant, with the Arena open and a standing above 0; a standing
  // of 0 or below counts as none.
  ar::SetText(mValue, mParticipated && opened && standing > 0 ? std::to_string(standing) : std::string("-"));
  ar::SetShown(mValueImage, false);
  ar::SetShown(mTimerRoot.Get(), opened);
  mCountdownDeadline = mCurrentTab == Tab::Season ? LocalArena::seasonEndTimestamp() : LocalArena::timestamp();
}

void UIModuleArenaRewards::RefreshCountdown() {
  if (mCurrentTab == Tab::Tier) return;
  const int64_t span = mCountdownDeadline - ServerReplication::serverTime();
  // A deadline in the past reads "-", while a span of exactly 0 is still formatted as a time.
  ar::SetText(mCountdown, span < 0 ? std::string("-") : StringHelper::TimeSpanString(span));
}

void UIModuleArenaRewards::Tick(float deltaTime) {
  mTickTimer += deltaTime;
  if (mTickTimer <= kTickInterval) return;
  // Subtracting the interval instead of setting zero carries the overshoot into the next round, so
  // the rewrites keep their average pace.
  mTickTimer -= kTickInterval;
  RefreshCountdown();
}

void UIModuleArenaRewards::HandleArenaTierRewardClaim(NetReader& reader) {
  if (reader.Remaining() < sizeof(int16_t)) {
    Log::Warning("UIModuleArenaRewards: a tier claim reply of {0} bytes names no tier.", reader.Remaining());
    return;
  }
  const int16_t tier = reader.ReadI16();
  if (tier < 0 || static_cast<size_t>(tier) >= ArenaTierTable::kTiers) {
    Log::Warning("UIModuleArenaRewards: a tier claim reply names tier {0}, outside 0 to {1}; nothing is shown.", tier,
                 ArenaTierTable::kTiers - 1);
    return;
  }
  std::vector<std::shared_ptr<MerchInfo>> list;
  // Only the tier is read from the reply; the rewards shown are looked up in the client's own tier
  // table and copied out of their shared pointers for the collector.
  ArenaTierTable::GetValidRewardList(tier, list);
  std::vector<MerchInfo> rewards;
  for (const auto& reward : list) rewards.push_back(*reward);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &rewards, nullptr,
                                              false);
  // The loot shows on any tab, but only the Tier tab has rows to mark; AddTierRows reads the
  // claimed state anew when that tab is next selected.
  if (mCurrentTab != Tab::Tier) return;
  for (auto& entry : mRewardEntries) entry->RefreshClaimed();
}
