#include "tutorial/GuideProcessTarot.h"

#include "core/ExtensionFunctions.h"
#include "hub/UISystemCastle.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "summon/UIModuleTarotCardRatioViewer.h"  // the tarot screen's header reads its type
#include "summon/UISystemTarotCard.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemDashboard.h"
#include "ui/widgets/UISystemTray.h"

GuideProcessTarot::GuideProcessTarot()
    : GuideStepRoutineProcess(static_cast<int32_t>(GuideSteps::StepTarot), "GuideProcessTarot",
                              LookupRoot::MainCanvas) {
  SetStepRoutines({
      Step(SubStepEnum::S1, "S1", &GuideProcessTarot::RunStepS1),
      Step(SubStepEnum::S2, "S2", &GuideProcessTarot::RunStepS2),
      Step(SubStepEnum::S3, "S3", &GuideProcessTarot::RunStepS3),
      Step(SubStepEnum::Last, "Last", &GuideProcessTarot::RunStepLast),
  });
}

bool GuideProcessTarot::CanStart() {
  UISystemCastle* castle = GuideLookups::Open<UISystemCastle>();
  if (!castle || UISystem::GetTop() != castle || !GuideConditions::CastleLoadedWithoutWorldMap()) return false;
  if (!UISystemTarotCard::IsUnlocked()) return false;
  // The guide begins on the bare hub: popups and panels above it go, and the tray is back on
  // the hub's tab (a screen it opened, the guild finder, leaves it on its own tab, which
  // hides the dashboard's menus the next sub-step lifts from).
  UISystem::CloseAll(castle);
  if (UISystemTray::currentActive() != UISystemTray::TrayButton::Castle)
    UISystemTray::StoreTab(UISystemTray::TrayButton::Castle);
  return true;
}

bool GuideProcessTarot::RunStepS1(bool check) { return RunOpeningStep(check, true, "guide_step_tips_tarot_1"); }

// The bonus menu opens so that its tarot entry can be lifted, once it has finished
// expanding: lifted while the menu still moves, the ring and the hand would be left where
// the entry no longer is.
bool GuideProcessTarot::RunStepS2(bool check) {
  if (!check) {
    return ShowBesideHighlight(FindUnderResourcePanel("Bonus/Scroll/Viewport/Content/TarotCard"),
                               "guide_step_tips_tarot_2", glm::vec3(-350.0f, 0.0f, 0.0f));
  }
  UIModuleResourcePanel* panel = UISystemDashboard::resourcePanel();
  if (!GuideConditions::CastleOpen() || !GuideLookups::Shown(FindUnderResourcePanel("Bonus"))) return false;
  UIModuleResourcePanel::ModuleDropDown* bonus = UIModuleResourcePanel::bonusDropDown();
  if (!bonus) return false;
  if (!bonus->Expanded() && !bonus->resizing()) bonus->Expand();
  panel->RefreshBonusUnlockableButtons();
  return bonus->Expanded() && !bonus->resizing();
}

// The switch to the hero cards, with the hero card lifted beside it but not drawable yet.
// The tip sits under the switch, clear of the cards on its left.
bool GuideProcessTarot::RunStepS3(bool check) {
  UISystemTarotCard* tarot = GuideLookups::Ready<UISystemTarotCard>();
  if (check) return tarot != nullptr;
  if (!tarot) return false;
  GameObject* toggle = GuideLookups::FindUnder(tarot, "ButtonRoot/ButtonSwitchPawn");
  GameObject* card = GuideLookups::FindUnder(tarot, "MerchCardGroup/CardPawn");
  if (Button* opening = card ? card->GetComponent<Button>() : nullptr)
    ExtensionFunctions::SetInteractable(opening, false);
  if (!ShowWindow({.lift = toggle,
                   .endButton = toggle,
                   .tipKey = "guide_step_tips_tarot_3",
                   .tipAt = glm::vec3(700.0f, -150.0f, 0.0f)}))
    return false;
  GuideWindow::Instance()->AddHighLightTarget(card, 0);
  return true;
}

bool GuideProcessTarot::RunStepLast(bool check) {
  // The hero card, held back while the switch was lifted beside it, opens its hero's page
  // again: the word's mask covers it until the step ends.
  if (!check)
    if (UISystemTarotCard* tarot = GuideLookups::Ready<UISystemTarotCard>())
      if (GameObject* card = GuideLookups::FindUnder(tarot, "MerchCardGroup/CardPawn"))
        if (Button* opening = card->GetComponent<Button>()) ExtensionFunctions::SetInteractable(opening, true);
  // Below the wish picker the switch has opened, clear of its title and heroes.
  return RunScreenTipStep<UISystemTarotCard>(check, EndOn::Window, "guide_step_tips_tarot_4",
                                             glm::vec3(0.0f, -400.0f, 0.0f), true);
}
