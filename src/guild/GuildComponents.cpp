#include "guild/GuildComponents.h"

#include "guild/UIModulePlayerInfoViewer.h"
#include "guild/UISystemFriendList.h"

void RegisterGuildComponents() {
  UIModulePlayerInfoViewer::Register();
  UISystemFriendList::Register();
}

void InstallGuildHooks() {
  // The friend cache's notices, popups and the friends screen's refresh.
  UISystemFriendList::InstallCacheListener();
}
