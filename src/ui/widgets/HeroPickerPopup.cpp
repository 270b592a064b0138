/*
 * Keeps the selection of a hero picker and the marks that show it. A tap goes through TogglePick,
 * which edits mSelection in picking order; RefreshHighlights then has to be called to bring the
 * marks into line, since TogglePick doesn't touch them. OnConfirm hands the selection to the
 * callback before it closes the popup, while CloseWithoutAnswer only closes it.
 */
#include "ui/widgets/HeroPickerPopup.h"

#include <algorithm>

#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"

UIModulePawnListing* HeroPickerPopup::listing() const { return mListing.Get(); }

// Compares the pointers and not the kinds, so a second hero of the same kind doesn't count as
// selected.
bool HeroPickerPopup::IsSelected(const PawnPtr& pawn) const {
  return pawn && std::find(mSelection.begin(), mSelection.end(), pawn) != mSelection.end();
}

int32_t HeroPickerPopup::BaseClassOf(const PawnPtr& pawn) {
  return pawn && pawn->data() ? pawn->data()->mBaseClass : 0;
}

int32_t HeroPickerPopup::KindOf(const PawnPtr& pawn) {
  if (!pawn) return 0;
  // The hero row comes first; the instance's own kind serves when there is no row.
  return pawn->data() ? pawn->data()->mKind : pawn->kind();
}

bool HeroPickerPopup::KindTaken(const PawnPtr& pawn) const {
  const int32_t kind = KindOf(pawn);
  return std::any_of(mSelection.begin(), mSelection.end(),
                     [&](const PawnPtr& s) { return s && s != pawn && KindOf(s) == kind; });
}

bool HeroPickerPopup::TogglePick(const PawnPtr& pawn, int64_t maxSelection, bool allowSameKind) {
  if (IsSelected(pawn)) {
    std::erase(mSelection, pawn);
    return true;
  }
  if (!allowSameKind && KindTaken(pawn)) return false;
  // A full selection ignores the pick yet still returns true: with a limit of 3 and three picked,
  // a fourth tap changes nothing. False is kept for a taken kind, so true doesn't prove that the
  // hero was added.
  if (static_cast<int64_t>(mSelection.size()) < maxSelection) mSelection.push_back(pawn);
  return true;
}

// A negative result puts a first, a positive one b, and 0 leaves them equal.
int HeroPickerPopup::ComparePicks(const PawnPtr& a, const PawnPtr& b) {
  if (!a || !b) return a ? -1 : (b ? 1 : 0);  // empty places last
  if (a->limitBreakLevel() != b->limitBreakLevel()) return a->limitBreakLevel() > b->limitBreakLevel() ? -1 : 1;
  if (a->rarity() != b->rarity()) return a->rarity() > b->rarity() ? -1 : 1;
  const int32_t ca = BaseClassOf(a), cb = BaseClassOf(b);
  if (ca != cb) return ca < cb ? -1 : 1;
  const int32_t ka = KindOf(a), kb = KindOf(b);
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

void HeroPickerPopup::OnConfirm() {
  // OK and the background may both be tapped before the popup has gone: one answer only.
  if (closing()) return;
  if (mCallback) {
    // The call runs on a copy, so the function stays alive even if the callback replaces or clears
    // mCallback.
    const CallbackFunction callback = mCallback;
    callback(mSelection);
  }
  Close(kCloseLinger);
}

void HeroPickerPopup::CloseWithoutAnswer() {
  if (!closing()) Close(kCloseLinger);
}

GameObject* HeroPickerPopup::PlaceMarker(GameObject& marker, GameObject& entryRoot) {
  GameObject* clone = Instantiate(marker, &entryRoot);
  clone->SetActive(true);
  if (auto* rect = clone->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  return clone;
}

void HeroPickerPopup::RefreshHighlights() {
  // Old marks go before the list and the template are checked, so none is left behind when either
  // is missing.
  for (auto& marker : mHighlights)
    if (marker) Object::DestroyImmediate(marker.Get());
  mHighlights.clear();
  UIModulePawnListing* list = mListing.Get();
  GameObject* highlight = mHighlightTemplate.Get();
  if (!list || !highlight) return;
  for (const auto& entry : list->Entries())
    if (IsSelected(entry->mPawn) && entry->object())
      mHighlights.emplace_back(PlaceMarker(*highlight, *entry->object()));
}
