#include "guild/GuildComponents.h"

#include "guild/UISystemMailViewer.h"
#include "guild/UISystemMailbox.h"
#include "state/LocalMailbox.h"

void RegisterGuildComponents() {
  UISystemMailbox::Register();
  UISystemMailViewer::Register();
}

void InstallGuildHooks() {
  // The mailbox: a collect-all's rewards in the loot collector.
  LocalMailbox::SetScreens(UISystemMailbox::ScreensListener());
}
