#include "guild/GuildComponents.h"

#include <memory>

#include "guild/UIModulePlayerInfoViewer.h"
#include "hub/CastleSessionListener.h"

namespace {
// The player info panel's return from a friendly battle.
std::shared_ptr<CastleSessionListener> gFriendlyBattleReturn;
}  // namespace

void RegisterGuildComponents() { UIModulePlayerInfoViewer::Register(); }

void InstallGuildHooks() {
  // UIModulePlayerInfoViewer: the castle reopens the screen a friendly battle was
  // challenged from.
  CastleSessionListener::Install(gFriendlyBattleReturn, &UIModulePlayerInfoViewer::OnCastleSessionStart);
}
