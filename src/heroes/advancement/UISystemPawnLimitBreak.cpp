#include "heroes/advancement/UISystemPawnLimitBreak.h"

#include <utility>

#include "battle/presentation/DialoguePortrait.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "heroes/advancement/HeroPortraitStage.h"
#include "heroes/advancement/PawnAttributeDisplay.h"
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"
#include "model/AccountInfo.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/ExpressLimitBreakTable.h"
#include "tables/MerchType.h"
#include "tables/PawnFilter.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace {

bool LimitBreakExpressOffered() { return LocalVip::IsPrivilegeUseable(VipPrivilegeType::ExpressPawnLimitBreak, 0, 0); }

}  // namespace

UISystemPawnLimitBreak::UISystemPawnLimitBreak() = default;
UISystemPawnLimitBreak::~UISystemPawnLimitBreak() = default;

DialoguePortrait* UISystemPawnLimitBreak::portrait() const { return mPortrait.Get(); }

void UISystemPawnLimitBreak::Register() {
  using S = UISystemPawnLimitBreak;
  auto r = ComponentRegistry::Register<S>("UISystemPawnLimitBreak");
  UISystem::AddProperties(r)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
          [](const S& s) { return s.runtimeSprites; })
      .Property("mergeEffectPause", &S::mergeEffectPause);
  // value0: the hero's id in the roster.
  RegisteredScreen::RegisterShow("UISystemPawnLimitBreak",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemPawnLimitBreak::Show(int32_t pawnID) {
  mPawnID = pawnID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// ---- Set-up -----------------------------------------------------------------------------

void UISystemPawnLimitBreak::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  const auto bind = [this, &root](const char* path, void (UISystemPawnLimitBreak::*handler)()) -> Button* {
    Button* button = root.GetComponentAt<Button>(path);
    if (button) button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
    else Log::Error("UISystemPawnLimitBreak: no button at {0}", path);
    return button;
  };
  (void)bind("Background", &UISystemPawnLimitBreak::OnButtonClose);
  (void)bind("Window/ButtonClose", &UISystemPawnLimitBreak::OnButtonClose);
  (void)bind("Window/ButtonGuide", &UISystemPawnLimitBreak::OnButtonGuide);
  Button* pointAlloc = bind("GeneralInfo/ButtonPointAlloc", &UISystemPawnLimitBreak::OnButtonPointAlloc);
  mButtonLimitBreak = Ref<Button>(bind("Operation/ButtonLimitBreak", &UISystemPawnLimitBreak::OnButtonLimitBreak));
  mButtonExpress = Ref<Button>(bind("Operation/ButtonExpress", &UISystemPawnLimitBreak::OnButtonExpress));
  (void)bind("Operation/Fodder", &UISystemPawnLimitBreak::OnTapFodder);

  const std::pair<const char*, const char*> labels[] = {
      {"Window/Title", "limit_break_title"},
      {"GeneralInfo/LevelTitle", "pawn_merge_level"},
      {"GeneralInfo/AttributesTitle", "pawn_merge_attributes"},
      {"GeneralInfo/ButtonPointAlloc/Label", "limit_break_point_title"},
      {"Operation/FodderTitle", "limit_break_fodder"},
      {"Operation/InStock/Title", "pawn_merge_in_stock"},
      {"Operation/Cost/Title", "pawn_merge_cost"},
      {"Operation/ButtonLimitBreak/Label", "limit_break_button"},
      {"Operation/ButtonExpress/Label", "limit_break_express"}};
  for (const auto& [path, key] : labels)
    AdvancementLabels::Set(root.GetComponentAt<Text>(path), Localization::Get(key));

  if (GameObject* filler = root.Find("GeneralInfo/Fillable"))
    mPawnFiller = std::make_unique<UIInfoFiller::Pawn>(filler, true, false, true);
  mStarGrid = Ref<GameObject>(root.Find("GeneralInfo/StarGrid"));
  mLimitBreak = Ref<Text>(root.GetComponentAt<Text>("GeneralInfo/LimitBreak"));
  mLevel = Ref<Text>(root.GetComponentAt<Text>("GeneralInfo/Level"));
  mExp = Ref<Text>(root.GetComponentAt<Text>("GeneralInfo/Exp"));
  mExpSlider = Ref<Slider>(root.GetComponentAt<Slider>("GeneralInfo/ExpSlider"));
  mAttributeDisplay =
      std::make_unique<PawnAttributeDisplay>(root.GetComponentAt<RectTransform>("GeneralInfo/Attributes"));
  if (pointAlloc)
    if (GameObject* bubble = pointAlloc->gameObject().Find("BubbleRoot"))
      (void)UIStateBubble::AddBubble(
          bubble, std::vector<UIStateBubble::ConditionCall>{[self = Ref<UISystemPawnLimitBreak>(this)] {
            const UISystemPawnLimitBreak* s = self.Get();
            return s && s->mLeftPoint > 0;
          }});

  AdvancementLabels::BindPriceLabels(root, mMoneyInStock, mMoneyCost, mBadgeInStock, mBadgeCost);
  mPointGain = Ref<Text>(root.GetComponentAt<Text>("Operation/PointGain"));
  if (GameObject* slot = root.Find("Operation/Fodder"))
    mFodder.filler = std::make_unique<UIInfoFiller::Pawn>(slot, true, false, true);

  mUpgradeEffect = Ref<GameObject>(root.Find("GeneralInfo/Fillable/PawnFrame/UpgradeEffect"));
  if (GameObject* effect = mUpgradeEffect.Get()) effect->SetActive(false);
  mEffect = Ref<Animator>(root.GetComponentAt<Animator>("Effect"));
  if (GameObject* effect = root.Find("Effect")) effect->SetActive(false);
  mPortrait = Ref<DialoguePortrait>(
      DialoguePortrait::Create(root.Find("PortraitRig"), DialoguePortrait::Location::PawnUpgrade, "", false));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnLimitBreak, this,
                                                   &UISystemPawnLimitBreak::HandlePawnLimitBreak);
}

void UISystemPawnLimitBreak::PostInit() {
  mPawn = LocalPlayer::GetPawn(mPawnID);
  if (!mPawn) {
    Log::Warning("UISystemPawnLimitBreak: no hero {0} in the roster", mPawnID);
    RefreshButtons();
    return;
  }
  if (mAttributeDisplay) mAttributeDisplay->Setup(mPawn, PawnAttributeDisplay::Mode::Limitbreak);
  RefreshPawnFiller();
  mFodder.mPawn.reset();
  RefreshFodderFiller();
  if (GameObject* grid = mStarGrid.Get()) UIHelper::SetupStarGrid(*mPawn, grid);
  RefreshAttributes();
  RefreshLevelAndExp(mPawn->level(), mPawn->exp());
  RefreshPrices();
  RefreshButtons();
  TimerEvents::Add(kPortraitDelay, TimerEvents::Callback(this, [this] { ShowPortraitModel(); }), false);
}

void UISystemPawnLimitBreak::Tick(float deltaTime) {
  if (mReply.Advance(deltaTime, "UISystemPawnLimitBreak", "limit_break_timeout")) RefreshButtons();
}

void UISystemPawnLimitBreak::ShowPortraitModel() { HeroPortraitStage::ShowHero(mPortrait.Get(), mPawn.get()); }

void UISystemPawnLimitBreak::HidePortraitModel() {
  if (DialoguePortrait* portrait = mPortrait.Get()) portrait->SetVisible(false);
}

void UISystemPawnLimitBreak::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemPawnLimitBreak::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  HeroPortraitStage::Leave(mPortrait.Get(), kPortraitRemoveDelay);
}

void UISystemPawnLimitBreak::BackToFocus(UISystem* prev) {
  (void)prev;
  // The allocator or the express confirmation may have changed the hero.
  RefreshAttributes();
  if (mPawnFiller) mPawnFiller->RefreshPowerRatings(false);
  HeroPortraitStage::ShowAgainLater(this, mPortrait, kPortraitDelay);
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemPawnLimitBreak::RefreshPawnFiller() {
  if (!mPawnFiller) return;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mPawnFiller->Refresh(mPawn, *sprites);
  else Log::Error("UISystemPawnLimitBreak: no runtimeSprites, the hero card is left unfilled");
}

void UISystemPawnLimitBreak::RefreshFodderFiller() {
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
  AdvancementLabels::Set(mLimitBreak.Get(), count >= 1 ? TextFormat::Format("+{0}", count) : std::string());
  int32_t left = PawnLimitBreakTable::GetTotalPoints(count);
  for (int16_t spent : mPawn->limitBreakPoints()) left -= spent;
  mLeftPoint = static_cast<int16_t>(left);
}

void UISystemPawnLimitBreak::RefreshLevelAndExp(int32_t level, int32_t exp) {
  if (mPawn) AdvancementLabels::LevelAndExp(*mPawn, level, exp, mLevel.Get(), mExp.Get(), mExpSlider.Get());
}

void UISystemPawnLimitBreak::RefreshPrices() {
  if (!mPawn) return;
  const int32_t count = mPawn->limitBreakLevel();
  const auto next = PawnLimitBreakTable::Get(count + 1);
  const auto row = next ? next : PawnLimitBreakTable::Get(kMaxLimitBreak);
  mAffordable = true;
  if (!row) {
    // No price for the step: nothing can be bought.
    mAffordable = false;
    AdvancementLabels::Set(mPointGain.Get(), Localization::Get("limit_break_limit"));
    return;
  }
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int64_t silver = account ? account->mMoney[0] : 0;
  AdvancementLabels::Set(mMoneyInStock.Get(), TextFormat::Format("<sprite name=\"money_{0}\"> {1}", 0,
                                                                 StringHelper::ShortHandDigit(silver, "N0")));
  if (silver < row->mMoneyPrice) {
    mAffordable = false;
    AdvancementLabels::Set(mMoneyCost.Get(),
                           TextFormat::Format("<sprite name=\"money_{0}\"> <color=#{1}>{2}</color>", 0,
                                              UIHelper::fontColorInsufficientCurrencyHashcode, row->mMoneyPrice));
  } else {
    AdvancementLabels::Set(mMoneyCost.Get(),
                           TextFormat::Format("<sprite name=\"money_{0}\"> {1}", 0, row->mMoneyPrice));
  }
  size_t place = 0;
  for (int32_t kind = 0; kind < static_cast<int32_t>(row->mBadgePrice.size()); ++kind) {
    const int32_t price = row->mBadgePrice[static_cast<size_t>(kind)];
    if (price <= 0) continue;
    // A third priced kind has no place to show in; it still has to be held.
    const int32_t held = account ? account->mBadges[static_cast<size_t>(kind)] : 0;
    if (held < price) mAffordable = false;
    if (place >= static_cast<size_t>(displayBadgeTypes)) continue;
    AdvancementLabels::Set(mBadgeInStock[place].Get(),
                           TextFormat::Format("<sprite name=\"badge_{0}\"> {1}", kind, held));
    AdvancementLabels::Set(mBadgeCost[place].Get(),
                           held < price
                               ? TextFormat::Format("<sprite name=\"badge_{0}\"><color=#{1}> {2}</color>", kind,
                                                    UIHelper::fontColorInsufficientCurrencyHashcode, price)
                               : TextFormat::Format("<sprite name=\"badge_{0}\"> {1}", kind, price));
    ++place;
  }
  for (; place < static_cast<size_t>(displayBadgeTypes); ++place) {
    AdvancementLabels::Set(mBadgeInStock[place].Get(), std::string());
    AdvancementLabels::Set(mBadgeCost[place].Get(), std::string());
  }
  AdvancementLabels::Set(mPointGain.Get(), next ? TextFormat::Format(Localization::Get("limit_break_gain"),
                                                                     TextFormat::Number(next->mPoints, "N0"))
                                                : Localization::Get("limit_break_limit"));
}

void UISystemPawnLimitBreak::RefreshButtons() {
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
  if (!mPawn || mEffectPlaying || mReply.waiting()) return;
  HidePortraitModel();
  std::vector<PawnPtr> preselected;
  if (mFodder.mPawn) preselected.push_back(mFodder.mPawn);
  const int32_t ownID = mPawn->id();
  const int32_t kind = mPawn->kind();
  const int32_t rarity = mPawn->rarity();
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
  RefreshButtons();
}

void UISystemPawnLimitBreak::OnButtonLimitBreak() {
  if (!mPawn || !mFodder.mPawn || mEffectPlaying || mReply.waiting()) return;
  if (!mAffordable || mPawn->limitBreakLevel() >= kMaxLimitBreak) return;
  ServerRequest::PawnLimitBreak(false, mPawn->id(), mFodder.mPawn->id());
  mReply.Start();
}

void UISystemPawnLimitBreak::OnButtonExpress() {
  if (!mPawn || mEffectPlaying || mReply.waiting() || !LimitBreakExpressOffered()) return;
  if (mPawn->limitBreakLevel() >= kMaxLimitBreak) return;
  const int32_t grade = mPawn->data() ? mPawn->data()->mGrade : 0;
  const int32_t price = ExpressLimitBreakTable::GetPrice(grade, mPawn->limitBreakLevel() + 1);
  if (price <= 0) return;
  HidePortraitModel();
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("limit_break_express_confirm"),
                                                UIHelper::GetResourceTagRichText(MerchType::Money1, 0, price)),
                             true);
  if (!box) return;
  // Closing the box gives this screen its back-to-focus refresh.
  box->nonValueChanging = false;
  box->OnOK.AddListener(Ref<Object>(this), [this, price] {
    if (!mPawn || !MerchHelper::Affordable(int16_t{1}, price, true)) return;
    ServerRequest::PawnLimitBreak(true, mPawn->id(), 0);
    mReply.Start();
  });
}

void UISystemPawnLimitBreak::OnButtonPointAlloc() {
  HidePortraitModel();
  UISystemPawnLimitBreakPointAllocator::Show(mPawnID);
}

void UISystemPawnLimitBreak::OnButtonGuide() { HidePortraitModel(); }

void UISystemPawnLimitBreak::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

// ---- Reply and effect -------------------------------------------------------------------

// i32 hero id.
void UISystemPawnLimitBreak::HandlePawnLimitBreak(NetReader& reader) {
  mReply.Stop();
  const int32_t id = reader.ReadI32();
  if (!mPawn || id != mPawn->id()) {
    RefreshButtons();
    return;
  }
  mFodder.mPawn.reset();
  RefreshFodderFiller();
  StartRoutine(SuccessSequence());
}

Routine UISystemPawnLimitBreak::SuccessSequence() {
  mEffectPlaying = true;
  if (Animator* effect = mEffect.Get()) {
    effect->gameObject().SetActive(true);
    effect->SetTrigger("TransitionIn");
  }
  co_await WaitSeconds(mergeEffectPause);

  AdvancementLabels::Restart(mUpgradeEffect.Get());
  co_await WaitSeconds(kEffectStepPause);

  RefreshPawnFiller();
  RefreshAttributes();
  RefreshPrices();
  RefreshButtons();
  if (DialoguePortrait* portrait = mPortrait.Get()) portrait->PlaySpecialAnimation();
  co_await WaitSeconds(kEffectStepPause);

  if (Animator* effect = mEffect.Get()) effect->gameObject().SetActive(false);
  mEffectPlaying = false;
}
