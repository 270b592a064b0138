/*
 * Shows the current month's login rewards as a row of day entries and claims the one that is due.
 * Init finds the widgets and subscribes, then PostInit makes the first draw. Refresh works out the
 * cycle and claim day, destroys the old entries and builds new ones from two templates. A tap
 * sends a claim; its reply updates LocalPlayer, shows the reward and calls Refresh again. mCurDay
 * links these steps: it decides which entries look claimed and which tap is accepted.
 */
#include "events/UIModuleEventsDailyLogin.h"

#include <string>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/UISystemDailyLogin.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kDailyLoginPanelName = "UIModuleEventsDailyLogin";
constexpr const char* kDailyLoginLayout = "Days/Layout";
constexpr const char* kDailyLoginTemplateNormal = "Days/Layout/Template_normal";
constexpr const char* kDailyLoginTemplateHighlight = "Days/Layout/Template_highlight";
// The framing entry of the hero's portrait info that fits the panel's portrait area.
constexpr int kDailyLoginPortraitIndex = 5;

}  // namespace

// Static entry point that only forwards to the screen class; it touches no instance of this panel.
void UIModuleEventsDailyLogin::Show() { UISystemDailyLogin::Show(); }

void UIModuleEventsDailyLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsDailyLogin>(kDailyLoginPanelName);
  UIModule::AddProperties(registration)
      .Property("runtimeSprites", &UIModuleEventsDailyLogin::runtimeSprites)
      .Property("doTooltips", &UIModuleEventsDailyLogin::doTooltips);
}

void UIModuleEventsDailyLogin::Init() {
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(&root, "Header/Title", "daily_login_title");
  WidgetRefs::SetCaption(&root, "Hero/Description", "daily_login_desc");
  mPortrait = WidgetRefs::At<RawImage>(root, "Hero/Portrait");
  mHeroName = WidgetRefs::At<Text>(root, "Hero/Name");
  mLayout = WidgetRefs::Child(root, kDailyLoginLayout);
  mTemplateNormal = WidgetRefs::Child(root, kDailyLoginTemplateNormal);
  mTemplateHighlight = WidgetRefs::Child(root, kDailyLoginTemplateHighlight);
  // A missing object is only logged here; BuildEntry tests them again and then makes no entry, so
  // the panel stays without days.
  if (!mLayout || !mTemplateNormal || !mTemplateHighlight)
    Log::Error("{0}: the day layout or a day template is missing under {1}", kDailyLoginPanelName, kDailyLoginLayout);
  // The templates sit inside the layout themselves and would otherwise show as extra days. Copies
  // are switched on explicitly in BuildEntry.
  WidgetRefs::SetShown(mTemplateNormal, false);
  WidgetRefs::SetShown(mTemplateHighlight, false);
  // No cache reads the claim's reply; the subscription goes with this panel.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::DailyLoginClaim, this,
                                                   &UIModuleEventsDailyLogin::HandleDailyLoginClaim);
}

// The first draw waits until Init has run, since Refresh uses the widgets found there.
void UIModuleEventsDailyLogin::PostInit() { Refresh(); }

void UIModuleEventsDailyLogin::UpdateCurCyc() {
  // The cycle follows the device's calendar month; the claim day the server's day.
  mCurCycData = DailyLoginRewardTable::Get(Clock::LocalNow().Month());
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int32_t position = account ? account->mCycleLoginClaimCount : 0;
  // The count packs cycle * 100 + days claimed. With 305 and a cycle whose mIndex is 3, 305 / 100
  // matches and 305 % 100 + 1 makes day 6 the next to claim. If mIndex is 4, the count belongs to
  // another cycle and the claim day starts at 1. Without an account the position is 0, which also
  // gives day 1.
  mCurDay = mCurCycData && mCurCycData->mIndex == position / 100 ? position % 100 + 1 : 1;
}

void UIModuleEventsDailyLogin::Refresh() {
  UpdateCurCyc();
  // Without a table row for the month nothing is redrawn, and whatever was shown before stays.
  if (!mCurCycData) return;
  if (const auto hero = PawnTable::Get(mCurCycData->mCurPawn)) {
    if (mPortrait)
      (void)UIHelper::SetupPortrait(hero->mIconBundleName, hero->mIconBundleAssetName, kDailyLoginPortraitIndex,
                                    mPortrait.Get(), nullptr);
    WidgetRefs::SetText(mHeroName, Localization::Get(hero->mNameID));
  }
  // The old entries leave the layout at once: the new ones take their places this frame.
  for (Entry& entry : mEntries)
    if (GameObject* go = entry.mRoot.Get()) {
      go->SetActive(false);
      Object::Destroy(go);
    }
  mEntries.clear();
  const auto& days = mCurCycData->mRewards;
  for (size_t j = 0; j < days.size(); ++j) BuildEntry(static_cast<int32_t>(j), days[j]);
  // A second pass over finished entries: RefreshEntry needs the claimed, claimable and bubble
  // objects that BuildEntry stores.
  for (const Entry& entry : mEntries) RefreshEntry(entry);
  // Last, so that the layout is computed with the new entries in place and the old ones inactive.
  if (GameObject* layout = mLayout.Get())
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
}

// Makes one day from a template and leaves it neutral: overlays and bubble hidden, button not
// interactive. RefreshEntry then turns on what applies. A null day still gets a normal entry with
// its number, but no reward.
void UIModuleEventsDailyLogin::BuildEntry(int32_t index, const std::shared_ptr<DailyLoginRewardTable::Data0>& day) {
  const bool highlighted = day && day->mRewardType == DailyLoginRewardTable::RewardType::Special;
  GameObject* source = highlighted ? mTemplateHighlight.Get() : mTemplateNormal.Get();
  GameObject* layout = mLayout.Get();
  if (!source || !layout) return;
  GameObject* go = Instantiate(*source, layout);
  if (!go) return;
  go->SetName(TextFormat::Format("Day_{0}", index + 1));
  go->SetActive(true);
  Entry entry;
  // The entry keeps its own day index because BuildEntry can return without adding one, so a
  // position in mEntries need not equal the day.
  entry.mIndex = index;
  entry.mData = day;
  entry.mRoot = Ref<GameObject>(go);
  entry.mClaimedMask = WidgetRefs::Child(*go, "Claimed");
  entry.mClaimable = WidgetRefs::Child(*go, "Claimable");
  entry.mBubbleRoot = WidgetRefs::Child(*go, "BubbleRoot");
  WidgetRefs::SetShown(entry.mClaimedMask, false);
  WidgetRefs::SetShown(entry.mClaimable, false);
  WidgetRefs::SetShown(entry.mBubbleRoot, false);
  WidgetRefs::SetText(WidgetRefs::At<Text>(*go, "Day/Label"), std::to_string(index + 1));
  // The day label stands where the card's own caption would.
  if (GameObject* caption = go->Find("Thumbnail/Name")) caption->SetActive(false);
  if (day && day->mReward) {
    UIInfoFiller::Merchandise filler(go->Find("Thumbnail"), doTooltips);
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(*day->mReward, true, *sprites);
    else Log::Error("{0}: no runtimeSprites, day {1} left unfilled", kDailyLoginPanelName, index + 1);
  }
  // The entry's own button: interactive only while its day is the claimable one.
  (void)ButtonBinding::Bind(
      *this, go, "", [this, index] { OnButtonEntry(index); }, kDailyLoginPanelName);
  // Off by default, as RefreshEntry only ever switches a button on.
  ExtensionFunctions::SetInteractable(go->GetComponent<Button>(), false);
  mEntries.push_back(std::move(entry));
}

// Expects an entry fresh from BuildEntry: it never turns the button or the bubble off again, so a
// change of claim day has to go through Refresh, which rebuilds the entries.
void UIModuleEventsDailyLogin::RefreshEntry(const Entry& entry) {
  // With mCurDay 6, indexes 0 to 4 are claimed, index 5 is claimable if LocalEvents allows a claim
  // now, and later ones are neither. After today's claim the next day thus stays plain until
  // claiming reopens.
  const bool claimed = entry.mIndex < mCurDay - 1;
  const bool claimable = entry.mIndex == mCurDay - 1 && LocalEvents::isDailyLoginCanAccive();
  WidgetRefs::SetShown(entry.mClaimedMask, claimed);
  WidgetRefs::SetShown(entry.mClaimable, claimable);
  if (!claimable) return;
  if (GameObject* go = entry.mRoot.Get()) ExtensionFunctions::SetInteractable(go->GetComponent<Button>(), true);
  WidgetRefs::SetShown(entry.mBubbleRoot, true);
  (void)UIStateBubble::AddBubble(entry.mBubbleRoot.Get(), {[] { return true; }});
}

void UIModuleEventsDailyLogin::OnButtonEntry(int32_t index) {
  // Only the claimable day's button is interactive; a stale tap after a redraw sends nothing.
  if (index != mCurDay - 1 || !LocalEvents::isDailyLoginCanAccive()) return;
  // Nothing changes on screen here; the claim day moves on only when the reply is handled.
  ServerRequest::DailyLoginClaim();
}

void UIModuleEventsDailyLogin::HandleDailyLoginClaim(NetReader& reader) {
  // The reply has to hold two 32-bit integers, 8 bytes. A shorter one is dropped before any read,
  // leaving the player state and the entries as they were.
  if (reader.Remaining() < 8) {
    Log::Warning("{0}: a claim reply of {1} bytes", kDailyLoginPanelName, reader.Remaining());
    return;
  }
  const int32_t position = reader.ReadI32();
  const int32_t lastClaimDay = reader.ReadI32();
  // Comes before Refresh, which takes the claim count from LocalPlayer's account to find the new
  // claim day.
  LocalPlayer::UpdateCycleLogin(position, lastClaimDay);
  // The reply names only a position, so the reward shown is looked up in the table. If there is
  // none, the loot window is skipped but the panel is still redrawn.
  if (const auto day = DailyLoginRewardTable::GetCurDay(position); day && day->mReward) {
    std::vector<MerchInfo> loot{*day->mReward};
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &loot, nullptr,
                                                true);
  }
  Refresh();
}
