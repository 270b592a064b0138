#pragma once
// Registers the component types of the Arena screens with the template factory. The
// client's composition calls it with the other modes' registrations.

void RegisterArenaComponents();
// Fills the hooks through which the caches and the lower libraries reach the Arena screens.
void InstallArenaHooks();
