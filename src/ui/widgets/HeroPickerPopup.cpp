#include "ui/widgets/HeroPickerPopup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"

UIModulePawnListing* HeroPickerPopup::listing() const { return mListing.Get(); }

bool HeroPickerPopup::IsSelected(const PawnPtr& pawn) const {
  return pawn && std::find(mSelection.begin(), mSelection.end(), pawn) != mSelection.end();
}

void HeroPickerPopup::OnConfirm() {
  // OK and the background may both be tapped before the popup has gone: one answer only.
  if (closing()) return;
  if (mCallback) {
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
