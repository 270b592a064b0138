/*
 * Connects the Legion screens to the rest of the client: one function registers their component
 * types, the other fills LocalLegion's hooks so that the state code can open screens without
 * including their headers.
 */
#include "modes/legion/LegionComponents.h"

#include <memory>

#include "battle/BattlePersistentInfo.h"
#include "hub/CastleSessionListener.h"
#include "model/BattleMode.h"
#include "modes/legion/LegionChapterLayout.h"
#include "modes/legion/LegionChapterNode.h"
#include "modes/legion/UISystemLegionBarracks.h"
#include "modes/legion/UISystemLegionChangeSkill.h"
#include "modes/legion/UISystemLegionEntrance.h"
#include "modes/legion/UISystemLegionMain.h"
#include "modes/legion/UISystemLegionPawn.h"
#include "modes/legion/UISystemLegionShop.h"
#include "modes/legion/UISystemLegionTeamSettings.h"
#include "state/LocalLegion.h"
#include "ui/widgets/UISystemTray.h"

void RegisterLegionComponents() {
  UISystemLegionEntrance::Register();
  UISystemLegionMain::Register();
  LegionChapterLayout::Register();
  LegionChapterNode::Register();
  UISystemLegionBarracks::Register();
  UISystemLegionPawn::Register();
  UISystemLegionChangeSkill::Register();
  UISystemLegionShop::Register();
  UISystemLegionTeamSettings::Register();
}

namespace {
// At file scope so that what Install is given to hold outlasts InstallLegionHooks.
std::shared_ptr<CastleSessionListener> gCastleReturn;
}  // namespace

void InstallLegionHooks() {
  // After a Legion battle the castle reopens the entrance and the season's map over it.
  LocalLegion::lastBattleWasLegion = [] {
    // empty() is tested first, so the mode is read only when there is battle info.
    return !BattlePersistentInfo::empty() && BattlePersistentInfo::mode() == BattleMode::Legion;
  };
  // The Adventure tab is stored before any screen opens, and the entrance is shown before the map
  // so that the map comes over it.
  LocalLegion::screenOpener = [](int32_t catalog) {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    UISystemLegionEntrance::Show();
    UISystemLegionMain::Show(catalog);
  };
  CastleSessionListener::Install(gCastleReturn, &LocalLegion::OnCastleSessionStart);
}
