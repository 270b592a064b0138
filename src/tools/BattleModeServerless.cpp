#include "tools/BattleModeServerless.h"

#include "battle/BattlePersistentInfo.h"
#include "battle/EnemyProxy.h"
#include "platform/ComponentRegistry.h"
#include "tools/ServerlessCastle.h"

void BattleModeServerless::Register() { ComponentRegistry::Register<BattleModeServerless>("BattleModeServerless"); }

void BattleModeServerless::Init() {
  mHasTimeLimit = true;
  mTimeLimit = timeLimit;
}

void BattleModeServerless::PostLoad() {
  switch (ServerlessCastle::mode()) {
    case TestMode::PvP:
      SpawnEnemyPawns(nullptr, nullptr);
      break;
    case TestMode::PvE:
      EnemyProxy::CreateForEnemyDescriptions();
      break;
  }
}

bool BattleModeServerless::ChapterSequenceEnded(float deltaTime) {
  mIntroTimer += deltaTime;
  return mIntroTimer > chapterIntroDuration;
}

void BattleModeServerless::End(BattleResult result) {
  // The battle ends as every battle does (the menu leaves, the play rate goes back to
  // normal speed); with no server to ask, the verdict is the confirmed result at once.
  mPendingResult = result;
  ChangeStateTo(BattleState::EndPending);
  mBattleResult = result;
  BattlePersistentInfo::SetBattleResult(result);
  mEndTimeWithDelay = mElapsedTimeUnscaled + endDelay;
  ChangeStateTo(BattleState::EndCountdown);
}

void BattleModeServerless::BattleEnd() { ShowResultScreen(mBattleResult); }
