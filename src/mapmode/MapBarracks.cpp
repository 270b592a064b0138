/*
 * Fills and orders a hero list and marks the heroes that cannot be used. Init binds the widgets
 * and hands the list its comparer and its after-refresh hook, then PostInit asks for the first
 * refresh with PawnFilter as the test. A tab change only stores the new faction and refreshes
 * again. The marks are kept in mInvalids and rebuilt as a whole, never patched.
 */
#include "mapmode/MapBarracks.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "heroes/PawnFilterTabs.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UITeamHelper.h"

namespace {

// Negative when a comes first: the higher value first.
template <class T>
int HigherFirst(T a, T b) {
  // Equal values give 0, which is what lets Compare fall through to its next criterion.
  return a > b ? -1 : (a < b ? 1 : 0);
}
template <class T>
int LowerFirst(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

MapBarracks::MapBarracks() = default;
MapBarracks::~MapBarracks() = default;

UIModulePawnListing* MapBarracks::PawnListing() const { return mPawnListing.Get(); }

void MapBarracks::ShowScene(const char* scene) { (void)SceneManager::LoadScene(scene, LoadSceneMode::Additive); }

// ---- Rules ------------------------------------------------------------------------------

int MapBarracks::Compare(const PawnPtr& a, const PawnPtr& b, UsableRule usable) {
  // A null hero sorts after a real one and two nulls tie, so the rule is never called on null.
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  const bool usableA = usable(*a), usableB = usable(*b);
  if (usableA != usableB) return usableA ? -1 : 1;
  // The first non-zero result decides. With equal usability and level and rarities 3 and 5,
  // HigherFirst(3, 5) gives 1, so b comes first and limit break is not looked at.
  if (int c = HigherFirst(a->level(), b->level())) return c;
  if (int c = HigherFirst(a->rarity(), b->rarity())) return c;
  if (int c = HigherFirst(a->limitBreakLevel(), b->limitBreakLevel())) return c;
  // A hero without a table row counts as base class 0.
  const PawnTable::Data* rowA = a->data().get();
  const PawnTable::Data* rowB = b->data().get();
  if (int c = LowerFirst(rowA ? rowA->mBaseClass : 0, rowB ? rowB->mBaseClass : 0)) return c;
  return LowerFirst(a->kind(), b->kind());
}

bool MapBarracks::PawnFilter(const PawnPtr& pawn) const {
  if (!pawn || pawn->rarity() < MinPawnRarity()) return false;
  // Tab 0 shows every faction; any other tab index is compared directly with the row's faction
  // number, so the order of the tabs must match those numbers. A hero without a table row
  // therefore appears under tab 0 only.
  if (mFilteredFaction == 0) return true;
  const PawnTable::Data* row = pawn->data().get();
  return row && static_cast<int32_t>(row->mFaction) == mFilteredFaction;
}

// ---- Creation ---------------------------------------------------------------------------

void MapBarracks::Init() {
  GameObject& root = gameObject();
  const char* owner = logOwner();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &MapBarracks::OnButtonClose, owner);
  (void)ButtonBinding::Bind(*this, &root, "Background", &MapBarracks::OnButtonClose, owner);
  GameObject* window = root.Find("Window");
  mWindow = Ref<GameObject>(window);
  // The close buttons are bound before this check, so a scene that has Background but no Window
  // can still be closed.
  if (!window) {
    Log::Error("{0}: the scene lacks Window; nothing is listed.", owner);
    return;
  }
  mPawnListing = Ref<UIModulePawnListing>(window->GetComponentAt<UIModulePawnListing>("Content"));
  if (!mPawnListing) Log::Error("{0}: no hero list at Window/Content", owner);
  mFactionFilter = PawnFilterTabs::BindFactionFilter(*window, "Content/FactionFilter", *this,
                                                     [this](int index) { OnFactionFilter(index); });
  mHighlightTemplate = Ref<GameObject>(window->Find("Content/Scroll/Viewport/Layout/HighlightTemplate"));
  mInvalidTemplate = Ref<GameObject>(window->Find("Content/Scroll/Viewport/Layout/InvalidTemplate"));
  for (const Ref<GameObject>& hidden : {mHighlightTemplate, mInvalidTemplate})
    if (GameObject* object = hidden.Get()) object->SetActive(false);

  if (UIModulePawnListing* list = mPawnListing.Get()) {
    list->SetTapEntryCallback([](const PawnPtr&) {});
    list->SetLongPressEntryCallback([](const PawnPtr&) {});
    // The rule is fetched once, here, and captured by value, so a mode's usableRule must already
    // give its final answer when Init runs.
    list->SetSortComparer([rule = usableRule()](const PawnPtr& a, const PawnPtr& b) { return Compare(a, b, rule); });
    list->SetPostRefreshFunction([this] { RefreshSelectionHighlights(); });
  }
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->RefreshTab(mFilteredFaction);
}

void MapBarracks::Label(const char* path, const char* key) const {
  if (GameObject* w = mWindow.Get())
    if (Text* text = w->GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

// ---- Refreshes --------------------------------------------------------------------------

void MapBarracks::RefreshPawnListing() {
  // The filter reads mFilteredFaction when it runs, not when it is made, so OnFactionFilter can
  // change the tab without passing a new filter.
  if (UIModulePawnListing* list = mPawnListing.Get()) list->Refresh([this](const PawnPtr& p) { return PawnFilter(p); });
}

void MapBarracks::RefreshSelectionHighlights() {
  // Old marks go before new ones are placed, so repeated calls do not stack them. Immediate
  // destruction matters: the old marks are gone before the walk below adds marks to the same
  // entries.
  for (Ref<GameObject>& mark : mInvalids)
    if (GameObject* object = mark.Get()) Object::DestroyImmediate(object);
  mInvalids.clear();
  if (UIModulePawnListing* list = mPawnListing.Get())
    list->Foreach([this](const PawnPtr& pawn, RectTransform* root) { RefreshIndividualEntry(pawn, root); });
}

void MapBarracks::RefreshIndividualEntry(const PawnPtr& pawn, RectTransform* entryRoot) {
  if (!pawn || !entryRoot) return;
  if (usableRule()(*pawn)) return;
  GameObject& entry = entryRoot->gameObject();
  // When no mark can be placed nothing is recorded, but the entry's button is still disabled
  // below.
  if (GameObject* mark = UITeamHelper::PlaceMarker(mInvalidTemplate.Get(), entry, "InvalidHighlight"))
    mInvalids.emplace_back(mark);
  if (Button* button = entry.GetComponent<Button>()) ExtensionFunctions::SetInteractable(button, false);
}

void MapBarracks::OnFactionFilter(int index) {
  // An index out of range falls to the nearest tab: -1 becomes 0, which shows all factions.
  mFilteredFaction = std::clamp(index, 0, PawnFilterTabs::kFactionCount);
  if (UIModulePawnListing* list = mPawnListing.Get()) list->Refresh(false);
  RefreshSelectionHighlights();
}

void MapBarracks::OnButtonClose() {
  // Both the close button and the background lead here; the check keeps a second tap from starting
  // another close.
  if (!closing()) Close(closeLinger);
}
