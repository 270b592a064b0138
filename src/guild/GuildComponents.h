#pragma once
// The guild library's registration: its screens' and panels' component types and the
// hooks it fills in the libraries below it. Both run once, at the client's start-up.

// Registers the component types of the guild and social screens.
void RegisterGuildComponents();
// Fills the hooks of the lower libraries that these screens answer.
void InstallGuildHooks();
