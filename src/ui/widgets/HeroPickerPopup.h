#pragma once
// HeroPickerPopup: what the hero pickers (UISystemPawnSelector, UISystemMultiPawnSelector)
// share: a popup around a hero list whose entries the player taps to pick heroes, each
// picked one marked by a copy of the list's highlight template. OK gives the caller the
// selection, in picking order, and closes the popup (linger 2 s); closing another way
// gives nothing. The popup holds references to the heroes and never changes them. Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIModulePawnListing.h"

class GameObject;

class HeroPickerPopup : public AnimatedScreen {
 public:
  using PawnPtr = UIModulePawnListing::PawnPtr;
  using CallbackFunction = std::function<void(const std::vector<PawnPtr>&)>;

  static constexpr float kCloseLinger = 2.0f;

  const std::vector<PawnPtr>& selection() const { return mSelection; }
  UIModulePawnListing* listing() const;

 protected:
  bool IsSelected(const PawnPtr& pawn) const;
  // Whether a picked hero other than pawn has its kind (the hero row's, else the
  // instance's).
  bool KindTaken(const PawnPtr& pawn) const;
  // The pick rule of a tap: a picked hero is let go; another is picked when fewer than
  // maxSelection are, and, unless allowSameKind, no picked hero shares its kind. False,
  // with nothing changed, when the kind is taken (the tap is ignored).
  bool TogglePick(const PawnPtr& pawn, int64_t maxSelection, bool allowSameKind);
  // The pickers' list order: the higher limit-break level, then the higher rarity, then
  // the lower base class, then the lower kind; empty places last.
  static int ComparePicks(const PawnPtr& a, const PawnPtr& b);
  static int32_t KindOf(const PawnPtr& pawn);
  static int32_t BaseClassOf(const PawnPtr& pawn);
  // OK: the caller gets the selection once, then the popup closes.
  void OnConfirm();
  void CloseWithoutAnswer();
  // The highlight marks, anew, on the entries of picked heroes.
  void RefreshHighlights();
  // A shown copy of the marker under the entry's root, at its origin.
  static GameObject* PlaceMarker(GameObject& marker, GameObject& entryRoot);

  CallbackFunction mCallback;
  Ref<UIModulePawnListing> mListing;
  Ref<GameObject> mHighlightTemplate;
  std::vector<PawnPtr> mSelection;

 private:
  std::vector<Ref<GameObject>> mHighlights;
};
