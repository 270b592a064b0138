#pragma once
// Registers the player state caches' component types and installs the hooks by which
// lower libraries read them. Called once at start-up.
void RegisterStateComponents();
