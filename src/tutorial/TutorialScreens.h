#pragma once
// Registers the tutorial's own screens (the guide pages, the help manual, the instruction
// popup, the where-to-get screen) under the names their openers ask for.
void RegisterTutorialScreens();
