/*
 * Shows the day rewards of the two first-recharge tiers and offers to recharge or to claim. Init
 * finds the widgets and takes over the status message, Preparation requests the statuses and holds
 * the screen back until they arrive, and PostInit selects the first tier and binds the portrait. A
 * tab change or a status message afterwards redraws through Refresh. The tier's state is not
 * stored: the static helpers work it out each time from the account cache and the server time.
 * AboutToClose gives the message back to the account.
 */
#include "shop/UISystemBundleFirstRecharge.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/DateHelper.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "tables/FirstRechargeTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

constexpr const char* kFirstRechargeName = "UISystemBundleFirstRecharge";
// The order is the order of the tabs: Init adds one tab per entry and the tab listener uses the
// tab's index to pick from this array.
constexpr FirstRechargeKind kFirstRechargeKinds[] = {FirstRechargeKind::COST6, FirstRechargeKind::COST100};

// The tier's place in LocalPlayer::firstRechargeKindStatus(); -1 for no tier.
int FirstRechargeStatusIndex(FirstRechargeKind kind) {
  switch (kind) {
    case FirstRechargeKind::COST6:
      return 0;
    case FirstRechargeKind::COST100:
      return 1;
  }
  return -1;
}

}  // namespace

// Asks the framework to run Preparation before the screen appears.
UISystemBundleFirstRecharge::UISystemBundleFirstRecharge() { needPreparation = true; }

// Additive loading keeps the scene below loaded while this one lies over it.
void UISystemBundleFirstRecharge::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemBundleFirstRecharge::Register() {
  auto registration = ComponentRegistry::Register<UISystemBundleFirstRecharge>(kFirstRechargeName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemBundleFirstRecharge::runtimeSprites)
      .Property("showcaseHero", &UISystemBundleFirstRecharge::showcaseHero)
      .Property("doTooltips", &UISystemBundleFirstRecharge::doTooltips);
  // Lets the screen be opened by its name; the arguments are ignored.
  RegisteredScreen::RegisterShow(kFirstRechargeName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// ---- The tiers ----------------------------------------------------------------------

int32_t UISystemBundleFirstRecharge::Threshold(FirstRechargeKind kind) {
  // Compared with the account's mRechargeAmount. A kind other than COST100 is treated as the lower
  // tier, here as in ReachTime.
  return kind == FirstRechargeKind::COST100 ? 100 : 6;
}

int64_t UISystemBundleFirstRecharge::ReachTime(FirstRechargeKind kind) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Callers read 0 as "reach time not known".
  if (!account) return 0;
  return kind == FirstRechargeKind::COST100 ? account->mCost100Time : account->mCost6Time;
}

int32_t UISystemBundleFirstRecharge::ClaimedDays(FirstRechargeKind kind) {
  const auto& statuses = LocalPlayer::firstRechargeKindStatus();
  const int index = FirstRechargeStatusIndex(kind);
  // A list too short to hold the tier counts as nothing claimed. A status is the number of days
  // taken from day 1 on: 2 means days 1 and 2.
  if (index < 0 || static_cast<std::size_t>(index) >= statuses.size()) return 0;
  // The screen has three day rows: a status the server should never send is kept to them.
  return std::clamp(statuses[static_cast<std::size_t>(index)], 0, kDays);
}

int32_t UISystemBundleFirstRecharge::DaysSinceReach(FirstRechargeKind kind) {
  // Counts calendar days, not spans of 24 hours: 0 on the reach day, 1 once the date has changed.
  return DateHelper::DiffDayFromTimestamp(ReachTime(kind), ServerReplication::serverTime());
}

UISystemBundleFirstRecharge::Offer UISystemBundleFirstRecharge::OfferFor(FirstRechargeKind kind) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Reaching the threshold exactly is enough: an amount of 6 opens the lower tier.
  if (!account || account->mRechargeAmount < Threshold(kind)) return Offer::Recharge;
  const int32_t claimed = ClaimedDays(kind);
  if (claimed >= kDays) return Offer::Claimed;
  // Day 1 opens on the reach day, each later day on the calendar day after the last.
  return DaysSinceReach(kind) >= claimed ? Offer::Claim : Offer::Claimed;
}

int32_t UISystemBundleFirstRecharge::DayOpeningTomorrow(FirstRechargeKind kind) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without a reach time the day count below would mean nothing, so no day is announced.
  if (!account || account->mRechargeAmount < Threshold(kind) || ReachTime(kind) <= 0) return 0;
  const int32_t claimed = ClaimedDays(kind);
  if (claimed >= kDays) return 0;
  // Day claimed + 1 opens on the calendar day reach + claimed.
  return claimed - DaysSinceReach(kind) == 1 ? claimed + 1 : 0;
}

int32_t UISystemBundleFirstRecharge::DayOneHero(FirstRechargeKind kind) {
  const auto data = FirstRechargeTable::Get(static_cast<int32_t>(kind), 1);
  if (!data) return 0;
  // Takes the first hero reward whose id, in mData0, has a row in PawnTable. The result 0 tells
  // ShowPortrait to fall back to showcaseHero.
  for (const auto& reward : data->mContent)
    if (reward && reward->mType == MerchType::Pawn && PawnTable::Get(reward->mData0)) return reward->mData0;
  return 0;
}

// ---- Creation -----------------------------------------------------------------------

void UISystemBundleFirstRecharge::Init() {
  GameObject& root = gameObject();
  for (int32_t day = 1; day <= kDays; ++day) {
    // Days count from 1, the row array and the card names below from 0.
    DayRow& row = mRows[static_cast<std::size_t>(day - 1)];
    row.root = WidgetRefs::Child(root, "Window/Days/Day_" + std::to_string(day));
    if (!row.root) Log::Error("{0}: no row Window/Days/Day_{1}", kFirstRechargeName, day);
    WidgetRefs::SetText(WidgetRefs::At<Text>(row.root.Get(), "Label"),
                        TextFormat::Format(Localization::Get("first_recharge_day"), day));
    for (std::size_t i = 0; i < kRewardsPerDay; ++i) {
      const std::string card = "Rewards/Item_" + std::to_string(i);
      row.cards[i] = WidgetRefs::Child(row.root.Get(), card);
      row.masks[i] = WidgetRefs::Child(row.root.Get(), card + "/Acquired");
      row.highlights[i] = WidgetRefs::Child(row.root.Get(), card + "/Highlight");
      // Hidden from the start, as the template's own state must not show before FillRow has
      // decided.
      WidgetRefs::SetShown(row.masks[i], false);
      WidgetRefs::SetShown(row.highlights[i], false);
    }
  }
  mClaim = WidgetRefs::Child(root, "Window/Buttons/ButtonClaim");
  mClaimed = WidgetRefs::Child(root, "Window/Buttons/ButtonClaimed");
  mRecharge = WidgetRefs::Child(root, "Window/Buttons/ButtonRecharge");
  mCancel = WidgetRefs::Child(root, "Window/Buttons/ButtonCancel");
  // Refresh switches between the other three buttons and leaves this one hidden.
  WidgetRefs::SetShown(mCancel, false);
  WidgetRefs::SetCaption(root, "Window/Buttons/ButtonClaim/Label", "first_recharge_claim");
  WidgetRefs::SetCaption(root, "Window/Buttons/ButtonClaimed/Label", "first_recharge_claimed");
  WidgetRefs::SetCaption(root, "Window/Buttons/ButtonRecharge/Label", "first_recharge_recharge");
  (void)ButtonBinding::Bind(*this, &root, "Window/Buttons/ButtonClaim", &UISystemBundleFirstRecharge::OnButtonAccept,
                            kFirstRechargeName);
  (void)ButtonBinding::Bind(*this, &root, "Window/Buttons/ButtonRecharge",
                            &UISystemBundleFirstRecharge::OnButtonRecharge, kFirstRechargeName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemBundleFirstRecharge::OnButtonClose,
                            kFirstRechargeName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemBundleFirstRecharge::OnButtonClose,
                            kFirstRechargeName);
  mPortrait = WidgetRefs::At<RawImage>(root, "Window/Portrait/Image");
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    bar->Init();
    // Tabs can be added only after the bar's own Init, and in the array's order.
    for (const FirstRechargeKind kind : kFirstRechargeKinds)
      if (GameObject* tab = bar->AddButton(
              Localization::Get(kind == FirstRechargeKind::COST100 ? "first_recharge_tab_2" : "first_recharge_tab_1")))
        tab->SetName(TextFormat::Format("Tab_{0}", static_cast<int32_t>(kind)));
    const Ref<UISystemBundleFirstRecharge> self(this);
    bar->OnTabChange.AddListener(Ref<Object>(this), [self](int index) {
      UISystemBundleFirstRecharge* screen = self.Get();
      // The index subscripts the tier array, so values outside it are dropped.
      if (!screen || index < 0 || index >= static_cast<int>(std::size(kFirstRechargeKinds))) return;
      screen->ShowKind(kFirstRechargeKinds[index]);
    });
  } else {
    Log::Error("{0}: no tier tab bar at Window/TabBar", kFirstRechargeName);
  }
  // The statuses still reach the account cache while the screen holds the message.
  const Ref<UISystemBundleFirstRecharge> self(this);
  // Registered before Preparation sends its request, so the reply finds the handler. AboutToClose
  // undoes it, and the checked reference covers a callback that arrives after the screen is gone.
  LocalPlayer::OpenFirstRechargeScreen(this, [self] {
    if (UISystemBundleFirstRecharge* screen = self.Get()) screen->HandleFirstRechargeRecordLoad();
  });
}

Routine UISystemBundleFirstRecharge::Preparation() {
  // The reply sets mLoaded through HandleFirstRechargeRecordLoad, which ends the wait below.
  ServerRequest::RequestAcceptFirstRechargeStatusLoad();
  // The screen stays hidden until the statuses come, behind the input blocker.
  const Ref<UISystemBundleFirstRecharge> self(this);
  bool gaveUp = false;
  co_await ServerWait::Await(
      [self] {
        const UISystemBundleFirstRecharge* screen = self.Get();
        // A destroyed screen also ends the wait, as its mLoaded could no longer change.
        return !screen || screen->mLoaded;
      },
      "The first-recharge statuses", &gaveUp);
  // The normal way out: returning lets the framework go on to show the screen.
  if (!gaveUp) co_return;
  // Without the statuses nothing true can be shown: the screen goes unseen.
  Close(0.0f);
  // This condition never holds, so Preparation does not finish and the closing screen is not shown
  // in the meantime.
  co_await WaitUntil([] { return false; });
}

void UISystemBundleFirstRecharge::PostInit() {
  // Selecting the tab draws the tier through the listener; without a bar the default tier is drawn
  // directly.
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->SetTab(0);
  else ShowKind(mKind);
  // Needed as a separate step, because ShowKind skips the portrait as long as none has been bound.
  ShowPortrait();
}

void UISystemBundleFirstRecharge::ShowPortrait() {
  const int32_t dayOne = DayOneHero(mKind);
  // From here on "kind" is a hero's id, not a tier.
  const int32_t kind = dayOne > 0 ? dayOne : showcaseHero;
  // The same hero again (a status reply, a tab of the same hero) keeps the picture bound.
  if (kind == mPortraitHero) return;
  // Recorded before the lookup, so a hero missing from the table is warned about once and not on
  // every tab change.
  mPortraitHero = kind;
  GameObject& root = gameObject();
  const auto hero = PawnTable::Get(kind);
  if (hero) UIHelper::SetupHalfPortrait(*hero, 0, mPortrait.Get(), nullptr);
  else Log::Warning("{0}: no hero {1} for the portrait", kFirstRechargeName, kind);
  // The caption names the hero only if day 1 really grants it; the fallback hero gets the general
  // caption.
  if (dayOne > 0 && hero)
    WidgetRefs::SetText(
        WidgetRefs::At<Text>(root, "Window/Portrait/Ribbon/Caption"),
        TextFormat::Format(Localization::Get("first_recharge_showcase_hero"), Localization::Get(hero->mNameID)));
  else WidgetRefs::SetCaption(root, "Window/Portrait/Ribbon/Caption", "first_recharge_showcase");
}

void UISystemBundleFirstRecharge::HandleFirstRechargeRecordLoad() {
  // The first message releases Preparation; later ones find the flag set and just redraw.
  mLoaded = true;
  Refresh();
}

// ---- Drawing ------------------------------------------------------------------------

void UISystemBundleFirstRecharge::ShowKind(FirstRechargeKind kind) {
  mKind = kind;
  Refresh();
  // Before the first draw the portrait waits for PostInit.
  if (mPortraitHero != 0) ShowPortrait();
}

void UISystemBundleFirstRecharge::FillRow(DayRow& row, int32_t day) {
  const auto data = FirstRechargeTable::Get(static_cast<int32_t>(mKind), day);
  std::size_t shown = 0;
  if (data)
    for (const auto& reward : data->mContent) {
      // Empty entries are skipped without leaving a gap: with the second of three empty, the other
      // two fill Item_0 and Item_1. Rewards beyond the number of cards are not drawn.
      if (!reward || reward->mType == MerchType::Nothing || shown >= row.cards.size()) continue;
      GameObject* card = row.cards[shown].Get();
      if (!card) continue;
      // Switched on again each time, since the same rows serve both tiers and the tier drawn
      // before may have hidden this card.
      WidgetRefs::SetShown(card, true);
      UIInfoFiller::Merchandise filler(card->Find("Thumbnail"), doTooltips);
      if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(*reward, true, *sprites);
      else Log::Error("{0}: no runtimeSprites, day {1} left unfilled", kFirstRechargeName, day);
      ++shown;
    }
  // A missing row leaves the day empty.
  for (std::size_t i = shown; i < row.cards.size(); ++i) WidgetRefs::SetShown(row.cards[i], false);
  const int32_t claimed = ClaimedDays(mKind);
  // With one day claimed, the filled cards of day 1 get the mask, while days 2 and 3 highlight
  // their first card. Unfilled cards get neither.
  for (std::size_t i = 0; i < row.cards.size(); ++i) {
    WidgetRefs::SetShown(row.masks[i], i < shown && day <= claimed);
    WidgetRefs::SetShown(row.highlights[i], i == 0 && shown > 0 && day > claimed);
  }
}

void UISystemBundleFirstRecharge::Refresh() {
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(root, "Window/Title",
                         mKind == FirstRechargeKind::COST100 ? "first_recharge_bonus_4" : "first_recharge_bonus_1");
  for (int32_t day = 1; day <= kDays; ++day) FillRow(mRows[static_cast<std::size_t>(day - 1)], day);
  // Worked out once for all three buttons, so exactly one of them shows.
  const Offer offer = OfferFor(mKind);
  WidgetRefs::SetShown(mRecharge, offer == Offer::Recharge);
  WidgetRefs::SetShown(mClaim, offer == Offer::Claim);
  WidgetRefs::SetShown(mClaimed, offer == Offer::Claimed);
  // Above 0 only while a claimed day waits for the next date, so this notice appears beside the
  // claimed button.
  const int32_t tomorrow = DayOpeningTomorrow(mKind);
  WidgetRefs::SetShown(root.Find("Window/NextDay"), tomorrow > 0);
  if (tomorrow > 0)
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/NextDay"),
                        TextFormat::Format(Localization::Get("first_recharge_next_day"), tomorrow));
}

// ---- Buttons ------------------------------------------------------------------------

void UISystemBundleFirstRecharge::OnButtonAccept() {
  // The screen lingers for a moment while closing, and a press during that time must not act.
  if (closing()) return;
  if (ReachTime(mKind) <= 0) {
    // The server has not told the tier's reach time: nothing can be claimed yet.
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("first_recharge_not_reached")))
      box->SetButtonLayout(1);
    return;
  }
  // Counted from the reach day: 1 on that day, 2 on the next, and still 3 five days later. The
  // lower bound covers a server time that lies before the reach time.
  const int32_t day = std::clamp(DaysSinceReach(mKind) + 1, 1, kDays);
  // The masks and the button are not changed here; they are redrawn when the account's statuses
  // come in.
  ServerRequest::RequestAcceptFirstRechargeReward(static_cast<int32_t>(mKind), day);
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("first_recharge_accepted")))
    box->SetButtonLayout(1);
}

void UISystemBundleFirstRecharge::OnButtonRecharge() {
  if (closing()) return;
  // Closed first, so that further presses are ignored while the purchase popup opens.
  Close(kCloseLinger);
  UISystemPurchaseGoldPopup::Show();
}

void UISystemBundleFirstRecharge::OnButtonClose() {
  if (closing()) return;
  // The castle's entry button goes once the first charge is complete, and only if the castle
  // screen exists at that moment.
  if (LocalPlayer::IsFirstChargeComplete())
    if (UISystemCastle* castle = UISystem::Get<UISystemCastle>()) castle->SetFirstRechargeButton(false);
  Close(kCloseLinger);
}

// ---- Closing ------------------------------------------------------------------------

void UISystemBundleFirstRecharge::AboutToClose() {
  AnimatedScreen::AboutToClose();
  if (RawImage* image = mPortrait.Get()) {
    // Unbinds the picture; the image is then disabled so that no blank rectangle is drawn while
    // the screen leaves.
    image->SetTexture(std::string());
    image->SetEnabled(false);
  }
  // Without this reset the same-hero test in ShowPortrait would skip binding the picture again.
  mPortraitHero = 0;
  // Also the first step of a destruction without Close: the account's handler hears
  // 1407 again from here on.
  LocalPlayer::CloseFirstRechargeScreen();
}
