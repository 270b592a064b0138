#pragma once
// Registers the component types of the Leaderboard screens with the template factory. The
// client's composition calls it with the other modes' registrations.

void RegisterLeaderboardComponents();
// Fills the hooks through which the caches and the lower libraries reach the Leaderboard screens.
void InstallLeaderboardHooks();
