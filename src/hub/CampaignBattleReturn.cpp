/*
 * Turns the session's start event into tab changes and screen openings. The handler gathers the
 * facts of the last battle, LocalCampaign and LocalExpedition decide what they call for, and the
 * code here only acts on their answers. Campaign steps run first and in the order of the list, the
 * expedition after them.
 */
#include "hub/CampaignBattleReturn.h"

#include "battle/BattlePersistentInfo.h"
#include "core/Events.h"
#include "hub/UISystemExpedition.h"
#include "hub/UISystemModeSelection.h"
#include "model/BattleMode.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalExpedition.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"

namespace {

void SetTab(NavigationTray::TrayButton tab) {
  // Without a tray the tab change is dropped, and the steps that open screens still run.
  if (NavigationTray* tray = NavigationTray::Get()) tray->SetTab(tab);
}

}  // namespace

void CampaignBattleReturn::Register() { ComponentRegistry::Register<CampaignBattleReturn>("CampaignBattleReturn"); }

void CampaignBattleReturn::Awake() {
  Events::Subscribe(EventEnum::CastleSessionStart, this, &CampaignBattleReturn::OnCastleSessionStart);
}

void CampaignBattleReturn::OnCastleSessionStart(FromSessionType from, ToDestinationType toDest) {
  // Both queries below read this one copy, so they judge the same battle whatever the opened
  // screens do in between.
  LocalCampaign::LastBattle battle;
  battle.empty = BattlePersistentInfo::empty();
  battle.mode = BattlePersistentInfo::mode();
  battle.chapter = BattlePersistentInfo::chapterKind();
  battle.result = BattlePersistentInfo::battleResult();
  // Asked before any step runs, because a ModeSelection step opens the map itself.
  const bool mapOpen = UISystem::Get<UISystemModeSelection>() != nullptr;
  Perform(LocalCampaign::BattleReturnSteps(static_cast<int32_t>(from), static_cast<int32_t>(toDest), battle, mapOpen));
  // The way back from an expedition's challenge battle reopens that expedition.
  if (const int32_t chapter = LocalExpedition::BattleReturnChapter(
          static_cast<int32_t>(from), static_cast<int32_t>(toDest), battle.empty, battle.mode, battle.chapter)) {
    // A chapter of 0 counts as no expedition. Since Perform has already run, the Adventure tab set
    // here replaces a tab chosen by the steps.
    UISystemExpedition::Show(chapter);
    SetTab(NavigationTray::TrayButton::Adventure);
  }
}

void CampaignBattleReturn::Perform(const std::vector<LocalCampaign::ReturnStep>& steps) {
  using Kind = LocalCampaign::ReturnStep::Kind;
  // The order of the list is kept because later screens may stand on earlier ones, as the tower's
  // floors do on its selection.
  for (const LocalCampaign::ReturnStep& step : steps) {
    switch (step.kind) {
      case Kind::CastleTab:
        SetTab(NavigationTray::TrayButton::Castle);
        break;
      case Kind::AdventureTab:
        SetTab(NavigationTray::TrayButton::Adventure);
        break;
      case Kind::BattleEntrance:
        RegisteredScreen::OpenScene("UISystemBattleEntrance2", "BattleEntrance2",
                                    {static_cast<int32_t>(BattleMode::Campaign), step.chapter, 0});
        break;
      case Kind::Paralogue:
        RegisteredScreen::OpenScene("UISystemParalogue", "Paralogue", {step.chapter, 0, 0});
        break;
      case Kind::Ranging:
        RegisteredScreen::OpenScene("UISystemRanging", "Ranging");
        break;
      case Kind::ChallengeTowerSelection:
        RegisteredScreen::OpenScene("UISystemChallengeTowerSelection", "ChallengeTowerSelection");
        break;
      case Kind::ChallengeTowerFloors:
        // Above the selection screen the step before opened: the floors load the frame after.
        RegisteredScreen::OpenScene("UISystemChallengeTower", "ChallengeTower",
                                    {step.towerKind, step.openEntrance ? 1 : 0, step.passedFloor});
        break;
      case Kind::ModeSelection:
        UISystemModeSelection::Show();
        break;
    }
  }
}
