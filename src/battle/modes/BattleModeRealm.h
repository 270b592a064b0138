#pragma once
// BattleModeRealm: a battle of the Realm map mode against the encounter's enemies,
// scaled by the enemies' levels (RealmLevelTable) and the encounter row's model scales.
// No time limit. The end report is the Realm's own (1013), whose reply alone confirms
// the result (171 replies are ignored) and shows no result screen; the Realm cache's
// heroes add the battle's statistics. After a confirmed victory the battle waits for
// the loot of an encounter cleared with loot (an obtainable trigger it sends) and, for
// a boss, for the talent picker to open and close; a wait that never ends gives up
// after postBattleTimeout seconds with a log line. On Ended the map takes over at once
// and the battle is cleaned up under its black cover, before the party comes back.
// Giving up is a defeat. Main thread only.

#include "battle/modes/BattleModeMapBase.h"

class BattleModeRealm : public BattleModeMapBase, public MapModeBattleFlags<BattleModeRealm> {
 public:
  // Seconds of sequence time the post-battle wait lasts at most.
  static constexpr float postBattleTimeout = 30.0f;
  // Seconds from the map's take-over to the clean-up.
  static constexpr float cleanUpDelay = 0.75f;

  void Init() override;
  void PostLoad() override;
  void End(BattleResult result) override;
  void Abort() override { End(BattleResult::Defeat); }
  void HandleBattleEnd(NetReader&) override {}
  void DoPostBattleSequence() override;
  bool PostBattleSequenceEnded(float deltaTime) override;
  void BattleEnd() override;

  // The post-battle wait gave up.
  bool postBattleTimedOut() const { return mPostBattleTimedOut; }

 protected:
  void HandleRealmBattleEnd(NetReader& reader) override;

 private:
  Routine CleanUpLater();

  bool mTriggerSent = false;
  float mPostBattleTime = 0.0f;
  bool mPostBattleTimedOut = false;
};
