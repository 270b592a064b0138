#pragma once
// BattleModeTeamTest: the battle of the team tester, in the scene "BattleModeTeamTest".
// Nothing is sent to a server: at the objective's verdict the mode finishes the battle
// on its own, waits 1.5 s of battle time, leaves the battle without loading the castle,
// hands the test summary to the team tester (through the receiver its library
// installs) and loads the scene "TeamTester". The enemies are one enemy proxy per
// enemy description; a guild chapter set-up has a 180 s time limit, others none.
// Main thread only.

#include <functional>
#include <string>

#include "battle/BattleModeBase.h"
#include "core/Hook.h"
#include "platform/Routine.h"

class BattleModeTeamTest : public BattleModeBase {
 public:
  static constexpr float guildChapterTimeLimit = 180.0f;
  static constexpr float exitDelay = 1.5f;

  using ResultReceiver = std::function<void(const std::string& summary)>;
  // The team tester's MarkTestResult; without one the summary is only logged.
  static void SetResultReceiver(ResultReceiver receiver) { mResultReceiver = std::move(receiver); }

  void Init() override;
  void PostLoad() override;
  void End(BattleResult result) override;
  void Abort() override { End(BattleResult::Defeat); }

  // The summary: every team-1 hero, alive or dead, with its damage dealt and taken,
  // healing and ultras cast, then the team's total damage.
  std::string GenerateResult() const;

  static void Register();

 private:
  Routine ExitRoutine();

  static inline HookFor<ResultReceiver> mResultReceiver{"BattleModeTeamTest::mResultReceiver", HookFill::DeveloperTool};
};
