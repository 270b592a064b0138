#pragma once
// BattleModeExplore: a battle of the Explore map mode against the encounter's enemies
// (ExploreEnemyTable), scaled like a Realm battle, with no time limit. Every end is
// reported to the Explore mode (7013) before the end report (171); either reply (171 or
// 1013) confirms the result; on Ended the battle returns to the map after the result
// screen. Giving up is a defeat. Main thread only.

#include "battle/modes/BattleModeMapBase.h"

class BattleModeExplore : public BattleModeMapBase, public MapModeBattleFlags<BattleModeExplore> {
 public:
  void PostLoad() override;
  void End(BattleResult result) override;
  void Abort() override { End(BattleResult::Defeat); }
  void HandleBattleEnd(NetReader& reader) override { HandleMapEndReply(reader); }
  void BattleEnd() override { RunRoutine(ReturnAfterResultScreen("BattleModeExplore")); }

 protected:
  void HandleRealmBattleEnd(NetReader& reader) override { HandleMapEndReply(reader); }
};
