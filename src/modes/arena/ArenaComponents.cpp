#include "modes/arena/ArenaComponents.h"

void RegisterArenaComponents() {}

void InstallArenaHooks() {}
