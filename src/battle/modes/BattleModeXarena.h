#pragma once
// BattleModeXarena: one round of an Xarena match, a best-of-three series of battles
// against other players' teams. Each round is a battle of its own; the rounds' results
// and every pawn of each round are held in process-wide tables that outlive the round's
// scene (the pawns' hero views and statistics objects are shared, not copied). A round
// that leaves the series open shows the terse result and waits for the Xarena cache to
// load the next round; the round that decides it sends the whole series (3477) and
// waits for the server's answer, which the cache hands to OnBattleEnd. Giving up loses
// every remaining round. Main thread only.
//
// Series: round 0 clears the tables -> each round records itself at its end -> rounds
// without a team are recorded by ProcessEmptyTeamEnd -> the deciding round sends the
// report -> OnBattleEnd shows the series result.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/modes/BattleModeChapterIntro.h"
#include "battle/modes/BattleModeHooks.h"
#include "platform/Ref.h"

class BattleModeXarena : public BattleModeChapterIntro {
 public:
  using RoundTeams = BattleModeHooks::RoundTeams;
  static constexpr int32_t kRounds = 3;

  void Init() override;
  void PostLoad() override { SpawnEnemyPawns(nullptr, nullptr); }
  void End(BattleResult result) override;
  // The player gives up the whole series.
  void Abort() override;
  // The series does not use the base end reply.
  void HandleBattleEnd(NetReader&) override {}

  bool endAll() const { return mEndAll; }

  // ---- The series, for the Xarena cache
  // Every result Undecided, every recorded team list emptied, no round recorded.
  static void ClearStaticData();
  // Records the set-up record's round, not fought because a team is empty, with the
  // result; sends the series when it is decided, else calls onGoonNextRound (when given).
  static void ProcessEmptyTeamEnd(BattleResult result, const std::function<void()>& onGoonNextRound);
  // The server answered the series report.
  static void OnBattleEnd();

  static const std::array<BattleResult, kRounds>& results() { return mResult; }
  static const RoundTeams& teams() { return mTeams; }
  static int32_t battleRound() { return mBattleRound; }
  // The running round's mode, or null.
  static BattleModeXarena* Instance() { return mInstance.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The set-up record's round as an index into the tables; rounds outside 0 to 2 are
  // logged and read as the last.
  static std::size_t RoundIndex();
  // The round's list, created or emptied.
  static std::vector<DataStructure::MultiTeamBattlePawnData>& FreshTeam(std::size_t round);
  static void SendSeries();

  bool mEndAll = false;
  std::function<void()> mGoonNextRound;  // made once, handed to the terse screen

  static std::array<BattleResult, kRounds> mResult;
  static RoundTeams mTeams;
  static int32_t mBattleRound;
  static Ref<BattleModeXarena> mInstance;
};
