#include "guild/GuildComponents.h"

#include "guild/UIModulePlayerInfoViewer.h"

void RegisterGuildComponents() { UIModulePlayerInfoViewer::Register(); }

void InstallGuildHooks() {}
