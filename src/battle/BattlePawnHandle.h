#pragma once
// BattlePawnHandle: a weak handle to a fighting unit. A unit that is an engine object
// is followed through its Ref, so the handle reads as null once the unit is destroyed;
// one that is not (a plain view a test or tool keeps alive) is taken as it is. Whatever
// keeps a unit past the current call (the registry's list, a proxy's spawns, a
// follow-up on a timer) holds it through one of these.

#include "battle/BattlePawnView.h"
#include "platform/Object.h"
#include "platform/Ref.h"

class BattlePawnHandle {
 public:
  BattlePawnHandle() = default;
  // The view's unit as a BattlePawn is taken now: a view is what it is for its lifetime.
  explicit BattlePawnHandle(BattlePawnView* pawn) : mPawn(pawn), mBattlePawn(pawn ? pawn->AsBattlePawn() : nullptr) {
    if (auto* object = dynamic_cast<Object*>(pawn)) {
      mObject = object;
      mTracked = true;
    }
  }

  // The unit, or null once its object is gone.
  BattlePawnView* Get() const {
    if (mTracked && !mObject) return nullptr;
    return mPawn;
  }
  // The unit as a BattlePawn (null for another kind of view), or null once its object is gone.
  BattlePawn* GetBattlePawn() const {
    if (mTracked && !mObject) return nullptr;
    return mBattlePawn;
  }
  // Identity, whether or not the unit still lives.
  bool Is(const BattlePawnView* pawn) const { return mPawn == pawn; }

 private:
  BattlePawnView* mPawn = nullptr;
  BattlePawn* mBattlePawn = nullptr;
  Ref<Object> mObject;
  bool mTracked = false;
};
