/*
 * Runs a test battle to its verdict, then reports and leaves without outside help. End records the
 * verdict, notes which heroes survived and starts ExitRoutine, which moves the state on, waits,
 * builds the summary with GenerateResult, leaves the battle and loads the tester's scene. The
 * order in that routine matters because the pawns and this mode do not outlive the battle.
 */
#include "tools/BattleModeTeamTest.h"

#include <string>

#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/EnemyProxy.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleMode.h"
#include "model/BattleStats.h"
#include "model/BattleUnitInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "tables/PawnTable.h"

void BattleModeTeamTest::Register() { ComponentRegistry::Register<BattleModeTeamTest>("BattleModeTeamTest"); }

void BattleModeTeamTest::Init() {
  // In other battle modes the two time limit fields keep what they held before.
  if (BattlePersistentInfo::mode() == BattleMode::GuildChapter) {
    mHasTimeLimit = true;
    mTimeLimit = guildChapterTimeLimit;
  }
}

void BattleModeTeamTest::PostLoad() { EnemyProxy::CreateForEnemyDescriptions(); }

void BattleModeTeamTest::End(BattleResult result) {
  mPendingResult = result;
  ChangeStateTo(BattleState::EndPending);
  // Notes survival in the statistics of team 1's heroes. Handles whose pawn is gone, other teams
  // and units without a positive hero id are passed over.
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 1 || pawn->heroId() <= 0) continue;
    pawn->battleStats().mAlive = static_cast<int16_t>(pawn->alive() ? 1 : 0);
  }
  RunRoutine(ExitRoutine());
}

Routine BattleModeTeamTest::ExitRoutine() {
  // The state machine finishes the battle with whatever result it holds.
  mEndTimeWithDelay = mElapsedTimeUnscaled + battleEndWaitDuration;
  ChangeStateTo(BattleState::EndCountdown);
  co_await WaitSeconds(exitDelay);
  // The summary is taken before leaving: leaving destroys this mode with the battle.
  const std::string summary = GenerateResult();
  BattleStatics::ExitBattle(false, 0);
  // From here on the routine uses its local summary and static members, not the pawns.
  if (mResultReceiver) mResultReceiver(summary);
  else Log::Info("{0}", summary);
  (void)SceneManager::LoadScene("TeamTester", LoadSceneMode::Single);
}

std::string BattleModeTeamTest::GenerateResult() const {
  std::string text = "测试结果\n";
  float total = 0.0f;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 1) continue;
    const DataStructure::BattleStats& stats = pawn->battleStats();
    // A unit without a hero row still gets its lines, under an empty name: "[]".
    const PawnTable::Data* row = pawn->heroData();
    text += TextFormat::Format("[{0}]", row ? Localization::Get(row->mNameID) : std::string()) + "\n";
    // Title and number are padded together to 25 characters, left aligned, so "伤害:" with 1234
    // fills one column and the next title starts after it. A longer text is not cut.
    auto column = [](std::string_view title, float value) {
      return TextFormat::Format("{0,-25}", std::string(title) + TextFormat::Number(value, "N0"));
    };
    text += column("伤害:", stats.mDamageDealt);
    text += column("承伤:", stats.mDamageTaken);
    text += column("治疗:", stats.mTotalApplyHeal + stats.mTotalSelfHeal);
    text += column("施法:", static_cast<float>(stats.mNumUltra));
    text += "\n";
    total += stats.mDamageDealt;
  }
  text += "总伤害:" + TextFormat::Number(total, "N0");
  return text;
}
