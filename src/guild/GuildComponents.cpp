#include "guild/GuildComponents.h"

#include "guild/UIModuleChatChannelViewer.h"
#include "guild/UISystemChat.h"

void RegisterGuildComponents() {
  UISystemChat::Register();
  UIModuleChatChannelViewer::Register();
}

void InstallGuildHooks() {
  // The chat screen answers the chat cache and the guild cache.
  UISystemChat::InstallHooks();
}
