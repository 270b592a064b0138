#pragma once
// Registers the login library's component types (and hands the SDK set-up to the
// load hook). The application calls it once at start-up, before loading any scene.
void RegisterLoginComponents();
