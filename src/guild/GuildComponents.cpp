#include "guild/GuildComponents.h"

#include <memory>

#include "guild/UIModulePlayerInfoViewer.h"
#include "guild/UISystemFriendList.h"
#include "guild/UISystemMailViewer.h"
#include "guild/UISystemMailbox.h"
#include "hub/CastleSessionListener.h"
#include "state/LocalMailbox.h"

namespace {
// The player info panel's return from a friendly battle.
std::shared_ptr<CastleSessionListener> gFriendlyBattleReturn;
}  // namespace

void RegisterGuildComponents() {
  UIModulePlayerInfoViewer::Register();
  UISystemFriendList::Register();
  UISystemMailbox::Register();
  UISystemMailViewer::Register();
}

void InstallGuildHooks() {
  // UIModulePlayerInfoViewer: the castle reopens the screen a friendly battle was
  // challenged from.
  CastleSessionListener::Install(gFriendlyBattleReturn, &UIModulePlayerInfoViewer::OnCastleSessionStart);
  // The friend cache's notices, popups and the friends screen's refresh.
  UISystemFriendList::InstallCacheListener();
  // The mailbox: a collect-all's rewards in the loot collector.
  LocalMailbox::SetScreens(UISystemMailbox::ScreensListener());
}
