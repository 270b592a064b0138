#include "tutorial/GuideProcess1.h"

#include "tutorial/GuideConditions.h"

#include <string>

#include "battle/BattleModeBase.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/UISystemBattleMenu.h"
#include "battle/presentation/UISystemPartyTag.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "battle/screens/UISystemBattleResult.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawn.h"
#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "tutorial/GuideConditions.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

using namespace GuideLookups;
using Sub = GuideProcess1::SubStepEnum;

constexpr int32_t Num(Sub sub) { return static_cast<int32_t>(sub); }

// The story dialogue screen, by its registered name: the step waits behind it.
constexpr const char* kDialogueScreen = "UISystemDialogueSequence";
// The entries every hero list clones from its "Template".
constexpr const char* kEntryName = "Template(Clone)";
// While the last sub-step waits for its battle, the driver asks at most this often.
constexpr float kLastSubStepHoldOff = 0.5f;
// After the express button the next battle loads before the step goes on.
constexpr float kExpressHoldOff = 3.0f;
constexpr float kTeamSlotTipOffset = 350.0f;
// Half a party tag (196 high) and half a tip box, with a gap between them.
constexpr float kPartyTagTipOffset = 190.0f;

GameObject* ShownOrNull(GameObject* object) { return Shown(object) ? object : nullptr; }

// The castle's Battle control once the castle has loaded; pre-masks while it loads.
GameObject* CastleBattle(int32_t subStep, bool preMask) {
  UISystemCastle* castle = Open<UISystemCastle>();
  if (!castle) return nullptr;
  if (preMask) GuideConditions::PreMask(subStep);
  GameObject* battle = FindUnder(castle, "MinorSystems/LowerCanvas/Battle");
  return castle->loadFinish() ? battle : nullptr;
}

GameObject* EntranceChallenge() {
  return FindUnder(Ready<UISystemBattleEntrance2>(), "Window/ButtonLayout/ButtonChallenge");
}

// A result button once the result has loaded; pre-masks while it loads.
GameObject* ResultButton(int32_t subStep, const char* path, bool mustBeShown) {
  UISystemBattleResult* result = Open<UISystemBattleResult>();
  if (!result) return nullptr;
  GuideConditions::PreMask(subStep);
  GameObject* button = FindUnder(result, path);
  if (!result->loadFinish()) return nullptr;
  return mustBeShown ? ShownOrNull(button) : button;
}

GameObject* ChargedTag(int32_t kind) {
  UISystemPartyTag* tags = Ready<UISystemPartyTag>();
  return tags ? tags->GetChargedUltra(kind) : nullptr;
}

GameObject* TrayButton(const char* path) { return FindUnder(UISystem::systemTray(), path); }

// The roster entry of the hero kind, else the first shown entry.
GameObject* BarracksEntry() {
  UISystemBarracks* barracks = Ready<UISystemBarracks>();
  if (!barracks) return nullptr;
  GameObject* first = ShownOrNull(ActiveChild(FindUnder(barracks, "Content/Scroll/Viewport/Layout"), kEntryName, 1));
  if (!first) return nullptr;
  if (UIModulePawnListing* list = barracks->MainPawnList())
    for (const auto& entry : list->Entries())
      if (entry->mPawn && entry->mPawn->kind() == GuideProcess1::kRosterHeroKind && Shown(entry->object()))
        return entry->object();
  return first;
}

GameObject* PawnScreenButton(const char* path) { return FindUnder(Ready<UISystemPawn>(), path); }

// The first hero of the entrance list that is not in the team.
GameObject* FreeEntranceEntry(const UISystemBattleEntrance2& entrance) {
  UIModulePawnListing* list = entrance.PawnListing();
  if (!list) return nullptr;
  for (const auto& entry : list->Entries()) {
    GameObject* object = entry->object();
    if (object && entry->mPawn && !object->Find("SelectedHighlight")) return object;
  }
  return nullptr;
}

// The team slots of the drag: the first and the third slot of the entrance's team.
struct TeamSlots {
  GameObject* first = nullptr;
  GameObject* third = nullptr;
};
TeamSlots EntranceTeamSlots(const UISystemBattleEntrance2& entrance) {
  GameObject* layout = FindUnder(&entrance, "Window/PlayerTeam/TeamLayout/Layout");
  if (!layout) return {};
  return TeamSlots{layout->Find("TeamMember1"), layout->Find("TeamMember3")};
}
bool SlotFilled(const GameObject* slot) {
  const GameObject* placeholder = slot ? slot->Find("Placeholder") : nullptr;
  return placeholder && !placeholder->activeSelf();
}
bool SlotEmpty(const GameObject* slot) {
  const GameObject* placeholder = slot ? slot->Find("Placeholder") : nullptr;
  return placeholder && placeholder->activeSelf();
}

// The tip of each sub-step (none where the control speaks for itself).
std::string TipKey(int32_t subStep) {
  switch (static_cast<Sub>(subStep)) {
    case Sub::S10_1:
      return "guide_step_tips_10_1";
    case Sub::S11:
      return "guide_step_tips_11";
    case Sub::S11_1:
      return "guide_step_tips_11_1";
    case Sub::S12:
      return "guide_step_tips_12";
    case Sub::S13:
    case Sub::S17:
    case Sub::S19:
      return {};
    case Sub::S14:
      return "guide_step_tips_14";
    case Sub::S15:
      return "guide_step_tips_15";
    case Sub::S16:
      return "guide_step_tips_16";
    case Sub::S18:
      return "guide_step_tips_18";
    case Sub::S20:
      return "guide_step_tips_20";
    case Sub::S21:
      return "guide_step_tips_21";
    case Sub::Last:
      return "guide_step_tips_23";
    default:
      return "guide_step_tips_" + std::to_string(subStep);  // 3 to 10 read as their number
  }
}

bool IsBattleSubStep(int32_t subStep) {
  return subStep == Num(Sub::S5) || subStep == Num(Sub::S10_1) || subStep == Num(Sub::S11_1) ||
         subStep == Num(Sub::Last);
}

}  // namespace

GuideProcess1::GuideProcess1() : GuideBase(static_cast<int32_t>(GuideSteps::Step1)) {}

void GuideProcess1::Init() {
  GuidanceManager* driver = manager();
  if (!driver) return;
  if (driver->mSubStep < Num(Sub::S3)) MoveDriverSubStep(Num(Sub::S3));
  mSubStep = driver->mSubStep;
}

bool GuideProcess1::CheckStart() {
  const GuidanceManager* driver = manager();
  return driver && mGuideStep >= driver->mCurrentStep && !mIsOver;
}

GameObject* GuideProcess1::Target(int32_t subStep) const {
  switch (static_cast<Sub>(subStep)) {
    case Sub::S3:
    case Sub::S7:
      return CastleBattle(subStep, true);
    case Sub::S19:
      return CastleBattle(subStep, false);
    case Sub::S4:
    case Sub::S10:
    case Sub::S21:
      return EntranceChallenge();
    case Sub::S5:
      return ChargedTag(0);
    case Sub::S10_1:
      return ChargedTag(kUltraHeroKind);
    case Sub::S6:
      return ResultButton(subStep, "ButtonLayout/ButtonConfirm", true);
    case Sub::S11:
      return ResultButton(subStep, "ButtonLayout/ButtonExpress", true);
    case Sub::S12:
      return ResultButton(subStep, "ButtonLayout/ButtonConfirm", false);
    case Sub::S8: {
      UISystemBattleEntrance2* entrance = Ready<UISystemBattleEntrance2>();
      return ShownOrNull(ActiveChild(FindUnder(entrance, "Window/Content/Scroll/Viewport/Layout"), kEntryName, 2));
    }
    case Sub::S9: {
      UISystemBattleEntrance2* entrance = Ready<UISystemBattleEntrance2>();
      if (!entrance) return nullptr;
      const TeamSlots slots = EntranceTeamSlots(*entrance);
      return SlotFilled(slots.first) && SlotEmpty(slots.third) ? slots.first : nullptr;
    }
    case Sub::S11_1: {
      UISystemBattleMenu* menu = Open<UISystemBattleMenu>();
      return ShownOrNull(FindUnder(menu, "Playback/ButtonSpeedToggle"));
    }
    case Sub::S13: {
      return GuideConditions::CastleLoaded() ? TrayButton("ButtonLayout/ButtonBarracks") : nullptr;
    }
    case Sub::S14:
      return BarracksEntry();
    case Sub::S15:
      return PawnScreenButton("Content/RightButtonLayout/ButtonLevelUp");
    case Sub::S16:
      return PawnScreenButton("Content/Attributes/GearPanel/ButtonWear");
    case Sub::S17:
      return PawnScreenButton("Content/ButtonClose");
    case Sub::S18:
      return TrayButton("ButtonLayout/ButtonCastle");
    case Sub::S20: {
      UISystemBattleEntrance2* entrance = Ready<UISystemBattleEntrance2>();
      return entrance ? FreeEntranceEntry(*entrance) : nullptr;
    }
    case Sub::Last: {
      UISystemBattleMenu* menu = Open<UISystemBattleMenu>();
      if (!menu || !menu->battleInProgress()) return nullptr;
      return ShownOrNull(FindUnder(menu, "Playback/ButtonUltraControll"));
    }
  }
  return nullptr;
}

bool GuideProcess1::CanStepBegin(int32_t subStep) {
  GuidanceManager* driver = manager();
  if (!driver) return false;
  // No battle sub-step is showing while a sub-step is asked about: a pause left over
  // (its battle went without an end of the sub-step) is released now.
  ReleaseBattlePause(true);
  switch (static_cast<Sub>(subStep)) {
    case Sub::S5:
    case Sub::S10_1:
      // The heroes charge while the battle runs: the sub-step waits for a charged ultra,
      // and is passed over only once the battle is over with none fired.
      if (Open<UISystemBattleResult>() && !Target(subStep)) {
        GotoStep(subStep + 1);
        return false;
      }
      return Target(subStep) != nullptr;
    case Sub::S6:
      if (Open<UISystemBattleResult>() && RegisteredScreen::FindOpen(kDialogueScreen)) {
        GuideConditions::PreMask(subStep);
        return false;
      }
      return Target(subStep) != nullptr;
    case Sub::S9:
      // Only a filled first slot and an empty third make the drag; otherwise the drag is
      // passed over, and the saved sub-step stays 9 until the next one ends.
      if (Ready<UISystemBattleEntrance2>() && !Target(subStep)) {
        MoveDriverSubStep(Num(Sub::S10));
        return false;
      }
      return Target(subStep) != nullptr;
    case Sub::S11_1:
      if (GuideConditions::CurrentChapter() > kSecondChapterReached) {
        GotoStep(Num(Sub::S13));
        return false;
      }
      return Target(subStep) != nullptr;
    case Sub::S20: {
      UISystemBattleEntrance2* entrance = Ready<UISystemBattleEntrance2>();
      if (!entrance) return false;
      GameObject* entry = FreeEntranceEntry(*entrance);
      if (!entry) {
        GotoStep(Num(Sub::S21));
        return false;
      }
      return Shown(entry);
    }
    case Sub::Last:
      driver->WaitForSeconds(kLastSubStepHoldOff);
      if (Target(subStep)) return true;
      // The battle ended before the sub-step could show: the step ends here, saved.
      if (Open<UISystemBattleResult>()) driver->EndGuide(subStep);
      return false;
    default:
      if (subStep < Num(Sub::S3) || subStep > Num(Sub::Last)) return false;
      return Target(subStep) != nullptr;
  }
}

void GuideProcess1::StartStep(int32_t subStep) {
  GameObject* target = Target(subStep);
  StepWindow window;
  window.lift = target;
  window.endButton = target;
  window.tipKey = TipKey(subStep);
  switch (static_cast<Sub>(subStep)) {
    case Sub::S5:
    case Sub::S10_1:
      window.endButton = target ? target->Find("UltraTrigger") : nullptr;
      // The tip stands above the whole party tag (its portrait and name stay in sight),
      // the pointer on the ultra trigger.
      window.tipTarget = target;
      window.offsetY = kPartyTagTipOffset;
      window.iconTarget = window.endButton;
      PauseBattle();
      break;
    case Sub::S11_1:
    case Sub::Last:
      PauseBattle();
      break;
    case Sub::S8:
      window.endButton = nullptr;  // the entrance ends it on the tap
      break;
    case Sub::S9: {
      UISystemBattleEntrance2* entrance = Ready<UISystemBattleEntrance2>();
      const TeamSlots slots = entrance ? EntranceTeamSlots(*entrance) : TeamSlots{};
      window.endButton = nullptr;  // the entrance ends it on the drop
      window.offsetY = kTeamSlotTipOffset;
      window.iconOnly = true;
      GuideWindow* shown = ShowStep(subStep, window);
      if (!shown || !slots.first || !slots.third) return;
      shown->AddHighLightTarget(slots.third, 0);
      // The pointer shows the drag: from the first slot to the third.
      Canvas* canvas = CanvasOfCanvasObject();
      shown->PointerMoveFromTo(shown->GetHighlightPosition(canvas, slots.first),
                               shown->GetHighlightPosition(canvas, slots.third));
      return;
    }
    case Sub::S20:
      if (!target) {
        GotoStep(Num(Sub::S21));
        return;
      }
      window.endButton = nullptr;  // the entrance ends it on the tap
      break;
    default:
      break;
  }
  (void)ShowStep(subStep, window);
}

int32_t GuideProcess1::ResumeSubStep(int32_t saved, int32_t chapter) {
  if (saved <= Num(Sub::S3)) return Num(Sub::S3);
  switch (saved) {
    case 4:
    case 5:
      return chapter <= kFirstChapterReached ? Num(Sub::S3) : Num(Sub::S7);
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
      return Num(Sub::S7);
    case 9:
      return Num(Sub::S9);
    case 12:
      return chapter <= kSecondChapterReached ? Num(Sub::S7) : Num(Sub::S13);
    case 13:
      return Num(Sub::S11_1);
    default:
      break;
  }
  if (saved <= 17) return Num(Sub::S13);
  if (saved <= 22) return Num(Sub::S19);
  return 0;  // 23 and on: the step is done
}

void GuideProcess1::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)guideStep;
  if (subGuideStep >= Num(Sub::Last)) {
    FinishStep();
    return;
  }
  mMaxSubStep = subGuideStep;
  const int32_t resume = ResumeSubStep(subGuideStep, GuideConditions::CurrentChapter());
  if (resume == 0) {
    FinishStep();
    return;
  }
  GotoStep(resume);
}

void GuideProcess1::EndStep(int32_t subStep) {
  if (subStep == Num(Sub::Last)) FinishStep();
  else NextSubStep(subStep);
  ReloadAfterEndStep(subStep);
  ActionAfterEndStep(subStep);
}

void GuideProcess1::NextSubStep(int32_t subStep) { GotoStep(Num(EnumHelper::EnumNext(static_cast<Sub>(subStep)))); }

void GuideProcess1::ReloadAfterEndStep(int32_t subStep) {
  // What was done before the reload is not asked again.
  if (subStep == Num(Sub::S7) && mMaxSubStep == Num(Sub::S8)) GotoStep(Num(Sub::S10));
  else if (subStep == Num(Sub::S10) && mMaxSubStep == Num(Sub::S11) &&
           GuideConditions::CurrentChapter() <= kSecondChapterReached)
    GotoStep(Num(Sub::S12));
  else if (subStep == Num(Sub::S14) && mMaxSubStep == Num(Sub::S15)) GotoStep(Num(Sub::S16));
}

void GuideProcess1::ActionAfterEndStep(int32_t subStep) {
  switch (static_cast<Sub>(subStep)) {
    case Sub::S5:
    case Sub::S10_1:
      if (UISystemPartyTag* tags = Open<UISystemPartyTag>())
        tags->ChargedUltraRelease(subStep == Num(Sub::S5) ? 0 : kUltraHeroKind);
      ReleaseBattlePause(true);
      GuideWindow::DisableMask();
      break;
    case Sub::S11:
      if (GuidanceManager* driver = manager()) driver->WaitForSeconds(kExpressHoldOff);
      break;
    case Sub::S11_1:
      // The speed toggle has just set the rate the player wants.
      ReleaseBattlePause(false);
      GuideWindow::DisableMask();
      break;
    case Sub::Last:
      ReleaseBattlePause(true);
      GuideWindow::DisableMask();
      break;
    default:
      break;
  }
}

void GuideProcess1::OnExtraDetectUIOpen(UISystem* screen) {
  // The result is up: the battle is over.
  if (dynamic_cast<UISystemBattleResult*>(screen)) EndShownBattleSubStep();
}

void GuideProcess1::OnExtraDetectUIClose(UISystem* screen) {
  if (!screen) return;
  if (screen->TypeName() == kDialogueScreen && mSubStep <= Num(Sub::S11) && GuideWindow::Instance())
    GuideWindow::EnableMask();
  if (dynamic_cast<UISystemPartyTag*>(screen) || dynamic_cast<UISystemBattleMenu*>(screen)) EndShownBattleSubStep();
}

void GuideProcess1::PauseBattle() {
  BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode) return;
  mode->Pause(true);
  if (!mPausedBattle) cachedBattleSlowMotion = BattleSlowMotion::playRate();
  mPausedBattle = true;
  BattleSlowMotion::SetPlayRate(1.0f);
}

void GuideProcess1::ReleaseBattlePause(bool restoreRate) {
  if (!mPausedBattle) return;
  mPausedBattle = false;
  if (BattleModeBase* mode = BattleStatics::battleMode()) mode->Pause(false);
  // Without a rate host the battle is gone, and the time scale went back with it.
  if (restoreRate && BattleSlowMotion::instance()) BattleSlowMotion::SetPlayRate(cachedBattleSlowMotion);
}

void GuideProcess1::EndShownBattleSubStep() {
  if (!mPausedBattle) return;
  ReleaseBattlePause(true);
  GuidanceManager* driver = manager();
  if (driver && driver->mGuideState == GuidanceManager::GuideState::ShowGuideWindow &&
      driver->currentProcess() == this && IsBattleSubStep(driver->mSubStep) && driver->mSubStep == mSubStep)
    driver->EndGuide(mSubStep);
}
