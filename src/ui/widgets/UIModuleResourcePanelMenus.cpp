// The resource panel's two drop-down menus (community and bonus): building them, their
// buttons and bubbles, expanding and collapsing on the panel's curves, and showing or
// hiding both with a fade.

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/OnlineRewardData.h"
#include "model/PopupBundleInstance.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalEvents.h"
#include "state/LocalFriendList.h"
#include "state/LocalMailbox.h"
#include "state/LocalNotice.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "state/LocalShop.h"
#include "state/LocalVip.h"
#include "state/OfferLinks.h"
#include "tables/PeriodicalBundleSubType.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/GrowthPlanBadge.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

using Panel = UIModuleResourcePanel;

// A menu's visible height: the height of its scroll rectangle.
float HeightOf(const RectTransform& rect) { return rect.rect().height; }

// Goes through the anchor-aware setter so that the rectangle ends up exactly this tall however it
// is anchored; a plain size delta would be taken relative to the anchors.
void SetHeightOf(RectTransform& rect, float height) {
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

// Switches the widget's whole object, children included. A null widget is skipped, so a layout may
// leave a button out.
void SetShownIf(Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

// The argument fills the first of the three slots handed to the screen. The other two are zero,
// and so is the first when the caller gives none.
void OpenMenuScreen(std::string_view typeName, const std::string& scene, int32_t argument = 0) {
  RegisteredScreen::OpenScene(typeName, scene, {argument, 0, 0});
}

// Arguments of the menu screens' Show.
constexpr int32_t kNewEventsAllTabs = 9;     // UISystemNewEvents first-level tag Count
constexpr int32_t kRechargeDisparity = 1;    // UISystemNewEventsRecharge tag UIDisparityBundle
constexpr int32_t kMerchantBlackMarket = 0;  // MerchantType BlackMarket
// Both intervals go to SetTickInterval in InitBonus. At 2.0 against 0.5, the talent bubble ticks
// once for every four ticks of the daily quests bubble.
constexpr float kDailyQuestsBubbleInterval = 0.5f;
constexpr float kTalentBubbleInterval = 2.0f;

GameObject* BubbleRootOf(Button* button) { return button ? button->gameObject().Find("BubbleRoot") : nullptr; }

// A state bubble under the button's "BubbleRoot"; null without the button or the root.
UIStateBubble* AddButtonBubble(Button* button, UIStateBubble::ConditionCall condition) {
  return UIStateBubble::AddBubble(BubbleRootOf(button),
                                  std::vector<UIStateBubble::ConditionCall>{std::move(condition)});
}

// The arrow's bubble pops out while any of the menu's inner bubbles does.
UIStateBubble* AddArrowBubble(Button* arrow, const std::vector<Ref<UIStateBubble>>& inside) {
  // Inner bubbles whose button or root is absent arrive as null and are dropped here, so the
  // arrow's bubble is built only from ones that exist.
  std::vector<UIStateBubble*> subs;
  for (const Ref<UIStateBubble>& bubble : inside)
    if (bubble) subs.push_back(bubble.Get());
  return UIStateBubble::AddBubble(BubbleRootOf(arrow), subs);
}

}  // namespace

// ---- One menu -----------------------------------------------------------------------------

Panel::ModuleDropDown::ModuleDropDown(GameObject& root, UIModuleResourcePanel& owner, bool community)
    : mRoot(&root), mOwner(&owner), mCommunity(community) {
  mScrollRoot = root.GetComponentAt<RectTransform>("Scroll");
  mScroll = root.GetComponentAt<ScrollRect>("Scroll");
  // The height found at construction becomes the collapsed height, so it must be read before
  // anything resizes the scroll. Collapse and CollapseDirectly both return to it.
  if (RectTransform* scroll = mScrollRoot.Get()) mOriginHeight = HeightOf(*scroll);
  mContent = root.Find("Scroll/Viewport/Content");
  if (GameObject* content = mContent.Get()) mContentCanvas = content->GetOrAddComponent<CanvasGroup>();
  mArrowDown = root.GetComponentAt<Button>("Scroll/Expand");
  mArrowUp = root.GetComponentAt<Button>("Scroll/Collapse");
  mCanvasGroupDropDown = root.GetOrAddComponent<CanvasGroup>();
  // The handlers capture this menu as a raw pointer. The panel given as the listener's object is
  // also the one that keeps the menu alive, through a unique_ptr.
  if (Button* down = mArrowDown.Get()) down->onClick().AddListener(Ref<Object>(&owner), [this] { Expand(); });
  if (Button* up = mArrowUp.Get()) up->onClick().AddListener(Ref<Object>(&owner), [this] { Collapse(); });
}

GameObject* Panel::ModuleDropDown::root() const { return mRoot.Get(); }
RectTransform* Panel::ModuleDropDown::scrollRoot() const { return mScrollRoot.Get(); }
CanvasGroup* Panel::ModuleDropDown::contentCanvas() const { return mContentCanvas.Get(); }
CanvasGroup* Panel::ModuleDropDown::canvasGroup() const { return mCanvasGroupDropDown.Get(); }
GameObject* Panel::ModuleDropDown::content() const { return mContent.Get(); }
Button* Panel::ModuleDropDown::arrowDown() const { return mArrowDown.Get(); }
Button* Panel::ModuleDropDown::arrowUp() const { return mArrowUp.Get(); }
// Follows the latest resize only, since StartResize stops the earlier routine before it stores a
// new handle.
bool Panel::ModuleDropDown::resizing() const { return mTweener.IsRunning(); }

void Panel::ModuleDropDown::SetArrowsInteractable(bool interactable) {
  ExtensionFunctions::SetInteractable(mArrowDown.Get(), interactable);
  ExtensionFunctions::SetInteractable(mArrowUp.Get(), interactable);
}

// Works out the open height, prepares the content and leaves the motion to ResizeProcess. The
// arrows stop taking clicks here and get them back when that routine reaches its end, so a second
// click cannot start another resize midway.
void Panel::ModuleDropDown::Expand() {
  UIModuleResourcePanel* owner = mOwner.Get();
  if (!owner) return;
  UIModuleResourcePanel::CheckPopupBundle();
  SetArrowsInteractable(false);
  // The open height is the content's height plus offset, capped for the community menu. Say offset
  // is 20, the cap 600 and the content 700 tall: 720 becomes 600, and the rest is reached by
  // scrolling. Without a content rectangle the target is offset alone.
  float target = offset;
  if (GameObject* content = mContent.Get())
    if (auto* rect = content->GetComponent<RectTransform>()) target += HeightOf(*rect);
  if (mCommunity) {
    if (GameObject* effect = mEffetcPopupBundle.Get()) effect->SetActive(true);
    target = std::min(target, kCommunityMaxHeight);
    // Asked once per expansion, so a change in MonthFundBuyEnable while the menu is open shows at
    // the next Expand.
    if (GameObject* effect = mEffectMonthFund.Get()) effect->SetActive(LocalPlayer::MonthFundBuyEnable());
  }
  // 1 is the top of the content. Without this the menu would reopen wherever it was last scrolled
  // to.
  if (ScrollRect* scroll = mScroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  StartResize(target, true);
}

// Does not ask whether the menu is open: one already at its original height still runs through the
// whole collapse duration, and its arrows take no clicks meanwhile.
void Panel::ModuleDropDown::Collapse() {
  if (!mOwner) return;
  SetArrowsInteractable(false);
  if (mCommunity) {
    if (GameObject* effect = mEffetcPopupBundle.Get()) effect->SetActive(false);
    if (GameObject* effect = mEffectMonthFund.Get()) effect->SetActive(false);
  }
  StartResize(mOriginHeight, false);
}

// Reaches the collapsed state at once, without a routine. A running resize has to be stopped
// first, or its next frame would overwrite the height and alpha set here. The stopped routine
// never gets to its last lines, so the arrows and mExpanded are put right by hand.
void Panel::ModuleDropDown::CollapseDirectly() {
  if (UIModuleResourcePanel* owner = mOwner.Get()) owner->StopRoutine(mTweener);
  mTweener = {};
  SetShownIf(mArrowDown.Get(), true);
  SetShownIf(mArrowUp.Get(), false);
  if (RectTransform* scroll = mScrollRoot.Get()) SetHeightOf(*scroll, mOriginHeight);
  if (CanvasGroup* content = mContentCanvas.Get()) content->SetAlpha(0.0f);
  SetArrowsInteractable(true);
  mExpanded = false;
}

void Panel::ModuleDropDown::StartResize(float target, bool expand) {
  UIModuleResourcePanel* owner = mOwner.Get();
  if (!owner) return;
  // Two resizes at once would write different heights to the same rectangle in one frame. Stopping
  // the old one leaves height and alpha where they were, and the new one starts from there.
  owner->StopRoutine(mTweener);
  mTweener = owner->StartRoutine(ResizeProcess(mOwner, this, target, expand));
}

// The menu is owned by the panel that owns this routine: both go together.
Routine Panel::ModuleDropDown::ResizeProcess(Ref<UIModuleResourcePanel> owner, ModuleDropDown* menu, float target,
                                             bool expand) {
  // The arrows swap as the motion starts, so the one for the opposite direction is already
  // visible, though it takes no clicks until the end.
  SetShownIf(menu->mArrowDown.Get(), !expand);
  SetShownIf(menu->mArrowUp.Get(), expand);
  RectTransform* scroll = menu->mScrollRoot.Get();
  // The starting height and alpha are read from the widgets rather than assumed, so a resize that
  // replaces an unfinished one carries on without a jump.
  const float fromHeight = scroll ? HeightOf(*scroll) : 0.0f;
  const float duration = expand ? owner->expandDuration : owner->collapseDuration;
  CanvasGroup* content = menu->mContentCanvas.Get();
  const float fromAlpha = content ? content->alpha() : 0.0f;
  const float toAlpha = expand ? 1.0f : 0.0f;
  const AnimationCurve& curve = expand ? owner->dropdownExpandCurve : owner->dropdownCollapseCurve;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    // The clamp absorbs a long last frame: 0.32 of 0.30 seconds counts as 1. Height follows the
    // curve while alpha is linear. Going from 100 to 500 at t = 0.25, with a curve value of 0.5
    // there, gives a height of 300; an alpha rising from 0 to 1 is then 0.25.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // The widgets are looked up again each frame because they may have been destroyed while the
    // routine was suspended.
    if (RectTransform* s = menu->mScrollRoot.Get())
      SetHeightOf(*s, fromHeight + (target - fromHeight) * curve.Evaluate(t));
    if (CanvasGroup* c = menu->mContentCanvas.Get()) c->SetAlpha(fromAlpha + (toAlpha - fromAlpha) * t);
    co_await NextFrame();
  }
  menu->SetArrowsInteractable(true);
  // Changes only after a completed resize; while one is running, mExpanded still holds the earlier
  // state.
  menu->mExpanded = expand;
}

// ---- Both menus --------------------------------------------------------------------------

void Panel::SetDropDownInvisibility(bool shown) {
  // True shows the menus and false hides them, whatever the name suggests. Only a change of state
  // does anything, so repeated calls restart neither the fade nor the collapse.
  if (shown == mDropDownInvisibility) return;
  mDropDownInvisibility = shown;
  ModuleDropDown* menus[] = {mCommunityDropDown, mBonusDropDown};
  if (shown) {
    // Each fade is run by the menu's own panel, so a menu whose owner is gone is skipped.
    for (ModuleDropDown* menu : menus)
      if (menu)
        if (UIModuleResourcePanel* panel = menu->mOwner.Get())
          panel->StartRoutine(FadeInProcess(menu->mOwner, menu, 0.0f, 1.0f, kFadeInDuration));
    return;
  }
  // The menus vanish at once and then collapse out of sight. This works because the resize routine
  // is started on the panel, not on the root that was just deactivated.
  for (ModuleDropDown* menu : menus)
    if (menu && menu->root()) menu->root()->SetActive(false);
  for (ModuleDropDown* menu : menus)
    if (menu) menu->Collapse();
}

Routine Panel::FadeInProcess(Ref<UIModuleResourcePanel> panel, ModuleDropDown* menu, float from, float to,
                             float duration) {
  // Alpha is set before the root is activated, so the menu cannot appear at its old opacity first.
  if (CanvasGroup* group = menu->mCanvasGroupDropDown.Get()) group->SetAlpha(from);
  // The whole panel ignores input during the fade. It is released only by the last line of this
  // routine, so code that stops the routine early must release it itself.
  panel->SetInteractable(false);
  if (GameObject* root = menu->root()) root->SetActive(true);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    // The last pass evaluates the curve at 1, so the menu arrives at the requested alpha only if
    // dropdownAlphaCurve ends at 1.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (CanvasGroup* group = menu->mCanvasGroupDropDown.Get())
      group->SetAlpha(from + (to - from) * panel->dropdownAlphaCurve.Evaluate(t));
    co_await NextFrame();
  }
  panel->SetInteractable(true);
}

// Animates both menus back to their original height. A menu that was never built is null and is
// passed over.
void Panel::Collapse() {
  if (mCommunityDropDown) mCommunityDropDown->Collapse();
  if (mBonusDropDown) mBonusDropDown->Collapse();
}

// ---- Community menu ----------------------------------------------------------------------

void Panel::InitCommunity() {
  GameObject& root = gameObject();
  GameObject* menuRoot = root.Find("Community");
  // Without this child nothing below is set up: no menu, no buttons and no bubbles. Code that uses
  // them therefore has to test for null.
  if (!menuRoot) {
    Log::Warning("UIModuleResourcePanel: {0} has no Community menu", root.name());
    return;
  }
  mCommunity = std::make_unique<ModuleDropDown>(*menuRoot, *this, true);
  // mCommunity owns the menu, while mCommunityDropDown is the plain pointer that Collapse and
  // SetDropDownInvisibility go through. It must not outlive the owner.
  mCommunityDropDown = mCommunity.get();
  GameObject* content = root.Find("Community/Scroll/Viewport/Content");
  // Five entries or fewer are clamped, which rules out elastic overshoot at the ends. With six or
  // more the scroll keeps the movement type it already has.
  if (content && content->childCount() <= 5)
    if (ScrollRect* scroll = root.GetComponentAt<ScrollRect>("Community/Scroll"))
      scroll->SetMovementType(ScrollRect::MovementType::Clamped);

  // This button sits beside the scroll, not inside it, so collapsing the menu does not cut it off.
  mButtonNewEvents = root.GetComponentAt<Button>("Community/NewEvents");
  const std::string at = "Community/Scroll/Viewport/Content/";
  mButtonNewEventsRecharge = root.GetComponentAt<Button>(at + "NewEventsRecharge");
  mButtonPopupBundle = root.GetComponentAt<Button>(at + "PopupBundle");
  mButtonBlackmarket = root.GetComponentAt<Button>(at + "BlackMarket");
  mButtonMonthFund = root.GetComponentAt<Button>(at + "MonthFund");
  mButtonMailbox = root.GetComponentAt<Button>(at + "Mailbox");
  mButtonEventsRecharge = root.GetComponentAt<Button>(at + "EventsRecharge");
  mEffetcPopupBundle = root.Find(at + "PopupBundle/Effect");
  mEffectMonthFund = root.Find(at + "MonthFund/BuyEffect");
  // Both effects start switched off, to match a menu that has yet to be expanded.
  if (GameObject* effect = mEffetcPopupBundle.Get()) effect->SetActive(false);
  if (GameObject* effect = mEffectMonthFund.Get()) effect->SetActive(false);

  // Takes the Ref rather than the button so that an entry absent from the layout is skipped here
  // instead of at every call.
  auto bind = [this](const Ref<Button>& button, auto handler) {
    if (Button* b = button.Get()) b->onClick().AddListener(Ref<Object>(this), std::move(handler));
  };
  bind(mButtonNewEvents, [] { OpenMenuScreen("UISystemNewEvents", "NewEvents", kNewEventsAllTabs); });
  bind(mButtonMailbox, [] { OpenMenuScreen("UISystemMailbox", "Mailbox"); });
  bind(mButtonMonthFund, [] { OpenMenuScreen("UISystemMonthFund", "MonthFund"); });
  bind(mButtonNewEventsRecharge,
       [] { OpenMenuScreen("UISystemNewEventsRecharge", "NewEventsRecharge", kRechargeDisparity); });
  bind(mButtonBlackmarket, [] { OpenMenuScreen("UISystemMerchant", "MerchantBlackMarket", kMerchantBlackMarket); });
  bind(mButtonPopupBundle, [this] { OnButtonPopupBundle(); });
  bind(mButtonEventsRecharge, [this] { OnButtonEventsRecharge(); });

  // Bubbles: the three inside the scroll are summed on the down arrow.
  AddButtonBubble(mButtonNewEvents.Get(), [] {
    return LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Daily) ||
           LocalPlayer::anyEarlyAdopterCanReceive() || LocalEvents::isDailyLoginCanAccive() ||
           LocalPlayer::anyConveneCanReceive() || LocalPlayer::onlineReward().IsFinished() ||
           LocalPlayer::anyCumulativeRechargeCanReceive();
  });
  AddButtonBubble(mButtonMailbox.Get(), [] { return LocalMailbox::HasUnread() || LocalMailbox::NeedReload(); });
  // The mailbox and month fund bubbles appear on their own buttons only; neither is passed on to
  // the arrow.
  AddButtonBubble(mButtonMonthFund.Get(), [] { return LocalPlayer::MonthFundReceived(); });
  std::vector<Ref<UIStateBubble>> inside;
  inside.emplace_back(AddButtonBubble(mButtonNewEventsRecharge.Get(), [] {
    // growthPlanFinished is tested before it is called because it may hold no function; the growth
    // plan part then counts as false.
    return LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Weekly) ||
           LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Monthly) || LocalPlayer::MonthCardFinished() ||
           LocalShop::SelectableProductsBubble(0, 0) ||
           (GrowthPlanBadge::growthPlanFinished &&
            (GrowthPlanBadge::growthPlanFinished(1) || GrowthPlanBadge::growthPlanFinished(2)));
  }));
  inside.emplace_back(AddButtonBubble(mButtonBlackmarket.Get(), [] { return LocalNotice::BlackMarketFreeRestock(); }));
  inside.emplace_back(AddButtonBubble(mButtonPopupBundle.Get(), [] {
    // Runs before the list is read, so that any change it makes to the bundles counts in the same
    // evaluation. An empty list gives no bubble.
    CheckPopupBundle();
    const auto& bundles = LocalPlayer::popupBundles();
    return std::any_of(bundles.begin(), bundles.end(), [](const auto& b) { return b.mActiveBubble; });
  }));
  for (const Ref<UIStateBubble>& bubble : inside)
    if (bubble) mDropDownBubbles.push_back(bubble);
  if (UIStateBubble* arrow = AddArrowBubble(mCommunity->arrowDown(), inside)) mDropDownBubbles.emplace_back(arrow);
  // A feature-lock overlay on the black market governs it by the BlackMarket unlock.
  if (Button* market = mButtonBlackmarket.Get())
    if (auto* lock = market->gameObject().GetComponent<UIModuleFeatureCheck>())
      lock->SetCondition(UnlockableFeature::BlackMarket, 0);
  // mButtonVIP is not looked up in this method, so it has to be set before InitCommunity runs;
  // while it is null no VIP bubble is made.
  if (UIStateBubble* vip = AddButtonBubble(mButtonVIP.Get(), [] { return LocalVip::HasRewardToAccept(); }))
    mDropDownBubbles.emplace_back(vip);
}

void Panel::OnButtonPopupBundle() {
  // Checked again at the click, since the button can still be on screen when the check no longer
  // passes. The player then gets a message instead of the bundle screen.
  if (CheckPopupBundle()) {
    OpenMenuScreen("UISystemPopupBundle", "PopupBundle", 0);
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("purchase_popup_bundle_overtime")))
    box->SetButtonLayout(1);
}

// The classic recharge list, which leads to the promotion, periodical, disparity and
// mission bundle screens.
void Panel::OnButtonEventsRecharge() { OpenMenuScreen("UISystemEventsRecharge", "EventsRecharge"); }

void Panel::OnButtonEvents() { OpenMenuScreen("UISystemEvents", "Events"); }

// ---- Bonus menu --------------------------------------------------------------------------

void Panel::InitBonus() {
  GameObject& root = gameObject();
  GameObject* menuRoot = root.Find("Bonus");
  // As with the community menu, a missing root ends the setup here, before any bonus button is
  // looked up or bound.
  if (!menuRoot) {
    Log::Warning("UIModuleResourcePanel: {0} has no Bonus menu", root.name());
    return;
  }
  mBonus = std::make_unique<ModuleDropDown>(*menuRoot, *this, false);
  mBonusDropDown = mBonus.get();
  mButtonDailyQuests = root.GetComponentAt<Button>("Bonus/DailyQuests");
  const std::string at = "Bonus/Scroll/Viewport/Content/";
  mButtonInventory = root.GetComponentAt<Button>(at + "Inventory");
  mButtonFriendList = root.GetComponentAt<Button>(at + "FriendList");
  mButtonTarotCard = root.GetComponentAt<Button>(at + "TarotCard");
  mButtonTalent = root.GetComponentAt<Button>(at + "Talent");
  mButtonDailyLogin = root.GetComponentAt<Button>(at + "DailyLogin");
  mButtonClassicEvents = root.GetComponentAt<Button>(at + "ClassicEvents");
  if (Text* label = root.GetComponentAt<Text>(at + "ClassicEvents/Label"))
    label->SetText(Localization::Get("hub_menu_classic_events"));
  auto bind = [this](const Ref<Button>& button, auto handler) {
    if (Button* b = button.Get()) b->onClick().AddListener(Ref<Object>(this), std::move(handler));
  };
  bind(mButtonDailyQuests, [] { OpenMenuScreen("UISystemDailyQuests", "DailyQuests"); });
  bind(mButtonInventory, [] { OpenMenuScreen("UISystemInventory", "Inventory"); });
  bind(mButtonFriendList, [this] { OnButtonFriendList(); });
  bind(mButtonTarotCard, [] { OpenMenuScreen("UISystemTarotCard", "TarotCard"); });
  bind(mButtonTalent, [] { OpenMenuScreen("UISystemTalentTree", "TalentTree"); });
  bind(mButtonDailyLogin, [] { OpenMenuScreen("UISystemDailyLogin", "DailyLogin"); });
  bind(mButtonClassicEvents, [this] { OnButtonEvents(); });

  // Has to follow the lookups above, because it works on the buttons they found. The month fund
  // button comes from InitCommunity, so it is covered here only if that ran first.
  ApplyBonusFeatureChecks();

  // The daily quests button lies outside the scroll, so its bubble gets its own interval but is
  // not added to the arrow's sum.
  if (UIStateBubble* quests = AddButtonBubble(mButtonDailyQuests.Get(), [] { return LocalQuests::DailyQuestAny(); }))
    quests->SetTickInterval(kDailyQuestsBubbleInterval);
  std::vector<Ref<UIStateBubble>> inside;
  UIStateBubble* talent = AddButtonBubble(mButtonTalent.Get(), [] {
    // The unlock is tested first, so a locked talent tree shows no bubble and TalentUpgradable is
    // not even asked.
    return LocalPlayer::FeatureCheck(UnlockableFeature::TalentTree, 0) && LocalNotice::TalentUpgradable();
  });
  if (talent) talent->SetTickInterval(kTalentBubbleInterval);
  // May add a null when the talent button or its root is absent; AddArrowBubble and the loop below
  // both skip it.
  inside.emplace_back(talent);
  inside.emplace_back(AddButtonBubble(mButtonInventory.Get(), [] {
    return LocalNotice::PawnShardAny() || LocalNotice::GearShardAny() || LocalNotice::PawnGachaShardAny() ||
           LocalNotice::RandomFactionPawnShard3Any() || LocalNotice::LootcrateAvailable();
  }));
  inside.emplace_back(AddButtonBubble(
      mButtonFriendList.Get(), [] { return LocalFriendList::allReadFlag() || LocalFriendList::receptorFlag(); }));
  // The event list lights up when one of its entries does (the events button outside the
  // menu already calls on the same events, so the menu's arrow does not add it).
  AddButtonBubble(mButtonClassicEvents.Get(), [] {
    // A claimable early adopter reward counts only while the event itself is available; the other
    // two conditions stand alone.
    return LocalEvents::NewComerLoginBonusAny() ||
           (LocalEvents::isEarlyAdopterAvailable() && LocalPlayer::anyEarlyAdopterCanReceive()) ||
           LocalEvents::FestivalEventAny();
  });
  for (const Ref<UIStateBubble>& bubble : inside)
    if (bubble) mDropDownBubbles.push_back(bubble);
  // Sums talent, inventory and friend list, so the collapsed menu still signals what its hidden
  // buttons would show.
  if (UIStateBubble* arrow = AddArrowBubble(mBonus->arrowDown(), inside)) mDropDownBubbles.emplace_back(arrow);
}

// Repeats the checks InitBonus made, so that the buttons can follow an unlock that happens after
// the menus were built.
void Panel::RefreshBonusUnlockableButtons() { ApplyBonusFeatureChecks(); }

void Panel::ApplyBonusFeatureChecks() {
  UnlockableFeatureManager::DoFeatureCheck(mButtonMonthFund.Get(), UnlockableFeature::MonthFund, 0);
  // The tarot card check is given an extra predicate on a VIP privilege; the other three pass only
  // the feature and a zero.
  UnlockableFeatureManager::DoFeatureCheck(
      mButtonTarotCard.Get(), UnlockableFeature::TarotCard,
      [] { return LocalVip::IsPrivilegeUseable(VipPrivilegeType::OpenTarotCard, 0, 0); }, 0);
  UnlockableFeatureManager::DoFeatureCheck(mButtonFriendList.Get(), UnlockableFeature::FriendList, 0);
  UnlockableFeatureManager::DoFeatureCheck(mButtonTalent.Get(), UnlockableFeature::TalentTree, 0);
}

void Panel::OnButtonFriendList() {
  // The unlock is tested at the click as well as in ApplyBonusFeatureChecks. A locked list leads
  // to a message that includes the requirement from the feature's table row.
  if (LocalPlayer::FeatureCheck(UnlockableFeature::FriendList, 0)) {
    OpenMenuScreen("UISystemFriendList", "FriendList");
    return;
  }
  const auto row = UnlockableFeatureTable::Get(UnlockableFeature::FriendList, 0);
  // Without a table row there is no requirement to put in the message, so the click does nothing.
  if (!row) return;
  if (UISystemPopupBox* box =
          UISystemPopupBox::Show(TextFormat::Format(Localization::Get("friend_open_level"), row->mRequirement)))
    box->SetButtonLayout(1);
}
