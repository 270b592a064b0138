/*
 * Drives the resource bar above the hub screens: counters, power rating, purchase buttons and the
 * two drop-down menus. Init looks up the widgets by path, binds the clicks and stores many handles
 * in statics, so the static operations act on the panel that was initialized last. Tick then polls
 * the player state and rewrites a label when its number differs from the stored one, while the
 * rating changes only through UpdateTotalRating. ShowMode picks the visible counters for a screen
 * and leaves the gold button's place to ShowGold, which relies on the positions Init recorded.
 * Widget lookups may come back empty, so uses check the handle first.
 */
#include "ui/widgets/UIModuleResourcePanel.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/PopupBundleInstance.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalArena.h"
#include "state/LocalFriendList.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "state/OfferLinks.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemTray.h"

namespace {

// Takes null, so callers can pass the result of a handle's Get() directly; a missing or destroyed
// widget is then skipped.
void SetShown(Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Binds a button's click to a handler of the panel, when the button is there.
template <class F>
void Bind(const Ref<Button>& button, UIModuleResourcePanel& panel, F handler) {
  // Handlers that capture the panel do so by raw this, so the panel itself is passed along as the
  // listener's owner.
  if (Button* b = button.Get()) b->onClick().AddListener(Ref<Object>(&panel), std::move(handler));
}

// The market shop's class tab of its silver and other goods.
constexpr int32_t kMarketshopOther = 2;

void ShowMessage(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

// A feature screen that another part of the client owns, opened as its additive scene;
// its absence from this build is logged.
void OpenScreen(std::string_view typeName, const std::string& scene) { RegisteredScreen::OpenScene(typeName, scene); }

// The class of a listed screen by its registered name ("UISystemSummon"); screens of a
// registered subclass count by their own name.
bool IsScreenOf(const UISystem* screen, std::string_view typeName) { return screen && screen->TypeName() == typeName; }

// A curve from data: a list of keys [time, value] or [time, value, inTangent,
// outTangent]. A malformed curve is logged and the default kept.
bool ReadCurve(const nlohmann::ordered_json& json, AnimationCurve& out) {
  // An empty list is refused as well. The getter in CurveProperty returns just that, so feeding
  // its value back in leaves the curve as it was and logs the warning.
  if (!json.is_array() || json.empty()) return false;
  AnimationCurve curve;
  for (const auto& key : json) {
    // Three elements are refused, since tangents come as a pair or not at all.
    if (!key.is_array() || (key.size() != 2 && key.size() != 4)) return false;
    Keyframe k;
    // The order of these pointers is the element order of a key. A key [0.5, 1] fills time and
    // value and leaves both tangents at the Keyframe defaults; [0.5, 1, 0, 2] sets all four.
    float* fields[] = {&k.time, &k.value, &k.inTangent, &k.outTangent};
    for (size_t i = 0; i < key.size(); ++i) {
      if (!key[i].is_number()) return false;
      const double v = key[i].get<double>();
      if (!std::isfinite(v)) return false;
      *fields[i] = static_cast<float>(v);
    }
    curve.AddKey(k);
  }
  // The target is assigned only after every key has passed, so a bad key in the middle of the list
  // leaves no half-read curve behind.
  out = std::move(curve);
  return true;
}

// Adds one curve property, with the member pointer choosing which curve it fills. The setter keeps
// name as a bare pointer for its warning, so the text must live as long as the registration; the
// callers pass string literals.
template <class R>
R& CurveProperty(R& r, const char* name, AnimationCurve UIModuleResourcePanel::*member) {
  return r.template Property<nlohmann::ordered_json>(
      name,
      [member, name](UIModuleResourcePanel& p, const nlohmann::ordered_json& v) {
        if (!ReadCurve(v, p.*member))
          Log::Warning("UIModuleResourcePanel: {0} is not a list of curve keys, kept", name);
      },
      [](const UIModuleResourcePanel&) { return nlohmann::ordered_json::array(); });
}

}  // namespace

void UIModuleResourcePanel::Register() {
  auto r = ComponentRegistry::Register<UIModuleResourcePanel>("UIModuleResourcePanel");
  UIModule::AddProperties(r)
      .Property("expandDuration", &UIModuleResourcePanel::expandDuration)
      .Property("collapseDuration", &UIModuleResourcePanel::collapseDuration)
      .Property("goldPositionOffset", &UIModuleResourcePanel::goldPositionOffset);
  CurveProperty(r, "dropdownExpandCurve", &UIModuleResourcePanel::dropdownExpandCurve);
  CurveProperty(r, "dropdownAlphaCurve", &UIModuleResourcePanel::dropdownAlphaCurve);
  CurveProperty(r, "dropdownCollapseCurve", &UIModuleResourcePanel::dropdownCollapseCurve);
}

// Puts the statics back to the initial values in the class declaration. The menu pointers are only
// dropped, not deleted, because the panel that built the menus owns them. Instance fields of an
// existing panel are untouched.
void UIModuleResourcePanel::ResetStatics() {
  mRatingLabel = {};
  mCurRating = -1.0f;
  mMoney.clear();
  goldPosition = goldPosition1 = {0.0f, 0.0f};
  mButtonSummon = mButtonFriendPoint = mButtonSummon1 = mButtonStamina = mButtonArenaAttempt = mButtonVIP = {};
  mButtonVipEffect = {};
  mButtonPopupBundle = {};
  mEffetcPopupBundle = mEffectMonthFund = {};
  mCommunityDropDown = mBonusDropDown = nullptr;
  mDropDownInvisibility = true;
}

// ---- Counter forms ---------------------------------------------------------------------

std::string UIModuleResourcePanel::MoneyText(int64_t money) { return StringHelper::ShortHandDigit(money, "N0"); }

std::string UIModuleResourcePanel::GoldText(int64_t gold) { return TextFormat::Number(gold, "N0"); }

// ---- Creation --------------------------------------------------------------------------

void UIModuleResourcePanel::Init() {
  GameObject& root = gameObject();
  mSummonLabel = root.GetComponentAt<Text>("Summon/Label");
  mFriendPointLabel = root.GetComponentAt<Text>("FriendPoint/Label");
  mSummon1Label = root.GetComponentAt<Text>("Summon1/Label");
  mArenaAttemptLabel = root.GetComponentAt<Text>("ArenaAttempt/Label");
  mRatingLabel = root.GetComponentAt<Text>("Rating/Text");
  // This is the value UpdateTotalRating compares against when PostInit calls it, so the label is
  // first written once the total differs from 0.
  mCurRating = 0.0f;

  // Replaces the handles of an earlier panel. The vector is empty until the first Init, which is
  // why ShowMode and ShowGold test its size before indexing.
  mMoney.assign(2, Ref<Button>());
  for (int i = 0; i < 2; ++i) {
    const std::string path = TextFormat::Format("Money_{0}", i);
    mMoneyLabel[static_cast<size_t>(i)] = root.GetComponentAt<Text>(path + "/Label");
    mMoney[static_cast<size_t>(i)] = root.GetComponentAt<Button>(path);
    mCurMoney[static_cast<size_t>(i)] = -1;
  }
  // The silver button opens the market shop on its Other class, where silver is sold.
  Bind(mMoney[0], *this,
       [] { RegisteredScreen::OpenScene("UISystemMarketshop", "MerchantMarketshop", {kMarketshopOther}); });
  if (Button* gold = mMoney[1].Get()) {
    Bind(mMoney[1], *this, [this] { OnButtonGold(); });
    UIStateBubble::AddBubble(gold->gameObject().Find("BubbleRoot"),
                             std::vector<UIStateBubble::ConditionCall>{[] { return LocalVip::HasRewardToAccept(); }});
    // Must be read before ShowGold moves the button, because this is the resting place it returns
    // to on screens other than the summon screen.
    if (auto* rect = gold->gameObject().GetComponent<RectTransform>()) goldPosition = rect->anchoredPosition();
  }
  // The z part of the offset is dropped. With the default offset, a button resting at (100, -20)
  // goes to (100, 35) on the summon screen. The sum is taken once here, so changing
  // goldPositionOffset later has no effect until another Init.
  goldPosition1 = goldPosition + glm::vec2(goldPositionOffset.x, goldPositionOffset.y);

  mButtonStamina = root.GetComponentAt<Button>("Stamina");
  mButtonSummon = root.GetComponentAt<Button>("Summon");
  // This button and Summon1 get no click handler here; the handles serve ShowMode, which shows and
  // hides them.
  mButtonFriendPoint = root.GetComponentAt<Button>("FriendPoint");
  mButtonSummon1 = root.GetComponentAt<Button>("Summon1");
  mButtonArenaAttempt = root.GetComponentAt<Button>("ArenaAttempt");
  mButtonVIP = root.GetComponentAt<Button>("ButtonVIP");
  Bind(mButtonStamina, *this, [this] { OnButtonStamina(); });
  Bind(mButtonSummon, *this, [this] { OnButtonSummon(); });
  Bind(mButtonArenaAttempt, *this, [this] { OnButtonArenaAttempt(); });
  Bind(mButtonVIP, *this, [this] { OnButtonVIP(); });
  mVIP = root.GetComponentAt<Text>("ButtonVIP/VIP");
  mVIPLabel = root.GetComponentAt<Text>("ButtonVIP/VIPLabel");
  if (Text* label = mVIPLabel.Get()) label->SetText(Localization::Get("player_vip_label"));

  InitCommunity();
  InitBonus();
  // The menu buttons' captions.
  const std::pair<const char*, std::string> captions[] = {
      {"Community/NewEvents", Localization::Get("hub_menu_events")},
      {"Community/Scroll/Viewport/Content/NewEventsRecharge", Localization::Get("hub_menu_recharge")},
      {"Community/Scroll/Viewport/Content/PopupBundle", Localization::Get("hub_menu_popup_bundle")},
      {"Community/Scroll/Viewport/Content/BlackMarket", Localization::Get("hub_menu_black_market")},
      {"Community/Scroll/Viewport/Content/MonthFund", Localization::Get("hub_menu_month_fund")},
      {"Community/Scroll/Viewport/Content/Mailbox", Localization::Get("hub_menu_mailbox")},
      {"Community/Scroll/Viewport/Content/EventsRecharge", Localization::Get("hub_menu_events_recharge")},
      {"Bonus/DailyQuests", Localization::Get("hub_menu_daily_quests")},
      {"Bonus/Scroll/Viewport/Content/Inventory", Localization::Get("hub_menu_inventory")},
      {"Bonus/Scroll/Viewport/Content/FriendList", Localization::Get("hub_menu_friends")},
      {"Bonus/Scroll/Viewport/Content/TarotCard", Localization::Get("hub_menu_tarot")},
      {"Bonus/Scroll/Viewport/Content/Talent", Localization::Get("hub_menu_talent")},
      {"Bonus/Scroll/Viewport/Content/DailyLogin", Localization::Get("hub_menu_daily_login")}};
  // An entry absent from the template is skipped, so a layout may leave out some of the menu
  // buttons.
  for (const auto& [path, caption] : captions)
    if (Text* label = root.GetComponentAt<Text>(std::string(path) + "/Label")) label->SetText(caption);
  // Both menus follow the choice the previous panel left.
  for (ModuleDropDown* menu : {mCommunity.get(), mBonus.get()})
    if (menu) SetShown(menu->root(), mDropDownInvisibility);

  mButtonVipEffect = root.Find("ButtonVIP/EffectRoot");
  CheckPopupBundle();
  mAnimator = root.GetComponent<Animator>();
  // Decided when the panel is created; Tick does not look at this state again.
  SetShown(mButtonMonthFund.Get(), LocalPlayer::MonthFundActived());
}

void UIModuleResourcePanel::PostInit() { UpdateTotalRating(); }

// Each static is cleared only if it still points at this panel's own menu. When a newer panel has
// already put its menus there, the pointers differ and must stay. The comparison runs while
// mCommunity and mBonus still hold their menus, before the base class cleanup.
void UIModuleResourcePanel::OnDestroy() {
  // The statics must not point at menus that go with this panel.
  if (mCommunityDropDown == mCommunity.get()) mCommunityDropDown = nullptr;
  if (mBonusDropDown == mBonus.get()) mBonusDropDown = nullptr;
  UIModule::OnDestroy();
}

// ---- Per-frame counters ----------------------------------------------------------------

void UIModuleResourcePanel::Tick(float deltaTime) {
  (void)deltaTime;
  // Writes a label only on change. With 12 stored, a value of 12 returns early, while 13 is stored
  // and formatted. A missing label returns before the stored value is touched, so the number is
  // not marked as shown when it was not.
  auto write = [](const Ref<Text>& label, auto value, auto& cached, auto text) {
    Text* t = label.Get();
    if (!t || value == cached) return;
    cached = value;
    t->SetText(text(value));
  };
  // Widens each counter to 64 bits so that the differently sized integers share one formatting
  // call.
  auto decimal = [](auto v) { return TextFormat::Number(static_cast<int64_t>(v)); };
  write(mSummonLabel, LocalPlayer::GetSummonResource(0), mCurSummon, decimal);
  write(mFriendPointLabel, LocalFriendList::friendPoint(), mCurFriendPoint, decimal);
  write(mSummon1Label, LocalPlayer::GetSummonResource(1), mCurSummon1, decimal);
  // The attempts alone decide whether to rewrite; the limit is read at that moment. Three attempts
  // with a limit of five give "3/5".
  write(mArenaAttemptLabel, LocalArena::stamina(), mCurArenaAttempt, [](int16_t attempts) {
    return TextFormat::Format("{0}/{1}", attempts, ServerReplication::arenaModule().mStaminaLimit);
  });
  // Without account data both money labels keep their last text.
  if (const DataStructure::AccountInfo* account = LocalPlayer::accountInfo()) {
    write(mMoneyLabel[0], account->mMoney[0], mCurMoney[0], MoneyText);
    write(mMoneyLabel[1], account->mMoney[1], mCurMoney[1], GoldText);
  }
  if (Text* vip = mVIP.Get()) vip->SetText(TextFormat::Number(int64_t{LocalVip::Level()}));
}

// ---- Static operations -----------------------------------------------------------------

void UIModuleResourcePanel::UpdateTotalRating() {
  Text* label = mRatingLabel.Get();
  if (!label) return;
  const float rating = LocalPlayer::GetTotalRating();
  // A rating that is not a number never equals the stored one, so it passes this test on each call
  // and the label is written again as 0.
  if (rating == mCurRating) return;
  mCurRating = rating;
  // Cut toward zero; a rating beyond the 64-bit range (or not a number) shows its bound.
  int64_t whole = 0;
  // The range is tested before the cast because converting an out-of-range float to an integer is
  // undefined. The bound 9.2e18 lies just under the 64-bit maximum of about 9.223e18. The NaN test
  // is needed since NaN fails both comparisons and would reach the cast. A rating of 1234.9
  // becomes 1234.
  if (std::isnan(rating)) whole = 0;
  else if (rating >= 9.2e18f) whole = std::numeric_limits<int64_t>::max();
  else if (rating <= -9.2e18f) whole = std::numeric_limits<int64_t>::min();
  else whole = static_cast<int64_t>(rating);
  label->SetText(StringHelper::ShortHandDigit(whole, "N0"));
}

// Sets the visibility of each counter anew, so the result does not depend on the screen shown
// before. The summon screen trades money 0 and the rating for the summon counters and keeps money
// 1; the arena hides both moneys and shows the attempts. A null screen matches neither and gets
// both moneys and the rating.
void UIModuleResourcePanel::ShowMode(const UISystem* screen) {
  const bool summon = IsScreenOf(screen, "UISystemSummon");
  const bool arena = IsScreenOf(screen, "UISystemArena");
  if (mMoney.size() >= 2) {
    SetShown(mMoney[0].Get(), !summon && !arena);
    SetShown(mMoney[1].Get(), !arena);
  }
  // ShowGold activates the button unconditionally, so calling it for the arena would undo the
  // hiding just above.
  if (!arena) ShowGold(screen);
  // Toggles the label's parent, so whatever else sits under that object goes with the number.
  if (Text* rating = mRatingLabel.Get()) SetShown(rating->gameObject().parent(), !summon);
  SetShown(mButtonSummon.Get(), summon);
  SetShown(mButtonFriendPoint.Get(), summon);
  SetShown(mButtonSummon1.Get(), summon);
  // The stamina button stays hidden in every mode chosen here.
  SetShown(mButtonStamina.Get(), false);
  SetShown(mButtonArenaAttempt.Get(), arena);
}

// Places and activates the gold button for any screen, including the arena, so the caller has to
// leave that one out. Does nothing before the first Init or once the button is gone.
void UIModuleResourcePanel::ShowGold(const UISystem* screen) {
  if (mMoney.size() < 2) return;
  Button* gold = mMoney[1].Get();
  auto* rect = gold ? gold->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  gold->gameObject().SetActive(true);
  rect->SetAnchoredPosition(IsScreenOf(screen, "UISystemSummon") ? goldPosition1 : goldPosition);
}

// Refreshes the offers against the server's clock rather than the device's. The result reports
// whether any offer counts, even when the button itself is absent.
bool UIModuleResourcePanel::CheckPopupBundle() {
  const int32_t count =
      LocalPlayer::RefreshPopupBundles(ServerReplication::serverTime(), OfferLinks::kBubbleForceActiveTime);
  SetShown(mButtonPopupBundle.Get(), count > 0);
  return count > 0;
}

void UIModuleResourcePanel::SetEffectActive(bool active) { SetShown(mButtonVipEffect.Get(), active); }

// ---- Transitions -----------------------------------------------------------------------

void UIModuleResourcePanel::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  // Both menus are shut without animation, so the bar comes in collapsed however it was left.
  if (mCommunity) mCommunity->CollapseDirectly();
  if (mBonus) mBonus->CollapseDirectly();
  SwitchDropDownBubbles(true);
}

// Leaves the menus as they are, since the next TransitionIn collapses them; only the bubbles are
// switched off here.
void UIModuleResourcePanel::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  SwitchDropDownBubbles(false);
}

void UIModuleResourcePanel::SwitchDropDownBubbles(bool alive) {
  for (const Ref<UIStateBubble>& bubble : mDropDownBubbles)
    if (UIStateBubble* b = bubble.Get()) b->SetAlive(alive);
}

// ---- Purchase and VIP buttons ----------------------------------------------------------

void UIModuleResourcePanel::OnButtonGold() { OpenScreen("UISystemPurchaseGoldPopup", "PurchaseGoldPopup"); }

void UIModuleResourcePanel::OnButtonSummon() { OpenScreen("UISystemPurchaseSummonPopup", "PurchaseSummonPopup"); }

// The popup opens only below the limit. With a limit of 100, 99 opens it, while 100 or more shows
// the message that stamina is full.
void UIModuleResourcePanel::OnButtonStamina() {
  if (LocalPlayer::stamina() < LocalPlayer::staminaLimit())
    OpenScreen("UISystemPurchaseStaminaPopup", "PurchaseStaminaPopup");
  else ShowMessage("purchase_stamina_full");
}

// Follows the same rule as the stamina button, but compares with the limit held in the replicated
// arena data, the one the counter label shows.
void UIModuleResourcePanel::OnButtonArenaAttempt() {
  if (LocalArena::stamina() < ServerReplication::arenaModule().mStaminaLimit)
    OpenScreen("UISystemPurchaseArenaStaminaPopup", "PurchaseArenaStaminaPopup");
  else ShowMessage("purchase_arena_stamina_full");
}

void UIModuleResourcePanel::OnButtonVIP() {
  // A click while the VIP screen is open ends here, so neither a second opening nor another
  // CloseAll follows.
  if (RegisteredScreen::FindOpen("UISystemVIP")) return;
  OpenScreen("UISystemVIP", "VIP");
  // The VIP screen replaces whatever covers the hub, without asking.
  UISystem::CloseAll(RegisteredScreen::FindOpen(UISystemTray::kCastleHub));
}
