#pragma once
// Registers the hub library's component types and connects the castle session to the
// parts that hand over to it: the login enters the castle through Load (origin Login),
// every way back to the entrance and the logout leave it through Exit, and a new
// account's intro opens character creation. The application calls it once at start-up,
// after the login's registration and before loading any scene.
void RegisterHubComponents();

// The hand-over points alone (tests install them after their own fakes).
void InstallHubHooks();
