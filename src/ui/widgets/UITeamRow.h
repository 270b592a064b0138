#pragma once
// UITeamRow: one team shown as a row, a clone of a row template with its name
// ("Header/Title/Label"), its power ("Header/Rating/Rating") and four hero cells cloned
// from "Grid/Template". The team screens list saved teams with it: the selector rows of
// the team entry and team settings screens and the rows of the saved-team list. A tap on
// the row or on a cell calls the callback the owner gave; the owner's listeners go with
// the owner. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Ref.h"

class Animator;
class GameObject;
class Object;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class TeamInstance;
}
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Pawn;
}

class UITeamRow {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using Callback = std::function<void()>;
  using RatingText = std::string (*)(double rating);

  static constexpr int32_t kTeamSize = 4;

  // onTapRow (the row's own button) and onTapCell (each hero cell) may be empty.
  UITeamRow(Object& owner, GameObject& root, int16_t slot, const Callback& onTapRow, const Callback& onTapCell);
  // Destroys the row's objects unless Forget was called.
  ~UITeamRow();
  UITeamRow(const UITeamRow&) = delete;
  UITeamRow& operator=(const UITeamRow&) = delete;

  // Shows the team's heroes the roster knows (none: empty cells), its name (none: the
  // slot's default name) and the sum of its heroes' power as ratingText writes it;
  // hides the selection mask ("MaskSelected") and plays the row's "TransitionIn".
  void Refresh(const DataStructure::TeamInstance* team, UIRuntimeSpriteHolder* sprites, RatingText ratingText);
  // The row's objects are being destroyed with the screen: the row leaves them be.
  void Forget() { mRoot = {}; }
  GameObject* object() const { return mRoot.Get(); }
  int16_t slot() const { return mSlot; }

 private:
  struct PawnEntry {
    Ref<GameObject> mObject;
    std::unique_ptr<UIInfoFiller::Pawn> mFiller;
    PawnPtr mPawn;
  };

  Ref<GameObject> mRoot;
  Ref<Text> mName;
  Ref<Text> mRating;
  Ref<GameObject> mSelectedMask;
  Ref<Animator> mAnimator;
  int16_t mSlot = 0;
  std::array<PawnEntry, kTeamSize> mPawns;
};
