/*
 * Raises a gem's quality in a loop of refresh, choice, request and playback. Show leaves the gem's
 * id in a static that PostInit reads once the scene is up, and RefreshGear then turns the gem's
 * quality into price, chance, slot count and cap state. RefreshMaterials and RefreshButtons depend
 * on those results, so the three run in that order wherever the gem is read again. The reply
 * handler starts one of two routines, which play the effects, fetch the gem again and repeat the
 * three refreshes. mReinforcementInProgress blocks the input handlers from the request until the
 * routine ends.
 */
#include "heroes/advancement/UISystemGemReinforce.h"

#include <algorithm>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/GemScreenWidgets.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/GearReinforceTable.h"
#include "tables/GemReinforceTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TweenerExtension.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemGearSelector.h"

namespace {

using GemScreenWidgets::SetLabel;
using GemScreenWidgets::SetShown;
using GemScreenWidgets::Trigger;

// Counts as 0 while there is no account data, so a step with a price above 0 is then refused as
// too expensive.
int64_t MoneyHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[0] : 0;
}

// Plays an effect object from its start: off and on again.
void RestartEffect(GameObject* effect) {
  if (!effect) return;
  // Switching on an object that is already active changes nothing, so it has to go off first for
  // the effect to begin again.
  effect->SetActive(false);
  effect->SetActive(true);
}

// A gem that is worth something more than its base: reinforced or levelled.
bool Valuable(const Wrapper::Gear& gem) { return gem.quality() > 0 || gem.level() > 1; }

}  // namespace

// One material slot: a gear card with a button that opens the picker.
struct UISystemGemReinforce::MaterialSlot {
  Ref<GameObject> root;
  std::unique_ptr<UIInfoFiller::Gear> filler;
};

// The constructor and destructor are defined here because the header only declares MaterialSlot,
// and destroying the vector of unique_ptr to it needs the complete type.
UISystemGemReinforce::UISystemGemReinforce() = default;
UISystemGemReinforce::~UISystemGemReinforce() = default;

void UISystemGemReinforce::Register() {
  using S = UISystemGemReinforce;
  auto r = ComponentRegistry::Register<S>("UISystemGemReinforce");
  UISystem::AddProperties(r)
      .Property("runtimeSprites", &S::runtimeSprites)
      .Property("successSfx", &S::successSfx)
      .Property("failSfx", &S::failSfx);
  // value0: the gem's id.
  RegisteredScreen::RegisterShow("UISystemGemReinforce",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemGemReinforce::Show(int32_t gemID) {
  // Static because no screen instance exists yet at this point. It must be set before the load,
  // and the sequences read it again later to fetch the gem.
  mDisplayGearID = gemID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGemReinforce::Init() {
  InitWindow();
  GameObject& root = gameObject();
  mButtonAutofill = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonLayout/ButtonAutofill"));
  mButtonReinforce = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonLayout/ButtonReinforce"));
  if (Button* b = mButtonAutofill.Get()) b->onClick().AddListener(Ref<Object>(this), [this] { OnButtonAutofill(); });
  if (Button* b = mButtonReinforce.Get()) b->onClick().AddListener(Ref<Object>(this), [this] { OnButtonReinforce(); });
  SetLabel(root, "Window/Title", Localization::Get("gem_reinforce"));
  SetLabel(root, "Window/ButtonLayout/ButtonAutofill/Label", Localization::Get("gear_reinforce_autofill"));
  SetLabel(root, "Window/ButtonLayout/ButtonReinforce/Label", Localization::Get("gem_reinforce"));
  SetLabel(root, "Window/HitCap/Label", Localization::Get("gem_reinforce_hit_cap"));
  SetLabel(root, "Window/SuccessRateSurely/Label", Localization::Get("gem_reinforce_success_surely"));
  SetLabel(root, "Window/SuccessRate/Caption", Localization::Get("gem_reinforce_success_rate"));
  SetLabel(root, "Window/Money/StockCaption", Localization::Get("gem_reinforce_stock"));
  SetLabel(root, "Window/Money/CostCaption", Localization::Get("gem_reinforce_cost"));
  if (GameObject* current = root.Find("Window/Current"))
    mCurrentFiller = std::make_unique<UIInfoFiller::Gear>(current, false);
  if (GameObject* next = root.Find("Window/Next")) {
    mNextFiller = std::make_unique<UIInfoFiller::Gear>(next, false);
    mNextFiller->SetAttributeColorOverride(std::string(attributeColorCode));
  }
  mSlotLayout = Ref<GameObject>(root.Find("Window/Materials/Layout"));
  if (GameObject* templ = root.Find("Window/Materials/Layout/Template")) {
    mSlotTemplate = Ref<GameObject>(templ);
    // The template stays inactive as the source of the slot cards; RefreshMaterials activates each
    // clone itself.
    templ->SetActive(false);
  }
  mEffect = Ref<GameObject>(root.Find("Window/Effect"));
  if (GameObject* effect = mEffect.Get()) effect->SetActive(false);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GemReinforce, this,
                                                   &UISystemGemReinforce::HandleGemReinforce);
}

void UISystemGemReinforce::PostInit() {
  // A gem that is not found leaves mGear null. The screen is still drawn, with quality 0 and no
  // next gem, and the handlers for taps, buttons and the reply return early.
  mGear = LocalPlayer::GetGear(mDisplayGearID);
  if (!mGear) Log::Warning("UISystemGemReinforce: gem {0} is not in the inventory", mDisplayGearID);
  RefreshGear();
  RefreshMaterials({});
  RefreshButtons();
}

// Derives everything that depends on the gem's quality. Price and chance belong to the quality
// being reached: a gem of quality 2 uses row 3. If row 3 does not exist the gem is at the cap, the
// next quality stays 2, the price stays 0, and row 2 supplies only the slot count and the rate to
// display.
void UISystemGemReinforce::RefreshGear() {
  GameObject& root = gameObject();
  const int16_t quality = mGear ? mGear->quality() : 0;
  std::shared_ptr<GemReinforceTable::Data> row = GemReinforceTable::Get(static_cast<int16_t>(quality + 1));
  int16_t nextQuality = quality;
  mHitCap = !row;
  mMoneyPrice = 0;
  if (row) {
    nextQuality = static_cast<int16_t>(quality + 1);
    mMoneyPrice = row->mMoneyPrice;
  } else {
    row = GemReinforceTable::Get(quality);
  }
  // False only when neither row was found. The next row is then missing too, so a false mHasRow
  // implies a true mHitCap.
  mHasRow = row != nullptr;
  mMaterialCount = row ? row->mMaterialCount : 0;
  mSuccessRate = row ? row->mSuccessRate : 0;
  SetShown(root, "Window/HitCap", mHitCap);
  SetSuccessRateAnimations(!mHitCap);

  // A separate object built from the gem with its level kept and only the quality replaced, so the
  // preview never alters the gem in the inventory.
  mNextGear = mGear ? std::make_shared<Wrapper::Gear>(*mGear, mGear->level(), nextQuality) : nullptr;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
    if (mCurrentFiller) mCurrentFiller->Refresh(mGear, *sprites);
    if (mNextFiller) {
      // The baseline is set before the refresh that draws the preview, and again on each pass
      // because mGear may be a different object by then.
      mNextFiller->SetGainBaseline(mGear);
      mNextFiller->Refresh(mNextGear, *sprites);
    }
  }
  SetLabel(root, "Window/Current/Quality", TextFormat::Format(Localization::Get("gear_quality_display"), quality));
  SetLabel(root, "Window/Next/Quality", TextFormat::Format(Localization::Get("gear_quality_display"), nextQuality));
  SetLabel(root, "Window/Money/Stock", TextFormat::Format("{0:N0}", MoneyHeld()));
  SetLabel(root, "Window/Money/Cost", TextFormat::Format("{0:N0}", mMoneyPrice));
  // A rate equal to baseRate or above counts as certain and shows the "surely" label instead of a
  // percentage. Exactly one of the two objects is visible after this, which the success sequence
  // relies on when it triggers their animators.
  const bool uncertain = mHasRow && mSuccessRate < GemReinforceTable::baseRate;
  SetShown(root, "Window/SuccessRate", uncertain);
  SetShown(root, "Window/SuccessRateSurely", !uncertain);
  if (uncertain)
    SetLabel(root, "Window/SuccessRate/Label",
             StringHelper::PercentageString(static_cast<float>(mSuccessRate) / GemReinforceTable::baseRate));
}

void UISystemGemReinforce::SetSuccessRateAnimations(bool on) {
  for (const char* path : {"Window/SuccessRate", "Window/SuccessRateSurely"})
    if (Animator* animator = gameObject().GetComponentAt<Animator>(path)) animator->SetEnabled(on);
}

// Takes over a selection and redraws the slots. mMaterials ends up with exactly one element per
// slot, null for an empty one: with 3 slots and 1 gem it becomes gem, null, null, and with 5 gems
// only the first 3 are kept. Code that walks mMaterials must therefore test for null. Never pass
// mMaterials itself, because assign must not read from the vector it is filling; callers build a
// separate vector.
void UISystemGemReinforce::RefreshMaterials(const std::vector<GearPtr>& selection) {
  int32_t count = mMaterialCount;
  if (!mHasRow) {
    // No row at all for this quality: the slots of the gear table's last quality.
    const auto fallback = GearReinforceTable::Get(GemReinforceTable::kMaxQuality, mGear ? mGear->rarity() : 0);
    // This count only decides how many empty cards are drawn. The screen is at the cap in this
    // case, so neither a tap nor autofill can fill them.
    count = fallback ? fallback->mMaterialCount : 0;
  }
  // A negative count would turn into a huge number in the cast to size_t below.
  count = std::max(count, 0);
  const size_t n = static_cast<size_t>(count);
  mMaterials.assign(selection.begin(), selection.begin() + static_cast<std::ptrdiff_t>(std::min(selection.size(), n)));
  // Taken before the resize, which pads with null and would otherwise make the selection look
  // complete.
  const size_t chosen = mMaterials.size();
  mMaterials.resize(n);

  // The slot cards: one per slot, rebuilt when the count changes.
  GameObject* layout = mSlotLayout.Get();
  GameObject* templ = mSlotTemplate.Get();
  // Cards are kept while the count stays the same, so a new selection only refreshes their
  // contents.
  if (layout && templ && mSlots.size() != n) {
    for (auto& slot : mSlots)
      if (GameObject* object = slot->root.Get()) Destroy(object);
    mSlots.clear();
    for (size_t i = 0; i < n; ++i) {
      auto slot = std::make_unique<MaterialSlot>();
      GameObject* object = Instantiate(*templ, layout);
      object->SetName(TextFormat::Format("Slot{0}", i));
      object->SetActive(true);
      slot->root = Ref<GameObject>(object);
      slot->filler = std::make_unique<UIInfoFiller::Gear>(object, false);
      if (Button* button = object->GetComponent<Button>())
        button->onClick().AddListener(Ref<Object>(this), [this] { OnTapMaterial(); });
      mSlots.push_back(std::move(slot));
    }
  }
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  for (size_t i = 0; i < mSlots.size(); ++i) {
    GameObject* object = mSlots[i]->root.Get();
    if (!object) continue;
    // Undoes what Consume leaves behind, a card faded to 0 with its consumption effect switched
    // on. Without this, reused cards would stay invisible after the first attempt.
    if (CanvasGroup* group = object->GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
    if (GameObject* consumption = object->Find("Consumption")) consumption->SetActive(false);
    if (sprites) mSlots[i]->filler->Refresh(i < mMaterials.size() ? mMaterials[i] : nullptr, *sprites);
  }
  const char* key = chosen < n ? "gear_reinforce_material_not_enough" : "gear_reinforce_material_cap";
  SetLabel(gameObject(), "Window/Materials/Counter/Label", TextFormat::Format(Localization::Get(key), chosen, n));
  // With 0 slots this is true at once, since 0 >= 0.
  mMaterialAllSet = chosen >= n;
}

void UISystemGemReinforce::RefreshButtons() {
  // Only the cap greys the buttons out. While a step is running or the gem is missing they still
  // look usable, and their handlers return without doing anything.
  for (Button* button : {mButtonAutofill.Get(), mButtonReinforce.Get()})
    if (button) button->SetInteractable(!mHitCap);
}

void UISystemGemReinforce::OnTapMaterial() {
  if (!mHasRow || mHitCap || mReinforcementInProgress || !mGear) return;
  // The filter below holds its own reference to the gem, so it does not depend on the screen or on
  // mGear being replaced. The callback holds a Ref for the same reason and does nothing once the
  // screen is gone.
  const GearPtr gem = mGear;
  std::vector<GearPtr> chosen;
  for (const GearPtr& m : mMaterials)
    if (m) chosen.push_back(m);
  UISystemGearSelector* picker = UISystemGearSelector::Show(
      [self = Ref<UISystemGemReinforce>(this)](const std::vector<GearPtr>& picks) {
        if (UISystemGemReinforce* screen = self.Get()) {
          screen->RefreshMaterials(picks);
          screen->RefreshButtons();
        }
      },
      [gem](const GearPtr& g) {
        return g && g.get() != gem.get() && g->type() == GearType::Gem && g->subType() == gem->subType();
      },
      mMaterialCount, chosen, false);
  if (picker)
    picker->SetValidationFunction([](const std::vector<GearPtr>&, const GearPtr& g, std::string& reason) {
      // Worn gems pass the filter above, so they are listed, but choosing one is refused with a
      // reason.
      if (g && g->hasEquipPawn()) {
        reason = Localization::Get("gear_selector_equipped");
        return false;
      }
      return true;
    });
}

// Fills the free slots and keeps what is already chosen, including better gems picked by hand.
// Candidates are unworn gems of quality 0 and the same sub type, lowest level first, with equal
// levels in inventory order. With 3 slots, one gem chosen and candidates of level 1, 2 and 5, the
// first two are added.
void UISystemGemReinforce::OnButtonAutofill() {
  if (!mHasRow || mHitCap || mReinforcementInProgress || !mGear) return;
  std::vector<GearPtr> candidates;
  for (const GearPtr& g : LocalPlayer::gears())
    if (g && g.get() != mGear.get() && g->type() == GearType::Gem && g->subType() == mGear->subType() &&
        g->quality() < 1 && !g->hasEquipPawn())
      candidates.push_back(g);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const GearPtr& a, const GearPtr& b) { return a->level() < b->level(); });
  std::vector<GearPtr> selection;
  for (const GearPtr& m : mMaterials)
    if (m) selection.push_back(m);
  for (const GearPtr& c : candidates) {
    if (selection.size() >= static_cast<size_t>(std::max(mMaterialCount, 0))) break;
    // Compares the shared pointers, so a gem already chosen is not entered twice.
    if (std::find(selection.begin(), selection.end(), c) == selection.end()) selection.push_back(c);
  }
  RefreshMaterials(selection);
}

// Checks run from materials to money to confirmation, and the first failure ends the attempt with
// its own message. Money equal to the price is enough. Autofill can also lead to the confirmation,
// since a quality 0 gem above level 1 counts as valuable.
void UISystemGemReinforce::OnButtonReinforce() {
  if (!mHasRow || mHitCap || mReinforcementInProgress || !mGear) return;
  if (!mMaterialAllSet) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("gear_reinforce_not_enough_material")))
      box->SetButtonLayout(1);
    return;
  }
  if (MoneyHeld() < mMoneyPrice) {
    const std::string money = TextFormat::Format("<sprite name=\"money_{0}\">", 0);
    if (UISystemPopupBox* box =
            UISystemPopupBox::Show(TextFormat::Format(Localization::Get("purchase_not_enough_money"), money)))
      box->SetButtonLayout(1);
    return;
  }
  const bool valuable =
      std::any_of(mMaterials.begin(), mMaterials.end(), [](const GearPtr& m) { return m && Valuable(*m); });
  if (!valuable) {
    OnReinforceDecision(true);
    return;
  }
  // The box keeps its template's OK and Cancel.
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("salvaging_valuable_confirm")))
    box->OnDecision.AddListener(Ref<Object>(this), [this](bool yes) { OnReinforceDecision(yes); });
}

void UISystemGemReinforce::OnReinforceDecision(bool yes) {
  // Tested again because the answer from the box arrives later than the checks in
  // OnButtonReinforce.
  if (!yes || mReinforcementInProgress || !mGear) return;
  LocalPlayer::SyncLoadout();
  std::vector<int32_t> ids;
  for (const GearPtr& m : mMaterials)
    if (m) ids.push_back(m->id());
  ServerRequest::GemReinforce(mGear->id(), ids);
  // Stays set until the success or failure sequence has finished, not just until the reply
  // arrives.
  mReinforcementInProgress = true;
}

void UISystemGemReinforce::HandleGemReinforce(NetReader& reader) {
  const int32_t gemID = reader.ReadI32();
  const int16_t result = reader.ReadI16();
  // Replies for any other gem are dropped here, before the state changes or a routine starts.
  if (!mGear || gemID != mGear->id()) return;
  // A reply the screen did not ask for still shows the gem as the server has it.
  mReinforcementInProgress = true;
  (void)StartRoutine(result >= 1 ? SuccessSequence() : FailureSequence());
}

// Starts the cards' effects one after another without waiting for the fades. With 4 cards they
// start at 0, 0.05, 0.10 and 0.15 s, and the routine returns at 0.20 s while the last fade runs
// until 0.45 s. The wait of effectDuration that follows in both sequences covers the rest; if it
// were shorter, a running fade could overwrite the alpha that RefreshMaterials resets.
Routine UISystemGemReinforce::Consume() {
  for (auto& slot : mSlots) {
    GameObject* object = slot->root.Get();
    if (!object) continue;
    RestartEffect(object->Find("Consumption"));
    if (CanvasGroup* group = object->GetComponent<CanvasGroup>()) {
      // The tween outlives this loop step, so it goes through a Ref and does nothing if the card
      // is destroyed meanwhile.
      const Ref<CanvasGroup> ref(group);
      TweenerExtension::Begin(
          *object, [ref] { return ref.Get() ? ref.Get()->alpha() : 0.0f; },
          [ref](float a) {
            if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
          },
          0.0f, consumptionFade);
    }
    co_await WaitSeconds(consumptionInterval);
  }
}

Routine UISystemGemReinforce::SuccessSequence() {
  // Holds the rate display still during the effect; RefreshGear enables it again unless the gem
  // has reached the cap.
  SetSuccessRateAnimations(false);
  co_await Consume();
  GameObject* effect = mEffect.Get();
  if (effect) effect->SetActive(true);
  Trigger(effect, "TransitionIn");
  PlayMenuSound(menuSounds.get(), static_cast<MenuSoundCollection::Type>(successSfx), 1.0f);
  co_await WaitSeconds(effectDuration);
  // Fetched only after the main effect, so the old quality stays on screen until the effect has
  // played.
  mGear = LocalPlayer::GetGear(mDisplayGearID);
  RefreshGear();
  RefreshMaterials({});
  RefreshButtons();
  GameObject& root = gameObject();
  RestartEffect(root.Find("Window/Current/Thumbnail/Effect"));
  SetSuccessRateAnimations(!mHitCap);
  for (const char* path : {"Window/SuccessRate", "Window/SuccessRateSurely", "Window/Next"}) {
    // Only the visible one of the two rate objects gets the trigger.
    GameObject* object = root.Find(path);
    if (object && object->activeSelf()) Trigger(object, "Refresh");
  }
  co_await WaitSeconds(effectFinishDuration1);
  co_await WaitSeconds(effectFinishDuration2);
  // Looked up again through the Ref, because the raw pointer from before the waits may no longer
  // be valid.
  if (GameObject* e = mEffect.Get()) e->SetActive(false);
  mReinforcementInProgress = false;
}

// Follows the success sequence with its own trigger and sound, but leaves out the refresh
// animations. The materials are cleared here too, as a failed step also consumes them.
Routine UISystemGemReinforce::FailureSequence() {
  co_await Consume();
  GameObject* effect = mEffect.Get();
  if (effect) effect->SetActive(true);
  Trigger(effect, "TransitionOut");
  PlayMenuSound(menuSounds.get(), static_cast<MenuSoundCollection::Type>(failSfx), 1.0f);
  co_await WaitSeconds(effectDuration);
  mGear = LocalPlayer::GetGear(mDisplayGearID);
  RefreshGear();
  RefreshMaterials({});
  RefreshButtons();
  // The same 0.8 s that the success sequence waits in two parts.
  co_await WaitSeconds(effectFinishDuration1 + effectFinishDuration2);
  if (GameObject* e = mEffect.Get()) e->SetActive(false);
  mReinforcementInProgress = false;
}
