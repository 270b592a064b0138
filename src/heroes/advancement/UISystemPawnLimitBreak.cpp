/*
 * Carries one hero through a limit-break step, from the stored hero id to the server's reply. Show
 * keeps the id and loads the scene, Init binds the widgets and subscribes to the reply, and
 * PostInit loads the hero and fills the screen. The refresh methods work out everything shown from
 * the hero, the chosen fodder and the tables; RefreshPrices must run before RefreshButtons, which
 * reads the mAffordable it sets. The buttons only send requests and change nothing on the hero
 * here. The reply empties the fodder slot and starts SuccessSequence, which reads the hero again.
 */
#include "heroes/advancement/UISystemPawnLimitBreak.h"

#include <utility>

#include "battle/presentation/DialoguePortrait.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "heroes/advancement/PawnAttributeDisplay.h"
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalVip.h"
#include "tables/ExpressLimitBreakTable.h"
#include "tables/PawnFilter.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace {

// Asked both when the express button is drawn and when it is tapped, so a privilege that ends
// while the screen is open stops the tap as well.
bool LimitBreakExpressOffered() { return LocalVip::IsPrivilegeUseable(VipPrivilegeType::ExpressPawnLimitBreak, 0, 0); }

}  // namespace

UISystemPawnLimitBreak::UISystemPawnLimitBreak() : HeroAdvancementScreen("UISystemPawnLimitBreak") {}
UISystemPawnLimitBreak::~UISystemPawnLimitBreak() = default;

void UISystemPawnLimitBreak::Register() {
  using S = UISystemPawnLimitBreak;
  auto r = ComponentRegistry::Register<S>("UISystemPawnLimitBreak");
  // Registers mergeEffectPause by name as a property; SuccessSequence reads it as its first wait.
  AddScreenProperties(r).Property("mergeEffectPause", &S::mergeEffectPause);
  // value0: the hero's id in the roster.
  RegisteredScreen::RegisterShow("UISystemPawnLimitBreak",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemPawnLimitBreak::Show(int32_t pawnID) {
  // The id must be stored before the load, because PostInit takes the hero from it. It is static,
  // so it outlives the screen object until the next Show.
  mPawnID = pawnID;
  LoadScene(kSceneName);
}

// ---- Set-up -----------------------------------------------------------------------------

void UISystemPawnLimitBreak::Init() {
  GameObject& root = gameObject();
  HeroAdvancementScreen::BindHeroLayout("limit_break_title", "UpgradeEffect");
  BindPriceRow();
  Button* pointAlloc = BindButton("GeneralInfo/ButtonPointAlloc", [this] { OnButtonPointAlloc(); });
  mButtonLimitBreak = Ref<Button>(BindButton("Operation/ButtonLimitBreak", [this] { OnButtonLimitBreak(); }));
  mButtonExpress = Ref<Button>(BindButton("Operation/ButtonExpress", [this] { OnButtonExpress(); }));
  (void)BindButton("Operation/Fodder", [this] { OnTapFodder(); });

  const std::pair<const char*, const char*> labels[] = {
      {"GeneralInfo/ButtonPointAlloc/Label", "limit_break_point_title"},
      {"Operation/FodderTitle", "limit_break_fodder"},
      {"Operation/ButtonLimitBreak/Label", "limit_break_button"},
      {"Operation/ButtonExpress/Label", "limit_break_express"}};
  for (const auto& [path, key] : labels)
    AdvancementLabels::Set(root.GetComponentAt<Text>(path), Localization::Get(key));

  mLimitBreak = Ref<Text>(root.GetComponentAt<Text>("GeneralInfo/LimitBreak"));
  // The bubble's condition holds a Ref instead of a bare pointer, so it answers false once the
  // screen is gone. It reads mLeftPoint, which is only as fresh as the last RefreshAttributes.
  if (pointAlloc)
    if (GameObject* bubble = pointAlloc->gameObject().Find("BubbleRoot"))
      (void)UIStateBubble::AddBubble(
          bubble, std::vector<UIStateBubble::ConditionCall>{[self = Ref<UISystemPawnLimitBreak>(this)] {
            const UISystemPawnLimitBreak* s = self.Get();
            return s && s->mLeftPoint > 0;
          }});

  mPointGain = Ref<Text>(root.GetComponentAt<Text>("Operation/PointGain"));
  if (GameObject* slot = root.Find("Operation/Fodder"))
    mFodder.filler = std::make_unique<UIInfoFiller::Pawn>(slot, true, false, true);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnLimitBreak, this,
                                                   &UISystemPawnLimitBreak::HandlePawnLimitBreak);
}

void UISystemPawnLimitBreak::PostInit() {
  // Without a hero the other widgets are left as they are. RefreshButtons still runs, since a null
  // mPawn makes belowMax false and so disables the limit-break button.
  if (!LoadHero(mPawnID)) {
    RefreshButtons();
    return;
  }
  SetupAttributes(mPawn, PawnAttributeDisplay::Mode::Limitbreak);
  RefreshPawnFiller();
  mFodder.mPawn.reset();
  RefreshFodderFiller();
  if (GameObject* grid = mStarGrid.Get()) UIHelper::SetupStarGrid(*mPawn, grid);
  RefreshAttributes();
  RefreshLevelAndExp(mPawn->level(), mPawn->exp());
  // Prices come before buttons: mAffordable starts as true, and the button state would rest on
  // that default if the order were swapped.
  RefreshPrices();
  RefreshButtons();
  ShowPortraitLater();
}

void UISystemPawnLimitBreak::Tick(float deltaTime) {
  // A true result means the wait has just ended without a reply, so the buttons are worked out
  // again from the current state.
  if (HeroAdvancementScreen::AdvanceReply(deltaTime, "limit_break_timeout")) RefreshButtons();
}

void UISystemPawnLimitBreak::BackToFocus(UISystem* prev) {
  // The allocator or the express confirmation may have changed the hero.
  RefreshAttributes();
  if (mPawnFiller) mPawnFiller->RefreshPowerRatings(false);
  HeroAdvancementScreen::BackToFocus(prev);
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemPawnLimitBreak::RefreshFodderFiller() {
  // Draws either the chosen copy or, with an empty slot, the kind and rarity that are wanted. With
  // no hero loaded there is nothing to ask for, and the requirement is passed as null.
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!mFodder.filler || !sprites) return;
  if (mFodder.mPawn) {
    mFodder.filler->Refresh(mFodder.mPawn, *sprites);
    return;
  }
  // The empty slot asks for a copy of the hero.
  PawnFilter wanted;
  wanted.mPawn = mPawn ? mPawn->kind() : 0;
  wanted.mRarity = mPawn ? mPawn->rarity() : 0;
  mFodder.filler->RefreshRequirement(mPawn ? &wanted : nullptr, *sprites);
}

void UISystemPawnLimitBreak::RefreshAttributes() {
  if (mAttributeDisplay) mAttributeDisplay->Refresh();
  if (!mPawn) return;
  const int32_t count = mPawn->limitBreakLevel();
  // A hero with no limit breaks shows an empty label instead of "+0".
  AdvancementLabels::Set(mLimitBreak.Get(), count >= 1 ? TextFormat::Format("+{0}", count) : std::string());
  // Unspent points are the table's total for this level less what each attribute already holds.
  // With a total of 12 and 3 and 4 points spent, 5 are left and the bubble's condition holds.
  int32_t left = PawnLimitBreakTable::GetTotalPoints(count);
  for (int16_t spent : mPawn->limitBreakPoints()) left -= spent;
  mLeftPoint = static_cast<int16_t>(left);
}

void UISystemPawnLimitBreak::RefreshPrices() {
  if (!mPawn) return;
  const int32_t count = mPawn->limitBreakLevel();
  // The price row is that of the next step: a hero at 3 breaks shows row 4. Where no next row
  // exists, the row of kMaxLimitBreak keeps the price labels filled while the gain label shows the
  // limit text. mAffordable may then still be true, so the level is tested separately wherever it
  // matters.
  const auto next = PawnLimitBreakTable::Get(count + 1);
  const auto row = next ? next : PawnLimitBreakTable::Get(kMaxLimitBreak);
  if (!row) {
    // No price for the step: nothing can be bought.
    mAffordable = false;
    AdvancementLabels::Set(mPointGain.Get(), Localization::Get("limit_break_limit"));
    return;
  }
  mAffordable = RefreshPriceRow(row->mMoneyPrice, row->mBadgePrice, ShortfallStyle::Plain);
  AdvancementLabels::Set(mPointGain.Get(), next ? TextFormat::Format(Localization::Get("limit_break_gain"),
                                                                     TextFormat::Number(next->mPoints, "N0"))
                                                : Localization::Get("limit_break_limit"));
}

void UISystemPawnLimitBreak::RefreshButtons() {
  // The limit-break button needs a hero below the cap, a chosen fodder and enough currency.
  // Express needs neither fodder nor the row's prices, so it depends only on the level and on the
  // privilege, which also decides whether it is visible.
  const bool belowMax = mPawn && mPawn->limitBreakLevel() < kMaxLimitBreak;
  if (Button* button = mButtonLimitBreak.Get())
    ExtensionFunctions::SetInteractable(button, belowMax && mFodder.mPawn && mAffordable);
  if (Button* express = mButtonExpress.Get()) {
    const bool offered = LimitBreakExpressOffered();
    express->gameObject().SetActive(offered);
    if (offered) ExtensionFunctions::SetInteractable(express, belowMax);
  }
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemPawnLimitBreak::OnTapFodder() {
  if (!mPawn || busy()) return;
  HidePortraitModel();
  std::vector<PawnPtr> preselected;
  if (mFodder.mPawn) preselected.push_back(mFodder.mPawn);
  // The id, kind and rarity are copied so that the picker's callbacks, which run after this method
  // returns, do not depend on mPawn.
  const int32_t ownID = mPawn->id();
  const int32_t kind = mPawn->kind();
  const int32_t rarity = mPawn->rarity();
  // The filter leaves out the hero itself, so it can't be picked as its own fodder, and every hero
  // of another kind. Rarity is left to the validation function, which can give the player a reason
  // for the refusal.
  UISystemPawnSelector* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn, [this](const std::vector<PawnPtr>& selection) { PawnSelectorCallback(selection); },
      [ownID, kind](const PawnPtr& p) { return p && p->id() != ownID && p->kind() == kind; }, 1, preselected);
  if (picker)
    picker->SetValidationFunction([rarity](const std::vector<PawnPtr>&, const PawnPtr& p, std::string& reason) {
      if (p && p->rarity() == rarity) {
        reason.clear();
        return true;
      }
      reason = Localization::Get("pawn_invalid_rarity");
      return false;
    });
}

void UISystemPawnLimitBreak::PawnSelectorCallback(const std::vector<PawnPtr>& selection) {
  mFodder.mPawn = selection.empty() ? nullptr : selection.front();
  RefreshFodderFiller();
  // The choice of fodder is one of the conditions of the limit-break button, so its state has to
  // follow each change.
  RefreshButtons();
}

void UISystemPawnLimitBreak::OnButtonLimitBreak() {
  if (!mPawn || !mFodder.mPawn || busy()) return;
  // Tests the button's own conditions again, so a direct call can't send a request the screen
  // would not offer.
  if (!mAffordable || mPawn->limitBreakLevel() >= kMaxLimitBreak) return;
  ServerRequest::PawnLimitBreak(false, mPawn->id(), mFodder.mPawn->id());
  // Starts the bounded wait that Tick advances and HandlePawnLimitBreak stops.
  mReply.Start();
}

void UISystemPawnLimitBreak::OnButtonExpress() {
  if (!mPawn || busy() || !LimitBreakExpressOffered()) return;
  if (mPawn->limitBreakLevel() >= kMaxLimitBreak) return;
  const int32_t grade = mPawn->data() ? mPawn->data()->mGrade : 0;
  // The price depends on the hero's grade and the step being bought: at 4 breaks the row for 5 is
  // asked for. A hero without table data counts as grade 0. A price of zero or less means the step
  // is not for sale, and no confirmation opens.
  const int32_t price = ExpressLimitBreakTable::GetPrice(grade, mPawn->limitBreakLevel() + 1);
  if (price <= 0) return;
  // Express sends true and a fodder id of 0, where the normal request sends false and the chosen
  // hero's id.
  HeroAdvancementScreen::ConfirmExpress("limit_break_express_confirm", price,
                                        [this] { ServerRequest::PawnLimitBreak(true, mPawn->id(), 0); });
}

void UISystemPawnLimitBreak::OnButtonPointAlloc() {
  HidePortraitModel();
  UISystemPawnLimitBreakPointAllocator::Show(mPawnID);
}

// ---- Reply and effect -------------------------------------------------------------------

// i32 hero id.
void UISystemPawnLimitBreak::HandlePawnLimitBreak(NetReader& reader) {
  mReply.Stop();
  const int32_t id = reader.ReadI32();
  // A reply naming another hero plays no effect and leaves the chosen fodder in its slot.
  if (!mPawn || id != mPawn->id()) {
    RefreshButtons();
    return;
  }
  // The slot is emptied for both the normal and the express step, so the old choice can't be sent
  // again with the next request.
  mFodder.mPawn.reset();
  RefreshFodderFiller();
  StartRoutine(SuccessSequence());
}

Routine UISystemPawnLimitBreak::SuccessSequence() {
  BeginEffect();
  co_await WaitSeconds(mergeEffectPause);

  AdvancementLabels::Restart(mFrameEffect.Get());
  co_await WaitSeconds(kEffectStepPause);

  RefreshPawnFiller();
  RefreshAttributes();
  RefreshPrices();
  RefreshButtons();
  if (DialoguePortrait* rig = portrait()) rig->PlaySpecialAnimation();
  co_await WaitSeconds(kEffectStepPause);

  // Closes what BeginEffect opened, so an early exit added to this routine would have to call it
  // too.
  EndEffect();
}
