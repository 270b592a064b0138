/*
 * Takes the series one step further on each call of GoonBattle: it either opens the next fought
 * round behind a fade or settles a round that has an empty side.
 */
#include "battle/screens/XarenaRounds.h"

#include "battle/BattleEntrance.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeXarena.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TimerEvents.h"
#include "model/BattleResult.h"
#include "platform/Log.h"

namespace {

// Static timers: they run whatever scene loads meanwhile.
void After(float seconds, void (*then)()) { TimerEvents::Add(seconds, TimerEvents::Callback(then), true); }

void LoadRoundScenes() {
  Log::Info("Xarena round {0}: loading the scenes Battle and {1}", BattlePersistentInfo::Round() + 1,
            XarenaRounds::kModeScene);
  BattleEntrance::LoadBattleScenes(XarenaRounds::kModeScene);
}

}  // namespace

void XarenaRounds::GoonBattle() {
  if (BattlePersistentInfo::StartNextRound()) {
    BattleEntranceHooks::ShowFade();
    Events::Invoke(EventEnum::BattleEntrance);
    // The load waits until the fade has had its time, so that the scene change happens behind it.
    After(BattleEntrance::kFadeSeconds, &LoadRoundScenes);
    return;
  }
  const auto goOn = [] { After(kEmptyRoundDelay, &XarenaRounds::GoonBattle); };
  // The player's side is tested first, so a round with both teams empty counts as a Defeat.
  if (BattlePersistentInfo::IsPlayerTeamEmpty()) BattleModeXarena::ProcessEmptyTeamEnd(BattleResult::Defeat, goOn);
  else if (BattlePersistentInfo::IsEnemyTeamEmpty()) BattleModeXarena::ProcessEmptyTeamEnd(BattleResult::Victory, goOn);
  // Otherwise every round was played.
}
