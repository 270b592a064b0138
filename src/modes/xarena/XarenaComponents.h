#pragma once
// Registers the component types of the Xarena screen with the template factory. The
// client's composition calls it with the other modes' registrations.

void RegisterXarenaComponents();
// Fills the hooks through which LocalXarena and the lower libraries reach the Xarena screen.
void InstallXarenaHooks();
