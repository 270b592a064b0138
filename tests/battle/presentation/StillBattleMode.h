#pragma once
// A battle mode for presentation tests: it stays in the state and at the battle time
// the test sets, and brings the battle registry with it.

#include <memory>

#include "battle/BattleModeBase.h"
#include "battle/BattleState.h"

class StillBattleMode : public BattleModeBase {
 public:
  StillBattleMode() { mState = BattleState::Countdown; }
  using BattleModeBase::mElapsedTime;
  using BattleModeBase::mState;
  void SpawnPlayerPawns() override {}
  BattlePawnView* SpawnFromPawnProxyDesc(std::shared_ptr<const DataStructure::BattlePawnProxyDesc>, int32_t,
                                         bool) override {
    return nullptr;
  }

 protected:
  void Update() override {}
};
