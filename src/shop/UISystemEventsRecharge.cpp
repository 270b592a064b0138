/*
 * Fills a menu screen whose entries lead to other shop screens, and holds back its first draw
 * while the day of service is being renewed. Init finds the entries by fixed names, attaches the
 * feature locks and reward bubbles and binds the clicks. Preparation does the waiting and either
 * marks the screen prepared or closes it. The entry handlers keep no state: each one does nothing
 * once the screen is closing, and otherwise passes control to another screen, or to a popup when
 * no mission is running.
 */
#include "shop/UISystemEventsRecharge.h"

#include <string>

#include "core/Localization.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "shop/UISystemMissionShop.h"
#include "shop/UISystemPromoBundle.h"
#include "shop/UISystemPurchasePeriodicalBundle.h"
#include "state/LocalPlayer.h"
#include "tables/MissionShopTable.h"
#include "tables/PeriodicalBundleSubType.h"
#include "tables/RechargeMissionSubType.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kRechargeListScreenName = "UISystemEventsRecharge";
// Ends in a slash because entry names are appended directly: "Entry4" gives
// "Window/Scroll/Viewport/Content/Entry4".
constexpr const char* kRechargeListContent = "Window/Scroll/Viewport/Content/";
// The bundle screens another part of the shop builds, opened by their type names.
constexpr const char* kPeriodicalBundleType = "UISystemPurchasePeriodicalBundle";
constexpr const char* kPeriodicalBundleScene = "PurchasePeriodicalBundle";
constexpr const char* kDisparityBundleType = "UISystemPurchaseDisparityBundle";
constexpr const char* kDisparityBundleScene = "PurchaseDisparityBundle";

// Collects the object, button and bubble root of one entry. If the object is missing, an error is
// logged and the entry comes back with all three references empty.
UISystemEventsRecharge::Entry FindEntry(GameObject& root, const char* name) {
  UISystemEventsRecharge::Entry entry;
  entry.mRoot = WidgetRefs::Child(root, std::string(kRechargeListContent) + name);
  if (GameObject* object = entry.mRoot.Get()) {
    entry.mButton = Ref<Button>(object->GetComponent<Button>());
    entry.mBubbleRoot = Ref<GameObject>(object->Find("BubbleRoot"));
  } else {
    Log::Error("{0}: no {1} under {2}", kRechargeListScreenName, name, kRechargeListContent);
  }
  return entry;
}

// Attaches a bubble driven by a single condition. An entry without a bubble root gets none, and
// nothing is logged for it here.
void AddEntryBubble(const UISystemEventsRecharge::Entry& entry, UIStateBubble::ConditionCall condition) {
  if (GameObject* root = entry.mBubbleRoot.Get())
    (void)UIStateBubble::AddBubble(root, std::vector<UIStateBubble::ConditionCall>{std::move(condition)});
}

}  // namespace

// Needed for the wait in Preparation to come before the first draw.
UISystemEventsRecharge::UISystemEventsRecharge() { needPreparation = true; }

void UISystemEventsRecharge::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Registers the component type and the show call under the same name. The show arguments are
// ignored, since this screen opens the same way for every caller.
void UISystemEventsRecharge::Register() {
  auto registration = ComponentRegistry::Register<UISystemEventsRecharge>(kRechargeListScreenName);
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow(kRechargeListScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemEventsRecharge::Init() {
  GameObject& root = gameObject();
  mEntryPromoBundle = FindEntry(root, "Entry4");
  mEntryMonthlyBundle = FindEntry(root, "Entry5");
  mEntryDisparityBundle = FindEntry(root, "Entry6");
  mEntryMissionBundle = FindEntry(root, "Entry7");
  WidgetRefs::SetCaption(&root, "Window/Title", "events_recharge_title");

  // Every entry is shown: the promotion bundles and the mission shop are reached from
  // here and from nowhere else.
  WidgetRefs::SetShown(mEntryPromoBundle.mRoot, true);
  // The lock is put on the entry's button. The promotion and disparity entries get no feature
  // check here.
  UnlockableFeatureManager::DoFeatureCheck(mEntryMonthlyBundle.mButton.Get(), UnlockableFeature::PeriodicalBundle, 0);
  // The condition captures nothing and asks a static function, so it holds no pointer to this
  // screen.
  AddEntryBubble(mEntryMonthlyBundle, [] { return UISystemPurchasePeriodicalBundle::CanBuyAnyFreeBundle(); });
  WidgetRefs::SetShown(mEntryDisparityBundle.mRoot, true);
  WidgetRefs::SetShown(mEntryMissionBundle.mRoot, true);
  UnlockableFeatureManager::DoFeatureCheck(mEntryMissionBundle.mButton.Get(), UnlockableFeature::MissionBundle, 0);
  // One bubble stands for both quest kinds: silver is asked first, and golden only when silver has
  // no reward to take.
  AddEntryBubble(mEntryMissionBundle, [] {
    return UISystemMissionShop::CanAcceptReward(RechargeMissionSubType::Silver) ||
           UISystemMissionShop::CanAcceptReward(RechargeMissionSubType::Golden);
  });

  // The caption sits on each entry's Label child, while the click is bound to the entry object
  // itself.
  const std::string content = kRechargeListContent;
  WidgetRefs::SetCaption(&root, content + "Entry4/Label", "events_recharge_entry_promo");
  WidgetRefs::SetCaption(&root, content + "Entry5/Label", "events_recharge_entry_periodical");
  WidgetRefs::SetCaption(&root, content + "Entry6/Label", "events_recharge_entry_disparity");
  WidgetRefs::SetCaption(&root, content + "Entry7/Label", "events_recharge_entry_mission");
  (void)ButtonBinding::Bind(*this, &root, content + "Entry4", &UISystemEventsRecharge::OnButtonPromoBundle,
                            kRechargeListScreenName);
  (void)ButtonBinding::Bind(*this, &root, content + "Entry5", &UISystemEventsRecharge::OnButtonMonthlyBundle,
                            kRechargeListScreenName);
  (void)ButtonBinding::Bind(*this, &root, content + "Entry6", &UISystemEventsRecharge::OnButtonDisparityBundle,
                            kRechargeListScreenName);
  (void)ButtonBinding::Bind(*this, &root, content + "Entry7", &UISystemEventsRecharge::OnButtonMissionBundle,
                            kRechargeListScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemEventsRecharge::OnButtonClose,
                            kRechargeListScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemEventsRecharge::OnButtonClose,
                            kRechargeListScreenName);
}

// Lets the base preparation finish first, then waits only if a sync is running; otherwise the
// screen is prepared at once.
Routine UISystemEventsRecharge::Preparation() {
  co_await UISystem::Preparation();
  // Just after a service day ends the calendar is being asked for again: the bubbles and
  // the bundle screens must read the new day, week and month, not the old ones.
  if (ServerReplication::syncInProgress()) {
    // Resumes when the sync has ended or when the wait gives up; mGaveUp tells the two apart.
    co_await ServerWait::Await([] { return !ServerReplication::syncInProgress(); }, "the day of service", &mGaveUp);
    if (mGaveUp) {
      // The screen may have begun closing during the wait, so Close is not called a second time.
      // On this path mPrepared stays false.
      if (!closing()) Close(kCloseLinger);
      co_return;
    }
  }
  mPrepared = true;
}

void UISystemEventsRecharge::OnButtonPromoBundle() {
  if (!closing()) UISystemPromoBundle::Show();
}

void UISystemEventsRecharge::OnButtonMonthlyBundle() {
  if (!closing()) RegisteredScreen::OpenScene(kPeriodicalBundleType, kPeriodicalBundleScene);
}

void UISystemEventsRecharge::OnButtonDisparityBundle() {
  if (!closing()) RegisteredScreen::OpenScene(kDisparityBundleType, kDisparityBundleScene);
}

// Opens the mission shop only while the table has an active quest; otherwise a popup says that it
// has not started.
void UISystemEventsRecharge::OnButtonMissionBundle() {
  if (closing()) return;
  // Asks by the server's clock, so a wrong device clock does not change the result.
  if (!MissionShopTable::GetActiveQuest(ServerReplication::serverTime()).empty()) {
    UISystemMissionShop::Show();
    return;
  }
  (void)UISystemPopupBox::Show(Localization::Get("mission_shop_not_start"));
}

// Shared by the background and the close button. Further clicks while the screen is closing do
// nothing.
void UISystemEventsRecharge::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
