#pragma once
// Registers the player state caches' component types and installs the hooks by which
// lower libraries read them. Called once at start-up.
void RegisterStateComponents();

// Empties the account cache and every per-account mode cache: the logout's step that
// clears the account, so a second account of the session sees nothing of the first.
void ClearAccountCaches();
