/*
 * Carries the common work of screens that act on a single hero, held in mPawn. Screens built on it
 * bind their widgets with BindHeroLayout and BindPriceRow, pick the hero with LoadHero and then
 * draw through the Refresh methods. The 3D portrait is hidden when the guide or the confirmation
 * box is opened and shown again from BackToFocus. ConfirmExpress starts the wait in mReply, and
 * AdvanceReply has to be called from the screen's tick for that wait to time out.
 */
#include "heroes/advancement/HeroAdvancementScreen.h"

#include <string>
#include <utility>

#include "battle/presentation/DialoguePortrait.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "heroes/advancement/HeroPortraitStage.h"
#include "model/AccountInfo.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnView.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The sprite's name joins the family and the index: "badge", 2 and "15" give the sprite "badge_2"
// followed by 15 in the label's own colour.
std::string PriceText(std::string_view sprite, int32_t index, const std::string& amount) {
  return TextFormat::Format("<sprite name=\"{0}_{1}\"> {2}", sprite, index, amount);
}

// Both forms look alike on screen; they differ only in whether the space before the amount lies
// inside the colour tag.
std::string ShortfallText(std::string_view sprite, int32_t index, const std::string& amount, bool colourSpace) {
  return TextFormat::Format(colourSpace ? "<sprite name=\"{0}_{1}\"><color=#{2}> {3}</color>"
                                        : "<sprite name=\"{0}_{1}\"> <color=#{2}>{3}</color>",
                            sprite, index, UIHelper::fontColorInsufficientCurrencyHashcode, amount);
}

// The localised key's text on the label at path, when the label exists.
void SetLocalized(const GameObject& root, const char* path, const char* key) {
  AdvancementLabels::Set(root.GetComponentAt<Text>(path), Localization::Get(key));
}

}  // namespace

HeroAdvancementScreen::HeroAdvancementScreen(const char* name) : mName(name) {}
// Defined here rather than inline because a unique_ptr member needs its complete type on
// destruction, and this file includes the one for the hero card.
HeroAdvancementScreen::~HeroAdvancementScreen() = default;

DialoguePortrait* HeroAdvancementScreen::portrait() const { return mPortrait.Get(); }

void HeroAdvancementScreen::LoadScene(const char* sceneName) {
  (void)SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
}

// ---- Set-up -----------------------------------------------------------------------------

Button* HeroAdvancementScreen::BindButton(const char* path, std::function<void()> onTap) {
  return ButtonBinding::Bind(*this, &gameObject(), path, std::move(onTap), mName);
}

void HeroAdvancementScreen::BindHeroLayout(const char* titleKey, const char* frameEffectPath) {
  GameObject& root = gameObject();
  (void)BindButton("Background", [this] { OnButtonClose(); });
  (void)BindButton("Window/ButtonClose", [this] { OnButtonClose(); });
  (void)BindButton("Window/ButtonGuide", [this] { OnButtonGuide(); });
  SetLocalized(root, "Window/Title", titleKey);
  SetLocalized(root, "GeneralInfo/LevelTitle", "pawn_merge_level");
  SetLocalized(root, "GeneralInfo/AttributesTitle", "pawn_merge_attributes");

  // Without the card object mPawnFiller stays null, and RefreshPawnFiller then does nothing.
  if (GameObject* filler = root.Find("GeneralInfo/Fillable"))
    mPawnFiller = std::make_unique<UIInfoFiller::Pawn>(filler, true, false, true);
  mStarGrid = Ref<GameObject>(root.Find("GeneralInfo/StarGrid"));
  mLevel = Ref<Text>(root.GetComponentAt<Text>("GeneralInfo/Level"));
  mExp = Ref<Text>(root.GetComponentAt<Text>("GeneralInfo/Exp"));
  mExpSlider = Ref<Slider>(root.GetComponentAt<Slider>("GeneralInfo/ExpSlider"));
  mAttributeDisplay =
      std::make_unique<PawnAttributeDisplay>(root.GetComponentAt<RectTransform>("GeneralInfo/Attributes"));

  // The given path is relative to the hero card's frame: "Glow" resolves to
  // "GeneralInfo/Fillable/PawnFrame/Glow".
  mFrameEffect = Ref<GameObject>(root.Find(std::string("GeneralInfo/Fillable/PawnFrame/") + frameEffectPath));
  if (GameObject* effect = mFrameEffect.Get()) effect->SetActive(false);
  // The animator is looked up before its object is switched off; BeginEffect switches it on again.
  mEffect = Ref<Animator>(root.GetComponentAt<Animator>("Effect"));
  if (GameObject* effect = root.Find("Effect")) effect->SetActive(false);
  mPortrait = Ref<DialoguePortrait>(
      DialoguePortrait::Create(root.Find("PortraitRig"), DialoguePortrait::Location::PawnUpgrade, "", false));
}

void HeroAdvancementScreen::BindPriceRow() {
  AdvancementLabels::BindPriceLabels(gameObject(), mMoneyInStock, mMoneyCost, mBadgeInStock, mBadgeCost);
  SetLocalized(gameObject(), "Operation/InStock/Title", "pawn_merge_in_stock");
  SetLocalized(gameObject(), "Operation/Cost/Title", "pawn_merge_cost");
}

bool HeroAdvancementScreen::LoadHero(int32_t pawnID) {
  // mPawn is replaced even when the lookup fails, so after a false answer it is null and no
  // earlier hero remains.
  mPawn = LocalPlayer::GetPawn(pawnID);
  if (!mPawn) Log::Warning("{0}: no hero {1} in the roster", mName, pawnID);
  return mPawn != nullptr;
}

void HeroAdvancementScreen::SetupAttributes(const PawnPtr& pawn, PawnAttributeDisplay::Mode mode) {
  if (mAttributeDisplay) mAttributeDisplay->Setup(pawn, mode);
}

// ---- Portrait and transitions -----------------------------------------------------------

void HeroAdvancementScreen::ShowPortraitLater() {
  // The callback reads mPawn when it fires, so a hero loaded during the delay is the one shown.
  TimerEvents::Add(kPortraitDelay, TimerEvents::Callback(this, [this] { ShowPortraitModel(); }), false);
}

void HeroAdvancementScreen::ShowPortraitModel() { HeroPortraitStage::ShowHero(mPortrait.Get(), mPawn.get()); }

void HeroAdvancementScreen::HidePortraitModel() {
  if (DialoguePortrait* portrait = mPortrait.Get()) portrait->SetVisible(false);
}

void HeroAdvancementScreen::TransitionOut() {
  AnimatedScreen::TransitionOut();
  HeroPortraitStage::Leave(mPortrait.Get(), kPortraitRemoveDelay);
}

void HeroAdvancementScreen::BackToFocus(UISystem* prev) {
  (void)prev;
  // Brings back the model that OnButtonGuide or ConfirmExpress hid, after the same delay as the
  // first showing.
  HeroPortraitStage::ShowAgainLater(this, mPortrait, kPortraitDelay);
}

void HeroAdvancementScreen::OnButtonGuide() { HidePortraitModel(); }

void HeroAdvancementScreen::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

// ---- Refreshes --------------------------------------------------------------------------

void HeroAdvancementScreen::RefreshPawnFiller() {
  if (!mPawnFiller) return;
  // The card needs the shared sprite holder. Without it the card keeps its previous content and
  // the problem is logged.
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mPawnFiller->Refresh(mPawn, *sprites);
  else Log::Error("{0}: no runtimeSprites, the hero card is left unfilled", mName);
}

void HeroAdvancementScreen::RefreshLevelAndExp(int32_t level, int32_t exp) {
  if (mPawn) AdvancementLabels::LevelAndExp(*mPawn, level, exp, mLevel.Get(), mExp.Get(), mExpSlider.Get());
}

bool HeroAdvancementScreen::RefreshPriceRow(int32_t moneyPrice, const std::array<int32_t, 3>& badgePrice,
                                            ShortfallStyle style) {
  // Only ever lowered to false. There is no early return, so each label is still updated after the
  // first shortfall is found.
  bool affordable = true;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account data the holdings count as 0, so any price above 0 is unaffordable.
  const int64_t silver = account ? account->mMoney[0] : 0;
  AdvancementLabels::Set(mMoneyInStock.Get(), PriceText("money", 0, StringHelper::ShortHandDigit(silver, "N0")));
  // The silver price has the held amount's group separators, affordable or not.
  const std::string price = style == ShortfallStyle::ShortHand
                                ? StringHelper::ShortHandDigit(static_cast<int64_t>(moneyPrice), "N0")
                                : TextFormat::Number(static_cast<int64_t>(moneyPrice), "N0");
  if (silver < moneyPrice) {
    affordable = false;
    AdvancementLabels::Set(mMoneyCost.Get(), ShortfallText("money", 0, price, false));
  } else {
    AdvancementLabels::Set(mMoneyCost.Get(), PriceText("money", 0, price));
  }
  // Kind and place advance separately, so priced badges close up to the left. Prices of 0, 5 and 3
  // put kind 1 in place 0 and kind 2 in place 1, and the sprite follows the kind, not the place.
  size_t place = 0;
  for (int32_t kind = 0; kind < static_cast<int32_t>(badgePrice.size()); ++kind) {
    const int32_t price = badgePrice[static_cast<size_t>(kind)];
    if (price <= 0) continue;
    // A third priced kind has no place to show in; it still has to be held.
    const int32_t held = account ? account->mBadges[static_cast<size_t>(kind)] : 0;
    if (held < price) affordable = false;
    if (place >= static_cast<size_t>(displayBadgeTypes)) continue;
    AdvancementLabels::Set(mBadgeInStock[place].Get(), PriceText("badge", kind, std::to_string(held)));
    AdvancementLabels::Set(mBadgeCost[place].Get(), held < price ? ShortfallText("badge", kind, std::to_string(price),
                                                                                 style == ShortfallStyle::Plain)
                                                                 : PriceText("badge", kind, std::to_string(price)));
    ++place;
  }
  // Clears the places this price does not use, or the amounts of an earlier, longer price would
  // stay visible. With prices of 0, 5 and 0, place 1 is emptied.
  for (; place < static_cast<size_t>(displayBadgeTypes); ++place) {
    AdvancementLabels::Set(mBadgeInStock[place].Get(), std::string());
    AdvancementLabels::Set(mBadgeCost[place].Get(), std::string());
  }
  return affordable;
}

// ---- Effect, express step and reply -----------------------------------------------------

void HeroAdvancementScreen::BeginEffect() {
  // Set whether or not the scene has an effect animator, so it stays true until EndEffect is
  // called.
  mEffectPlaying = true;
  if (Animator* effect = mEffect.Get()) {
    // BindHeroLayout left this object inactive, so it is switched on before the trigger is set.
    effect->gameObject().SetActive(true);
    effect->SetTrigger("TransitionIn");
  }
}

void HeroAdvancementScreen::EndEffect() {
  if (Animator* effect = mEffect.Get()) effect->gameObject().SetActive(false);
  mEffectPlaying = false;
}

void HeroAdvancementScreen::ConfirmExpress(const char* confirmKey, int32_t price, std::function<void()> send) {
  // Hidden before the box opens, so the model does not stand behind it; regaining focus brings it
  // back.
  HidePortraitModel();
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get(confirmKey), UIHelper::GetResourceTagRichText(MerchType::Money1, 0, price)),
      true);
  if (!box) return;
  // Closing the box gives this screen its back-to-focus call.
  box->nonValueChanging = false;
  // The action is moved into the listener because OK is pressed long after this call has returned.
  // The listener is tied to this screen.
  box->OnOK.AddListener(Ref<Object>(this), [this, price, send = std::move(send)] {
    // Checked when OK is pressed, not when the box opens, since the holdings may have changed in
    // between. A refusal sends nothing and starts no wait.
    if (!MerchHelper::Affordable(int16_t{1}, price, true)) return;
    send();
    // The wait begins only once a request has gone out, so a cancelled box cannot lead to a
    // timeout popup.
    mReply.Start();
  });
}

bool HeroAdvancementScreen::AdvanceReply(float deltaTime, const char* timeoutKey) {
  // Does nothing while no reply is awaited, so it can run on each tick. True comes once, at the
  // timeout, and is the caller's cue to release its own waiting state.
  return mReply.Advance(deltaTime, mName, timeoutKey);
}
