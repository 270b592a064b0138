/*
 * Ties the Leaderboard screens to the template factory and to LocalLeaderboard's callbacks. Each
 * callback looks its screen up when it is called and not when installed, so it follows reopened
 * screens and does nothing while none is open.
 */
#include "modes/leaderboard/LeaderboardComponents.h"

#include "modes/leaderboard/UISystemLeaderboard.h"
#include "modes/leaderboard/UISystemLeaderboardRanging.h"
#include "state/LocalLeaderboard.h"
#include "ui/framework/UISystem.h"

void RegisterLeaderboardComponents() {
  UISystemLeaderboard::Register();
  UISystemLeaderboardRanging::Register();
}

void InstallLeaderboardHooks() {
  LocalLeaderboard::mBoardRefresh = [] {
    if (UISystemLeaderboard* board = UISystem::Get<UISystemLeaderboard>()) board->Refresh();
  };
  LocalLeaderboard::mRangingQuerySelf = [] {
    if (UISystemLeaderboardRanging* board = UISystem::Get<UISystemLeaderboardRanging>()) board->OnQuerySelf();
  };
  LocalLeaderboard::mRangingQueryRange = [] {
    if (UISystemLeaderboardRanging* board = UISystem::Get<UISystemLeaderboardRanging>()) board->OnQueryRange();
  };
}
