/*
 * Lets the player choose amounts from shard stacks up to a limit and hands the choice to a
 * callback. Show instantiates the template and stores the callback, filter, limit and
 * preselection; Init wires the widgets and PostInit draws the first page. The shared state is
 * mSelection, the chosen entries, and mEditShard, the one of them the slider writes to. Taps,
 * slider moves, page turns and autofill change that state and then call the Refresh methods, which
 * redraw the cards from it. Confirm passes mSelection on and closes the popup.
 */
#include "heroes/advancement/UISystemShardSelector.h"

#include <algorithm>
#include <cmath>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/advancement/ShardSlider.h"
#include "heroes/advancement/ShardStackOrder.h"
#include "model/ShardInstance.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIModuleGearListing.h"

namespace shard_selector_detail {

// The amount label of a chosen stack: the owned amount alone while nothing is chosen.
std::string AmountText(int32_t chosen, int32_t owned) {
  if (chosen < 1) return TextFormat::Format("{0}", owned);
  // 3 chosen of 12 owned reads 3/12 with only the 3 coloured; with 0 chosen the line above gives
  // 12.
  return TextFormat::Format("<color=#{0}>{1}</color>/{2}", UISystemShardSelector::kChosenColor, chosen, owned);
}

Text* NumberLabelOf(GameObject* card) {
  GameObject* number = card ? card->FindDeep("Number") : nullptr;
  return number ? number->GetComponent<Text>() : nullptr;
}

}  // namespace shard_selector_detail

using namespace shard_selector_detail;

// Constructor and destructor are defined here because the header only forward-declares
// ShardSlider, and the unique_ptr member needs the complete type to delete it.
UISystemShardSelector::UISystemShardSelector() = default;
UISystemShardSelector::~UISystemShardSelector() = default;

UIModuleGearListing* UISystemShardSelector::listing() const { return mListing.Get(); }

void UISystemShardSelector::Register() {
  auto r = ComponentRegistry::Register<UISystemShardSelector>("UISystemShardSelector");
  UISystem::AddProperties(r);
}

UISystemShardSelector* UISystemShardSelector::Show(CallbackFunction callback, FilterFunction filter,
                                                   int32_t maxSelection, const std::vector<ShardPtr>& preselected) {
  return Show(std::move(callback), std::move(filter), maxSelection, std::span<const ShardPtr>(preselected));
}

UISystemShardSelector* UISystemShardSelector::Show(CallbackFunction callback, FilterFunction filter,
                                                   int32_t maxSelection, std::span<const ShardPtr> preselected) {
  std::shared_ptr<const Template> source = Resources::Load(kTemplatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  UISystemShardSelector* popup = object ? object->GetComponent<UISystemShardSelector>() : nullptr;
  // A template that fails to load or lacks the component ends in null, so openers must test the
  // result. An object made without the component is destroyed, or it would stay behind with no
  // code to close it.
  if (!popup) {
    Log::Error("UISystemShardSelector: {0} has no shard selector", kTemplatePath);
    if (object) Object::Destroy(object);
    return nullptr;
  }
  object->SetName("ShardSelector");
  popup->mCallback = std::move(callback);
  popup->mFilterFunction = std::move(filter);
  popup->mMaxSelection = maxSelection;
  // The selector edits its own copies: the opener's entries stay as they were until confirm.
  for (const ShardPtr& shard : preselected)
    if (shard) popup->mSelection.push_back(std::make_shared<DataStructure::ShardInstance>(*shard));
  return popup;
}

void UISystemShardSelector::Init() {
  GameObject& root = gameObject();
  const Ref<Object> self(this);
  mListing = root.GetComponentAt<UIModuleGearListing>("Window/Content");
  if (UIModuleGearListing* listing = mListing.Get()) {
    listing->SetTapEntryCallbackShard([this](const ShardPtr& shard) { OnTapShardEntry(shard); });
    listing->SetPageTurnCallback([this] { OnPageTurned(); });
    listing->SetSortComparerShard([this](const ShardPtr& a, const ShardPtr& b) { return Comparer(a, b); });
  } else {
    Log::Error("UISystemShardSelector: no shard listing at Window/Content");
  }
  mHighlightTemplate = root.Find("Window/Content/Layout/HighlightTemplate");
  if (GameObject* highlight = mHighlightTemplate.Get()) highlight->SetActive(false);
  mCounter = root.GetComponentAt<Text>("Window/Content/Counter/Label");
  // Made whether or not Find succeeds, because SetEditShard uses mShardSlider without a null test.
  // It stays hidden until a stack is put in edit.
  mShardSlider = std::make_unique<ShardSlider>(root.Find("Window/ShardSlider"));
  mShardSlider->SetOnValueChange([this](float v) { OnSliderValueChange(v); });
  mShardSlider->SetActive(false);
  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header", "shard_selector_title");
  label("Window/ButtonLayout/ButtonAutofill/Label", "shard_selector_autofill");
  label("Window/ButtonLayout/ButtonOK/Label", "shard_selector_confirm");
  label("Window/Content/Layout/Placeholder/Label", "shard_selector_empty");
  const auto wire = [&](const char* path, auto action) {
    if (Button* button = root.GetComponentAt<Button>(path)) button->onClick().AddListener(self, action);
  };
  wire("Window/ButtonLayout/ButtonAutofill", [this] { OnButtonAutofill(); });
  wire("Window/ButtonLayout/ButtonOK", [this] { OnButtonConfirm(); });
  wire("Background", [this] { OnButtonClose(); });
  wire("Window/ButtonClose", [this] { OnButtonClose(); });
}

void UISystemShardSelector::PostInit() {
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Refresh([this](const ShardPtr& shard) { return Filter(shard); }, true);
  RefreshSelectionHighlights();
  // Forced because mInteractable starts out true: while there is room, an unforced call would
  // return before touching a card.
  RefreshInteractability(true);
  RefreshSelectedShardNumberLabels();
  RefreshCounter();
}

// ---- State ---------------------------------------------------------------------------------

bool UISystemShardSelector::Filter(const ShardPtr& stock) const {
  return stock && (!mFilterFunction || mFilterFunction(stock));
}

// Returns the popup's own entry, so writing to its amount changes the selection. Null means not
// chosen; an entry turned down to 0 still counts as selected until SetEditShard drops it.
UISystemShardSelector::ShardPtr UISystemShardSelector::Selected(int32_t stackID) const {
  for (const ShardPtr& entry : mSelection)
    if (entry && entry->mID == stackID) return entry;
  return nullptr;
}

bool UISystemShardSelector::InEdit(int32_t stackID) const { return mEditShard && mEditShard->mID == stackID; }

// Adds in 64 bits and caps the result at INT32_MAX, so large amounts cannot wrap to a negative
// total. A negative amount counts as 0.
int32_t UISystemShardSelector::Total() const {
  int64_t sum = 0;
  for (const ShardPtr& entry : mSelection)
    if (entry) sum += std::max(entry->mAmount, 0);
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Three-way order used by the listing and by autofill; a negative result puts a first. Chosen
// stacks lead, ties go to ShardStackOrder and null goes last. It reads mSelection, so the order
// depends on the choice at the moment of sorting.
int UISystemShardSelector::Comparer(const ShardPtr& a, const ShardPtr& b) const {
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  const bool selectedA = Selected(a->mID) != nullptr;
  const bool selectedB = Selected(b->mID) != nullptr;
  if (selectedA != selectedB) return selectedA ? -1 : 1;
  return ShardStackOrder::Compare(*a, *b);
}

// ---- Refreshing ----------------------------------------------------------------------------

void UISystemShardSelector::RefreshCounter() {
  Text* counter = mCounter.Get();
  if (!counter) return;
  const int32_t total = Total();
  const char* key = total < mMaxSelection ? "skin_reinforce_material_not_enough" : "skin_reinforce_material_cap";
  counter->SetText(TextFormat::Format(Localization::Get(key), total, mMaxSelection));
}

// Disables the cards of unchosen stacks once the limit is reached. Chosen ones stay pressable so
// that their amount can still be lowered.
void UISystemShardSelector::RefreshInteractability(bool force) {
  const bool wanted = Total() < mMaxSelection;
  // mInteractable is the state the cards were last given. The slider calls this on every change,
  // but the cards need a walk only when the total crosses the limit.
  if (!force && wanted == mInteractable) return;
  mInteractable = wanted;
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Foreach([this](const ShardPtr& shard, GameObject* card) {
      Button* button = card ? card->GetComponent<Button>() : nullptr;
      if (!button) return;
      const bool selected = shard && Selected(shard->mID);
      ExtensionFunctions::SetInteractable(button, selected || mInteractable);
    });
}

void UISystemShardSelector::RefreshSelectedShardNumberLabels() {
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Foreach([this](const ShardPtr& shard, GameObject* card) {
      const ShardPtr entry = shard ? Selected(shard->mID) : nullptr;
      if (!entry) return;
      if (Text* label = NumberLabelOf(card)) label->SetText(AmountText(entry->mAmount, shard->mAmount));
    });
}

// Removes the old marks and builds new ones on the cards of the stack in edit. With nothing in
// edit it ends after the removal.
void UISystemShardSelector::RefreshSelectionHighlights() {
  for (const Ref<GameObject>& h : mHighlights)
    if (GameObject* highlight = h.Get()) Object::DestroyImmediate(highlight);
  mHighlights.clear();
  const GameObject* source = mHighlightTemplate.Get();
  UIModuleGearListing* listing = mListing.Get();
  if (!source || !listing || !mEditShard) return;
  listing->Foreach([this, source](const ShardPtr& shard, GameObject* card) {
    if (!shard || !card || !InEdit(shard->mID)) return;
    GameObject* copy = Instantiate(*source, card);
    if (!copy) return;
    if (RectTransform* rect = copy->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    copy->SetActive(true);
    mHighlights.emplace_back(copy);
  });
}

// ---- Choosing ------------------------------------------------------------------------------

void UISystemShardSelector::OnTapShardEntry(const ShardPtr& stock) {
  if (!stock || InEdit(stock->mID)) return;
  const int32_t free = mMaxSelection - Total();
  ShardPtr entry = Selected(stock->mID);
  int32_t limit = 0;
  if (entry) {
    // The entry's own amount is already in Total, so it is added back to what is free. With a
    // limit of 10, a total of 8 and an entry of 3 from a stock of 9, free is 2 and the slider
    // reaches min(9, 2 + 3) = 5.
    limit = std::min(stock->mAmount, free + entry->mAmount);
  } else {
    if (free < 1) return;
    entry = std::make_shared<DataStructure::ShardInstance>(*stock);
    entry->mAmount = std::min(free, stock->mAmount);
    mSelection.push_back(entry);
    limit = std::min(stock->mAmount, free);
  }
  SetEditShard(entry, limit);
  RefreshInteractability(false);
  RefreshSelectionHighlights();
  RefreshCounter();
}

void UISystemShardSelector::SetEditShard(const ShardPtr& entry, int32_t limit) {
  if (entry == mEditShard) return;
  // An entry turned down to 0 is dropped only when the edit moves on, so the player can drag to 0
  // and back up without losing it.
  if (mEditShard && mEditShard->mAmount < 1) std::erase(mSelection, mEditShard);
  mEditShard = entry;
  mEditShardNumberLabel = Ref<Text>();
  mEditShardAmountCache = 0;
  if (!entry) {
    mShardSlider->SetActive(false);
    return;
  }
  if (UIModuleGearListing* listing = mListing.Get())
    listing->Foreach([this, &entry](const ShardPtr& shard, GameObject* card) {
      if (!shard || shard->mID != entry->mID) return;
      mEditShardNumberLabel = Ref<Text>(NumberLabelOf(card));
      mEditShardAmountCache = shard->mAmount;
    });
  // No shown card gave an owned amount, for instance because the stack is on another page, so it
  // is looked up in the player's stock.
  if (mEditShardAmountCache == 0)
    for (const DataStructure::ShardInstance& stack : LocalPlayer::shards())
      if (stack.mID == entry->mID) mEditShardAmountCache = stack.mAmount;
  mShardSlider->SetActive(true);
  // The limit is negative when a preselection exceeds the maximum by more than this entry's
  // amount; the slider's range then stops at 0.
  mShardSlider->Set(static_cast<float>(std::max(limit, 0)), static_cast<float>(entry->mAmount));
}

void UISystemShardSelector::OnSliderValueChange(float value) {
  if (!mEditShard) return;
  // Rounds to the nearest whole shard: 2.6 becomes 3, where a plain cast would give 2.
  mEditShard->mAmount = static_cast<int32_t>(std::lround(value));
  if (Text* label = mEditShardNumberLabel.Get()) label->SetText(AmountText(mEditShard->mAmount, mEditShardAmountCache));
  RefreshCounter();
  RefreshInteractability(false);
}

void UISystemShardSelector::OnPageTurned() {
  // The cached number label belongs to a card of the old page, so editing ends before anything is
  // redrawn. This also drops an entry of 0; the other chosen amounts are kept across pages.
  SetEditShard(nullptr, 0);
  RefreshSelectionHighlights();
  RefreshSelectedShardNumberLabels();
  // The new page's cards are pressable as built.
  mInteractable = true;
  // With the flag reset, this walks the cards only if the limit is reached, to disable the
  // unchosen ones.
  RefreshInteractability(false);
}

void UISystemShardSelector::OnButtonAutofill() {
  int32_t free = mMaxSelection - Total();
  if (free < 1) return;
  std::vector<ShardPtr> candidates;
  for (const DataStructure::ShardInstance& stack : LocalPlayer::shards()) {
    auto copy = std::make_shared<DataStructure::ShardInstance>(stack);
    if (Filter(copy)) candidates.push_back(std::move(copy));
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [this](const ShardPtr& a, const ShardPtr& b) { return Comparer(a, b) < 0; });
  for (const ShardPtr& candidate : candidates) {
    if (free <= 0) break;
    // A stack that is already chosen is passed over, even if only part of it is chosen.
    if (candidate->mAmount < 1 || Selected(candidate->mID)) continue;
    auto entry = std::make_shared<DataStructure::ShardInstance>(*candidate);
    // With 6 free and stacks of 5 and 3, the first gives 5 and the second 1; free is then 0 and
    // the loop ends.
    entry->mAmount = std::min(free, candidate->mAmount);
    free -= entry->mAmount;
    mSelection.push_back(std::move(entry));
  }
  RefreshInteractability(false);
  RefreshSelectionHighlights();
  RefreshSelectedShardNumberLabels();
  RefreshCounter();
}

void UISystemShardSelector::OnButtonConfirm() {
  // A popup that is already closing delivers nothing, so a second tap during the linger cannot
  // hand the selection over twice.
  if (closing()) return;
  if (const CallbackFunction callback = mCallback) callback(mSelection);
  Close(kCloseLinger);
}

void UISystemShardSelector::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
