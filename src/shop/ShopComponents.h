#pragma once
// The shop library's registration: the component types of its screens and panels, and
// the hooks it fills in the libraries below it. Both run once, at the client's start-up.

// Registers the component types of the shop screens and purchase popups.
void RegisterShopComponents();
// Fills the hooks of the lower libraries that these screens answer.
void InstallShopHooks();
