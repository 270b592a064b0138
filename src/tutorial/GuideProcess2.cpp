#include "tutorial/GuideProcess2.h"

#include "battle/screens/UISystemBattleEntrance2.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "summon/UISystemSummon.h"
#include "tutorial/GuideConditions.h"

using namespace GuideLookups;

namespace gp2 {

using Sub = GuideProcess2::SubStepEnum;
constexpr const char* kTraySummon = "SystemTray/ButtonLayout/ButtonSummon";
constexpr const char* kHallSummon = "Summon/ButtonRoot/ButtonSummon";
constexpr const char* kTrayCastle = "SystemTray/ButtonLayout/ButtonCastle";
constexpr const char* kCastleBattle = "Castle/MinorSystems/LowerCanvas/Battle";
constexpr const char* kEntranceChallenge = "BattleEntrance2/Window/ButtonLayout/ButtonChallenge";

}  // namespace gp2

GuideProcess2::GuideProcess2()
    : GuideSubStepProcess(static_cast<int32_t>(GuideSteps::Step2), std::type_identity<SubStepEnum>{}) {
  mMaskOffAfter = {static_cast<int32_t>(gp2::Sub::S2)};  // the hall plays its summon unmasked
}

bool GuideProcess2::CheckStart() {
  return GuideConditions::CastleLoadedWithoutWorldMap() && OnOwnStep() && GuideConditions::CurrentChapter() > 1009;
}

bool GuideProcess2::CanStepBegin(int32_t subStep) {
  switch (static_cast<gp2::Sub>(subStep)) {
    case gp2::Sub::S1:
      return GuideConditions::CastleLoaded() && FindUnderCanvas(gp2::kTraySummon);
    case gp2::Sub::S2: {
      const UISystemSummon* hall = Open<UISystemSummon>();
      return hall && hall->LoadFinish() && FindUnderCanvas(gp2::kHallSummon);
    }
    case gp2::Sub::S4: {
      // Nothing begins over the summoned hero's detail screen; once it has closed, or
      // once the hall has revealed a pull that opened none, the player is sent home.
      if (Open<UISystemPawnHandbookDetail>()) {
        pawnResultShowed = true;
        return false;
      }
      if (const UISystemSummon* hall = Open<UISystemSummon>(); hall && hall->pullRevealed()) pawnResultShowed = true;
      return pawnResultShowed && FindUnderCanvas(gp2::kTrayCastle);
    }
    case gp2::Sub::S5:
      return GuideConditions::CastleLoaded() && FindUnderCanvas(gp2::kCastleBattle);
    case gp2::Sub::Last:
      return Ready<UISystemBattleEntrance2>() && FindUnderCanvas(gp2::kEntranceChallenge);
  }
  return false;
}

void GuideProcess2::StartStep(int32_t subStep) {
  switch (static_cast<gp2::Sub>(subStep)) {
    case gp2::Sub::S1:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp2::kTraySummon), "guide_step_tips_2_1");
      break;
    case gp2::Sub::S2:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp2::kHallSummon), "guide_step_tips_2_2");
      break;
    case gp2::Sub::S4:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp2::kTrayCastle), "guide_step_tips_2_4");
      break;
    case gp2::Sub::S5:
      (void)GuideConditions::ShowOnControl(subStep, FindUnderCanvas(gp2::kCastleBattle), {});
      break;
    case gp2::Sub::Last:
      // The player's team and the hero list stay lit; the enemy team above and the
      // button row below are darkened. The tip reads above the Challenge button.
      (void)GuideConditions::ShowTapAnywhere(
          subStep,
          StepWindow{
              .tipKey = "guide_step_tips_2_6", .tipTarget = FindUnderCanvas(gp2::kEntranceChallenge), .icon = false},
          {.bands = {GuideConditions::DarkBand{.bottom = 10.0f}, GuideConditions::DarkBand{.top = -390.0f}}});
      break;
  }
}
