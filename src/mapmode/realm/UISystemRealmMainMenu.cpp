/*
 * Supplies the shared MapMainMenu with the Realm's answers: mode state, zone descriptors, the
 * walker's transform, the auto flags and the running battle. The base class drives the menu and
 * calls these overrides. They keep no state of their own but read RealmMode, RealmController,
 * BattleStatics and LocalRealm at each call.
 */
#include "mapmode/realm/UISystemRealmMainMenu.h"

#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeRealm.h"
#include "core/TextFormat.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmSaveState.h"
#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"
#include "state/LocalRealm.h"

// These are class names, not scene names: the inventory's scene, for one, is "RealmInventory".
UISystemRealmMainMenu::UISystemRealmMainMenu()
    : MapMainMenu({"UISystemRealmBarracks", "UISystemRealmMapViewer", "UISystemRealmInventory", "UISystemRealmInfo"}) {}

void UISystemRealmMainMenu::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmMainMenu>("UISystemRealmMainMenu");
  AddProperties(r);
}

// ---- The mode's side -------------------------------------------------------------------

RealmModeState UISystemRealmMainMenu::ModeState() const { return RealmMode::state(); }

const RealmZoneInfo* UISystemRealmMainMenu::ZoneInfo(int16_t zoneId) const { return RealmMode::GetZone(zoneId); }

// Null while the mode has no player walker.
const Transform* UISystemRealmMainMenu::PlayerTransform() const {
  const RealmAgent* player = RealmMode::player();
  return player ? &player->transform() : nullptr;
}

void UISystemRealmMainMenu::ExitMode() { RealmMode::Exit(); }

bool UISystemRealmMainMenu::AbortRealmBattle() {
  // The cast yields null both when no battle runs and when the battle belongs to another mode, so
  // only a Realm battle is aborted.
  auto* battle = dynamic_cast<BattleModeRealm*>(BattleStatics::battleMode());
  if (!battle) return false;
  battle->Abort();
  return true;
}

// Hands out the controller's own flag, so a write through the reference takes effect there,
// although the method is const.
bool& UISystemRealmMainMenu::AutoEnabled() const { return RealmController::enableAuto; }
bool& UISystemRealmMainMenu::AutoPaused() const { return RealmController::pauseAuto; }

std::optional<bool> UISystemRealmMainMenu::ZoneFacilityUnlocked() const {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  // No current zone is reported as no answer, distinct from false, which means a zone whose
  // facility is still locked.
  if (!zone) return std::nullopt;
  return zone->mFacilityUnlocked;
}

bool UISystemRealmMainMenu::CurrentZoneIsRevive() const {
  const RealmZoneInfo* zone = ZoneInfo(LocalRealm::saveState().mCurrentZone);
  return zone && zone->isReviveZone();
}

// ---- Boss banner -----------------------------------------------------------------------

void UISystemRealmMainMenu::RefreshBossProgress() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  // Nothing is redrawn without a zone or once its facility is unlocked. Otherwise progress 3 of 5
  // is passed on as "3/5".
  if (!zone || zone->mFacilityUnlocked) return;
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  ShowBossProgress(save.mCurrentZoneProgress, save.mCurrentZoneRequirement,
                   TextFormat::Format("{0}/{1}", save.mCurrentZoneProgress, save.mCurrentZoneRequirement),
                   "realm_boss_unlocked");
}
