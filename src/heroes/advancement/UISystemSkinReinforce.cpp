/*
 * Raises a skin gear's quality one step at a time, paid for with shards and silver. Show keeps the
 * gear id in static state and loads the scene; Init binds the widgets and the reply handler, and
 * PostInit then looks the gear up. RefreshSkin picks the table row that gives the price, rate and
 * shard count, so it has to run before RefreshMaterials. Shards chosen by hand or by autofill
 * collect in mMaterials, which OnButtonReinforce sends. The reply starts ResultSequence, which
 * plays the effects and rebuilds the screen from the inventory, while mEffectRunning blocks
 * further input.
 */
#include "heroes/advancement/UISystemSkinReinforce.h"

#include <algorithm>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/AdvancementLabels.h"
#include "heroes/advancement/ShardStackOrder.h"
#include "heroes/advancement/UISystemShardSelector.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "model/ServerRequestProgress.h"
#include "model/ShardInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace skin_reinforce_detail {

// Like SetLabelText below, this ignores a null target, so a scene that lacks a node loses that
// element and nothing else.
void ShowObject(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetLabelText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

// Silver is slot 0 of the account's money. With no account loaded it counts as 0, so a step with a
// positive price is then unaffordable.
int64_t HeldSilver() {
  const auto* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[0] : 0;
}

void OkPopup(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text, true)) box->SetButtonLayout(1);
}

}  // namespace skin_reinforce_detail

using namespace skin_reinforce_detail;

UISystemSkinReinforce::UISystemSkinReinforce() = default;
UISystemSkinReinforce::~UISystemSkinReinforce() = default;

void UISystemSkinReinforce::Register() {
  using S = UISystemSkinReinforce;
  auto r = ComponentRegistry::Register<S>("UISystemSkinReinforce");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &S::runtimeSprites)
      .Property<std::string>(
          "successSfxBundle", [](S& s, const std::string& v) { s.successSfxBundle = v; },
          [](const S& s) { return s.successSfxBundle; })
      .Property<std::string>(
          "successSfx", [](S& s, const std::string& v) { s.successSfx = v; }, [](const S& s) { return s.successSfx; })
      .Property<std::string>(
          "failSfxBundle", [](S& s, const std::string& v) { s.failSfxBundle = v; },
          [](const S& s) { return s.failSfxBundle; })
      .Property<std::string>(
          "failSfx", [](S& s, const std::string& v) { s.failSfx = v; }, [](const S& s) { return s.failSfx; });
  // Lets the screen be opened by its registered name; the first numeric argument is passed on as
  // the skin's gear id.
  RegisteredScreen::RegisterShow("UISystemSkinReinforce",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemSkinReinforce::Show(int32_t skinID) {
  // Has to be set before the scene loads: PostInit of the new screen reads it, and ResultSequence
  // reads it again to fetch the gear after an attempt.
  mDisplaySkinID = skinID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Gathers widgets by scene path and wires the buttons. Lookups that fail leave an empty reference
// which later code tests before use; only a missing material list is logged, since without it no
// shards can be picked by hand.
void UISystemSkinReinforce::Init() {
  GameObject& root = gameObject();
  const Ref<Object> self(this);
  if (GameObject* current = root.Find("Window/Current"))
    mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(current, true);
  if (GameObject* next = root.Find("Window/Next")) {
    mNextFiller = std::make_unique<UIInfoFiller::Gear>(next, true);
    mNextFiller->SetAttributeColorOverride(attributeColorCode);
    mNextAnimator = next->GetComponent<Animator>();
  }
  mCurrentAbilities = root.GetComponentAt<UIModuleGridAnimation>("Window/Current/AttributeGrid");
  mCurrentQuality = root.GetComponentAt<Text>("Window/Current/QualityTitle");
  mNextQuality = root.GetComponentAt<Text>("Window/Next/QualityTitle");
  mRatePanel = root.Find("Window/SuccessRate");
  mSurelyPanel = root.Find("Window/SuccessRateSurely");
  if (GameObject* rate = mRatePanel.Get()) mRateAnimator = rate->GetComponent<Animator>();
  if (GameObject* surely = mSurelyPanel.Get()) mSurelyAnimator = surely->GetComponent<Animator>();
  mRateLabel = root.GetComponentAt<Text>("Window/SuccessRate/Rates/Rates");
  mStockLabel = root.GetComponentAt<Text>("Window/Money/Stock/Stock");
  mCostLabel = root.GetComponentAt<Text>("Window/Money/Consume/Cost");
  mCounter = root.GetComponentAt<Text>("Window/Materials/Counter/Label");
  mCapPanel = root.Find("Window/HitCap");
  mThumbnailEffect = root.Find("Window/Current/Thumbnail/Effect");
  // Both effect objects start hidden; ResultSequence switches them on when a result arrives.
  ShowObject(mThumbnailEffect.Get(), false);
  if (GameObject* effect = root.Find("Effect")) {
    mEffect = effect->GetComponent<Animator>();
    effect->SetActive(false);
  }
  mMaterialList = root.GetComponentAt<UIModuleGearListing>("Window/Materials");
  // The tapped shard is ignored: whichever entry is tapped, the selector opens on the whole
  // current selection.
  if (UIModuleGearListing* list = mMaterialList.Get())
    list->SetTapEntryCallbackShard([this](const ShardPtr&) { OnTapMaterialEntry(); });
  else Log::Error("UISystemSkinReinforce: no material list at Window/Materials");

  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Title", "skin_reinforce_title");
  label("Window/SuccessRate/Caption", "skin_reinforce_rate");
  label("Window/SuccessRateSurely/Label", "skin_reinforce_rate_surely");
  label("Window/HitCap/Label", "skin_reinforce_hit_cap");
  label("Window/Money/Stock/Caption", "skin_reinforce_stock");
  label("Window/Money/Consume/Caption", "skin_reinforce_cost");
  label("Window/ButtonLayout/ButtonAutofill/Label", "skin_reinforce_autofill");
  label("Window/ButtonLayout/ButtonReinforce/Label", "skin_reinforce_button");
  label("Window/Materials/Caption", "skin_reinforce_materials");
  mAutofill = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonAutofill");
  mReinforce = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonReinforce");
  if (Button* b = mAutofill.Get()) b->onClick().AddListener(self, [this] { OnButtonAutofill(); });
  if (Button* b = mReinforce.Get()) b->onClick().AddListener(self, [this] { OnButtonReinforce(); });
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* b = root.GetComponentAt<Button>(path)) b->onClick().AddListener(self, [this] { OnButtonClose(); });

  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::SkinReinforce, this,
                                                   &UISystemSkinReinforce::HandleSkinReinforce);
}

// The gear lookup comes first because the refreshes derive everything from mSkin. If the id is not
// in the inventory the screen still opens, but in the capped state with its action buttons
// disabled.
void UISystemSkinReinforce::PostInit() {
  mSkin = LocalPlayer::GetGear(mDisplaySkinID);
  if (!mSkin) Log::Warning("UISystemSkinReinforce: no skin gear {0} in the inventory", mDisplaySkinID);
  RefreshSkin();
  RefreshMaterials({});
  RefreshButtonAccessability();
}

void UISystemSkinReinforce::OnDestroy() {
  mCurrentFiller.reset();
  mNextFiller.reset();
  UISystem::OnDestroy();
}

// The guard keeps a second tap, on the background or the close button, from starting another close
// during the linger.
void UISystemSkinReinforce::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

// ---- Refreshing ---------------------------------------------------------------------------

void UISystemSkinReinforce::SetRatePanelAnimators(bool enabled) {
  for (const Ref<Animator>& a : {mRateAnimator, mSurelyAnimator})
    if (Animator* animator = a.Get()) animator->SetEnabled(enabled);
}

// Chooses the table row for the next step and redraws all that depends on it: both gear previews,
// quality titles, silver, price and rate. It sets mReinforceData and mHitCap, which the material
// and button code read afterwards.
void UISystemSkinReinforce::RefreshSkin() {
  const int16_t quality = mSkin ? mSkin->quality() : int16_t{0};
  const int32_t kind = mSkin ? mSkin->kind() : 0;
  int64_t price = 0;
  int16_t nextQuality = quality;
  // A row for quality + 1 means a step is available. At quality 2, for example, row 3 supplies
  // price and rate and the preview shows quality 3. If row 3 is absent, the price stays 0, the
  // preview stays at 2 and mHitCap is set.
  if (auto step = mSkin ? SkinReinforceTable::Get(kind, static_cast<int16_t>(quality + 1)) : nullptr) {
    mReinforceData = std::move(step);
    price = mReinforceData->mMoneyPrice;
    mHitCap = false;
    nextQuality = static_cast<int16_t>(quality + 1);
  } else {
    // At the cap the step that reached this quality tells the rate; a skin without rows
    // has none and offers nothing to do.
    mReinforceData = mSkin ? SkinReinforceTable::Get(kind, quality) : nullptr;
    mHitCap = true;
  }
  ShowObject(mCapPanel.Get(), mHitCap);
  SetRatePanelAnimators(!mHitCap);
  // The preview is a separate gear object built from the current one with the same level and the
  // new quality, so the inventory's gear is not altered.
  mNextSkin = mSkin ? std::make_shared<Wrapper::Gear>(*mSkin, mSkin->level(), nextQuality) : nullptr;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
    if (mCurrentFiller) mCurrentFiller->Refresh(mSkin, *sprites);
    if (mNextFiller) {
      mNextFiller->SetGainBaseline(mSkin);
      mNextFiller->Refresh(mNextSkin, *sprites);
    }
  }
  const std::string& display = Localization::Get("skin_quality_display");
  SetLabelText(mCurrentQuality, TextFormat::Format(display, UIHelper::GetSkinDisplayLevel(mSkin.get())));
  SetLabelText(mNextQuality, TextFormat::Format(display, UIHelper::GetSkinDisplayLevel(mNextSkin.get())));
  SetLabelText(mStockLabel, TextFormat::Format("{0:N0}", HeldSilver()));
  SetLabelText(mCostLabel, AdvancementLabels::MarkShortfall(TextFormat::Format("{0:N0}", price), HeldSilver(), price));
  // A rate equal to baseRate or above is certain and swaps the percentage panel for the "surely"
  // one. With no row at all the "surely" panel is shown too.
  const bool uncertain = mReinforceData && mReinforceData->mSuccessRate < SkinReinforceTable::baseRate;
  ShowObject(mRatePanel.Get(), uncertain);
  ShowObject(mSurelyPanel.Get(), !uncertain);
  if (uncertain)
    SetLabelText(mRateLabel, StringHelper::PercentageString(static_cast<float>(mReinforceData->mSuccessRate) /
                                                            static_cast<float>(SkinReinforceTable::baseRate)));
}

// Shards needed for the current row. Without a row it falls back to the row of the highest quality
// for this kind, and to 0 when there is no skin or no such row.
int32_t UISystemSkinReinforce::MaterialCount() const {
  if (mReinforceData) return mReinforceData->mMaterialCount;
  const auto last = mSkin ? SkinReinforceTable::Get(mSkin->kind(), SkinReinforceTable::kQualityCount) : nullptr;
  return last ? last->mMaterialCount : 0;
}

// Leaves out the null placeholder that RefreshMaterials appends for the empty slot, so callers can
// dereference each element.
std::vector<UISystemSkinReinforce::ShardPtr> UISystemSkinReinforce::ChosenStacks() const {
  std::vector<ShardPtr> chosen;
  for (const ShardPtr& shard : mMaterials)
    if (shard) chosen.push_back(shard);
  return chosen;
}

// Summed in 64 bits and then clamped, so two stacks of 2,000,000,000 give 2,147,483,647 and not a
// wrapped negative. Negative amounts count as 0.
int32_t UISystemSkinReinforce::ChosenAmount() const {
  int64_t sum = 0;
  for (const ShardPtr& shard : mMaterials)
    if (shard) sum += std::max(shard->mAmount, 0);
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Replaces the whole selection and is where mMaterialAllSet gets updated, so changes to the chosen
// shards should go through here. An empty list clears the choice.
void UISystemSkinReinforce::RefreshMaterials(const std::vector<ShardPtr>& selection) {
  const int32_t needed = MaterialCount();
  mMaterials.clear();
  // A stack chosen at no amount spends nothing: it is neither listed nor sent.
  for (const ShardPtr& shard : selection)
    if (shard && shard->mAmount >= 1) mMaterials.push_back(shard);
  const int32_t chosen = ChosenAmount();
  // A null entry stands for the open slot while shards are still missing. With 7 chosen of 10
  // needed it is added and the counter shows the shortage text; at 10 of 10 it is gone.
  if (chosen < needed) mMaterials.push_back(nullptr);
  if (UIModuleGearListing* list = mMaterialList.Get())
    list->Refresh(std::span<const ShardPtr>(mMaterials), chosen == 0);
  const char* key = chosen < needed ? "skin_reinforce_material_not_enough" : "skin_reinforce_material_cap";
  SetLabelText(mCounter, TextFormat::Format(Localization::Get(key), chosen, needed));
  mMaterialAllSet = chosen >= needed;
}

// Only the cap disables the buttons. Missing shards or silver leave them tappable, because
// OnButtonReinforce answers those cases with a popup.
void UISystemSkinReinforce::RefreshButtonAccessability() {
  for (const Ref<Button>& b : {mAutofill, mReinforce})
    if (Button* button = b.Get()) ExtensionFunctions::SetInteractable(button, !mHitCap);
}

// ---- Choosing shards ----------------------------------------------------------------------

bool UISystemSkinReinforce::ShardFilter(const ShardPtr& shard) const {
  // Shared by autofill and the selector, so both offer the same stacks: skin shards with at least
  // one left and, while a table row is loaded, of the skin's own kind.
  if (!shard || shard->mType != MerchType::SkinShard || shard->mAmount < 1) return false;
  return !mReinforceData || (mSkin && shard->mKind == mSkin->kind());
}

// Tops up the present selection without discarding what the player chose by hand. It may end short
// of the required count if the account has too few shards; RefreshMaterials then keeps the open
// slot.
void UISystemSkinReinforce::OnButtonAutofill() {
  if (!mReinforceData || mHitCap || mEffectRunning) return;
  const int32_t needed = MaterialCount();
  const int32_t chosen = ChosenAmount();
  if (chosen >= needed) return;
  std::vector<ShardPtr> selection = ChosenStacks();
  std::vector<ShardPtr> candidates;
  for (const DataStructure::ShardInstance& stack : LocalPlayer::shards()) {
    // Works on copies, since the amounts are changed further down and the account's own stacks
    // must keep their real counts.
    auto copy = std::make_shared<DataStructure::ShardInstance>(stack);
    if (ShardFilter(copy)) candidates.push_back(std::move(copy));
  }
  // The stable sort keeps inventory order among stacks the comparer ranks equal, so repeated fills
  // choose the same ones.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ShardPtr& a, const ShardPtr& b) { return ShardStackOrder::SkinShardComparer(*a, *b) < 0; });
  int32_t remaining = needed - chosen;
  for (const ShardPtr& candidate : candidates) {
    if (remaining <= 0) break;
    // A stack already in the selection is passed over, which keeps the amount it was given and
    // prevents the same id from being sent twice.
    const bool taken =
        std::any_of(selection.begin(), selection.end(), [&](const ShardPtr& s) { return s->mID == candidate->mID; });
    if (taken) continue;
    auto entry = std::make_shared<DataStructure::ShardInstance>(*candidate);
    // Takes only what is still missing. With 10 needed, 3 chosen and candidates of 4 and 8, the
    // first gives 4 and the second gives min(3, 8) = 3, leaving 0 and ending the loop.
    entry->mAmount = std::min(remaining, candidate->mAmount);
    remaining -= entry->mAmount;
    selection.push_back(std::move(entry));
  }
  RefreshMaterials(selection);
}

void UISystemSkinReinforce::OnTapMaterialEntry() {
  if (!mReinforceData || mHitCap || mEffectRunning) return;
  // The callbacks hold a reference instead of a raw this, as the selector may call back after this
  // screen is gone. In that case the selection is dropped and the filter rejects everything.
  Ref<UISystemSkinReinforce> self(this);
  (void)UISystemShardSelector::Show(
      [self](const std::vector<ShardPtr>& selection) {
        if (UISystemSkinReinforce* screen = self.Get(); screen && !screen->closing())
          screen->OnShardSelectorCallback(selection);
      },
      [self](const ShardPtr& shard) {
        const UISystemSkinReinforce* screen = self.Get();
        return screen && screen->ShardFilter(shard);
      },
      MaterialCount(), ChosenStacks());
}

void UISystemSkinReinforce::OnShardSelectorCallback(const std::vector<ShardPtr>& selection) {
  mMaterials.clear();
  RefreshMaterials(selection);
  RefreshButtonAccessability();
}

// ---- Reinforcing --------------------------------------------------------------------------

void UISystemSkinReinforce::OnButtonReinforce() {
  if (!mReinforceData || mHitCap || mEffectRunning || !mSkin) return;
  // Shards are checked before silver, so a player short of both sees only the material message.
  if (!mMaterialAllSet) {
    OkPopup(Localization::Get("skin_reinforce_not_enough_material"));
    return;
  }
  if (HeldSilver() < mReinforceData->mMoneyPrice) {
    OkPopup(TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                               TextFormat::Format("<sprite name=\"money_{0}\">", 0)));
    return;
  }
  LocalPlayer::SyncLoadout();
  // Each entry carries the chosen amount, not the stack's full count. Nothing is deducted here;
  // the display changes once the reply has been played out.
  std::vector<DataStructure::ShardInstance> sent;
  for (const ShardPtr& shard : mMaterials)
    if (shard && shard->mAmount >= 1) sent.push_back(*shard);
  ServerRequest::SkinReinforce(mSkin->id(), sent);
}

// The gear id is read first, then a 16-bit result, matching the message's order. Replies for
// another gear are ignored. A result of 1 or more is a success, 0 or less a failure, and a closing
// screen starts no sequence.
void UISystemSkinReinforce::HandleSkinReinforce(NetReader& reader) {
  const int32_t gearID = reader.ReadI32();
  if (!mSkin || gearID != mSkin->id()) return;
  const int16_t result = reader.ReadI16();
  if (closing()) return;
  (void)StartRoutine(ResultSequence(result >= 1));
}

// Plays only if the clip's load has already finished when asked for; otherwise the sound is
// skipped, not delayed, so it can't arrive late against the effect.
void UISystemSkinReinforce::PlaySfx(const std::string& bundle, const std::string& asset) const {
  if (asset.empty()) return;
  if (const auto request = ABM::Prepare<AudioClip>(bundle, asset); request && request->finished())
    if (const auto clip = std::dynamic_pointer_cast<AudioClip>(request->asset()))
      if (AudioSource* menu = UIStatics::menuAudio()) menu->PlayOneShot(clip);
}

namespace skin_reinforce_detail {

// Lowers the alpha linearly from its current value. Starting at 1 with a duration of 0.5 s, it
// stands at 0.5 after 0.25 s. The step at t = 1 is applied before the loop ends, so the group
// finishes at exactly 0.
Routine FadeOut(Ref<CanvasGroup> group, float duration) {
  float elapsed = 0.0f;
  const float start = group.Get() ? group.Get()->alpha() : 0.0f;
  // Fetched again after each frame, because the entry can be destroyed while the routine is
  // suspended; the fade then simply stops.
  while (CanvasGroup* g = group.Get()) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    g->SetAlpha(start * (1.0f - t));
    if (t >= 1.0f) break;
    co_await NextFrame();
    elapsed += Time::deltaTime();
  }
}

}  // namespace skin_reinforce_detail

using namespace skin_reinforce_detail;

// Fades the listed entries one after another, with the starts spaced by consumptionInterval. The
// fades run as their own routines and may overlap. For n live entries it takes about n intervals
// plus one fade; without a list it ends at once.
Routine UISystemSkinReinforce::ConsumptionSequence() {
  UIModuleGearListing* list = mMaterialList.Get();
  if (!list) co_return;
  std::vector<Ref<GameObject>> entries;
  // References are collected up front, since the list could be rebuilt during the waits and raw
  // pointers would then dangle.
  for (GameObject* entry : list->GetEntries()) entries.emplace_back(entry);
  for (const Ref<GameObject>& e : entries) {
    GameObject* entry = e.Get();
    if (!entry) continue;
    if (GameObject* consumption = entry->Find("Consumption")) {
      // Switching off and on again restarts the effect even if it was left active by an earlier
      // attempt.
      consumption->SetActive(false);
      consumption->SetActive(true);
    }
    CanvasGroup* group = entry->GetComponent<CanvasGroup>();
    if (!group) group = entry->AddComponent<CanvasGroup>();
    if (group) (void)StartRoutine(FadeOut(Ref<CanvasGroup>(group), consumptionFade));
    co_await WaitSeconds(consumptionInterval);
  }
  // The last fade runs to its end.
  co_await WaitSeconds(consumptionFade);
}

// Plays one attempt from shard consumption to the final effect. Both outcomes reload the gear and
// empty the selection; only a success goes on to the refresh animations.
Routine UISystemSkinReinforce::ResultSequence(bool success) {
  // Blocks autofill, the selector and another reinforce until the sequence ends. Both exits below
  // must clear it, or the screen would stay locked.
  mEffectRunning = true;
  if (success) SetRatePanelAnimators(false);
  co_await ConsumptionSequence();
  Animator* effect = mEffect.Get();
  if (effect) {
    effect->gameObject().SetActive(true);
    effect->SetTrigger(success ? "TransitionIn" : "TransitionOut");
  }
  if (success) PlaySfx(successSfxBundle, successSfx);
  else PlaySfx(failSfxBundle, failSfx);
  co_await WaitSeconds(effectDuration);
  // The gear is fetched anew so the screen shows the quality the inventory now holds. This waits
  // until effectDuration has passed, keeping the old values on screen while the effect plays.
  mSkin = LocalPlayer::GetGear(mDisplaySkinID);
  RefreshSkin();
  RefreshMaterials({});
  RefreshButtonAccessability();
  const auto hideEffect = [this] {
    if (Animator* e = mEffect.Get()) e->gameObject().SetActive(false);
  };
  if (!success) {
    // A failure keeps its effect up for a last pause, then hides it and releases the input lock.
    co_await WaitSeconds(failureFinishDuration);
    hideEffect();
    mEffectRunning = false;
    co_return;
  }
  if (GameObject* thumbnail = mThumbnailEffect.Get()) {
    thumbnail->SetActive(false);
    thumbnail->SetActive(true);
  }
  // RefreshSkin leaves these animators off when the new quality is the cap, so they are switched
  // on here for the triggers that follow.
  SetRatePanelAnimators(true);
  // Only the visible panel is triggered. RefreshSkin has just decided which of the two that is, so
  // this must come after it.
  for (const auto& [panel, animator] : {std::pair{mRatePanel, mRateAnimator}, std::pair{mSurelyPanel, mSurelyAnimator}})
    if (GameObject* p = panel.Get(); p && p->activeSelf())
      if (Animator* a = animator.Get()) a->SetTrigger("Refresh");
  if (Animator* next = mNextAnimator.Get()) next->SetTrigger("Refresh");
  co_await WaitSeconds(effectFinishDuration1);
  // The current skin's attributes animate in after the first pause, and the effect is hidden after
  // the second.
  if (UIModuleGridAnimation* abilities = mCurrentAbilities.Get()) abilities->PlayTransitionIn();
  co_await WaitSeconds(effectFinishDuration2);
  hideEffect();
  mEffectRunning = false;
}
