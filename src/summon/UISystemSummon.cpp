/*
 * Runs the summon hall: it pages through the available pools, prices a single or batch pull, asks
 * the player to confirm, sends the pull and plays the reveal when the server answers. mCurrentPool
 * is a position in mAvailablePools, and DisplayPool redraws everything that depends on it, so
 * whatever changes the position or the pulled heroes ends there. Init subscribes the handlers
 * before Preparation sends the first requests, and PostInit then fills the screen and starts
 * loading the 3D stage. Reveals run as routines that wait for that stage to settle, and
 * AboutToClose stops them before the stage is let go.
 */
#include "summon/UISystemSummon.h"

#include <algorithm>
#include <limits>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/SummonAppointData.h"
#include "model/SummonFactionData.h"
#include "model/WireRecord.h"
#include "model/WishListTeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/PostProcessPass.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TimelinePlayer.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalFriendList.h"
#include "state/LocalPlayer.h"
#include "state/LocalSettings.h"
#include "summon/SummonHelper.h"
#include "summon/SummonScene.h"
#include "summon/UIModuleSummonAppointHelper.h"
#include "summon/UIModuleSummonAppointSelector.h"
#include "summon/UIModuleSummonRateViewer.h"
#include "summon/UIModuleSummonSwitchViewer.h"
#include "summon/UISystemSummonResult.h"
#include "summon/UISystemSummonShowcase.h"
#include "tables/MerchHelper.h"
#include "tables/MerchInfo.h"
#include "tables/PawnSalvageTable.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/TweenFloat.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

// Handed to UISystemInputBlocker::Show when Init puts up the loading blocker.
constexpr float kBlockerDarkens = 3.0f;
// Handed to the blocker's Close, by Preparation in the normal course and by AboutToClose when the
// hall goes before that.
constexpr float kBlockerLinger = 2.0f;
// FadeIn gives both values to TweenFloat: a panel stays at alpha 0 for the delay, then rises to 1
// over the duration.
constexpr float kFadeDelay = 0.2f;
constexpr float kFadeDuration = 0.4f;
// Width of the indicator bar for two pools; RebuildIndicators adds one layout spacing for each
// pool beyond the second.
constexpr float kIndicatorBase = 125.0f;
// The handbook detail screen's mode for a newly obtained hero.
constexpr int32_t kHandbookAddPawn = 1;
// The character growth screen's recommended-squads tab.
constexpr int32_t kRecommendSquadTab = 2;
// The market shop's list of summon offers.
constexpr int32_t kMarketshopSummonList = 2;
// First argument of the "UISystemMerchantSimple" screen opened by OnButtonShop.
constexpr int32_t kSummonShop = 0;
// Pulled heroes of this rarity or lower are salvaged when the player asked for it.
constexpr int kAutoSalvageRarity = 2;
// The salvage's loot popup is looked for from this long after it was asked for.
constexpr float kSalvagePopupDelay = 0.5f;
// Portraits a pool's display template may carry, "Featured/Hero0" onwards.
constexpr int kFeaturedSlots = 4;

// The hall open now (one at a time), so the caches' notices find it, and the notice
// listener it replaced while open (restored when it goes).
Ref<UISystemSummon> gOpenHall;
// Holds the replaced listener so that Clear can put it back. The listener that Init installs
// carries its own copy, which it uses to pass on the notices it does not handle.
std::function<void(LocalPlayer::RewardNotice)> gPreviousListener;

// Callers test the result for null before use and hold the shared pointer for the length of the
// method, so the row stays alive while its fields are read.
std::shared_ptr<const SummonPoolTable::Data> RowOf(int32_t kind) { return SummonPoolTable::Get(kind); }

// Accepts null, so a widget the template lacks is skipped without a check at each call.
void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Carries two values and sets the third to 0. SummonProcess needs the third for the handbook's
// mode, so it calls RegisteredScreen::OpenScene directly.
void OpenScreen(const char* type, const char* scene, int32_t value0 = 0, int32_t value1 = 0) {
  RegisteredScreen::OpenScene(type, scene, {value0, value1, 0});
}

// The rich-text message box with OK only.
UISystemPopupBox* ShowNotice(const std::string& text) {
  // The result may be null when no box could be shown, so a caller that adds listeners has to test
  // it first, as SendPull does.
  UISystemPopupBox* box = UISystemPopupBox::Show(text, true);
  if (box) box->SetButtonLayout(1);
  return box;
}

// The heroes shown on a pool's display: its time-limited heroes, else its heroes in
// entry order.
std::vector<int32_t> FeaturedHeroes(const SummonPoolTable::Data& row) {
  // The result holds at most kFeaturedSlots kinds: six time-limited heroes give the first four.
  // One time-limited hero gives just that one, as the row's other entries are a substitute for an
  // empty list and do not fill it up.
  std::vector<int32_t> kinds = row.GetTimeLimitedPawns();
  if (kinds.empty())
    for (const auto& [kind, entry] : row.mEntries) kinds.push_back(kind);
  if (kinds.size() > static_cast<size_t>(kFeaturedSlots)) kinds.resize(kFeaturedSlots);
  return kinds;
}

}  // namespace

UISystemSummon::UISystemSummon() = default;
UISystemSummon::~UISystemSummon() = default;

// Makes the hall known to the component registry with its four tunable values, and to
// RegisteredScreen by name, so that other screens can open it without calling Show themselves. The
// first show argument is the kind of the pool to open on; 0 asks for none in particular.
void UISystemSummon::Register() {
  auto r = ComponentRegistry::Register<UISystemSummon>("UISystemSummon");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &UISystemSummon::runtimeSprites)
      .Property("fadeDuration", &UISystemSummon::fadeDuration)
      .Property("animationDuration", &UISystemSummon::animationDuration)
      .Property("showcaserTransitionInDuration", &UISystemSummon::showcaserTransitionInDuration);
  RegisteredScreen::RegisterShow("UISystemSummon", [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemSummon::Show(int32_t poolKind) {
  // The wanted pool is stored before the scene load starts, since the hall does not exist yet.
  // Refresh reads it from here once PostInit runs.
  mDisplaySpecificPool = poolKind;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemSummon::SetDisplaySpecificPool(int32_t poolKind) {
  // The value stays set after use, so a later Refresh, such as the one after an unavailable pool,
  // opens on the same pool again if it is still listed. With no hall open it waits for the next
  // one.
  mDisplaySpecificPool = poolKind;
  if (UISystemSummon* hall = Current()) hall->Refresh();
}

UISystemSummon* UISystemSummon::Current() {
  // A hall that is closing counts as absent, so a cache notice or a pool request arriving during
  // the close does not touch its widgets.
  UISystemSummon* hall = gOpenHall.Get();
  return hall && !hall->closing() ? hall : nullptr;
}

// ---- Prices -----------------------------------------------------------------------------

int32_t UISystemSummon::GetBatchSummonPrice(int32_t unitPrice, SummonPoolType type) {
  // The batch costs kBatchCount single pulls less 5, and an appointment pool gets no reduction.
  // The product is taken in 64 bits so that a large unit price cannot overflow before the clamp. A
  // unit price of 0 gives -5 in an ordinary pool, which the clamp raises to 0.
  const int64_t price =
      int64_t{SummonHelper::kBatchCount} * unitPrice - (type == SummonPoolType::AppointQuality ? 0 : 5);
  return static_cast<int32_t>(std::clamp<int64_t>(price, 0, std::numeric_limits<int32_t>::max()));
}

int32_t UISystemSummon::GetBatchSummonGoldPrice(int32_t unitGoldPrice) {
  return SummonHelper::GetBatchSummonGoldPrice(unitGoldPrice);
}

// RefreshFreePull takes a negative result as "ready now"; 0 still counts as waiting and shows the
// countdown.
int64_t UISystemSummon::GetFreePullRemainTime() { return LocalPlayer::GetFreePullRemainTime(); }

// Picks the balance, name and icon a pool is paid with. The pool's type decides first, so
// resourceType matters just for pools that are neither appointment nor friend-limited. The type
// field serves for the currency's name and iconType with iconData0 for its picture, and the two
// types differ for a nonzero summon resource.
UISystemSummon::Currency UISystemSummon::GetCurrency(SummonPoolType type, int32_t resourceType) {
  Currency c;
  if (type == SummonPoolType::AppointQuality) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    // The gold balance read as a 32-bit value, as the prices are.
    c.held = account ? static_cast<int32_t>(account->mMoney[1]) : 0;
    c.type = c.iconType = MerchType::Money1;
  } else if (type == SummonPoolType::FriendLimited) {
    c.held = LocalFriendList::friendPoint();
    c.type = c.iconType = MerchType::FriendPoint;
  } else {
    c.held = LocalPlayer::GetSummonResource(resourceType);
    // A nonzero resource is named as a by-product but drawn as a summon item whose iconData0
    // selects the picture. ApplyStageDesat relies on this split to tell resource 0 from the
    // others.
    c.type = resourceType == 0 ? MerchType::Summon : MerchType::SummonByproduct;
    c.iconType = MerchType::Summon;
    c.iconData0 = resourceType;
  }
  return c;
}

// Gold can stand in for summon resource 0 alone, and only while the player holds less than the
// price. With 3 held, a price of 3 is paid in the resource and a price of 4 falls back on gold.
// Both the price labels and the confirmation ask this method, so the player is charged in the
// currency shown.
bool UISystemSummon::UsesGoldFallback(SummonPoolType type, int32_t resourceType, int32_t price) {
  if (type == SummonPoolType::AppointQuality || type == SummonPoolType::FriendLimited || resourceType != 0)
    return false;
  return LocalPlayer::GetSummonResource(0) < price;
}

// Returns a position in the list, not a pool kind. For pools {3, 7, 9}, a request for 7 gives 1. A
// request for 4 gives 0 even when a free pull is ready, because an explicit request rules out the
// free-pull search.
int32_t UISystemSummon::OpeningPosition(const std::vector<int32_t>& pools, int32_t requested, bool freePullReady) {
  if (pools.empty()) return InvalidPoolIndex;
  if (requested != 0) {
    const auto found = std::find(pools.begin(), pools.end(), requested);
    return found == pools.end() ? 0 : static_cast<int32_t>(found - pools.begin());
  }
  if (freePullReady) {
    for (size_t i = 0; i < pools.size(); ++i) {
      const auto row = RowOf(pools[i]);
      if (row && row->mAllowFreePull) return static_cast<int32_t>(i);
    }
  }
  return 0;
}

// Despite its name this returns the pool's kind; the position is mCurrentPool. An out-of-range
// position gives 0, so callers that must tell "no pool" apart test mCurrentPool against
// InvalidPoolIndex first.
int32_t UISystemSummon::currentPoolIndex() const {
  if (mCurrentPool < 0 || static_cast<size_t>(mCurrentPool) >= mAvailablePools.size()) return 0;
  return mAvailablePools[static_cast<size_t>(mCurrentPool)];
}

// ---- Pity-bonus panel -------------------------------------------------------------------

UISystemSummon::BonusDisplayer::BonusDisplayer(GameObject* widget)
    : mWidget(widget),
      mMaxStatusBG(widget ? widget->GetComponentAt<Image>("Max") : nullptr),
      mMaxStatusArrow(widget ? widget->GetComponentAt<Image>("Bonus/Arrow/Max") : nullptr),
      mBonusValue(widget ? widget->GetComponentAt<Text>("Bonus/Value") : nullptr),
      mBonusDesc(widget ? widget->GetComponentAt<Text>("Desc") : nullptr),
      mNormalPoolDesc(Localization::Get("summon_bonus_desc_for_normalpool")),
      mLimitedPoolDesc(Localization::Get("summon_bonus_desc_for_limitedpool")) {
  // The explanation needs a Graphic on the panel itself to attach the tooltip to; a panel without
  // one gets no tooltip and otherwise works the same.
  if (Graphic* graphic = widget ? widget->GetComponent<Graphic>() : nullptr)
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::ContentOnly))
      tip->SetContent(Localization::Get("summon_bonus_expla"));
}

void UISystemSummon::BonusDisplayer::Hide() { SetShown(mWidget.Get(), false); }

// Shows the panel and fills it in one go. The background and arrow of the "Max" state are switched
// by their enabled flag, so the objects stay active and only the pictures come and go.
void UISystemSummon::BonusDisplayer::DisplayBonus(float bonus, SummonPoolType type, bool maxed) {
  SetShown(mWidget.Get(), true);
  if (Image* image = mMaxStatusBG.Get()) image->SetEnabled(maxed);
  if (Image* image = mMaxStatusArrow.Get()) image->SetEnabled(maxed);
  SetValue(bonus);
  SetDesc(type);
}

void UISystemSummon::BonusDisplayer::SetValue(float bonus) {
  if (Text* value = mBonusValue.Get())
    value->SetText(TextFormat::Format(Localization::Get("summon_bonus_value"), TextFormat::Number(bonus, "0.##")));
}

void UISystemSummon::BonusDisplayer::SetDesc(SummonPoolType type) {
  Text* desc = mBonusDesc.Get();
  if (!desc) return;
  // The two descriptions are fetched once in the constructor. For other pool types the label keeps
  // the text it had.
  if (type == SummonPoolType::Normal) desc->SetText(mNormalPoolDesc);
  else if (type == SummonPoolType::TimeLimited) desc->SetText(mLimitedPoolDesc);
}

// ---- Creation ---------------------------------------------------------------------------

Button* UISystemSummon::Bind(const char* path, void (UISystemSummon::*handler)()) {
  // Ties a button found by its path to a member function of this hall and returns the button.
  // FindWidgets keeps the result just for the two pull buttons, which are later enabled and
  // disabled.
  return ButtonBinding::Bind(*this, &gameObject(), path, handler, "UISystemSummon");
}

// Looks every widget up once by its path in the template and keeps it as a Ref. The paths must
// match the template's object names. A lookup may come back empty, which is why the rest of the
// hall tests each Ref before use.
void UISystemSummon::FindWidgets() {
  GameObject& root = gameObject();
  // The overlay is both the picture the stage is drawn to and the area that takes the tap to skip
  // the animation, so it is stored as an image and bound as a button.
  mOverlay = Ref<RawImage>(root.GetComponentAt<RawImage>("Overlay"));
  (void)Bind("Overlay", &UISystemSummon::OnTappedSkip);
  (void)Bind("ButtonSkip/Button", &UISystemSummon::OnButtonSkipAll);
  mButtonSummon = Bind("ButtonRoot/ButtonSummon", &UISystemSummon::OnButtonSummon);
  mButtonBatchSummon = Bind("ButtonRoot/ButtonBatchSummon", &UISystemSummon::OnButtonBatchSummon);
  mSinglePrice = Ref<GameObject>(root.Find("ButtonRoot/ButtonSummon/Price"));
  mSinglePriceLabel = Ref<Text>(root.GetComponentAt<Text>("ButtonRoot/ButtonSummon/Price/Label"));
  mSinglePriceIcon = Ref<RawImage>(root.GetComponentAt<RawImage>("ButtonRoot/ButtonSummon/Price/Icon"));
  mBatchPriceLabel = Ref<Text>(root.GetComponentAt<Text>("ButtonRoot/ButtonBatchSummon/Price/Label"));
  mBatchPriceIcon = Ref<RawImage>(root.GetComponentAt<RawImage>("ButtonRoot/ButtonBatchSummon/Price/Icon"));
  mFreeNotice = Ref<GameObject>(root.Find("ButtonRoot/ButtonSummon/FreeNotice"));
  mRemainTime = Ref<Text>(root.GetComponentAt<Text>("ButtonRoot/ButtonSummon/RemainTime"));
  (void)Bind("ButtonRoot/ButtonShop", &UISystemSummon::OnButtonShop);
  mShopEffect = Ref<GameObject>(root.Find("ButtonRoot/ButtonShop/Icon/IconEffect"));
  (void)Bind("ButtonRoot/ButtonWishList", &UISystemSummon::OnButtonWishList);
  (void)Bind("ButtonRoot/ButtonBattleArray", &UISystemSummon::OnButtonBattleArray);
  mToggleAutoSalvage = Ref<Toggle>(root.GetComponentAt<Toggle>("ButtonRoot/ByproductExplain/Toggle"));
  mToggleSkipAnimation = Ref<Toggle>(root.GetComponentAt<Toggle>("ButtonRoot/ToggleSkipAnimation/Toggle"));
  mBoard = Ref<Text>(root.GetComponentAt<Text>("ButtonRoot/NotiBoard/Label"));
  mResourceSection = Ref<GameObject>(root.Find("ButtonRoot/SummonResource"));
  mResourceIcon = Ref<RawImage>(root.GetComponentAt<RawImage>("ButtonRoot/SummonResource/Icon"));
  mResourceAmount = Ref<Text>(root.GetComponentAt<Text>("ButtonRoot/SummonResource/Amount"));
  mButtonPurchase = Ref<GameObject>(root.Find("ButtonRoot/SummonResource/Purchase"));
  (void)Bind("ButtonRoot/SummonResource/Purchase", &UISystemSummon::OnButtonPurchase);

  mAttachPoint = Ref<GameObject>(root.Find("SummonPoolViewer/PrefabAttachPoint"));
  mGridAnimation =
      Ref<UIModuleGridAnimation>(root.GetComponentAt<UIModuleGridAnimation>("SummonPoolViewer/PrefabAttachPoint"));
  mButtonNext = Ref<GameObject>(root.Find("SummonPoolViewer/ButtonNext"));
  mButtonPrev = Ref<GameObject>(root.Find("SummonPoolViewer/ButtonPrev"));
  (void)Bind("SummonPoolViewer/ButtonNext", &UISystemSummon::OnButtonNext);
  (void)Bind("SummonPoolViewer/ButtonPrev", &UISystemSummon::OnButtonPrev);
  mButtonSwitch = Ref<GameObject>(root.Find("SummonPoolViewer/ButtonSwitch"));
  mSwitchGroup = Ref<CanvasGroup>(root.GetComponentAt<CanvasGroup>("SummonPoolViewer/ButtonSwitch"));
  (void)Bind("SummonPoolViewer/ButtonSwitch", &UISystemSummon::OnButtonSwitch);
  mRateGroup = Ref<CanvasGroup>(root.GetComponentAt<CanvasGroup>("SummonPoolViewer/ButtonViewRate"));
  (void)Bind("SummonPoolViewer/ButtonViewRate", &UISystemSummon::OnButtonViewRate);
  mAppointPanel = Ref<GameObject>(root.Find("SummonPoolViewer/ButtonAppointQuality"));
  mAppointGroup = Ref<CanvasGroup>(root.GetComponentAt<CanvasGroup>("SummonPoolViewer/ButtonAppointQuality"));
  mAppointChances =
      Ref<Text>(root.GetComponentAt<Text>("SummonPoolViewer/ButtonAppointQuality/AppointHelp/ChanceCount/ChanceLabel"));
  (void)Bind("SummonPoolViewer/ButtonAppointQuality/AppointHelp/ChanceCount", &UISystemSummon::OnButtonAppointHelp);
  mAppointDuration = Ref<Text>(root.GetComponentAt<Text>("SummonPoolViewer/ButtonAppointQuality/AppointHelp/Duration"));
  mAppointTips = Ref<GameObject>(root.Find("SummonPoolViewer/ButtonAppointQuality/AppointTips"));
  mAppointTipsLabel = Ref<Text>(root.GetComponentAt<Text>("SummonPoolViewer/ButtonAppointQuality/AppointTips/Label"));
  // This object is the slot for the appointed hero's portrait as well as the button that opens the
  // selector; PostInit builds mAppointFiller on it.
  mAppointTemplate = Ref<GameObject>(root.Find("SummonPoolViewer/ButtonAppointQuality/Template"));
  (void)Bind("SummonPoolViewer/ButtonAppointQuality/Template", &UISystemSummon::OnButtonAppointSelect);
  mBonusDisplayer = Ref<GameObject>(root.Find("SummonPoolViewer/BonusDisplayer"));
  mBonusGroup = Ref<CanvasGroup>(root.GetComponentAt<CanvasGroup>("SummonPoolViewer/BonusDisplayer"));
  mIndexBar = Ref<GameObject>(root.Find("SummonPoolViewer/IndexBar"));
  mIndexTemplate = Ref<GameObject>(root.Find("SummonPoolViewer/IndexBar/Template"));
  mButtonSkip = Ref<GameObject>(root.Find("ButtonSkip"));
}

void UISystemSummon::Init() {
  // Set first, so that Current can find this hall as soon as a notice comes in.
  gOpenHall = Ref<UISystemSummon>(this);
  FindWidgets();
  GameObject& root = gameObject();

  // Each toggle shows its state by its graphic, its "Checkmark" child.
  auto bindToggle = [this](Toggle* toggle, bool on) {
    if (!toggle) return;
    // The saved value is put in without a notification and before the listener is added.
    // StoreToggles writes both toggles at once, so a notification while the first is restored
    // would save the second one's template state before its setting had been read.
    toggle->SetIsOnWithoutNotify(on);
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool) { StoreToggles(); });
  };
  bindToggle(mToggleAutoSalvage.Get(), LocalSettings::autoSalvage());
  bindToggle(mToggleSkipAnimation.Get(), LocalSettings::skipAnimation());

  // Labels that do not change with the pool are written once here; prices, countdowns and amounts
  // belong to the refresh methods.
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("ButtonRoot/ButtonSummon/Caption", "summon_once");
  label("ButtonRoot/ButtonBatchSummon/Caption", "summon_ten");
  label("ButtonRoot/ButtonSummon/FreeNotice", "summon_free");
  label("ButtonRoot/ButtonShop/Label", "summon_shop");
  label("ButtonRoot/ButtonWishList/Label", "summon_wish_list");
  label("ButtonRoot/ButtonBattleArray/Label", "summon_battle_array");
  label("ButtonRoot/ByproductExplain/Label", "summon_auto_salvage");
  label("ButtonRoot/ToggleSkipAnimation/Label", "summon_skip_animation");
  label("ButtonRoot/NotiBoard/Title", "summon_board_title");
  label("ButtonRoot/SummonResource/Purchase/Label", "summon_purchase");
  label("SummonPoolViewer/ButtonSwitch/Label", "summon_switch_faction");
  label("SummonPoolViewer/ButtonViewRate/Label", "summon_view_rate");
  label("ButtonSkip/Button/Label", "summon_skip_all");

  // The side panels start hidden and are opened by their buttons through TransitionIn.
  for (const char* panel : {"RateViewer", "SwitchViewer", "AppointHelper", "AppointSelector"})
    SetShown(root.Find(panel), false);
  SetShown(mButtonPurchase.Get(), false);
  SetShown(mIndexTemplate.Get(), false);
  SetShown(mIndexBar.Get(), false);
  SetShown(mButtonSkip.Get(), false);
  SetShown(mShopEffect.Get(), false);
  // Built after FindWidgets, as it searches for its parts below mBonusDisplayer. It starts hidden,
  // and a pity streak of 0 or less hides it again in DisplayPool.
  mBonus = std::make_unique<BonusDisplayer>(mBonusDisplayer.Get());
  mBonus->Hide();

  for (const char* price : {"ButtonRoot/ButtonSummon/Price", "ButtonRoot/ButtonBatchSummon/Price"})
    if (Graphic* graphic = root.GetComponentAt<Graphic>(price))
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner))
        tip->SetContent(Localization::Get("summon"));

  // Notification markers, each with its one condition.
  const Ref<UISystemSummon> self(this);
  // Each marker keeps a condition that is called later, so the lambdas hold a Ref to the hall and
  // answer false once it is gone.
  auto bubble = [&root](const char* path, UIStateBubble::ConditionCall condition) {
    if (GameObject* at = root.Find(path)) (void)UIStateBubble::AddBubble(at, {std::move(condition)});
  };
  // Uses mAllowFreePull as RefreshFreePull last set it, so the marker follows the pool on display.
  bubble("ButtonRoot/ButtonSummon/BubbleRoot", [self] {
    const UISystemSummon* hall = self.Get();
    return hall && hall->mAllowFreePull && FreePullReady();
  });
  bubble("ButtonRoot/ButtonBatchSummon/BubbleRoot", [self] {
    const UISystemSummon* hall = self.Get();
    return hall && hall->mCurrentPool != InvalidPoolIndex &&
           SummonHelper::IsPoolBatchAvailable(hall->currentPoolIndex());
  });
  // Marks the Next button when some pool other than the one shown can afford a batch; the current
  // pool is left out because its own batch button carries that marker.
  bubble("SummonPoolViewer/ButtonNext/BubbleRoot", [self] {
    const UISystemSummon* hall = self.Get();
    if (!hall) return false;
    const int32_t current = hall->currentPoolIndex();
    return std::any_of(hall->mAvailablePools.begin(), hall->mAvailablePools.end(),
                       [current](int32_t kind) { return kind != current && SummonHelper::IsPoolBatchAvailable(kind); });
  });
  // One wish-list team with an open place is enough to show the marker.
  bubble("ButtonRoot/ButtonWishList/BubbleRoot", [] {
    for (const auto& [faction, team] : LocalPlayer::wishListTeams())
      if (team.HasSpace()) return true;
    return false;
  });

  // Remembered before any animation moves the overlay into "OverlayCanvas", so that
  // ResetToBeginning can put it back in the same place among its siblings.
  if (RawImage* overlay = mOverlay.Get()) mOverlayImageSiblingIndex = overlay->gameObject().GetSiblingIndex();

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // The handlers have to be in place before Preparation sends the record request, or the answer
  // would find nobody listening.
  world.Subscribe(PlayerMessage::PawnPull, this, &UISystemSummon::HandlePawnPull);
  world.Subscribe(PlayerMessage::SummonRecordLoad, this, &UISystemSummon::HandleSummonRecordLoad);
  world.Subscribe(PlayerMessage::SummonRecordUpdate, this, &UISystemSummon::HandleSummonRecordUpdate);
  world.Subscribe(PlayerMessage::SummonAppointSetPawn, this, &UISystemSummon::HandleSummonAppointSetPawn);

  // The faction and appointment updates reach the open hall through the player cache.
  gPreviousListener = LocalPlayer::rewardListener;
  // The previous listener is copied into the lambda, so chaining goes on working whatever happens
  // to the global while the hall is open.
  LocalPlayer::rewardListener = [previous = gPreviousListener](LocalPlayer::RewardNotice notice) {
    using N = LocalPlayer::RewardNotice;
    if (notice == N::SummonFaction || notice == N::SummonAppoint) {
      if (UISystemSummon* hall = Current()) {
        if (notice == N::SummonFaction) hall->RefreshFactionPool();
        else hall->RefreshAppointInfo(false);
      }
      // These two notices end here whether or not a hall is current; the others go to the listener
      // that was installed before.
      return;
    }
    if (previous) previous(notice);
  };

  // Blocks input until Preparation has sent its requests and a frame has passed. The Ref lets
  // AboutToClose remove the blocker if the hall closes sooner.
  mLoadingBlocker = Ref<UISystem>(UISystemInputBlocker::Show(true, kBlockerDarkens));
}

Routine UISystemSummon::Preparation() {
  // Asks for the broadcast records and the appointment data up front. Neither answer is waited
  // for: the board and the appointment panel redraw themselves when the data arrives.
  ServerRequest::SummonRecordLoad();
  ServerRequest::SummonAppointUpdate();
  co_await NextFrame();
  if (UISystem* blocker = mLoadingBlocker.Get(); blocker && !blocker->closing()) blocker->Close(kBlockerLinger);
  mLoadingBlocker = {};
  // mLoadFinish is raised by a one-shot timer after kLoadFinishDelay and not at the end of this
  // routine.
  TimerEvents::Add(kLoadFinishDelay, TimerEvents::Callback(this, [this] { mLoadFinish = true; }), false);
}

void UISystemSummon::PostInit() {
  // Must come before Refresh, because a faction pool's display asset is chosen by the selected
  // faction.
  mSelectFaction = LocalPlayer::summonFactionData().mSelectId;
  if (GameObject* slot = mAppointTemplate.Get())
    mAppointFiller = std::make_unique<UIInfoFiller::Pawn>(slot, true, false, false);
  // The filler exists by now, so the appointment preview can be drawn in this first pass through
  // DisplayPool.
  Refresh();
  RefreshEffect();
  // Only an earlier stage routine goes: the screen's own opening sequence, which called
  // this, still has to mark the hall ready.
  StopRoutine(mStageRoutine);
  // Runs beside the opening sequence, so the hall can be used while the stage loads; reveals wait
  // for mStageSettled themselves.
  mStageRoutine = StartRoutine(StageProcess());
}

Routine UISystemSummon::StageProcess() {
  // An earlier hall's stage still on its way is taken over; one abandoned is asked for anew.
  mSceneOverlay = SceneOverlay::Acquire(kStageBundle, kStageScene, mOverlay.Get());
  // A local copy of the shared pointer for the checks below; the waits use the plain pointer taken
  // from it.
  std::shared_ptr<SceneOverlay::Instance> handle = mSceneOverlay;
  // A stage that cannot load (its bundle not listed) is settled at once: the reveals go
  // on without their animation instead of waiting for it.
  if (!handle || (!handle->mRequest && !handle->mLoadedSceneHandle && !handle->mLoadingOp)) {
    mStageSettled = true;
    co_return;
  }
  // The waits read the instance through a plain pointer: the member keeps it alive
  // while the routine runs (the routine stops before the hall lets it go).
  SceneOverlay::Instance* waited = handle.get();
  // The load passes through several states, so it is waited for in steps: a request or a scene
  // must exist, the request must finish, the scene handle must be filled, and the overlay must
  // report ready. A stage taken over with its scene already loaded gets through the steps without
  // a new request.
  co_await WaitUntil([waited] { return waited->mRequest != nullptr || waited->mLoadedSceneHandle.Get() != nullptr; });
  co_await WaitUntil([waited] { return !waited->mRequest || waited->mRequest->finished(); });
  co_await WaitUntil([waited] { return waited->mLoadedSceneHandle.Get() != nullptr; });
  co_await WaitUntil([waited] {
    // A handle that empties during this wait ends it too; the next line then records the stage as
    // not ready instead of waiting on.
    const SceneOverlay* overlay = waited->mLoadedSceneHandle.Get();
    return !overlay || overlay->ready();
  });
  mStageReady = waited->mLoadedSceneHandle.Get() != nullptr;
  // The overlay can be ready before its SummonScene can be found, and the reveal looks the stage
  // up by that call.
  if (mStageReady) co_await WaitUntil([] { return SummonScene::Find() != nullptr; });
  // Settled means the outcome is known, good or bad. DisplaySummonAnimation waits for this flag
  // and not for mStageReady, so a stage that failed does not hold back the heroes.
  mStageSettled = true;
  // DisplayPool may have run while there was no stage to colour, so the current pool's setting is
  // applied again now.
  ApplyStageDesat();
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemSummon::Refresh() {
  // The order matters: the position is found in the new list, the indicators and displays are
  // built one per listed pool, and DisplayPool then shows the entry at that position. Building
  // before the list is renewed would leave them matching the old pools.
  mAvailablePools = SummonHelper::GetAvailablePools();
  mCurrentPool = OpeningPosition(mAvailablePools, mDisplaySpecificPool, FreePullReady());
  // With a single pool there is nowhere to page to, so both arrows go.
  const bool paged = mAvailablePools.size() > 1;
  SetShown(mButtonNext.Get(), paged);
  SetShown(mButtonPrev.Get(), paged);
  RebuildIndicators();
  RebuildPoolDisplays();
  DisplayPool(0);
  RefreshBoard();
}

void UISystemSummon::RebuildIndicators() {
  // Old indicators are destroyed at once, so they do not stand in the bar's layout beside the new
  // ones.
  for (const Ref<GameObject>& indicator : mIndexerList)
    if (GameObject* object = indicator.Get()) Object::DestroyImmediate(object);
  mIndexerList.clear();
  GameObject* bar = mIndexBar.Get();
  if (!bar) return;
  // For no pool or one pool the bar is hidden. This also keeps the count minus 2 in the width
  // below from wrapping round, as the size is unsigned.
  if (mAvailablePools.size() < 2) {
    bar->SetActive(false);
    return;
  }
  bar->SetActive(true);
  if (GameObject* indicatorTemplate = mIndexTemplate.Get()) {
    for (size_t i = 0; i < mAvailablePools.size(); ++i) {
      GameObject* indicator = Instantiate(*indicatorTemplate, bar);
      if (!indicator) continue;
      indicator->SetName(TextFormat::Format("Indicator{0}", i));
      indicator->SetActive(true);
      mIndexerList.emplace_back(indicator);
    }
  }
  if (RectTransform* rect = bar->GetComponent<RectTransform>()) {
    const auto* layout = bar->GetComponent<HorizontalOrVerticalLayoutGroup>();
    const float spacing = layout ? layout->spacing() : 0.0f;
    // Two pools give the base width alone, and each further pool adds one spacing. With a spacing
    // of 30, four pools give 30 * 2 + 125 = 185.
    const float width = spacing * static_cast<float>(mAvailablePools.size() - 2) + kIndicatorBase;
    rect->SetSizeDelta({width, rect->sizeDelta().y});
  }
}

// Creates one display per available pool, all inactive; DisplayPool turns on the current one. It
// runs on Refresh and again when the selected faction changes, since that changes which asset a
// faction pool loads.
void UISystemSummon::RebuildPoolDisplays() {
  for (const Ref<GameObject>& display : mPoolDisplays)
    if (GameObject* object = display.Get()) Object::DestroyImmediate(object);
  mPoolDisplays.clear();
  // The label belonged to a display just destroyed; it is found again below if a faction pool is
  // listed.
  mFactionDateLabel = {};
  GameObject* attach = mAttachPoint.Get();
  for (const int32_t kind : mAvailablePools) {
    const auto row = RowOf(kind);
    GameObject* display = nullptr;
    if (row) {
      // A faction pool has one asset per faction: the asset name "Hall" with faction 2 selected
      // loads "Hall_2". The other types use the name as it stands.
      const std::string asset = row->mType == SummonPoolType::FactionLimited
                                    ? TextFormat::Format("{0}_{1}", row->mAssetName, mSelectFaction)
                                    : row->mAssetName;
      const auto loaded = asset.empty() ? nullptr : ABM::Load<TemplateAsset>(row->mBundleName, asset);
      if (loaded && loaded->get()) {
        display = Instantiate(loaded->get(), attach, false);
      } else {
        Log::Warning("A summon pool prefab is missing, kind {0} assetName {1} bundleName {2}", kind, asset,
                     row->mBundleName);
      }
    }
    // An entry is added even when the display could not be made. DisplayPool matches mPoolDisplays
    // to mAvailablePools by position, so leaving out a gap would show the wrong picture for the
    // pools after it.
    mPoolDisplays.emplace_back(display);
    if (!display) continue;
    display->SetActive(false);
    if (Text* title = display->GetComponentAt<Text>("Title"))
      title->SetText(Localization::Get(TextFormat::Format("{0}", row->mNameKey)));
    const std::vector<int32_t> featured = FeaturedHeroes(*row);
    // Goes over the portrait slots, not the heroes: a display may lack some slots, and a slot
    // without a hero, or whose hero is not in the table, is switched off. With two heroes, slots 0
    // and 1 are filled and 2 and 3 are hidden.
    for (int i = 0; i < kFeaturedSlots; ++i) {
      RawImage* portrait = display->GetComponentAt<RawImage>(TextFormat::Format("Featured/Hero{0}", i));
      if (!portrait) continue;
      const auto hero =
          static_cast<size_t>(i) < featured.size() ? PawnTable::Get(featured[static_cast<size_t>(i)]) : nullptr;
      portrait->gameObject().SetActive(hero != nullptr);
      if (hero) UIHelper::SetupHalfPortrait(*hero, 0, portrait, nullptr);
    }
    Text* date = display->GetComponentAt<Text>("Duration/DateLabel");
    // A faction pool's label is kept because RefreshFactionTime rewrites it as a countdown. A
    // time-limited pool gets its fixed begin and end dates once, here.
    if (row->mType == SummonPoolType::FactionLimited) {
      mFactionDateLabel = Ref<Text>(date);
    } else if (row->mType == SummonPoolType::TimeLimited && date) {
      const std::string format = Localization::shortDateFormat();
      date->SetText(TextFormat::Format("{0}-{1}", StringHelper::DateString(row->mBeginTime, format),
                                       StringHelper::DateString(row->mEndTime, format)));
    }
  }
}

// Rebuilds the whole board text from mSummonRecord, in the order of that list. It is called again
// after each record message, so the handlers only have to change the list.
void UISystemSummon::RefreshBoard() {
  Text* board = mBoard.Get();
  if (!board) return;
  std::string text;
  for (size_t i = 0; i < mSummonRecord.size(); ++i) {
    const DataStructure::SummonRecordInfo& record = mSummonRecord[i];
    if (i > 0) text += "\n";
    const auto hero = PawnTable::Get(record.mPawnKind);
    if (!hero) continue;
    // Another player's name: escaped so that it cannot open a tag on the board.
    text += TextFormat::Format(Localization::Get("summon_record_board_row"), PlayerText::Name(record.mNickName),
                               Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", record.mPawnRarity)),
                               Localization::Get(hero->mNameID));
  }
  // No broadcast yet: the board says so instead of standing empty.
  if (text.empty()) text = Localization::Get("summon_board_empty");
  board->SetText(std::move(text));
}

// Brings the whole hall in line with mCurrentPool. The sign of slide tells where the display comes
// from: positive from the right, negative from the left, 0 fades in place. If the row is missing,
// the display and prices stay as they were, but the refreshes after the block still run and hide
// what needs a pool.
void UISystemSummon::DisplayPool(int slide) {
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  if (row) {
    for (size_t i = 0; i < mPoolDisplays.size(); ++i)
      SetShown(mPoolDisplays[i].Get(), static_cast<int32_t>(i) == mCurrentPool);
    SetShown(mButtonSwitch.Get(), row->mType == SummonPoolType::FactionLimited);
    // The same method fills both price tags, each with its own price and gold price, so the two
    // buttons can show different currencies.
    RefreshPrice(mSinglePriceLabel.Get(), mSinglePriceIcon.Get(), row->mPrice, kGoldUnitPrice, row->mType,
                 row->mResourceType);
    RefreshPrice(mBatchPriceLabel.Get(), mBatchPriceIcon.Get(), GetBatchSummonPrice(row->mPrice, row->mType),
                 GetBatchSummonGoldPrice(kGoldUnitPrice), row->mType, row->mResourceType);
    // Undoes the lock an appointment pool may have left on the pull buttons. For an appointment
    // pool RefreshAppointInfo decides it further down.
    if (row->mType != SummonPoolType::AppointQuality) SetPullButtonsInteractable(true);
    ApplyStageDesat();
    for (size_t i = 0; i < mIndexerList.size(); ++i) {
      GameObject* indicator = mIndexerList[i].Get();
      if (!indicator) continue;
      const bool on = static_cast<int32_t>(i) == mCurrentPool;
      // Each indicator carries an "On" and an "Off" child, and exactly one of them is wanted at a
      // time.
      SetShown(indicator->Find("On"), on);
      SetShown(indicator->Find("Off"), !on);
    }
    if (UIModuleGridAnimation* grid = mGridAnimation.Get()) {
      using S = UIModuleGridAnimation::Style;
      grid->PlayTransitionIn(slide < 0 ? S::AlphaSlideFromLeft : (slide > 0 ? S::AlphaSlideFromRight : S::Alpha),
                             false);
    }
  }
  RefreshFreePull();
  // Hides a bonus panel left from another pool when this one has no pity streak. It is done before
  // the fades below, which test whether the panel is active.
  if (LocalPlayer::GetPityStreak(currentPoolIndex()) <= 0 && mBonus) mBonus->Hide();
  RefreshCurrency();
  RefreshFactionTime();
  RefreshAppointInfo(false);
  // The fades come last because the steps above decide which panels are visible; a hidden one is
  // not faded.
  if (CanvasGroup* group = mSwitchGroup.Get(); group && group->gameObject().activeInHierarchy()) FadeIn(group);
  if (CanvasGroup* group = mBonusGroup.Get(); group && group->gameObject().activeInHierarchy()) FadeIn(group);
  FadeIn(mRateGroup.Get());
}

// Writes one button's price in the currency the pull would really use. With 3 of summon resource 0
// held, a single price of 1 shows the resource, while a batch price of 5 switches to the gold
// price and the gold icon.
void UISystemSummon::RefreshPrice(Text* label, RawImage* icon, int32_t price, int32_t goldPrice, SummonPoolType type,
                                  int32_t resourceType) {
  Currency currency = GetCurrency(type, resourceType);
  // A price the player cannot pay, in the pool's currency or in the gold it falls back on, shows red.
  std::string amount = TextFormat::Format("{0}", price);
  bool unaffordable = currency.held < price;
  // After the switch the gold balance alone decides the colour: with 300 gold and a gold price of
  // 500, the label reads 500 in the insufficient colour.
  if (UsesGoldFallback(type, resourceType, price)) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    const int64_t gold = account ? account->mMoney[1] : 0;
    amount = TextFormat::Format("{0}", goldPrice);
    unaffordable = gold < goldPrice;
    currency.iconType = MerchType::Money1;
    currency.iconData0 = 0;
  }
  if (unaffordable) amount = StringHelper::ColorString(amount, UIHelper::fontColorInsufficientCurrencyHashcode);
  if (label) label->SetText(TextFormat::Format(Localization::Get("summon_cost"), amount));
  if (icon)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
      UIHelper::SetupIcon(MerchInfo::Of(currency.iconType, currency.iconData0, 0), icon, *sprites);
}

// Swaps the single-pull button between price, countdown and free notice. mAllowFreePull is stored
// for Tick, which then skips this work on pools without a free pull, and for the button's marker.
void UISystemSummon::RefreshFreePull() {
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  mAllowFreePull = row && row->mAllowFreePull;
  GameObject* remain = mRemainTime ? &mRemainTime->gameObject() : nullptr;
  if (!mAllowFreePull) {
    SetShown(mSinglePrice.Get(), true);
    SetShown(remain, false);
    SetShown(mFreeNotice.Get(), false);
    return;
  }
  const int64_t left = GetFreePullRemainTime();
  const bool ready = left < 0;
  // Price and countdown go together while the free pull is still waiting; the notice replaces both
  // once it is ready.
  SetShown(mSinglePrice.Get(), !ready);
  SetShown(remain, !ready);
  SetShown(mFreeNotice.Get(), ready);
  if (!ready)
    if (Text* label = mRemainTime.Get()) label->SetText(StringHelper::TimeSpanStringColon(left));
}

void UISystemSummon::RefreshCurrency() {
  // An empty pool list leaves the section untouched, whereas a pool whose row is missing hides it.
  if (mCurrentPool == InvalidPoolIndex) return;
  const auto row = RowOf(currentPoolIndex());
  if (!row) {
    SetShown(mResourceSection.Get(), false);
    return;
  }
  // Summon resource 0 is the template's own content; the section is left as it is.
  if (row->mResourceType == 0) return;
  const bool friendPoints = row->mResourceType == static_cast<int32_t>(MerchType::FriendPoint);
  const MerchInfo icon = friendPoints ? MerchInfo::Of(MerchType::FriendPoint, 0, 0)
                                      : MerchInfo::Of(MerchType::Summon, row->mResourceType, 0);
  const int64_t held =
      friendPoints ? LocalFriendList::friendPoint() : LocalPlayer::GetSummonResource(row->mResourceType);
  SetShown(mResourceSection.Get(), true);
  if (RawImage* image = mResourceIcon.Get())
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) UIHelper::SetupIcon(icon, image, *sprites);
  if (Text* amount = mResourceAmount.Get()) amount->SetText(TextFormat::Format("{0:N0}", held));
  // Friend points have no purchase button; the other nonzero resources offer the summon list of
  // the market shop.
  SetShown(mButtonPurchase.Get(), !friendPoints);
}

// Shows the appointment record of an appointment pool and hides the panel for other pools. Tick
// passes true, which renews just the counts, the time and the button lock. DisplayPool and the
// cache notice pass false, which also redraws the hero preview and fades the panel in; doing that
// on each tick would make the panel flicker.
void UISystemSummon::RefreshAppointInfo(bool updated) {
  if (mCurrentPool == InvalidPoolIndex) return;
  const auto row = RowOf(currentPoolIndex());
  if (!row || row->mType != SummonPoolType::AppointQuality) {
    SetShown(mAppointPanel.Get(), false);
    return;
  }
  const DataStructure::SummonAppointData& appoint = LocalPlayer::summonAppoint();
  const int64_t now = ServerReplication::serverTime();
  // The record is valid for kAppointPeriod from its start stamp. At the exact end it still counts,
  // with 0 time left; one step later a new record is asked for and the panel is left as it is.
  const int64_t end = appoint.mStartTimeStamp + kAppointPeriod;
  if (now > end) {
    // No pending mark: asked again on every tick until a newer record arrives.
    ServerRequest::SummonAppointUpdate();
    return;
  }
  // Never below 0: 7 used of 5 gives 0 chances, while 2 used of 5 gives 3.
  const int32_t chances = appoint.mUsedCount < appoint.mTotalCount ? appoint.mTotalCount - appoint.mUsedCount : 0;
  if (Text* label = mAppointChances.Get())
    label->SetText(
        TextFormat::Format(Localization::Get("summonpool_appointquality_count"), chances, appoint.mTotalCount));
  if (Text* label = mAppointDuration.Get())
    label->SetText(TextFormat::Format(Localization::Get("summonpool_appointquality_duration"),
                                      StringHelper::TimeSpanString(end - now)));
  const bool enabled = LocalPlayer::enableSummonAppoint();
  // The lock covers both pull buttons and is renewed on each tick, so they open again once the
  // player cache allows the appointment.
  SetPullButtonsInteractable(enabled);
  SetShown(mAppointTips.Get(), !enabled);
  if (!enabled) {
    if (Text* tips = mAppointTipsLabel.Get()) {
      // The missing hero is named before the used-up chances. If neither is the cause, the label
      // keeps its text.
      if (appoint.mAppointPawnKind == 0) tips->SetText(Localization::Get("summon_appoint_tips_no_pawn"));
      else if (chances == 0) tips->SetText(Localization::Get("summon_appoint_tips_no_chance"));
    }
  }
  if (updated) return;
  if (mAppointFiller) {
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
      PawnPtr preview;
      // Builds a hero only for display from the appointed kind; it is not one the player owns.
      // With no kind appointed, the filler gets a null hero.
      if (appoint.mAppointPawnKind != 0) preview = std::make_shared<Wrapper::Pawn>(appoint.mAppointPawnKind, 0, 5, 1);
      mAppointFiller->Refresh(preview, *sprites);
    }
  }
  SetShown(mAppointPanel.Get(), true);
  if (CanvasGroup* group = mAppointGroup.Get()) FadeIn(group);
}

// Runs on each tick and on each pool display. While time is left it renews the countdown on the
// display and in the switch viewer; once it is used up it asks the server for the next faction
// period.
void UISystemSummon::RefreshFactionTime() {
  if (mCurrentPool == InvalidPoolIndex) return;
  const auto row = RowOf(currentPoolIndex());
  if (!row || row->mType != SummonPoolType::FactionLimited) return;
  const int64_t left = LocalPlayer::summonFactionData().mEndTime - ServerReplication::serverTime();
  if (left > 0) {
    if (Text* label = mFactionDateLabel.Get()) label->SetText(StringHelper::TimeSpanStringColon(left));
    if (auto* viewer = gameObject().GetComponentAt<UIModuleSummonSwitchViewer>("SwitchViewer")) viewer->RefreshTime();
  } else if (!mHadUpdated) {
    ServerRequest::SummonFactionUpdate();
    mHadUpdated = true;
  }
}

// Called when the faction data in the player cache has changed. The displays are rebuilt only if
// the selected faction differs, as loading them again is costly and restarts the entry animation.
void UISystemSummon::RefreshFactionPool() {
  const int32_t selected = LocalPlayer::summonFactionData().mSelectId;
  if (selected != mSelectFaction) {
    mSelectFaction = selected;
    RebuildPoolDisplays();
    DisplayPool(0);
  }
  // The viewer is refreshed here when the data answers the request sent by RefreshFactionTime.
  // Clearing the mark lets the next expiry ask again.
  if (mHadUpdated) {
    if (auto* viewer = gameObject().GetComponentAt<UIModuleSummonSwitchViewer>("SwitchViewer")) viewer->Refresh();
    mHadUpdated = false;
  }
}

void UISystemSummon::RefreshEffect() { SetShown(mShopEffect.Get(), true); }

void UISystemSummon::FadeIn(CanvasGroup* group) {
  if (!group) return;
  // Starts from invisible at once, so the panel does not stand at full alpha during the delay. The
  // tween holds a Ref, and its getter answers 1, the end value, if the group is destroyed
  // meanwhile.
  group->SetAlpha(0.0f);
  const Ref<CanvasGroup> target(group);
  // The delay is taken when the tween restarts, so it is set first.
  group->gameObject().GetOrAddComponent<TweenFloat>()->SetDelay(kFadeDelay);
  (void)TweenFloat::Begin(
      group->gameObject(), [target] { return target ? target->alpha() : 1.0f; },
      [target](float v) {
        if (CanvasGroup* g = target.Get()) g->SetAlpha(v);
      },
      1.0f, kFadeDuration);
}

void UISystemSummon::SetPullButtonsInteractable(bool interactable) {
  ExtensionFunctions::SetInteractable(mButtonSummon.Get(), interactable);
  ExtensionFunctions::SetInteractable(mButtonBatchSummon.Get(), interactable);
}

// Writes both settings whichever toggle changed, so one listener body serves the two.
void UISystemSummon::StoreToggles() {
  if (Toggle* toggle = mToggleAutoSalvage.Get()) LocalSettings::autoSalvage(toggle->isOn());
  if (Toggle* toggle = mToggleSkipAnimation.Get()) LocalSettings::skipAnimation(toggle->isOn());
}

// ---- Paging -----------------------------------------------------------------------------

void UISystemSummon::OnButtonNext() {
  if (mAvailablePools.empty() || mCurrentPool == InvalidPoolIndex) return;
  // Wraps at the end: with three pools, position 2 goes to 0. The slide is given as 1 even then,
  // so Next moves the same way on a wrap.
  mCurrentPool = (mCurrentPool + 1) % static_cast<int32_t>(mAvailablePools.size());
  DisplayPool(1);
}

void UISystemSummon::OnButtonPrev() {
  if (mAvailablePools.empty() || mCurrentPool == InvalidPoolIndex) return;
  // Position 0 wraps to the last pool. It is handled apart because a remainder of -1 would stay
  // negative in C++.
  mCurrentPool = mCurrentPool == 0 ? static_cast<int32_t>(mAvailablePools.size()) - 1 : mCurrentPool - 1;
  DisplayPool(-1);
}

// Moves to a pool by its kind. Nothing happens if it is already shown or not in the list. The
// slide follows the positions: from 0 to 3 it enters from the right, from 3 to 1 from the left.
void UISystemSummon::SetPoolKind(int32_t poolKind) {
  if (mCurrentPool != InvalidPoolIndex && currentPoolIndex() == poolKind) return;
  const auto found = std::find(mAvailablePools.begin(), mAvailablePools.end(), poolKind);
  if (found == mAvailablePools.end()) return;
  const int32_t position = static_cast<int32_t>(found - mAvailablePools.begin());
  const int32_t old = mCurrentPool;
  mCurrentPool = position;
  DisplayPool(position > old ? 1 : -1);
}

// ---- Pulls ------------------------------------------------------------------------------

void UISystemSummon::OnButtonSummon() {
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  if (!row) return;
  // A ready free pull skips the confirmation, as it costs nothing. It still goes through
  // OnDecisionSummon, so the check on appointment chances and the availability test apply to it
  // too.
  if (FreePullReady() && row->mAllowFreePull) {
    OnDecisionSummon(true, false);
    return;
  }
  RequestUserConfirmSummon(row->mType, row->mResourceType, row->mPrice, false);
}

void UISystemSummon::OnButtonBatchSummon() {
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  if (!row) return;
  RequestUserConfirmSummon(row->mType, row->mResourceType, GetBatchSummonPrice(row->mPrice, row->mType), true);
}

// Has three ways on. Enough of the pool's currency leads to a plain confirmation; too little, with
// no gold fallback, to a notice; too little of summon resource 0 to a gold offer, which is skipped
// when the player has turned that dialog off. The box callbacks hold a Ref, since the hall may be
// gone when the player answers.
void UISystemSummon::RequestUserConfirmSummon(SummonPoolType type, int32_t resourceType, int32_t price, bool batch) {
  const Currency currency = GetCurrency(type, resourceType);
  const Ref<UISystemSummon> self(this);
  if (currency.held >= price) {
    const std::string cost =
        UIHelper::GetResourceSpriteCode(currency.iconType, currency.iconData0) + " " + TextFormat::Format("{0}", price);
    if (UISystemPopupBox* box =
            UISystemPopupBox::Show(TextFormat::Format(Localization::Get("summon_confirm"), cost), true)) {
      box->SetButtonLayout(2);
      box->OnDecision.AddListener(Ref<Object>(this), [self, batch](bool decision) {
        if (UISystemSummon* hall = self.Get()) hall->OnDecisionSummon(decision, batch);
      });
    }
    return;
  }
  if (!UsesGoldFallback(type, resourceType, price)) {
    (void)ShowNotice(TextFormat::Format(Localization::Get("not_enough_summon_resource"),
                                        MerchHelper::GetLocalizeResourceName(currency.type)));
    return;
  }
  // The gold price comes from the fixed unit price and not from the pool's row, matching what
  // DisplayPool passes to RefreshPrice.
  const int32_t goldPrice = batch ? GetBatchSummonGoldPrice(kGoldUnitPrice) : kGoldUnitPrice;
  if (LocalPlayer::skipPurchaseGoldDialog()) {
    RequestUserConfirmSummonWithGold(goldPrice, batch, true);
    return;
  }
  const std::string text = TextFormat::Format(Localization::Get("not_enough_summon_resource"),
                                              MerchHelper::GetLocalizeResourceName(MerchType::Summon)) +
                           TextFormat::Format(Localization::Get("summon_by_gold"), goldPrice);
  UISystemPopupBox* box = UISystemPopupBox::Show(text, true);
  if (!box) return;
  box->SetButtonLayout(2);
  box->SetToggleActive(Localization::Get("skip_gold_purchase_dialog"));
  // The tick is kept apart as a pending choice; RequestUserConfirmSummonWithGold takes it over
  // only if the player agrees.
  box->OnTapToggle.AddListener(Ref<Object>(this), [](bool on) { LocalPlayer::preSkipPurchaseGoldDialog(on); });
  box->OnDecision.AddListener(Ref<Object>(this), [self, goldPrice, batch](bool decision) {
    if (UISystemSummon* hall = self.Get()) hall->RequestUserConfirmSummonWithGold(goldPrice, batch, decision);
  });
}

void UISystemSummon::OnDecisionSummon(bool decision, bool batch) {
  if (!decision) return;
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  if (row && row->mType == SummonPoolType::AppointQuality) {
    const DataStructure::SummonAppointData& appoint = LocalPlayer::summonAppoint();
    // Checked again at the moment of the decision, since the record may have changed while the
    // confirmation box was open.
    if (appoint.mUsedCount >= appoint.mTotalCount) {
      (void)ShowNotice(Localization::Get("summon_appoint_tips_no_chance"));
      return;
    }
  }
  SendPull(batch, false);
}

void UISystemSummon::RequestUserConfirmSummonWithGold(int32_t goldPrice, bool batch, bool decision) {
  // A refusal returns before the pending "do not ask again" choice is taken over, so ticking the
  // box and then declining changes nothing.
  if (!decision) return;
  LocalPlayer::skipPurchaseGoldDialog(LocalPlayer::preSkipPurchaseGoldDialog());
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int64_t gold = account ? account->mMoney[1] : 0;
  // The balance is read now and not when the dialog opened. Too little gold leads to an offer to
  // open the gold purchase screen, and no pull is sent.
  if (gold >= goldPrice) {
    OnDecisionSummonWithGold(batch);
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("not_enough_summon_gold_resource"), true);
  if (!box) return;
  box->SetButtonLayout(2);
  box->OnOK.AddListener(Ref<Object>(this), [] { OpenScreen("UISystemPurchaseGoldPopup", "PurchaseGoldPopup"); });
}

void UISystemSummon::OnDecisionSummonWithGold(bool batch) { SendPull(batch, true); }

void UISystemSummon::SendPull(bool batch, bool useGold) {
  const int32_t kind = currentPoolIndex();
  // A pool can end while the hall is open, so its period is tested against server time just before
  // sending. If it is over, the player gets a notice, and closing that refreshes the hall with a
  // new list of pools.
  if (mCurrentPool != InvalidPoolIndex && SummonPoolTable::PoolAvailable(kind, ServerReplication::serverTime())) {
    // Goes false with the request and true again when the reveal, including the salvage, is
    // finished or when the answer brings no hero.
    mPullRevealed = false;
    ServerRequest::PawnPull(kind, batch ? 1 : 0, useGold ? 1 : 0, mSelectFaction);
    return;
  }
  UISystemPopupBox* box = ShowNotice(Localization::Get("summon_pool_unavailable"));
  if (!box) return;
  const Ref<UISystemSummon> self(this);
  box->OnDecision.AddListener(Ref<Object>(this), [self](bool) {
    if (UISystemSummon* hall = self.Get()) hall->Refresh();
  });
}

void UISystemSummon::HandlePawnPull(NetReader& reader) {
  // The count is checked against the payload before anything is read or cleared.
  const std::size_t n = WireRecord::CheckCount(reader, reader.ReadI16(), sizeof(int32_t));
  mPulledPawns.clear();
  // Each id is read from the message even if its hero is not in the player cache; such a hero is
  // left out of the list. Three ids with one unknown give two heroes and the card showcase, while
  // two ids with one unknown give the single-hero reveal.
  for (std::size_t i = 0; i < n; ++i)
    if (PawnPtr pawn = LocalPlayer::GetPawn(reader.ReadI32())) mPulledPawns.push_back(std::move(pawn));
  if (LocalPlayer::GetPityStreak(currentPoolIndex()) <= 0 && mBonus) mBonus->Hide();
  RefreshCurrency();
  // The reveal: the card showcase for several heroes, the hero's handbook detail in its
  // add-hero mode for one, each after the summon animation.
  if (mPulledPawns.size() >= 2) StartRoutine(ShowPawnCards());
  else if (mPulledPawns.size() == 1) StartRoutine(SummonProcess());
  else mPullRevealed = true;  // nothing to reveal
  // Paying changed the balances and may have used the free pull, so prices, markers and countdown
  // are drawn anew without a slide.
  DisplayPool(0);
}

// ---- Reveal -----------------------------------------------------------------------------

bool UISystemSummon::SkipAnimationOn() const { return mToggleSkipAnimation && mToggleSkipAnimation->isOn(); }

// Reveals several heroes: animation, showcase, then salvage. The overlay and stage are reset after
// the transition time, when the showcase has had time to cover the hall, so the jump back is not
// seen.
Routine UISystemSummon::ShowPawnCards() {
  SetShown(mShopEffect.Get(), false);
  co_await DisplaySummonAnimation();
  OpenScreen("UISystemPawnCardShowcase", "SummonShowcase2", static_cast<int32_t>(mPulledPawns.size()),
             SkipAnimationOn() ? 1 : 0);
  co_await WaitSeconds(showcaserTransitionInDuration);
  ResetToBeginning();
  // The wait holds a Ref, so it ends both when the showcase starts closing and when it is already
  // destroyed. If the showcase never opened, the routine goes straight on to the salvage.
  if (UISystem* showcase = RegisteredScreen::FindOpen("UISystemPawnCardShowcase")) {
    const Ref<UISystem> shown(showcase);
    co_await WaitUntil([shown] { return !shown || shown->closing(); });
  }
  SetSalvagePawn();
  RefreshEffect();
  co_await SalvageProcess();
  // Set before the next batch is started. With the gold dialog turned off, OnButtonBatchSummon can
  // send a pull at once, and setting this afterwards would overwrite the false that SendPull
  // stores.
  mPullRevealed = true;
  if (mContinueBatchSummon) OnButtonBatchSummon();
  // Cleared after use, so one request to continue starts one further batch.
  mContinueBatchSummon = false;
  co_await NextFrame();
}

// The single-hero counterpart of ShowPawnCards: the same order of animation, screen, reset and
// salvage, with the handbook detail in place of the showcase and no continued batch.
Routine UISystemSummon::SummonProcess() {
  SetShown(mShopEffect.Get(), false);
  co_await DisplaySummonAnimation();
  if (!mPulledPawns.empty())
    (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail",
                                      {mPulledPawns.front()->id(), 0, kHandbookAddPawn});
  co_await WaitSeconds(showcaserTransitionInDuration);
  ResetToBeginning();
  if (UISystem* detail = RegisteredScreen::FindOpen("UISystemPawnHandbookDetail")) {
    const Ref<UISystem> shown(detail);
    co_await WaitUntil([shown] { return !shown || shown->closing(); });
  }
  SetSalvagePawn();
  RefreshEffect();
  co_await SalvageProcess();
  mPullRevealed = true;
}

Routine UISystemSummon::DisplaySummonAnimation() {
  // A pull made while the stage is loading waits here. If the stage could not load, or the player
  // skips animations, the routine returns and the reveal screen follows directly.
  co_await WaitUntil([this] { return mStageSettled; });
  if (SkipAnimationOn() || !SummonScene::Find()) co_return;
  // The stage is woken one frame before the overlay starts to move.
  if (SummonScene* stage = SummonScene::Find()) stage->Wake();
  co_await NextFrame();
  if (RawImage* overlay = mOverlay.Get())
    if (GameObject* canvas = gameObject().Find("OverlayCanvas")) overlay->gameObject().SetParent(canvas, false);
  for (float timer = 0.0f; timer < fadeDuration;) {
    timer += Time::deltaTime();
    // Opacity falls from 1 to 0 as the timer runs: with a fadeDuration of 0.5, a timer of 0.125
    // gives 1 - 0.25 = 0.75. The clamp keeps the last step at 0 when a long frame carries the
    // timer past the end.
    SetOverlayOpacity(1.0f - std::clamp(fadeDuration > 0.0f ? timer / fadeDuration : 1.0f, 0.0f, 1.0f));
    if (timer < fadeDuration) co_await NextFrame();
  }
  // Opens the window in which a tap on the overlay counts as a skip. A tap during the fade before
  // it is ignored, so it cannot cut short an animation that has not begun.
  mDuringSummon = true;
  if (SummonScene* stage = SummonScene::Find()) stage->Play(nullptr);
  for (float elapsed = 0.0f; elapsed < animationDuration && !mSkipped; elapsed += Time::deltaTime())
    co_await NextFrame();
  mDuringSummon = false;
  // Cleared here so that a skip ends this animation and not the next one as well.
  mSkipped = false;
}

void UISystemSummon::SetOverlayOpacity(float opacity) {
  // Only a material of the overlay's own: the default one is shared by every graphic.
  if (RawImage* overlay = mOverlay.Get(); overlay && overlay->hasCustomMaterial())
    overlay->material()->SetFloat("_Opacity", opacity);
}

// Undoes what DisplaySummonAnimation did to the overlay and the stage: parent, place among the
// siblings, opacity and animation state. The next pull counts on starting from this state.
void UISystemSummon::ResetToBeginning() {
  if (RawImage* overlay = mOverlay.Get()) {
    overlay->gameObject().SetParent(&gameObject(), false);
    overlay->gameObject().SetSiblingIndex(mOverlayImageSiblingIndex);
  }
  SetOverlayOpacity(1.0f);
  if (SummonScene* stage = SummonScene::Find()) stage->Reset();
}

void UISystemSummon::SetSalvagePawn() {
  // The list is emptied even when the toggle is off, so heroes chosen after an earlier pull are
  // not sent again. Both reveals call this after their screen has closed, so the toggle is read as
  // it stands then.
  mSalvagePawns.clear();
  if (!mToggleAutoSalvage || !mToggleAutoSalvage->isOn()) return;
  for (const PawnPtr& pawn : mPulledPawns)
    if (pawn && pawn->rarity() <= kAutoSalvageRarity) mSalvagePawns.push_back(pawn);
}

// Sends the chosen heroes for salvage and shows what they yield. The rewards are worked out here
// from the rarities with the salvage table, so the popup does not wait for the server's answer.
Routine UISystemSummon::SalvageProcess() {
  if (mSalvagePawns.empty()) co_return;
  std::vector<int32_t> ids;
  std::vector<int32_t> rarities;
  for (const PawnPtr& pawn : mSalvagePawns) {
    ids.push_back(pawn->id());
    rarities.push_back(pawn->rarity());
  }
  std::vector<MerchInfo> rewards;
  for (const auto& reward : PawnSalvageTable::GetSalvagePawnRewardData(rarities))
    if (reward) rewards.push_back(*reward);
  ServerRequest::PawnSalvage(ids);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("autosalvage_loot_title"), &rewards, nullptr, true);
  co_await WaitSeconds(kSalvagePopupDelay);
  UISystemExpeditionLootCollector* popup = nullptr;
  // The popup is looked for until it turns up, and the pointer found is kept in the routine's own
  // frame, which outlives the wait. It is then held as a Ref, and the routine ends once the popup
  // is closing or gone.
  co_await WaitUntil([&popup] { return (popup = UISystem::Get<UISystemExpeditionLootCollector>()) != nullptr; });
  const Ref<UISystem> shown(popup);
  co_await WaitUntil([shown] { return !shown || shown->closing(); });
}

void UISystemSummon::OnTappedSkip() {
  // Sets a flag that the animation loop tests on each frame; the loop clears it when it ends.
  if (mDuringSummon) mSkipped = true;
}

void UISystemSummon::OnButtonSkipAll() {
  // Hides itself, puts the stage back, then lists all the heroes of the pull at once on the result
  // screen.
  SetShown(mButtonSkip.Get(), false);
  ResetToBeginning();
  UISystemSummonResult::Show(mPulledPawns);
  // A single-hero reveal still open goes (once).
  if (UISystemSummonShowcase* showcase = UISystemSummonShowcase::Current()) showcase->CloseForcefully();
}

void UISystemSummon::ApplyStageDesat() {
  SummonScene* stage = SummonScene::Find();
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  if (!stage || !row) return;
  const Currency currency = GetCurrency(row->mType, row->mResourceType);
  // The stage keeps its full colour only for pools paid with summon resource 0; the others switch
  // the manual desaturation on. Called by DisplayPool and at the end of StageProcess, since either
  // the pool or the stage may be there first.
  stage->SetDesatManual(!(currency.type == MerchType::Summon && currency.iconData0 == 0));
}

// Adds the records of the answer to the list in the order sent. The count is checked against the
// smallest size a record can have in the message before the loop reads any.
void UISystemSummon::HandleSummonRecordLoad(NetReader& reader) {
  const std::size_t n =
      WireRecord::CheckCount(reader, reader.ReadI16(), WireRecord::MinWireSize<DataStructure::SummonRecordInfo>());
  for (std::size_t i = 0; i < n; ++i) {
    DataStructure::SummonRecordInfo record;
    record.Read(reader);
    mSummonRecord.push_back(std::move(record));
  }
  RefreshBoard();
}

void UISystemSummon::HandleSummonRecordUpdate(NetReader& reader) {
  DataStructure::SummonRecordInfo record;
  record.Read(reader);
  // The newest record goes to the front and the oldest gives way once there are three. Two records
  // become three; three stay three with the last one dropped.
  if (mSummonRecord.size() > 2) mSummonRecord.pop_back();
  mSummonRecord.insert(mSummonRecord.begin(), std::move(record));
  RefreshBoard();
}

// The appointment selector answers this message; the hall has nothing to do.
void UISystemSummon::HandleSummonAppointSetPawn(NetReader&) {}

// ---- Other buttons ----------------------------------------------------------------------

void UISystemSummon::OnButtonShop() { OpenScreen("UISystemMerchantSimple", "MerchantSummonShop", kSummonShop); }

// Shown only for a nonzero summon resource other than friend points, as RefreshCurrency decides.
void UISystemSummon::OnButtonPurchase() {
  OpenScreen("UISystemMarketshop", "MerchantMarketshop", kMarketshopSummonList);
}

void UISystemSummon::OnButtonWishList() {
  SetShown(mShopEffect.Get(), false);
  OpenScreen("UISystemWishList", "WishList");
}

void UISystemSummon::OnButtonBattleArray() {
  SetShown(mShopEffect.Get(), false);
  // The growth screen is opened through the action system, and BattleArrayProcess brings the shop
  // effect back once it has gone.
  ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::CharacterGrowth), kRecommendSquadTab);
  StartRoutine(BattleArrayProcess());
}

Routine UISystemSummon::BattleArrayProcess() {
  // Gives the growth screen time to appear. Without this wait the next line could find no open
  // screen straight away and restore the effect beneath it.
  co_await WaitSeconds(0.1f);
  co_await WaitUntil([] { return RegisteredScreen::FindOpen("UISystemCharacterGrowth") == nullptr; });
  co_await WaitSeconds(0.2f);
  RefreshEffect();
}

// The side panels live in the hall's template: the faction switch and rate viewers for
// any pool, the appointment helper and selector for an appointment pool.
void UISystemSummon::OnButtonSwitch() {
  if (mCurrentPool == InvalidPoolIndex) return;
  if (auto* viewer = gameObject().GetComponentAt<UIModuleSummonSwitchViewer>("SwitchViewer")) viewer->TransitionIn();
}

void UISystemSummon::OnButtonViewRate() {
  if (mCurrentPool == InvalidPoolIndex) return;
  if (auto* viewer = gameObject().GetComponentAt<UIModuleSummonRateViewer>("RateViewer")) {
    // The pool is set before the transition, so the viewer opens with the rates of the pool on
    // display.
    viewer->SetViewPool(currentPoolIndex());
    viewer->TransitionIn();
  }
}

void UISystemSummon::OnButtonAppointHelp() {
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  // The row is looked up again on the tap; for any pool but an appointment pool the helper stays
  // closed.
  if (row && row->mType == SummonPoolType::AppointQuality)
    if (auto* helper = gameObject().GetComponentAt<UIModuleSummonAppointHelper>("AppointHelper"))
      helper->TransitionIn();
}

void UISystemSummon::OnButtonAppointSelect() {
  const auto row = mCurrentPool == InvalidPoolIndex ? nullptr : RowOf(currentPoolIndex());
  if (row && row->mType == SummonPoolType::AppointQuality)
    if (auto* selector = gameObject().GetComponentAt<UIModuleSummonAppointSelector>("AppointSelector"))
      selector->TransitionIn();
}

// ---- Life -------------------------------------------------------------------------------

void UISystemSummon::Tick(float deltaTime) {
  // Time is gathered until refreshInterval is reached, so the countdowns are not rebuilt on each
  // frame. The timer restarts from 0 and the excess is dropped, which is harmless as the labels
  // are computed from server time or the cache and not from this timer.
  mRefreshTimer += deltaTime;
  if (mRefreshTimer < refreshInterval) return;
  mRefreshTimer = 0.0f;
  if (mAllowFreePull) RefreshFreePull();
  RefreshFactionTime();
  if (auto* viewer = gameObject().GetComponentAt<UIModuleSummonRateViewer>("RateViewer")) viewer->RefreshTime();
  // True asks for the light update, which leaves the preview and the fade alone.
  RefreshAppointInfo(true);
}

void UISystemSummon::TransitionIn() {
  // The base class runs its own transition first; the resource panel is then switched to the mode
  // for this screen.
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::ShowMode(this);
}

void UISystemSummon::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // The hall's music fades out.
  if (GameObject* loop = gameObject().Find("Loop"))
    if (AudioSource* source = loop->GetComponent<AudioSource>()) (void)TweenFloat::BeginVolume(*source, 0.0f, 1.0f);
}

void UISystemSummon::AboutToClose() {
  // Has to come before the overlay is released: the waits in StageProcess read it through a plain
  // pointer, and a routine still running could read it after it was freed.
  StopAllRoutines();
  if (UISystem* blocker = mLoadingBlocker.Get(); blocker && !blocker->closing()) blocker->Close(kBlockerLinger);
  mLoadingBlocker = {};
  if (mSceneOverlay) mSceneOverlay->Dispose();
  mSceneOverlay.reset();
  // Both flags fall with the stage, so nothing takes the released stage for a usable one.
  mStageReady = false;
  mStageSettled = false;
  SetShown(mShopEffect.Get(), false);
}

void UISystemSummon::Clear() {
  mAppointFiller.reset();
  mBonus.reset();
  // The globals are put back only while they still belong to this hall. If another hall has opened
  // since, gOpenHall points to that one, and resetting it or the listener would cut the newer hall
  // off from its notices.
  if (gOpenHall.Get() == this) {
    gOpenHall = {};
    LocalPlayer::rewardListener = std::move(gPreviousListener);
    gPreviousListener = nullptr;
  }
}
