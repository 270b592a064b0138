#pragma once
// HeroPickerPopup: what the hero pickers (UISystemPawnSelector, UISystemMultiPawnSelector)
// share: a popup around a hero list whose entries the player taps to pick heroes, each
// picked one marked by a copy of the list's highlight template. OK gives the caller the
// selection, in picking order, and closes the popup (linger 2 s); closing another way
// gives nothing. Pickers that take several heroes share the pick rules here: at most
// mMaxSelection heroes, one per hero kind unless the picker allows repeats, and entries
// that could not be picked made non-interactable. The popup holds references to the
// heroes and never changes them. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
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
  // A limit of this value means no limit.
  static constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();

  const std::vector<PawnPtr>& selection() const { return mSelection; }
  UIModulePawnListing* listing() const;
  bool full() const { return mFull; }

  // The kind of the hero's table row (the instance's own without a row); 0 for nobody.
  static int32_t KindOf(const PawnPtr& pawn);
  // The pickers' order: higher limit-break level, higher rarity, lower base class, lower
  // kind; empty places last. Heroes equal in all four compare equal.
  static int ComparePicks(const PawnPtr& a, const PawnPtr& b);

 protected:
  bool IsSelected(const PawnPtr& pawn) const;
  // OK: the caller gets the selection once, then the popup closes.
  void OnConfirm();
  void CloseWithoutAnswer();
  // The highlight marks, anew, on the entries of picked heroes.
  void RefreshHighlights();
  // A shown copy of the marker under the entry's root, at its origin.
  static GameObject* PlaceMarker(GameObject& marker, GameObject& entryRoot);
  // Whether a selected hero other than pawn has its kind.
  bool KindTaken(const PawnPtr& pawn) const;
  // A tap on a hero: a picked one leaves the selection; another joins it unless its kind
  // is taken (when repeats are not allowed) or the limit is reached. False when the tap
  // was refused for its kind, so that nothing needs refreshing.
  bool TogglePick(const PawnPtr& pawn);
  // mFull from the count, then each shown entry of an unpicked hero is interactable only
  // while the selection has room and (unless repeats are allowed) its kind is free.
  // Entries of picked heroes are left as they are.
  void RefreshInteractable();

  CallbackFunction mCallback;
  Ref<UIModulePawnListing> mListing;
  Ref<GameObject> mHighlightTemplate;
  std::vector<PawnPtr> mSelection;
  int32_t mMaxSelection = kNoLimit;
  bool mFull = true;
  bool mAllowSameKindPawn = false;

 private:
  std::vector<Ref<GameObject>> mHighlights;
};
