#pragma once
// Registers the component types of the Legion screens with the template factory. The
// client's composition calls it with the other modes' registrations.

void RegisterLegionComponents();
// Fills the hooks through which the lower libraries reach the Legion screens.
void InstallLegionHooks();
