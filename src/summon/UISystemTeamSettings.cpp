/*
 * Fills one team's positions by editing the shared team record in place, with TeamBuildingScreen
 * doing the general work. Show leaves the team id in a static and loads the scene; Init then wires
 * the widgets, and PostInit turns the id into a record and hands it to the base. Edits reported
 * through TeamEdited, and a team copied in by OnSelectTeam, set mTeamEdited, which decides whether
 * closing sends the team.
 */
#include "summon/UISystemTeamSettings.h"

#include <string>

#include "battle/presentation/SynergyGenerator.h"
#include "core/Localization.h"
#include "core/TooltipsType.h"
#include "model/TeamInstance.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "summon/UISystemTeamSynergyViewer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/TeamPowerText.h"

namespace {

// Log name; tab 0, team title, saved teams, factions, strategy and confirm texts; power
// styles; kinds unmarked; the empty selector's text, which points at this screen's Save.
constexpr TeamBuildingScreen::Profile kProfile{"UISystemTeamSettings",        "team_settings_filter_all",
                                               "team_settings_title",         "team_settings_copy",
                                               "team_settings_factions",      "team_settings_strategy",
                                               "team_settings_save",          &TeamPowerText::Short,
                                               &TeamPowerText::Full,          false,
                                               "team_settings_selector_empty"};

}  // namespace

// ---- Entry ---------------------------------------------------------------------------

void UISystemTeamSettings::Register() {
  auto registration = ComponentRegistry::Register<UISystemTeamSettings>("UISystemTeamSettings");
  UISystem::AddProperties(registration);
  // Callers by name pass (team id, sub-data).
  RegisteredScreen::RegisterShow("UISystemTeamSettings",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0, a.value1); });
}

void UISystemTeamSettings::Show(int32_t teamID, int32_t subData) {
  (void)subData;
  // The id has to be stored before the scene loads, because PostInit reads it from this static. It
  // is narrowed to 16 bits, so callers must pass an id that fits.
  mTeamID = static_cast<int16_t>(teamID);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UISystemTeamSettings::UISystemTeamSettings() : TeamBuildingScreen(kProfile) {}

// ---- Set-up --------------------------------------------------------------------------

void UISystemTeamSettings::Init() {
  GameObject& root = gameObject();
  BindTeamLayout("ButtonSave", [this] { OnButtonSave(); });
  if (GameObject* ratingBg = root.Find("Window/PlayerTeam/RatingBg")) {
    TooltipsTrigger* tip = ratingBg->GetOrAddComponent<TooltipsTrigger>();
    tip->SetType(TooltipsType::OneLiner);
    tip->SetContent(Localization::Get("power_rating_team"));
  }
  ButtonBinding::Bind(*this, &root, "Window/PlayerTeam/SynergyIcon", &UISystemTeamSettings::OnButtonSynergy,
                      kProfile.name);
  // May stay empty when the scene has no such icon; OnPlayerTeamShown checks for that before
  // drawing.
  mSynergyIcon = Ref<SynergyGenerator>(root.GetComponentAt<SynergyGenerator>("Window/PlayerTeam/SynergyIcon"));
}

void UISystemTeamSettings::PostInit() {
  auto team = LocalPlayer::GetOrCreateTeam(mTeamID);
  if (!team) {
    // An id no team can have: the active team is edited instead.
    Log::Warning("UISystemTeamSettings: team {0} cannot exist; the active team is edited", mTeamID);
    // Only the local record changes here; mTeamID keeps the id that was asked for.
    team = LocalPlayer::GetOrCreateTeam(0);
  }
  // Cleared before the base takes the team over, so a flag set from here on belongs to this visit.
  mTeamEdited = false;
  BeginTeamBuilding(std::move(team));
  Refresh();
}

void UISystemTeamSettings::OnPlayerTeamShown(const TeamPawns& team) {
  if (SynergyGenerator* icon = mSynergyIcon.Get()) icon->Generator(team);
}

// ---- Actions -------------------------------------------------------------------------

void UISystemTeamSettings::OnSelectTeam(int16_t teamID) {
  if (closing() || !mCurrentTeam) return;
  const auto saved = LocalPlayer::GetTeam(teamID);
  // The accepted ids run from 1 to teamSlotNum() - 1: with 11 slots, 1 to 10 pass, while 0 and 101
  // are refused even if they have a record.
  if (!saved || teamID < 1 || teamID >= LocalPlayer::teamSlotNum()) return;  // saved teams only
  // Members, loadouts and strategy presets; the id and name of the edited team stay.
  mCurrentTeam->Copy(*saved);
  // This path sets the flag itself, so that a copied team is also sent on close.
  mTeamEdited = true;
  CloseSelectorSoon();
}

// Sends the team whether or not it was edited, since mTeamEdited is not consulted, and leaves the
// screen open.
void UISystemTeamSettings::OnButtonSave() {
  if (closing() || !mCurrentTeam) return;
  SendTeamUpdate();
  ShowNotice(Localization::Get("arena_defense_team_saved"));
}

void UISystemTeamSettings::OnButtonClose() {
  if (closing()) return;
  // An untouched team closes without an update being sent; an edited one is sent before the close
  // begins.
  if (mTeamEdited) {
    mTeamEdited = false;
    SendTeamUpdate();
  }
  Close(kCloseLinger);
}

void UISystemTeamSettings::OnButtonSynergy() {
  if (closing()) return;
  UISystemTeamSynergyViewer::Show(mPlayerSynergy);
}
