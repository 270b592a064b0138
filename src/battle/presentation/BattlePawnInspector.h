#pragma once
// The tap target of a battle pawn: an invisible sphere (radius 2.5, on layer 28) on an
// object "_TapCollider" under the pawn. Tapping it makes the pawn the battle's focus
// pawn, a process-wide selection that diagnostics and the pawn's footnote ring read;
// TapInVain (a tap that hits nothing else) clears it. The focus is a weak handle: it
// reads as none once its pawn is gone.

#include "battle/BattlePawnHandle.h"
#include "platform/Component.h"

class BattlePawnView;

class BattlePawnInspector : public Component {
 public:
  static constexpr int layer = 28;
  static constexpr float tapRadius = 2.5f;

  // The tap target of a pawn that is an engine object (null for any other view).
  static BattlePawnInspector* Create(BattlePawnView& pawn);

  static BattlePawnView* focus() { return mFocus.Get(); }
  static void SetFocus(BattlePawnView* pawn) { mFocus = BattlePawnHandle(pawn); }
  static void TapInVain() { mFocus = BattlePawnHandle(); }

  BattlePawnView* pawn() const { return mPawn.Get(); }
  void OnTap();

  static void Register();

 private:
  static inline BattlePawnHandle mFocus;
  BattlePawnHandle mPawn;
};
