#pragma once
// The Paralogue's registration and hooks, called by the client's start-up.

// UISystemParalogue and its Show by type name.
void RegisterParalogueComponents();
// The mode tickets' refresh reply reaches the open ticket blocks (the Paralogue's, the
// Realm entrances').
void InstallParalogueHooks();
