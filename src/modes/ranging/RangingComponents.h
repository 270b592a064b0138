#pragma once
// Registers the component types of the Ranging screens with the template factory. The
// client's composition calls it with the other modes' registrations.

void RegisterRangingComponents();
// Fills the hooks through which the caches and the lower libraries reach the Ranging screens.
void InstallRangingHooks();
