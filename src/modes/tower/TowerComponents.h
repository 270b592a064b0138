#pragma once
// Registers the component types of the Challenge tower screens with the template
// factory. The client's composition calls it with the other modes' registrations.

void RegisterTowerComponents();
// Fills the hooks through which the lower libraries reach the tower state and screens.
void InstallTowerHooks();
