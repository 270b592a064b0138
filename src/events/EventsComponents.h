#pragma once
// The events library's registration: the component types of its screens and panels, and
// the hooks it fills in the libraries below it. Both run once, at the client's start-up.

// Registers the component types of the account progress and event screens.
void RegisterEventsComponents();
// Fills the hooks of the lower libraries that these screens answer.
void InstallEventsHooks();
