/*
 * Takes the player from the castle to the level-up button of one hero after a defeat. Start
 * applies the chapter limit and the retreat mark, then hands the class to GuidanceManager.
 * CanStepBegin does more than answer: it can skip sub-steps or end the guide when there is nothing
 * to point at. StartStep picks a target and tip for the sub-step, and EndStep either advances or
 * releases the driver. The hero is chosen afresh on each lookup from the barracks list and the
 * active team, so no list entry is held between calls.
 */
#include "tutorial/GuideProcessDefeat.h"

#include <memory>
#include <vector>

#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawn.h"
#include "hub/UISystemCastle.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "tutorial/GuideConditions.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

using namespace GuideLookups;

constexpr const char* kIdleReward = "Castle/MinorSystems/LowerCanvas/Stage/RewardGroup";
// CanStepBegin looks for this button and for kLevelUp with FindUnderMainCanvas, StartStep with
// FindUnderCanvas. The path therefore has to resolve from both roots.
constexpr const char* kRewardViewerOK = "Castle/MinorSystems/RewardViewer/Window/ButtonLayout/ButtonOK";
constexpr const char* kTrayBarracks = "SystemTray/ButtonLayout/ButtonBarracks";
constexpr const char* kLevelUp = "Pawn/Content/RightButtonLayout/ButtonLevelUp";
constexpr const char* kAwaken = "Pawn/Content/RightButtonLayout/ButtonAwaken";

// The barracks' main list entry of the hero to level up, or null.
GameObject* ChosenEntry() {
  const UISystemBarracks* barracks = Open<UISystemBarracks>();
  const UIModulePawnListing* list = barracks ? barracks->MainPawnList() : nullptr;
  if (!list) return nullptr;
  std::vector<GuideProcessDefeat::ListedHero> heroes;
  for (const auto& entry : list->Entries()) {
    // An entry without a pawn still adds a record, with id 0, which ChooseHero passes over.
    // Leaving it out would shift the later records, and the chosen index would then pick the wrong
    // entry from the list.
    const auto& pawn = entry->mPawn;
    heroes.push_back(pawn ? GuideProcessDefeat::ListedHero{pawn->id(), pawn->level()}
                          : GuideProcessDefeat::ListedHero{});
  }
  const int chosen = GuideProcessDefeat::ChooseHero(heroes, LocalPlayer::activeTeam());
  return chosen < 0 ? nullptr : list->Entries()[static_cast<size_t>(chosen)]->object();
}

}  // namespace

GuideProcessDefeat::GuideProcessDefeat() : GuideBase(static_cast<int32_t>(GuideSteps::CommonGuide1)) {}

void GuideProcessDefeat::Start() {
  if (GuideConditions::CurrentChapter() > kLastGuidedChapter) return;
  if (mIsRetreat) {
    // The player chose to leave that battle: no advice on how to win it.
    mIsRetreat = false;
    return;
  }
  GuidanceManager::Instance()->StartCommonGuide<GuideProcessDefeat>();
}

int GuideProcessDefeat::ChooseHero(std::span<const ListedHero> heroes, const DataStructure::TeamInstance& team) {
  int chosen = -1;
  // Starting at the bound makes one strict comparison do two jobs: it rejects heroes at 99 or
  // above and keeps the earliest on a tie. For team members at levels 12, 8, 8 and 99, lowest goes
  // from 99 to 12 to 8, and index 1 is returned.
  int32_t lowest = kLevelBound;
  for (size_t i = 0; i < heroes.size(); ++i) {
    const ListedHero& hero = heroes[i];
    // An empty card (id 0) would match an empty team position.
    if (hero.id <= 0 || !team.ContainsMember(hero.id)) continue;
    if (hero.level < lowest) {
      lowest = hero.level;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

void GuideProcessDefeat::Init() { InitAtFirstSubStep(); }

bool GuideProcessDefeat::CheckStart() { return GuideConditions::CurrentChapter() <= kLastGuidedChapter; }

// Calling this can change the guide's state through GotoStep or EndStep. Those branches return
// false, so that the sub-step just left or ended is not reported as ready to be shown.
bool GuideProcessDefeat::CanStepBegin(int32_t subStep) {
  switch (static_cast<SubStepEnum>(subStep)) {
    case SubStepEnum::S1:
      if (!Open<UISystemCastle>()) return false;
      // With a reward waiting, S1 holds until the castle has loaded. Without one, S2 has to be
      // skipped along with S1, since its OK button belongs to the viewer that opens when the
      // reward is collected.
      if (UISystemCastle::CanReceiveIdleReward()) return GuideConditions::CastleLoaded();
      // Nothing to collect: straight to the barracks.
      GotoStep(static_cast<int32_t>(SubStepEnum::S3));
      return false;
    case SubStepEnum::S2:
      return Shown(FindUnderMainCanvas(kRewardViewerOK));
    case SubStepEnum::S3:
      return GuideConditions::CastleLoaded();
    case SubStepEnum::S4:
      if (!Ready<UISystemBarracks>()) return false;
      if (!ChosenEntry()) {
        // No team member to level up: the guide ends rather than wait with nothing shown.
        EndStep(static_cast<int32_t>(SubStepEnum::Last));
        return false;
      }
      return true;
    case SubStepEnum::Last: {
      const UISystemPawn* pawn = Open<UISystemPawn>();
      // This test comes before the one for postInitFinish, so a visible awaken button ends the
      // guide even if the level-up button could be found as well.
      if (pawn && Shown(FindUnderMainCanvas(kAwaken))) {
        // The hero needs awakening, not levelling: the guide ends without a word.
        EndStep(subStep);
        return false;
      }
      // The screen must have finished its setup and the button must be visible; until then the
      // sub-step keeps waiting.
      return pawn && pawn->postInitFinish() && Shown(FindUnderMainCanvas(kLevelUp));
    }
  }
  return false;
}

void GuideProcessDefeat::StartStep(int32_t subStep) {
  if (!CanvasObject()) return;
  GameObject* target = nullptr;
  const char* tip = "";
  switch (static_cast<SubStepEnum>(subStep)) {
    case SubStepEnum::S1:
      target = FindUnderCanvas(kIdleReward);
      tip = "guide_step_tips_defeat_1";
      break;
    case SubStepEnum::S2:
      target = FindUnderCanvas(kRewardViewerOK);
      break;
    case SubStepEnum::S3:
      target = FindUnderCanvas(kTrayBarracks);
      break;
    case SubStepEnum::S4:
      // Chosen again rather than remembered from CanStepBegin. Both calls use the same list and
      // team, so they agree as long as neither has changed in between.
      target = ChosenEntry();
      tip = "guide_step_tips_defeat_4";
      break;
    case SubStepEnum::Last:
      target = FindUnderCanvas(kLevelUp);
      tip = "guide_step_tips_defeat_5";
      break;
  }
  (void)GuideConditions::ShowOnControl(subStep, target, tip);
}

void GuideProcessDefeat::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)subGuideStep;
  LoadStepDoneWhenReached(guideStep);
}

void GuideProcessDefeat::EndStep(int32_t subStep) {
  // CanStepBegin also comes here with Last when it ends the guide early, so the driver is released
  // and the mask removed on that route too.
  if (static_cast<SubStepEnum>(subStep) == SubStepEnum::Last) {
    // The driver forgets the guide and picks its own step's process again.
    if (GuidanceManager* driver = manager()) driver->EndCommonGuide();
    mIsOver = true;
  } else {
    NextSubStep(subStep);
  }
  ActionAfterEndStep(subStep);
}

void GuideProcessDefeat::NextSubStep(int32_t subStep) {
  // EnumNext follows the order of the EnumTraits list in the header, so that list must match the
  // enum. Last does not come this way, because EndStep handles it separately.
  GotoStep(static_cast<int32_t>(EnumHelper::EnumNext(static_cast<SubStepEnum>(subStep))));
}

void GuideProcessDefeat::ActionAfterEndStep(int32_t subStep) {
  switch (static_cast<SubStepEnum>(subStep)) {
    case SubStepEnum::Last:
      GuideWindow::DisableMask();
      break;
    case SubStepEnum::S1:
      // The reward viewer opens over the castle before its OK button can be found.
      if (GuidanceManager* driver = manager()) driver->WaitForSeconds(kRewardViewerDelay);
      break;
    default:
      break;
  }
}
