#pragma once
// The tap target of a battle pawn: an invisible sphere (radius 2.5, on layer 28) on an
// object "_TapCollider" under the pawn, hit through the battle camera's
// PhysicsRaycaster. Tapping it makes the pawn the battle's focus pawn, a process-wide
// selection that diagnostics and the pawn's footnote ring read, and shows the pawn on
// the inspector panel (UISystemBattlePawnInspector) when the battle scene has one.
// TapInVain (a tap that hits nothing else, FallThroughEventReceiver) clears it. The
// focus is a weak handle: it reads as none once its pawn is gone. The sphere is off
// while its pawn is dead, so a tap there falls through; it takes no part in the
// trigger pass (the skirmish zones meet the pawn's own collider only).

#include "battle/BattlePawnHandle.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SphereCollider.h"

class BattlePawnView;

class BattlePawnInspector : public Component {
 public:
  static constexpr int layer = 28;
  static constexpr float tapRadius = 2.5f;

  // The tap target of a pawn that is an engine object (null for any other view); a
  // pawn that has one already (a revived pawn makes its visuals again) keeps it.
  static BattlePawnInspector* Create(BattlePawnView& pawn);
  // A battle pawn's death, told by the pawn: its target syncs in its next late update.
  // The target of a battle pawn sits out the late updates in between, since such a
  // pawn only changes its tappability by dying (told here) or by reviving (which
  // makes its visuals again, and Create syncs the target); other views are read every
  // frame.
  static void PawnDied(BattlePawnView& pawn);

  static BattlePawnView* focus() { return mFocus.Get(); }
  static void SetFocus(BattlePawnView* pawn) { mFocus = BattlePawnHandle(pawn); }
  static void TapInVain() { mFocus = BattlePawnHandle(); }

  BattlePawnView* pawn() const { return mPawn.Get(); }
  SphereCollider* sphere() const { return mCollider.Get(); }
  void OnTap();

  static void Register();

 protected:
  void LateUpdate() override;

 private:
  void Setup(BattlePawnView& pawn);
  void SyncTappable();

  static inline BattlePawnHandle mFocus;
  // What the frame's sync reads first: the sphere is switched only when the pawn's
  // tappability differs from the one last given it (nothing else switches it).
  bool mTappable = false;
  bool mSynced = false;
  BattlePawnHandle mPawn;
  Ref<SphereCollider> mCollider;
};
