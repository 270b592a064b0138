#pragma once
// Installs the guide processes into the tutorial's driver (the process table), the
// driver's screen classifier and the common guides' starters used by the screens below.
void InstallTutorialGuides();
