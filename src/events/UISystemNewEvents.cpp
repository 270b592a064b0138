/*
 * Runs the events hub, a screen whose tab bar switches between event panels that are already in
 * its scene. Init finds the panels, builds the tabs for the events open at that moment and hooks
 * the hub into OfferLinks and the LocalPlayer reward listener; PostInit then picks the opening
 * tab. A click passes through the BundleEntry to SwitchViewer, which shows the panel for the tab's
 * tag and hides the others. The hooks are global state, so they are undone both on closing and on
 * destruction.
 */
#include "events/UISystemNewEvents.h"

#include <functional>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/UIModuleEventsDailyLogin.h"
#include "events/UIModuleEventsEarlyStageQuest.h"
#include "events/UIModuleEventsGeneral.h"
#include "events/UIModuleEventsNewComerLogin.h"
#include "events/UIModuleOnlineReward.h"
#include "events/UIModuleRedeemCode.h"
#include "model/OnlineRewardData.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "shop/FirstLevelTabs.h"
#include "shop/ShopPayment.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"
#include "tables/DailyLoginRewardTable.h"
#include "tables/PawnTable.h"
#include "tables/PeriodicalBundleSubType.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kEventsHubName = "UISystemNewEvents";
constexpr const char* kEventsHubContentPath = "Window/Content";
constexpr const char* kEventsHubTabsPath = "Window/Tabs";
constexpr int kEventsHubPortraitSlot = 4;
constexpr float kEventsHubCloseLinger = 2.0f;

// The hub whose functions OfferLinks::newEvents and the reward listener hold; only it
// gives them back.
const UISystemNewEvents* gEventsLinksOwner = nullptr;
// The listener that was set before the hub took over, kept so that RemoveLinks can put it back.
// The hub's own listener captures a separate copy, so moving this one out does not break its
// forwarding.
std::function<void(LocalPlayer::RewardNotice)> gEventsPreviousListener;

// A tab's red dot: a bubble manager condition, or a condition of its own.
struct EventsTabBubble {
  // mCondition wins when it is not Nothing, and mCheck is then ignored. With Nothing and an empty
  // mCheck, as for the redeem code tab, no bubble is added.
  BubbleCondition mCondition = BubbleCondition::Nothing;
  std::function<bool()> mCheck;
};

}  // namespace

// ---- BundleEntry

void UISystemNewEvents::BundleEntry::SelectBundle(FirstLevelTag tag) {
  // Selects by tag, not by position: the tabs present vary with the running events, so the same
  // tag can sit at different positions.
  FirstLevelTabs::SelectTag(mBundleTab.Get(), static_cast<int32_t>(tag));
}

// Positions count from 0. With 5 buttons, 4 is the last one accepted and 5 leaves the selection as
// it was; an empty bar accepts none.
void UISystemNewEvents::BundleEntry::SelectBundleByIndex(int32_t position) {
  UIModuleTabBar* bar = mBundleTab.Get();
  if (!bar || position < 0 || position >= bar->GetButtonsCount()) return;
  bar->SetTab(position);
}

int32_t UISystemNewEvents::BundleEntry::bundlesCount() const { return FirstLevelTabs::Count(mBundleTab.Get()); }

// An unknown heroKind leaves the image untouched. The mNumSkins test has to come before the last
// branch, which reads the first element of mSkinKinds.
void UISystemNewEvents::BundleEntry::SetupPortrait(RawImage& image, int32_t heroKind, int32_t tag) {
  const auto hero = PawnTable::Get(heroKind);
  if (!hero) return;
  // The daily login tab shows the month's hero by its icon, as does a hero without skins.
  if (tag == static_cast<int32_t>(FirstLevelTag::UIDailyLogin) || hero->mNumSkins < 1)
    (void)UIHelper::SetupPortrait(hero->mIconBundleName, hero->mIconBundleAssetName, kEventsHubPortraitSlot, &image,
                                  nullptr);
  else (void)UIHelper::SetupPortrait(*hero, hero->mSkinKinds[0], kEventsHubPortraitSlot, &image, nullptr, nullptr);
}

void UISystemNewEvents::BundleEntry::OnButtonGeneral(TabBarButton& tab) {
  if (mOwner) mOwner->SwitchViewer(tab);
}

// ---- The hub

void UISystemNewEvents::Show(FirstLevelTag mode) {
  // Only a direct request for the newcomer tab waits for the first guides. Any other mode opens
  // the hub at once, and whether the newcomer tab is then in the bar is decided in BuildTabs.
  if (mode == FirstLevelTag::UINewComerLogin && !GuidanceManager::FirstGuidesFinished()) return;
  // Set before the load because the screen reads it in its own PostInit, once the scene has
  // created it.
  mDefaultMode = mode;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemNewEvents::Register() {
  auto registration = ComponentRegistry::Register<UISystemNewEvents>(kEventsHubName);
  UISystem::AddProperties(registration).EntryPoint(NativePayment::kResultMessage, &UISystemNewEvents::OnPurchaseResult);
  UIModuleEventsGeneral::Register();
  // value0 carries the FirstLevelTag as a number, so opening the screen by its registered name
  // passes the same guide check as a direct Show.
  RegisteredScreen::RegisterShow(kEventsHubName, [](const RegisteredScreen::ShowArguments& arguments) {
    Show(static_cast<FirstLevelTag>(arguments.value0));
  });
}

void UISystemNewEvents::OnPurchaseResult(const std::string& text) { (void)ShopPayment::Finish(text); }

bool UISystemNewEvents::StartPayment(const std::string& productId) {
  // The hub may not be open; the payment then starts with an empty object name. The price comes
  // from the catalogue entry of the product, not from the caller.
  const UISystemNewEvents* hub = UISystem::Get<UISystemNewEvents>();
  return ShopPayment::Start(productId, ShopPayment::CataloguePrice(productId),
                            hub ? hub->gameObject().name() : std::string());
}

UIModuleEventsGeneral* UISystemNewEvents::moduleGeneral() const { return mModuleGeneral.Get(); }

// Three tags share the general module, so a panel does not identify a tag. Null means either a tag
// without a panel or a panel that was not found in the scene.
GameObject* UISystemNewEvents::panel(FirstLevelTag tag) const {
  auto objectOf = [](const auto& ref) -> GameObject* {
    const auto* module = ref.Get();
    return module ? &module->gameObject() : nullptr;
  };
  switch (tag) {
    case FirstLevelTag::UIEarlyStageQuest:
      return objectOf(mEarlyStageQuest);
    case FirstLevelTag::UINewComerLogin:
      return objectOf(mModuleNewComerLogin);
    case FirstLevelTag::UIDailyLogin:
      return objectOf(mModuleDailyLogin);
    case FirstLevelTag::UIConvene:
    case FirstLevelTag::UICumulativeRechargeBundle:
    case FirstLevelTag::UIDailyBundle:
      return objectOf(mModuleGeneral);
    case FirstLevelTag::UIOnlineRewardBundle:
      return objectOf(mOnlineRewardViewer);
    case FirstLevelTag::UIRedeemCode:
      return objectOf(mModuleRedeemCode);
    default:
      return nullptr;
  }
}

void UISystemNewEvents::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemNewEvents::OnButtonClose, kEventsHubName);
  const std::string content = std::string(kEventsHubContentPath) + "/";
  mEarlyStageQuest = WidgetRefs::At<UIModuleEventsEarlyStageQuest>(root, content + "EarlyStageQuest");
  mModuleNewComerLogin = WidgetRefs::At<UIModuleEventsNewComerLogin>(root, content + "NewComerLogin");
  mModuleDailyLogin = WidgetRefs::At<UIModuleEventsDailyLogin>(root, content + "DailyLogin");
  mModuleGeneral = WidgetRefs::At<UIModuleEventsGeneral>(root, content + "General");
  mOnlineRewardViewer = WidgetRefs::At<UIModuleOnlineReward>(root, content + "OnlineReward");
  mModuleRedeemCode = WidgetRefs::At<UIModuleRedeemCode>(root, content + "RedeemCode");
  if (!mModuleGeneral) Log::Error("{0}: no event module at {1}General", kEventsHubName, content);
  // Must run before PostInit, whose tab selection can lead to ShowMode on this module.
  if (UIModuleEventsGeneral* general = mModuleGeneral.Get()) general->Init();
  // The tab callbacks reach the hub through mOwner, and BuildTabs works on mBundleTab, so both are
  // set before it is called.
  mBundleEntry.mOwner = this;
  mBundleEntry.mRoot = WidgetRefs::Child(root, kEventsHubTabsPath);
  mBundleEntry.mBundleTab = WidgetRefs::At<UIModuleTabBar>(root, kEventsHubTabsPath);
  BuildTabs();
  InstallLinks();
}

void UISystemNewEvents::BuildTabs() {
  UIModuleTabBar* bar = mBundleEntry.mBundleTab.Get();
  if (!bar) {
    Log::Error("{0}: no tab bar at {1}", kEventsHubName, kEventsHubTabsPath);
    return;
  }
  bar->Init();
  // Attached before the first AddButton, so a portrait event raised while a tab is being added
  // already finds its listener.
  bar->OnPortraitSet.AddListener(Ref<Object>(this), [](RawImage& image, int heroKind, int tag) {
    BundleEntry::SetupPortrait(image, heroKind, tag);
  });
  // Each click resolves this reference again and does nothing if the hub is gone.
  const Ref<UISystemNewEvents> self(this);
  // The tag is handed over as the tab's index, which SwitchViewer later casts back. A tab without
  // a BubbleRoot child stays usable and just has no red dot.
  auto add = [bar, self](FirstLevelTag tag, const char* captionKey, int32_t heroKind, EventsTabBubble bubble) {
    GameObject* tab = bar->AddButton(
        Localization::Get(captionKey), heroKind, static_cast<int>(tag),
        [self](TabBarButton& button) {
          if (UISystemNewEvents* hub = self.Get()) hub->mBundleEntry.OnButtonGeneral(button);
        },
        nullptr, true);
    if (!tab) return;
    tab->SetName(TextFormat::Format("Tab_{0}", static_cast<int32_t>(tag)));
    GameObject* anchor = tab->Find("BubbleRoot");
    if (!anchor) return;
    if (bubble.mCondition != BubbleCondition::Nothing) BubbleManager::AddBubble(anchor, bubble.mCondition, 0, 0, 0);
    else if (bubble.mCheck)
      UIStateBubble::AddBubble(anchor, std::vector<UIStateBubble::ConditionCall>{std::move(bubble.mCheck)});
  };
  // The tab set is decided here, once: events that start or end while the hub is open
  // change nothing until it opens again.
  if (LocalEvents::isEarlyAdopterAvailable())
    add(FirstLevelTag::UIEarlyStageQuest, "early_stage_quest_title", 9, {BubbleCondition::EventEarlyAdopterAny, {}});
  if (LocalEvents::isInNewcomerPeriod())
    add(FirstLevelTag::UINewComerLogin, "newcomer_login_title", 18, {BubbleCondition::NewComerLoginBonus, {}});
  // Without a reward row for the current month the tab is still added, with hero kind 0.
  const auto month = DailyLoginRewardTable::GetOfCurrentMonth();
  add(FirstLevelTag::UIDailyLogin, "daily_login_title", month ? month->mCurPawn : 0,
      {BubbleCondition::DailyLoginBonus, {}});
  if (LocalEvents::isConveneAvailable())
    add(FirstLevelTag::UIConvene, "convene_title", 31,
        {BubbleCondition::Nothing, [] { return LocalPlayer::anyConveneCanReceive(); }});
  // Added without a condition, like the daily login, daily bundle and redeem code tabs. The lambda
  // is stored with the bubble, so the red dot follows the account's state after the tab set is
  // fixed.
  add(FirstLevelTag::UICumulativeRechargeBundle, "cumulative_recharge", 23,
      {BubbleCondition::Nothing, [] { return LocalPlayer::anyCumulativeRechargeCanReceive(); }});
  add(FirstLevelTag::UIDailyBundle, "daily_bundle", 13,
      {BubbleCondition::Nothing, [] { return LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Daily); }});
  // Two different questions: IsActived decides now whether the tab exists, IsFinished decides
  // later whether its red dot shows.
  if (LocalPlayer::onlineReward().IsActived())
    add(FirstLevelTag::UIOnlineRewardBundle, "online_reward_title", 4,
        {BubbleCondition::Nothing, [] { return LocalPlayer::onlineReward().IsFinished(); }});
  add(FirstLevelTag::UIRedeemCode, "redeem_code_btn", 10, {});
}

void UISystemNewEvents::PostInit() {
  // Count stands for "no particular tab" and opens whichever tab is first in the bar.
  if (mDefaultMode == FirstLevelTag::Count) mBundleEntry.SelectBundleByIndex(0);
  else mBundleEntry.SelectBundle(mDefaultMode);
}

// tabIndex() is the tag given to AddButton, not the tab's place in the bar.
void UISystemNewEvents::SwitchViewer(TabBarButton& tab) { SwitchViewer(static_cast<FirstLevelTag>(tab.tabIndex())); }

void UISystemNewEvents::SwitchViewer(FirstLevelTag tag) {
  // Recorded before the range check, so curFirstLevelTag() reports the requested tag even when the
  // panels are left as they were.
  mCurFirstLevelTag = tag;
  const auto value = static_cast<int32_t>(tag);
  // Relies on the enum order, with UIEarlyStageQuest as the lowest and UIRedeemCode as the highest
  // hub tag. A new tab's tag must lie between them or the bounds must move.
  if (value < static_cast<int32_t>(FirstLevelTag::UIEarlyStageQuest) ||
      value > static_cast<int32_t>(FirstLevelTag::UIRedeemCode))
    return;
  const bool general = tag == FirstLevelTag::UIConvene || tag == FirstLevelTag::UICumulativeRechargeBundle ||
                       tag == FirstLevelTag::UIDailyBundle;
  // The module is rebuilt first; hiding it stops its routines and keeps its rows.
  if (UIModuleEventsGeneral* module = mModuleGeneral.Get()) {
    // No SetActive(true) is issued here for the general module; showing it is left to ShowMode.
    if (general) module->ShowMode(tag);
    else module->gameObject().SetActive(false);
  }
  // Takes any module reference and skips one that did not resolve, so a missing panel does not
  // stop the others from switching.
  auto show = [](auto& ref, bool shown) {
    if (auto* module = ref.Get()) module->gameObject().SetActive(shown);
  };
  show(mEarlyStageQuest, tag == FirstLevelTag::UIEarlyStageQuest);
  show(mModuleNewComerLogin, tag == FirstLevelTag::UINewComerLogin);
  show(mModuleDailyLogin, tag == FirstLevelTag::UIDailyLogin);
  show(mOnlineRewardViewer, tag == FirstLevelTag::UIOnlineRewardBundle);
  show(mModuleRedeemCode, tag == FirstLevelTag::UIRedeemCode);
  // Refreshed on every switch to this tab, after the panel has been made active.
  if (tag == FirstLevelTag::UIEarlyStageQuest)
    if (UIModuleEventsEarlyStageQuest* quests = mEarlyStageQuest.Get()) quests->Refresh();
}

void UISystemNewEvents::RefreshOnlineReward() {
  if (UIModuleOnlineReward* viewer = mOnlineRewardViewer.Get()) viewer->Refresh();
}

void UISystemNewEvents::InstallLinks() {
  const Ref<UISystemNewEvents> self(this);
  gEventsLinksOwner = this;
  // Once the hub is gone this answers Nothing, so callers need no check of their own.
  OfferLinks::newEvents.curFirstLevelTag = [self] {
    const UISystemNewEvents* hub = self.Get();
    return static_cast<int32_t>(hub ? hub->curFirstLevelTag() : FirstLevelTag::Nothing);
  };
  OfferLinks::newEvents.SwitchViewer = [self](int32_t tab) {
    if (UISystemNewEvents* hub = self.Get()) hub->SwitchViewer(static_cast<FirstLevelTag>(tab));
  };
  OfferLinks::newEvents.RefreshDailyBundle = [self] {
    if (UISystemNewEvents* hub = self.Get())
      if (UIModuleEventsGeneral* module = hub->moduleGeneral()) module->RefreshDailyBundle();
  };
  // The online reward viewer redraws through the account cache's notices.
  gEventsPreviousListener = LocalPlayer::rewardListener;
  // The OnlineRewardViewer notice ends here and is not passed on, even if the hub is gone. Every
  // other notice goes to the earlier listener, if there was one.
  LocalPlayer::rewardListener = [self, previous = gEventsPreviousListener](LocalPlayer::RewardNotice notice) {
    if (notice == LocalPlayer::RewardNotice::OnlineRewardViewer) {
      if (UISystemNewEvents* hub = self.Get()) hub->RefreshOnlineReward();
      return;
    }
    if (previous) previous(notice);
  };
  mLinksInstalled = true;
}

void UISystemNewEvents::RemoveLinks() {
  // AboutToClose and OnDestroy both call this. The flag turns the second call into a no-op, which
  // keeps it from overwriting a listener set in between.
  if (!mLinksInstalled) return;
  mLinksInstalled = false;
  // If hub B installed its links while hub A was still alive, A stops here and leaves B's
  // functions in place.
  if (gEventsLinksOwner != this) return;
  gEventsLinksOwner = nullptr;
  OfferLinks::newEvents = {};
  LocalPlayer::rewardListener = std::move(gEventsPreviousListener);
  gEventsPreviousListener = nullptr;
}

void UISystemNewEvents::AboutToClose() {
  // Unhooked as closing starts, not at destruction, so notices during the closing linger no longer
  // reach this hub.
  RemoveLinks();
  AnimatedScreen::AboutToClose();
}

void UISystemNewEvents::OnDestroy() {
  // Covers a hub destroyed without having gone through AboutToClose.
  RemoveLinks();
  AnimatedScreen::OnDestroy();
}

void UISystemNewEvents::OnButtonClose() {
  // A second press while the screen is already closing is ignored, so Close is not started again.
  if (!closing()) Close(kEventsHubCloseLinger);
}
