#pragma once
// Registers the screen framework's component types (tweens, springs, pulsing alpha and
// scale) with the component registry so templates and scenes can create them by name.
// The application calls it once at start-up, before loading any template. It also
// installs the input blocker as the one ServerRequest opens for blocking requests.
void RegisterUIFrameworkComponents();
