#include "guild/GuildComponents.h"

#include "guild/UISystemFriendList.h"

void RegisterGuildComponents() { UISystemFriendList::Register(); }

void InstallGuildHooks() {
  // The friend cache's notices, popups and the friends screen's refresh.
  UISystemFriendList::InstallCacheListener();
}
