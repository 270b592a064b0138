#pragma once
// A developer's label over one battle pawn, kept by PawnDebugTagManager: every frame it
// sits 75 canvas units above the pawn's canvas position; in Aggro mode it shows, every
// 0.3 s of unscaled time while its pawn lives, the aggro the focus pawn (the one last
// tapped, BattlePawnInspector) holds on its pawn with one decimal, red when the focus
// pawn goes for its pawn and grey otherwise, and nothing when there is no focus. The
// other modes keep the last text; Nothing empties it. A dead pawn's tag keeps following
// it with its last text, dimmed (so a fallen target's red never reads as the current
// one), until the pawn's object is gone, when the label empties. It
// reads the battle and never changes it. Main thread.

#include <glm/vec4.hpp>

#include "battle/BattlePawnHandle.h"
#include "platform/Component.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class BattlePawnView;

// What the pawn tags show (Attack is chosen by no key yet).
enum class DisplayMode { Nothing = 0, Aggro = 1, AggroPulling = 2, Attack = 3 };

class PawnDebugTag : public Component {
 public:
  static constexpr float numberTickInterval = 0.3f;                // unscaled seconds between refreshes
  static constexpr float yOffset = 75.0f;                          // canvas units above the pawn
  static constexpr glm::vec4 targetColor{1.0f, 0.3f, 0.2f, 1.0f};  // the pawn the focus goes for
  static constexpr glm::vec4 otherColor{0.8f, 0.8f, 0.8f, 1.0f};
  static constexpr glm::vec4 deadColor{0.8f, 0.8f, 0.8f, 0.45f};  // a dead pawn's last text

  // Follows the pawn from now on: finds the child "Label", empties it and places the tag.
  void Setup(BattlePawnView& pawn);
  // Stores the mode; Nothing empties the label at once.
  void ChangeDisplayMode(DisplayMode mode);

  BattlePawnView* owner() const { return mOwner.Get(); }
  // Whether the tag was made for this pawn (whether or not it still exists).
  bool Follows(const BattlePawnView* pawn) const { return mOwner.Is(pawn); }
  DisplayMode mode() const { return mMode; }
  Text* label() const { return mLabel.Get(); }

  static void Register();

 protected:
  void Update() override;

 private:
  void Place(BattlePawnView& pawn);
  void Refresh(BattlePawnView& pawn);

  Ref<Text> mLabel;
  Ref<RectTransform> mCachedTransform;
  BattlePawnHandle mOwner;
  DisplayMode mMode = DisplayMode::Nothing;
  float mTimer = 0.0f;
};
