#pragma once
// BattleModeMaze: a battle of the Maze map mode against the encounter's enemy party
// (MazeEnemyTable), with the party's model scales and no attribute scale, lost by
// timeout after 300 s. A victory or defeat is reported to the Maze (7113) before the end
// report (171); a battle given up reports only the end report, as undecided. Either
// reply (171 or 1013) confirms the result; on Ended the battle returns to the map after
// the result screen. Main thread only.

#include "battle/modes/BattleModeMapBase.h"

class BattleModeMaze : public BattleModeMapBase, public MapModeBattleFlags<BattleModeMaze> {
 public:
  static constexpr float kTimeLimit = 300.0f;

  void Init() override;
  void PostLoad() override;
  void End(BattleResult result) override;
  void Abort() override { End(BattleResult::Undecided); }
  void HandleBattleEnd(NetReader& reader) override { HandleMapEndReply(reader); }
  void BattleEnd() override { RunRoutine(ReturnAfterResultScreen("BattleModeMaze")); }

 protected:
  void HandleRealmBattleEnd(NetReader& reader) override { HandleMapEndReply(reader); }
};
