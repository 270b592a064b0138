#pragma once
// Follow-ups of the trigger passives on the process-wide timers.

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "core/TimerEvents.h"
#include "platform/Ref.h"

namespace PassiveFollowUp {

// Runs `step` after `delay` seconds of game time, only while the unit exists and the
// battle that scheduled it is still the running one: a timer outlives the battle it
// was set in, the unit and its abilities do not.
template <class F>
void Add(BattlePawn& pawn, float delay, F step) {
  Ref<BattleModeBase> battle(BattleStatics::battleMode());
  TimerEvents::Add(delay,
                   TimerEvents::Callback(&pawn,
                                         [battle, step]() {
                                           const BattleModeBase* running = BattleStatics::battleMode();
                                           if (running && running == battle.Get()) step();
                                         }),
                   false);
}

}  // namespace PassiveFollowUp
