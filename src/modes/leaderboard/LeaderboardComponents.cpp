#include "modes/leaderboard/LeaderboardComponents.h"

void RegisterLeaderboardComponents() {}

void InstallLeaderboardHooks() {}
