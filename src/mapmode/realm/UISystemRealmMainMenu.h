#pragma once
// UISystemRealmMainMenu: the head-up menu on the Realm map, a screen of the base scene
// "RealmBase" (template "Prefabs/Realm/RealmMainMenu", found by the mode under its HUD
// root as "MainMenu"), over the map modes' shared MapMainMenu. The Realm's own: the
// boss banner counts the zone's progress against its requirement ("{0}/{1}"), the
// artifact button opens the artifact panel (whose entries use the artifacts,
// RealmArtifactUse) and the buttons open the Realm's barracks, map viewer, inventory and
// info screens. The mode's side (state, zone descriptors, player walker, leaving, the
// running battle) is read through virtuals tests can answer. Main thread only.

#include <cstdint>
#include <string_view>

#include "mapmode/MapMainMenu.h"

class RealmZoneInfo;

class UISystemRealmMainMenu : public MapMainMenu {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmMainMenu";

  UISystemRealmMainMenu();

  int16_t cachedProgress() const { return static_cast<int16_t>(MapMainMenu::cachedProgress()); }

  static void Register();

 protected:
  // ---- The mode's side
  RealmModeState ModeState() const override;
  virtual const RealmZoneInfo* ZoneInfo(int16_t zoneId) const;
  const Transform* PlayerTransform() const override;
  void ExitMode() override;
  // Gives up the running battle when it is a Realm battle; false when none was given up.
  virtual bool AbortRealmBattle();

 private:
  bool AbortModeBattle() final { return AbortRealmBattle(); }
  bool& AutoEnabled() const final;
  bool& AutoPaused() const final;
  std::optional<bool> ZoneFacilityUnlocked() const final;
  bool CurrentZoneIsRevive() const final;
  void RefreshBossProgress() final;
};
