#include "modes/tower/TowerComponents.h"

#include <cstdint>
#include <limits>

#include "battle/screens/UISystemBattleEntrance2.h"
#include "modes/tower/UISystemChallengeTower.h"
#include "modes/tower/UISystemChallengeTowerChapterInfo.h"
#include "modes/tower/UISystemChallengeTowerRankings.h"
#include "modes/tower/UISystemChallengeTowerSelection.h"
#include "platform/GameObject.h"
#include "state/ChallengeTowerSystem.h"

namespace {

// The entrance keeps its sub-data in 32 bits: a value outside 16 bits is no tower kind
// (narrowed, 65536 would read as the main tower).
int16_t TowerKindOf(int32_t subData) {
  return subData >= 0 && subData <= std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(subData) : int16_t{-1};
}

}  // namespace

void RegisterTowerComponents() {
  // UISystemChallengeTowerSelection, UISystemChallengeTowerChapterInfo, UISystemChallengeTowerRankings
  UISystemChallengeTowerSelection::Register();
  UISystemChallengeTowerChapterInfo::Register();
  UISystemChallengeTowerRankings::Register();
  // UISystemChallengeTower
  UISystemChallengeTower::Register();
}

void InstallTowerHooks() {
  // The team entry screen's battle button in tower mode asks the tower state whether the
  // tower is open today and whether another victory still counts.
  auto& rules = UISystemBattleEntrance2::challengeTower;
  rules.isOpenTime = [](int32_t kind) { return ChallengeTowerSystem::IsOpenTime(TowerKindOf(kind)); };
  rules.notOpenTips = [](int32_t kind) { return ChallengeTowerSystem::GetNotOpenTips(TowerKindOf(kind)); };
  rules.checkLimitVictories = [](int32_t kind) { return ChallengeTowerSystem::CheckLimitVictories(TowerKindOf(kind)); };
}
