#include "guild/GuildComponents.h"

void RegisterGuildComponents() {}

void InstallGuildHooks() {}
