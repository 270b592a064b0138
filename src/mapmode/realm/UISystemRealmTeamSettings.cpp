/*
 * Supplies TeamStrategyScreen with the Realm run's data: the party to edit, the loadout behind
 * each hero and the request that stores a strategy. The base class drives the editing and calls
 * these overrides.
 */
#include "mapmode/realm/UISystemRealmTeamSettings.h"

#include <utility>

#include "core/Localization.h"
#include "model/MapModeLoadoutView.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"

namespace {

// Pairs of scene path and localization key; a further fixed caption needs just another pair.
constexpr std::pair<const char*, const char*> kTeamSettingsCaptions[] = {
    {"Window/Header/Title", "realm_team_settings_title"},
    {"Window/Hint", "realm_team_settings_hint"},
};

}  // namespace

void UISystemRealmTeamSettings::Register() {
  RegisterAs<UISystemRealmTeamSettings>("UISystemRealmTeamSettings", &Show);
}

void UISystemRealmTeamSettings::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemRealmTeamSettings::Init() {
  // The base sets up its part first, so the captions written below are not overwritten by its
  // Init.
  TeamStrategyScreen::Init();
  for (const auto& [path, key] : kTeamSettingsCaptions)
    if (Text* text = gameObject().GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

TeamStrategyScreen::Team UISystemRealmTeamSettings::TakeTeam() { return TeamOf(LocalRealm::party()); }

TeamStrategyScreen::LoadoutPtr UISystemRealmTeamSettings::LoadoutOf(const PawnPtr& pawn) {
  // A null hero, or one that is not a Realm hero, fails the cast and has no loadout.
  auto* realm = dynamic_cast<RealmWrapper::Pawn*>(pawn.get());
  if (!realm) return nullptr;
  const auto& loadout = realm->loadout();
  // The run's gear may have changed since the loadout last looked.
  if (loadout) loadout->SetGearDirty();
  return loadout;
}

void UISystemRealmTeamSettings::SendStrategy(const Wrapper::Pawn& pawn) {
  // Sent under the same preset index that PresetOf reports for editing.
  ServerRequest::RealmPartyStrategyUpdate(pawn, presetIndex);
}
