/*
 * Runs a hero picker around a list module that calls back into the popup for taps, page turns,
 * sorting and refreshes. Show builds the popup and stores the caller's settings, Init finds the
 * widgets and hooks up the list, and PostInit passes on the filter and draws the first state.
 * After that a tap changes mSelection, and the Refresh methods derive the entry buttons, refusal
 * marks and requirement panel from it. mInteractable remembers the button state last applied to
 * the entries, so it has to be reset when the list rebuilds them.
 */
#include "ui/widgets/UISystemPawnSelector.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemPawnSelector::Register() {
  using S = UISystemPawnSelector;
  auto r = ComponentRegistry::Register<S>("UISystemPawnSelector");
  UISystem::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "mRuntimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.mRuntimeSprites = v; },
      [](const S& s) { return s.mRuntimeSprites; });
}

UISystemPawnSelector* UISystemPawnSelector::Show(PawnSelectMode selectMode, CallbackFunction callback,
                                                 FilterFunction filter, int32_t max,
                                                 std::span<const PawnPtr> preselected) {
  auto* popup = BuildScreen<UISystemPawnSelector>(kTemplatePath);
  if (!popup) {
    Log::Error("UISystemPawnSelector: {0} has no hero picker; nothing is picked", kTemplatePath);
    return nullptr;
  }
  popup->gameObject().SetName("PawnSelector");
  // These settings arrive after BuildScreen has returned, so nothing that runs inside it may
  // depend on them; PostInit is where they are first used.
  popup->mCallback = std::move(callback);
  popup->mFilterFunction = std::move(filter);
  popup->mMaxSelection = max;
  popup->selectMode = selectMode;
  for (const PawnPtr& pawn : preselected)
    if (pawn) popup->mSelection.push_back(pawn);
  return popup;
}

UISystemPawnSelector* UISystemPawnSelector::Show(PawnSelectMode selectMode, CallbackFunction callback,
                                                 FilterFunction filter, int32_t max,
                                                 std::span<const PawnPtr> preselected,
                                                 std::vector<int32_t> requiredClasses, int32_t requiredPower) {
  UISystemPawnSelector* popup = Show(selectMode, std::move(callback), std::move(filter), max, preselected);
  if (popup) {
    // Only the panel drawn by RefreshRequirement uses these two, first from PostInit, so setting
    // them after the other overload returns is early enough.
    popup->mRequiredClasses = std::move(requiredClasses);
    popup->mRequiredPower = requiredPower;
  }
  return popup;
}

void UISystemPawnSelector::Init() {
  GameObject& root = gameObject();
  mListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content/PawnListing"));
  if (GameObject* layout = root.Find("Window/Content/PawnListing/Scroll/Viewport/Layout")) {
    mHighlightTemplate = Ref<GameObject>(layout->Find("HighlightTemplate"));
    mInvalidTemplate = Ref<GameObject>(layout->Find("InvalidTemplate"));
  }
  // The templates stay hidden; they serve as models for the markers placed on entries.
  if (mHighlightTemplate) mHighlightTemplate->SetActive(false);
  if (mInvalidTemplate) mInvalidTemplate->SetActive(false);
  mRequirementRoot = Ref<GameObject>(root.Find("Window/Content/Requirement"));
  if (GameObject* requirement = mRequirementRoot.Get()) {
    // The search includes the Classes object itself, whose own image is no class slot and is
    // skipped. The order found here matters: slot i later shows mRequiredClasses[i].
    if (GameObject* classes = requirement->Find("Classes"))
      for (Image* image : classes->GetComponentsInChildren<Image>(true))
        if (&image->gameObject() != classes) mPawnClasses.emplace_back(image);
    mPower = Ref<Text>(requirement->GetComponentAt<Text>("PowerRoot/Power"));
  }
  // The list calls these for as long as the popup runs. Sorting goes through Compare, which reads
  // the selection and the rule at the moment of the sort, so a rule set after Init still takes
  // effect.
  if (UIModulePawnListing* listing = mListing.Get()) {
    listing->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    listing->SetPageTurnCallback([this] { OnPageTurned(); });
    listing->SetSortComparer([this](const PawnPtr& a, const PawnPtr& b) { return Compare(a, b); });
    listing->SetPostRefreshFunction([this] { RefreshHighlights(); });
  } else {
    Log::Error("UISystemPawnSelector: the template has no hero list at Window/Content/PawnListing");
  }
  if (Text* ok = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label")) ok->SetText(Localization::Get("ok"));
  if (Text* cancel = root.GetComponentAt<Text>("Window/ButtonClose/Label"))
    cancel->SetText(Localization::Get("cancel"));
  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("pawn_selector_title"));
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnConfirm(); });
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { CloseWithoutAnswer(); });
}

void UISystemPawnSelector::PostInit() {
  // selectMode goes in before the refresh that builds the entries. RefreshHighlights is not called
  // here because Init gave it to the list as its post-refresh function.
  if (UIModulePawnListing* listing = mListing.Get()) {
    listing->selectMode = selectMode;
    listing->RefreshWithFilter(mFilterFunction);
  }
  // mInteractable starts true, like fresh entries. If the preselection already fills the limit,
  // say two heroes with a maximum of 2, this call disables the rest at once.
  RefreshInteractable();
  RefreshValidation();
  RefreshRequirement();
}

// Toggles a hero: a selected one is removed, another is appended while there is room. A tap at the
// limit leaves the selection as it is. The refreshes follow the change because they read
// mSelection, and validation is repeated since the rule may judge the remaining heroes differently
// after each pick.
void UISystemPawnSelector::OnTapPawn(const PawnPtr& pawn) {
  if (!pawn || closing()) return;
  // Uses the verdicts of the last RefreshValidation instead of asking the rule again; a refused
  // hero ignores taps whether selected or not.
  if (std::find(mInvalidEntries.begin(), mInvalidEntries.end(), pawn) != mInvalidEntries.end()) return;
  if (IsSelected(pawn)) std::erase(mSelection, pawn);
  else if (static_cast<int32_t>(mSelection.size()) < mMaxSelection) mSelection.push_back(pawn);
  RefreshInteractable();
  RefreshHighlights();
  RefreshRequirement();
  RefreshValidation();
}

void UISystemPawnSelector::OnPageTurned() {
  RefreshHighlights();
  // Entries were rebuilt interactable: set every one again.
  mInteractable = true;
  RefreshInteractable();
  RefreshValidation();
  RefreshRequirement();
}

// Negative puts a first, positive b. A caller's comparer replaces the whole order; otherwise
// permitted heroes lead, then selected ones, then lower ids. With both permitted, a selected hero
// with id 9 precedes an unselected one with id 3.
int UISystemPawnSelector::Compare(const PawnPtr& a, const PawnPtr& b) const {
  if (mComparerFunction) return mComparerFunction(a, b);
  if (mValidationFunction) {
    std::string reason;
    // A null hero counts as refused. The rule runs twice per comparison, so its cost grows with
    // the sort, and it must give steady answers while the sort runs.
    const bool va = a && mValidationFunction(mSelection, a, reason);
    const bool vb = b && mValidationFunction(mSelection, b, reason);
    if (va != vb) return va ? -1 : 1;
  }
  const bool sa = IsSelected(a), sb = IsSelected(b);
  if (sa != sb) return sa ? -1 : 1;
  const int32_t ia = a ? a->id() : 0, ib = b ? b->id() : 0;
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

void UISystemPawnSelector::RefreshInteractable() {
  // With a maximum of 2, one pick gives 1 < 2 and keeps the entries enabled; the second gives 2 <
  // 2, which is false, and disables them.
  const bool wanted = static_cast<int32_t>(mSelection.size()) < mMaxSelection;
  if (wanted == mInteractable) return;
  mInteractable = wanted;
  UIModulePawnListing* listing = mListing.Get();
  if (!listing) return;
  // Selected entries are left alone so that they can still be tapped to free a place once the
  // limit is reached.
  for (const auto& entry : listing->Entries())
    if (!IsSelected(entry->mPawn) && entry->object())
      ExtensionFunctions::SetInteractable(entry->object()->GetComponent<Button>(), mInteractable);
}

// Rebuilds the refusal marks from scratch for the entries the list holds now. Without a rule it
// returns at once, and mInvalidEntries stays empty, so no tap is refused.
void UISystemPawnSelector::RefreshValidation() {
  if (!mValidationFunction) return;
  // Clearing the vector would drop just the references, so the old marker objects are destroyed
  // first; otherwise marks would pile up on entries with every tap.
  for (auto& marker : mInvalidMarks)
    if (marker) Object::DestroyImmediate(marker.Get());
  mInvalidMarks.clear();
  mInvalidEntries.clear();
  UIModulePawnListing* listing = mListing.Get();
  if (!listing) return;
  for (const auto& entry : listing->Entries()) {
    GameObject* root = entry->object();
    if (!root || !entry->mPawn) continue;
    std::string reason;
    if (mValidationFunction(mSelection, entry->mPawn, reason)) {
      // An entry that was refused before may still carry a reason, which no longer applies now
      // that the hero is permitted.
      if (root->GetComponent<TooltipsTrigger>())
        ExtensionFunctions::UnRegisterTooltips(entry->mFrameGraphic.Get(), TooltipsType::OneLiner);
      continue;
    }
    mInvalidEntries.push_back(entry->mPawn);
    if (!reason.empty())
      if (TooltipsTrigger* tip =
              ExtensionFunctions::RegisterTooltips(entry->mFrameGraphic.Get(), TooltipsType::OneLiner))
        tip->SetContent(reason);
    if (GameObject* invalid = mInvalidTemplate.Get()) mInvalidMarks.emplace_back(PlaceMarker(*invalid, *root));
  }
}

void UISystemPawnSelector::RefreshRequirement() {
  GameObject* root = mRequirementRoot.Get();
  if (!root) return;
  // The required classes decide whether the panel shows: with an empty list it is hidden, whatever
  // the required power is.
  if (mRequiredClasses.empty()) {
    root->SetActive(false);
    return;
  }
  root->SetActive(true);
  float power = 0.0f;
  for (const PawnPtr& pawn : mSelection)
    if (pawn) power += PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  if (Text* text = mPower.Get()) {
    text->SetText(TextFormat::Format("{0:N0} / {1:N0}", static_cast<double>(power), mRequiredPower));
    // The colour compares the sum itself, not the formatted text; meeting the requirement exactly
    // counts as met.
    text->SetColor(power < static_cast<float>(mRequiredPower) ? mColorUnmet : glm::vec4(1.0f));
  }
  // Read by position: unmet[i] equal to 1 marks mRequiredClasses[i] as still missing, so neither
  // list may be reordered on its own.
  const std::vector<int32_t> unmet = PawnHelper::GetClassDifference(mRequiredClasses, mSelection);
  const UIRuntimeSpriteHolder* sprites = mRuntimeSprites.Get();
  for (std::size_t i = 0; i < mPawnClasses.size(); ++i) {
    Image* image = mPawnClasses[i].Get();
    if (!image) continue;
    // Spare slots are hidden: with two required classes and five slots, slots 2 to 4 go. Classes
    // beyond the number of slots have no image to appear on.
    if (i >= mRequiredClasses.size()) {
      image->gameObject().SetActive(false);
      continue;
    }
    image->gameObject().SetActive(true);
    const int32_t k = mRequiredClasses[i];
    // Class k uses icon k - 1. A number outside the icon table leaves the slot's sprite unchanged.
    if (sprites && k >= 1 && static_cast<std::size_t>(k) <= sprites->classIcons.size())
      image->SetSprite(sprites->classIcons[static_cast<std::size_t>(k - 1)]);
    const bool isUnmet = i < unmet.size() && unmet[i] == 1;
    // The single value fills alpha as well, so a missing class is both darker and slightly
    // transparent.
    image->SetColor(isUnmet ? glm::vec4(0.7f) : glm::vec4(1.0f));
  }
}
