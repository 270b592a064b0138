/*
 * Lets the player assemble a group of heroes from lists sorted by base class. Show fills
 * mSelectFrom, where key 0 holds everyone offered, and seeds mSelection; Init wires the template,
 * and PostInit shows the first list. A tap goes through TogglePick and, if that reports a change,
 * RefreshAll redraws cards, total power and count. Changing the tab swaps the visible list and
 * leaves mSelection as it is, so a group can mix heroes from several tabs.
 */
#include "ui/widgets/UISystemMultiPawnSelector.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

// Gives 0 for a null hero or one without table data. Since 0 is also the key of the full list,
// Show treats it as having no class list of its own.
int32_t BaseClassOf(const UISystemMultiPawnSelector::PawnPtr& pawn) {
  return pawn && pawn->data() ? pawn->data()->mBaseClass : 0;
}

}  // namespace

void UISystemMultiPawnSelector::Register() {
  auto r = ComponentRegistry::Register<UISystemMultiPawnSelector>("UISystemMultiPawnSelector");
  UISystem::AddProperties(r);
}

UISystemMultiPawnSelector* UISystemMultiPawnSelector::Show(CallbackFunction callback,
                                                           std::span<const PawnPtr> selectFrom, int32_t maxSelection,
                                                           std::optional<std::span<const PawnPtr>> preselected) {
  auto* popup = BuildScreen<UISystemMultiPawnSelector>(kTemplatePath);
  if (!popup) {
    Log::Error("UISystemMultiPawnSelector: {0} has no multi-hero picker; nothing is picked", kTemplatePath);
    return nullptr;
  }
  popup->gameObject().SetName("MultiPawnSelector");
  popup->mCallback = std::move(callback);
  // This reference stays valid while the loop adds class lists, because inserting into a std::map
  // does not move existing elements. A container that relocates its values would break it.
  std::vector<PawnPtr>& all = popup->mSelectFrom[0];
  for (const PawnPtr& pawn : selectFrom) {
    if (!pawn) continue;  // an empty place offers nobody
    all.push_back(pawn);
    // Class 0 is skipped because the hero is already in that list and would appear twice. Heroes A
    // (class 2), B (no data) and C (class 2) give list 0 = A, B, C and list 2 = A, C.
    if (const int32_t baseClass = BaseClassOf(pawn); baseClass != 0) popup->mSelectFrom[baseClass].push_back(pawn);
  }
  popup->mMaxSelection = maxSelection;
  // An empty place of a preselected team is nobody: it would take a place of the limit
  // that no tap could free.
  if (preselected)
    for (const PawnPtr& pawn : *preselected)
      if (pawn && !popup->IsSelected(pawn)) popup->mSelection.push_back(pawn);
  return popup;
}

const std::vector<UISystemMultiPawnSelector::PawnPtr>& UISystemMultiPawnSelector::PawnsOfClass(
    int32_t baseClass) const {
  // Looks up with find because operator[] would insert a list and cannot be used in a const
  // method. A class without heroes gets the empty member list, so the returned reference does not
  // point to a temporary.
  const auto it = mSelectFrom.find(baseClass);
  return it != mSelectFrom.end() ? it->second : mEmptyPawnList;
}

UIModuleTabBar* UISystemMultiPawnSelector::classFilter() const { return mClassFilter.Get(); }

void UISystemMultiPawnSelector::Init() {
  GameObject& root = gameObject();
  mListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/PawnListing"));
  mClassFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/PawnListing/ClassFilter"));
  mHighlightTemplate = Ref<GameObject>(root.Find("Window/PawnListing/Grid/HighlightTemplate"));
  if (mHighlightTemplate) mHighlightTemplate->SetActive(false);
  mTotalPower = Ref<Text>(root.GetComponentAt<Text>("Window/PowerRating/Power"));
  mCaptionLabel = Ref<Text>(root.GetComponentAt<Text>("Window/SelectedCount/Caption"));
  mSelectedCount = Ref<Text>(root.GetComponentAt<Text>("Window/SelectedCount/Count"));

  if (UIModulePawnListing* listing = mListing.Get()) {
    listing->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    // A page turn brings other cards, so frames and pressability are redone; total and count
    // depend on the selection alone and stay as they are.
    listing->SetPageTurnCallback([this] {
      RefreshHighlights();
      RefreshInteractable();
    });
    listing->SetSortComparer(&HeroPickerPopup::ComparePicks);
  } else {
    Log::Error("UISystemMultiPawnSelector: the template has no hero list at Window/PawnListing");
  }
  if (UIModuleTabBar* tabs = mClassFilter.Get()) {
    // Tab k ("Tab{k}") lists the heroes of base class k; tab 0 all of them.
    for (int32_t k = 0; k <= ClassTable::GetClassCount(); ++k) {
      std::string caption;
      if (k == 0) caption = Localization::Get("multi_pawn_selector_all");
      else if (const auto row = ClassTable::Get(k)) caption = Localization::Get(row->mNameID);
      if (GameObject* tab = tabs->AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", k));
    }
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChanged(index); });
  }

  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "multi_pawn_selector_title");
  label("Window/PowerRating/Label", "multi_pawn_selector_power");
  label("Window/ButtonLayout/ButtonOK/Label", "ok");
  label("Window/ButtonLayout/ButtonCancel/Label", "multi_pawn_selector_clear");
  // Takes a member function pointer, so handlers inherited from HeroPickerPopup can be bound in
  // the same way as this class's own.
  const auto bind = [this, &root](const char* path, void (UISystemMultiPawnSelector::*fn)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, fn] { (this->*fn)(); });
  };
  bind("Window/ButtonLayout/ButtonCancel", &UISystemMultiPawnSelector::OnClear);
  bind("Window/ButtonLayout/ButtonOK", &UISystemMultiPawnSelector::OnConfirm);
  bind("Background", &UISystemMultiPawnSelector::CloseWithoutAnswer);
  bind("Window/ButtonClose", &UISystemMultiPawnSelector::CloseWithoutAnswer);
}

void UISystemMultiPawnSelector::PostInit() {
  if (UIModuleTabBar* tabs = mClassFilter.Get()) tabs->RefreshTab(mFilteredClass);
  // Called directly so that the list is filled even when the template has no tab bar. It precedes
  // RefreshAll, which decorates the cards.
  ShowClass(mFilteredClass);
  RefreshAll();
  // Caption and title are applied here rather than in Init because the caller sets them after Show
  // returns. An empty caption clears its label, while an empty title leaves the general one from
  // Init.
  if (Text* caption = mCaptionLabel.Get()) caption->SetText(mCountCaption);
  if (!mTitle.empty())
    if (Text* title = gameObject().GetComponentAt<Text>("Window/Header/Title")) title->SetText(mTitle);
}

void UISystemMultiPawnSelector::ShowClass(int32_t baseClass) {
  if (UIModulePawnListing* listing = mListing.Get()) listing->RefreshWithPageTurner(PawnsOfClass(baseClass));
}

void UISystemMultiPawnSelector::OnTapPawn(const PawnPtr& pawn) {
  if (!pawn || closing()) return;
  // A tap that TogglePick turns down leaves the selection as it was, so nothing is redrawn.
  if (TogglePick(pawn)) RefreshAll();
}

void UISystemMultiPawnSelector::OnTabChanged(int index) {
  if (closing()) return;
  // The tab index is used directly as the base class, which relies on Init adding the tabs in
  // class order.
  mFilteredClass = index;
  ShowClass(mFilteredClass);
  RefreshHighlights();
  RefreshInteractable();
}

void UISystemMultiPawnSelector::OnClear() {
  if (closing()) return;
  mSelection.clear();
  // The full refresh is needed because clearing affects frames, pressability, total and count
  // together.
  RefreshAll();
}

void UISystemMultiPawnSelector::RefreshAll() {
  RefreshInteractable();
  RefreshHighlights();
  RefreshTotalPower();
  RefreshCount();
}

// Computes a hero's rating once per popup and keeps it by id, so later taps add up stored values.
// try_emplace inserts a 0 placeholder and reports whether the id was new; just then is the rating
// calculated. The hero must not be null.
float UISystemMultiPawnSelector::PowerRatingOf(const PawnPtr& pawn) {
  const auto [it, added] = mPowerRatingTable.try_emplace(pawn->id(), 0.0f);
  if (added) it->second = PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  return it->second;
}

void UISystemMultiPawnSelector::RefreshTotalPower() {
  int64_t total = 0;
  for (const PawnPtr& pawn : mSelection)
    if (pawn)
      if (const float rating = PowerRatingOf(pawn); std::isfinite(rating) && std::fabs(rating) < 1e15f)
        total += static_cast<int64_t>(rating);  // toward zero
  if (Text* text = mTotalPower.Get()) text->SetText(std::to_string(total));
}

void UISystemMultiPawnSelector::RefreshCount() {
  Text* text = mSelectedCount.Get();
  if (!text) return;
  const std::string count = std::to_string(mSelection.size());
  // Without a limit there is nothing to compare with, so three picks read "3"; with a limit of 5
  // they read "3/5", and just the 3 is coloured.
  if (mMaxSelection == kNoLimit) text->SetText(count);
  else text->SetText(TextFormat::Format("{0}/{1}", StringHelper::ColorString(count, kCountColor), mMaxSelection));
}
