/*
 * Adds the door-entry line to the shared run menu and tells it whether the party stands in a
 * revive zone. Init binds the label, PostInit writes it first, and Refresh repeats that write, so
 * a changed count stays unseen until then.
 */
#include "mapmode/explore/UISystemExploreMainMenu.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmZoneInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"

UISystemExploreMainMenu::UISystemExploreMainMenu()
    : Base({"UISystemExploreBarracks", "UISystemExploreMapViewer", "UISystemExploreKnapsack", "UISystemExploreInfo"}) {}

void UISystemExploreMainMenu::Register() {
  auto r = ComponentRegistry::Register<UISystemExploreMainMenu>("UISystemExploreMainMenu");
  AddProperties(r);
}

void UISystemExploreMainMenu::Init() {
  MapMainMenu::Init();
  mLabelEntryTimes = BindAt<Text>("BossMessage/EntryTimes");
}

void UISystemExploreMainMenu::PostInit() {
  MapMainMenu::PostInit();
  RefreshEntryTimes();
}

bool UISystemExploreMainMenu::CurrentZoneIsRevive() const {
  // The party's zone is the one the save names.
  const RealmZoneInfo* zone = ExploreMode::GetZone(LocalExplore::saveData().mZoneId);
  // A zone without a descriptor counts as no revive zone.
  return zone && zone->isReviveZone();
}

void UISystemExploreMainMenu::RefreshEntryTimes() {
  // The localized text is the format string, and the entry count fills its placeholder.
  SetText(mLabelEntryTimes,
          TextFormat::Format(Localization::Get("explore_entry_door_times"), LocalExplore::saveData().mEntryTimes));
}
