/*
 * Runs a gear picker whose state is mSelection, with the cards redrawn from it. Show stores the
 * opener's callback, filter, limit and earlier picks, Init wires the template, and PostInit does
 * the first full refresh. A tap or autofill edits mSelection and then runs the Refresh methods
 * that bring frames, pressability and counter into line. Offered decides what is listed, Valid
 * what may be picked, and Compare orders both the listing and the autofill. Confirm passes
 * mSelection to the callback; the other ways out just close.
 */
#include "ui/widgets/UISystemGearSelector.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayer.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/framework/TooltipsTrigger.h"

bool UISystemGearSelector::mShowReinforced = false;

void UISystemGearSelector::Register() {
  auto r = ComponentRegistry::Register<UISystemGearSelector>("UISystemGearSelector");
  UISystem::AddProperties(r);
}

UISystemGearSelector* UISystemGearSelector::Show(CallbackFunction callback, UIModuleGearListing::FilterFunction filter,
                                                 int32_t maxSelection, const std::vector<GearPtr>& preselected,
                                                 bool showReinforced) {
  // The explicit span selects the other overload; passing the vector on as it is would match this
  // one again and recurse without end.
  return Show(std::move(callback), std::move(filter), maxSelection, std::span<const GearPtr>(preselected),
              showReinforced);
}

UISystemGearSelector* UISystemGearSelector::Show(CallbackFunction callback, UIModuleGearListing::FilterFunction filter,
                                                 int32_t maxSelection, std::span<const GearPtr> preselected,
                                                 bool showReinforced) {
  // Offered falls back to this value when the template has no toggle, and PostInit uses it for the
  // toggle's starting state. It is static, so each Show overwrites it for the whole class.
  mShowReinforced = showReinforced;
  auto* popup = BuildScreen<UISystemGearSelector>(kTemplatePath);
  if (!popup) {
    Log::Error("UISystemGearSelector: {0} has no gear picker", kTemplatePath);
    return nullptr;
  }
  popup->gameObject().SetName("GearSelector");
  popup->mCallback = std::move(callback);
  popup->mFilterFunction = std::move(filter);
  popup->mMaxSelection = maxSelection;
  // Nulls are skipped because they would count towards the limit while matching no card that could
  // be tapped to remove them.
  for (const GearPtr& gear : preselected)
    if (gear) popup->mSelection.push_back(gear);
  return popup;
}

void UISystemGearSelector::Init() {
  GameObject& root = gameObject();
  const Ref<Object> self(this);
  mListing = root.GetComponentAt<UIModuleGearListing>("Window/Content");
  if (UIModuleGearListing* listing = mListing.Get()) {
    listing->SetTapEntryCallback([this](const GearPtr& gear) { OnTapEntry(gear); });
    listing->SetPageTurnCallback([this] { OnPageTurned(); });
    listing->SetSortComparer([this](const GearPtr& a, const GearPtr& b) { return Compare(a, b); });
  } else {
    Log::Error("UISystemGearSelector: no gear listing at Window/Content");
  }
  // Switches a decoration template off and keeps a handle to it, so just its copies are seen. A
  // path that is not found gives an empty handle, and DecorateCard then adds nothing.
  const auto hidden = [&root](const char* path) {
    GameObject* o = root.Find(path);
    if (o) o->SetActive(false);
    return Ref<GameObject>(o);
  };
  mHighlightTemplate = hidden("Window/Content/Layout/HighlightTemplate");
  mInvalidTemplate = hidden("Window/Content/Layout/InvalidTemplate");
  mCounter = root.GetComponentAt<Text>("Window/Content/Counter/Label");
  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header", "gear_selector_title");
  label("Window/ButtonLayout/ButtonAutofill/Label", "gear_selector_autofill");
  label("Window/ButtonLayout/ButtonOK/Label", "gear_selector_confirm");
  label("Window/FilterToggle/ToggleReinforced/Label", "gear_selector_show_reinforced");
  label("Window/Content/Layout/Placeholder/Label", "gear_selector_empty");
  mToggleReinforced = root.GetComponentAt<Toggle>("Window/FilterToggle/ToggleReinforced");
  if (Toggle* toggle = mToggleReinforced.Get())
    toggle->onValueChanged().AddListener(self, [this](bool) { OnToggleChanged(); });
  const auto wire = [&](const char* path, auto action) {
    if (Button* button = root.GetComponentAt<Button>(path)) button->onClick().AddListener(self, action);
  };
  wire("Window/ButtonLayout/ButtonAutofill", [this] { OnAutofill(); });
  wire("Window/ButtonLayout/ButtonOK", [this] { OnConfirm(); });
  wire("Background", [this] { OnCloseTapped(); });
  wire("Window/ButtonClose", [this] { OnCloseTapped(); });
}

void UISystemGearSelector::PostInit() {
  // The list comes first because the highlight, interactable and validation steps walk the cards
  // it lays out. The opener sets its validation function after Show returns, so this is the first
  // refresh that can use it.
  RefreshList(true);
  RefreshHighlights();
  RefreshInteractable(true);
  RefreshValidation();
  RefreshCounter();
  // Setting the toggle refreshes the list once more, on the same page.
  if (Toggle* toggle = mToggleReinforced.Get()) toggle->SetIsOn(mShowReinforced);
}

bool UISystemGearSelector::Offered(const GearPtr& gear) const {
  if (!gear || (mFilterFunction && !mFilterFunction(gear))) return false;
  const Toggle* toggle = mToggleReinforced.Get();
  // The live toggle wins over the value given to Show, so a player's change takes effect at the
  // next RefreshList.
  const bool reinforcedShown = toggle ? toggle->isOn() : mShowReinforced;
  // Quality 0 passes in either state; quality 1 and above needs reinforced gear to be shown.
  return reinforcedShown || gear->quality() < 1;
}

bool UISystemGearSelector::Picked(const GearPtr& gear) const {
  return std::find(mSelection.begin(), mSelection.end(), gear) != mSelection.end();
}

// Without a validation function all gear counts as valid. The reason text is discarded here;
// RefreshValidation makes its own call to obtain it.
bool UISystemGearSelector::Valid(const GearPtr& gear) const {
  std::string reason;
  return !mValidationFunction || mValidationFunction(mSelection, gear, reason);
}

// Three-way order: negative puts a first, positive b, and 0 means the same rank. Neither pointer
// may be null, which holds for gear that has passed Offered. The result depends on the current
// picks, so an order made before a tap can differ from one made after it.
int UISystemGearSelector::Compare(const GearPtr& a, const GearPtr& b) const {
  if (mValidationFunction) {
    const bool va = Valid(a), vb = Valid(b);
    if (va != vb) return va ? -1 : 1;
  }
  const bool pa = Picked(a), pb = Picked(b);
  if (pa != pb) return pa ? -1 : 1;
  // Rarity rises while quality falls. As (rarity, quality), the pieces (2,5), (1,0), (1,3) come
  // out as (1,3), (1,0), (2,5). The id settles what is left, so the order does not depend on the
  // order of the input.
  if (a->rarity() != b->rarity()) return a->rarity() < b->rarity() ? -1 : 1;
  if (a->quality() != b->quality()) return a->quality() > b->quality() ? -1 : 1;
  if (a->id() != b->id()) return a->id() < b->id() ? -1 : 1;
  return 0;
}

void UISystemGearSelector::RefreshList(bool resetPage) {
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Refresh([this](const GearPtr& gear) { return Offered(gear); }, resetPage);
}

namespace {

// A copy of the template on the card, at the card's origin, drawn over it.
GameObject* DecorateCard(const Ref<GameObject>& source, GameObject* card) {
  const GameObject* from = source.Get();
  if (!from || !card) return nullptr;
  GameObject* copy = Instantiate(*from, card);
  if (!copy) return nullptr;
  if (RectTransform* rect = copy->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  // The template was switched off in Init, so the copy has to be switched on to be seen.
  copy->SetActive(true);
  return copy;
}

void DestroyDecorations(std::vector<Ref<GameObject>>& objects) {
  // A decoration is a child of its card and may already be gone with it; its handle is then empty
  // and is skipped.
  for (const Ref<GameObject>& o : objects)
    if (GameObject* object = o.Get()) Object::DestroyImmediate(object);
  objects.clear();
}

}  // namespace

// Removes the old frames before adding new ones; otherwise a card that stays picked would collect
// another frame on each refresh.
void UISystemGearSelector::RefreshHighlights() {
  DestroyDecorations(mHighlights);
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Foreach([this](const GearPtr& gear, GameObject* card) {
      if (Picked(gear))
        if (GameObject* copy = DecorateCard(mHighlightTemplate, card)) mHighlights.emplace_back(copy);
    });
}

void UISystemGearSelector::RefreshInteractable(bool force) {
  // With a limit of 4, three picks give true and the fourth gives false.
  const bool state = static_cast<int32_t>(mSelection.size()) < mMaxSelection;
  // The cards need touching just when the limit is reached or left, so a tap that goes from 1 to 2
  // of 4 stops here. Callers pass force when the cards may not match the remembered state.
  if (!force && state == mInteractable) return;
  mInteractable = state;
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Foreach([this](const GearPtr& gear, GameObject* card) {
      // Picked cards are left alone so that they can still be tapped to give up their place when
      // the limit is reached.
      if (!card || Picked(gear)) return;
      if (Button* button = card->GetComponent<Button>()) ExtensionFunctions::SetInteractable(button, mInteractable);
    });
}

void UISystemGearSelector::RefreshValidation() {
  // Marks and refused entries are cleared before the early returns, so nothing stale remains when
  // there is no validation function or no listing.
  DestroyDecorations(mInvalidMarks);
  mInvalidEntries.clear();
  if (!mValidationFunction) return;
  UIModuleGearListing* listing = mListing.Get();
  if (!listing) return;
  listing->Foreach([this](const GearPtr& gear, GameObject* card) {
    if (!card) return;
    Graphic* graphic = card->GetComponent<Graphic>();
    std::string reason;
    if (mValidationFunction(mSelection, gear, reason)) {
      // An earlier selection may have had this card refused; its old reason must go now that it is
      // accepted.
      ExtensionFunctions::UnRegisterTooltips(graphic, TooltipsType::OneLiner);
      return;
    }
    // OnTapEntry looks gear up in this list and ignores taps on it.
    mInvalidEntries.push_back(gear);
    if (!reason.empty())
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner))
        tip->SetContent(reason);
    if (GameObject* mark = DecorateCard(mInvalidTemplate, card)) mInvalidMarks.emplace_back(mark);
  });
}

void UISystemGearSelector::RefreshCounter() {
  Text* counter = mCounter.Get();
  if (!counter) return;
  const auto count = static_cast<int32_t>(mSelection.size());
  // For a limit of 4, two picks use the first text and four picks the second; both are given the
  // count and the limit.
  const char* key = count < mMaxSelection ? "gear_reinforce_material_not_enough" : "gear_reinforce_material_cap";
  counter->SetText(TextFormat::Format(Localization::Get(key), count, mMaxSelection));
}

void UISystemGearSelector::OnTapEntry(const GearPtr& gear) {
  if (!gear || std::find(mInvalidEntries.begin(), mInvalidEntries.end(), gear) != mInvalidEntries.end()) return;
  // A tap on a pick removes it, and a tap on other gear adds it if there is room. At the limit the
  // tap changes nothing, though the refreshes below still run.
  if (const auto it = std::find(mSelection.begin(), mSelection.end(), gear); it != mSelection.end())
    mSelection.erase(it);
  else if (static_cast<int32_t>(mSelection.size()) < mMaxSelection) mSelection.push_back(gear);
  // Every tap repeats the validation because the opener's rule is given the whole selection: one
  // pick can make other gear allowed or refused. The list itself is not refreshed here, so the tap
  // asks for no new order.
  RefreshValidation();
  RefreshInteractable(false);
  RefreshHighlights();
  RefreshCounter();
}

void UISystemGearSelector::OnPageTurned() {
  RefreshHighlights();
  // The new page's cards are pressable as built: a full pick makes them unpressable.
  mInteractable = true;
  RefreshInteractable(false);
  RefreshValidation();
}

void UISystemGearSelector::OnAutofill() {
  // Candidates come from the player's whole gear list rather than from the cards, so gear on other
  // pages can be picked too.
  std::vector<GearPtr> candidates = LocalPlayer::GetGearList([](const Wrapper::Gear&) { return true; });
  // Filtering comes before sorting because Offered also removes nulls, which Compare would
  // dereference.
  std::erase_if(candidates, [this](const GearPtr& gear) { return !Offered(gear) || !Valid(gear); });
  std::stable_sort(candidates.begin(), candidates.end(),
                   [this](const GearPtr& a, const GearPtr& b) { return Compare(a, b) < 0; });
  // Adds to the existing picks in Compare order and keeps what the player chose. With a limit of 4
  // and one pick, the first three unpicked candidates are added.
  for (const GearPtr& gear : candidates) {
    if (static_cast<int32_t>(mSelection.size()) >= mMaxSelection) break;
    if (!Picked(gear)) mSelection.push_back(gear);
  }
  RefreshInteractable(false);
  RefreshHighlights();
  RefreshCounter();
}

void UISystemGearSelector::OnToggleChanged() {
  RefreshList(false);
  RefreshHighlights();
  // Forced because the refreshed list can show other cards while the remembered state is
  // unchanged.
  RefreshInteractable(true);
  RefreshValidation();
  RefreshCounter();
}

void UISystemGearSelector::OnConfirm() {
  if (closing()) return;
  // The call runs on a local copy, so the function object stays alive even if mCallback is
  // replaced or destroyed meanwhile. An empty selection is handed over like any other.
  if (const CallbackFunction callback = mCallback) callback(mSelection);
  Close(2.0f);
}

void UISystemGearSelector::OnCloseTapped() {
  if (closing()) return;
  Close(2.0f);
}
