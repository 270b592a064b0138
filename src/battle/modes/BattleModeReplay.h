#pragma once
// BattleModeReplay: plays back a recorded arena or guild war battle. The battle entrance
// set the battle up again from the recorded teams; Init reads the recorded tracks of
// every unit from the set-up record's replay stream (ReplayStream::Read, which keeps
// only what can be played), and every spawned unit with tracks gets a ReplayController
// that drives it instead of its AI. A replay never reports to the server: the state
// machine ignores the objective while replaying, and the mode shows "replay_reach_end"
// once battle time passes the recorded duration by endDelay; its OK leaves the battle.
// Giving up leaves at once. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "battle/PawnReplayInfo.h"
#include "battle/modes/BattleModeChapterIntro.h"
#include "battle/pawn/ReplayController.h"

class BattleModeReplay : public BattleModeChapterIntro, public ReplayController::Host {
 public:
  static constexpr float endDelay = 3.0f;

  void Init() override;
  void PostLoad() override { SpawnEnemyPawns(nullptr, nullptr); }
  void Progress(float deltaTime) override;
  // Leaves the battle for the castle, without a report.
  void Abort() override;
  bool isReplay() const override { return true; }
  // A record that cannot be followed is skipped; nothing else happens.
  void DataError() override {}

  // "chapter_intro_guild_war" or "chapter_intro_arena" by the replay type; else empty.
  static std::string GetReplayTitle();
  // "chapter_intro_replay_text" with the two sides' nicknames, escaped; else empty.
  static std::string GetReplayName();

  float replayDuration() const { return mReplayDuration; }
  bool ended() const { return mEnded; }
  const std::map<int32_t, std::shared_ptr<const PawnReplayInfo>>& replayInfo() const { return mReplayInfo; }

 private:
  void OnPawnSpawn(BattlePawnView* pawn);
  void OnPawnDeath(BattlePawnView* /*pawn*/) {}

  float mReplayDuration = 0.0f;
  bool mEnded = false;
  std::map<int32_t, std::shared_ptr<const PawnReplayInfo>> mReplayInfo;
};
