#include "tutorial/GuideStepRoutineProcess.h"

#include <span>
#include <utility>

#include "battle/screens/UISystemBattleResult.h"
#include "core/EnumHelper.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemModeSelection.h"
#include "hub/UISystemWorldMap.h"
#include "model/AccountInfo.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UIStatics.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemDashboard.h"

namespace {

// Stands for any process's SubStepEnum when stepping through the values of its table.
enum class SubStepValue : int32_t {};

constexpr std::string_view kConfirmPath = "BattleResult/ButtonLayout/ButtonConfirm";
constexpr std::string_view kModeButtonsPath = "ModeSelection/Scroll/Viewport/WorldRoot/";

}  // namespace

GuideStepRoutineProcess::GuideStepRoutineProcess(int32_t guideStep, std::string className, LookupRoot root)
    : GuideBase(guideStep), mClassName(std::move(className)), mRoot(root) {}

void GuideStepRoutineProcess::SetStepRoutines(std::vector<StepRoutine> routines) { mRoutines = std::move(routines); }

void GuideStepRoutineProcess::Init() { InitAtFirstSubStep(); }

bool GuideStepRoutineProcess::CheckStart() {
  const GuidanceManager* driver = manager();
  if (!driver || driver->mCurrentStep != mGuideStep || mIsOver) return false;
  return CanStart();
}

bool GuideStepRoutineProcess::CanStepBegin(int32_t subStep) {
  const StepRoutine* routine = RoutineOrAbandon(subStep);
  return routine && routine->run(true);
}

void GuideStepRoutineProcess::StartStep(int32_t subStep) {
  const StepRoutine* routine = RoutineOrAbandon(subStep);
  if (routine && !routine->run(false)) Abandon();
}

void GuideStepRoutineProcess::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)subGuideStep;
  LoadStepDoneWhenReached(guideStep);
}

void GuideStepRoutineProcess::EndStep(int32_t subStep) {
  if (subStep == LastSubStep()) FinishStep();
  else NextSubStep(subStep);
  ActionAfterEndStep(subStep);
}

void GuideStepRoutineProcess::NextSubStep(int32_t subStep) {
  std::vector<SubStepValue> values;
  values.reserve(mRoutines.size());
  for (const StepRoutine& routine : mRoutines) values.push_back(static_cast<SubStepValue>(routine.value));
  const SubStepValue next =
      EnumHelper::EnumNext(static_cast<SubStepValue>(subStep), std::span<const SubStepValue>(values));
  if (manager()) GotoStep(static_cast<int32_t>(next));
}

void GuideStepRoutineProcess::ActionAfterEndStep(int32_t subStep) {
  if (subStep == LastSubStep()) GuideWindow::DisableMask();
}

const GuideStepRoutineProcess::StepRoutine* GuideStepRoutineProcess::GetStepMethod(int32_t subStep) const {
  for (const StepRoutine& routine : mRoutines)
    if (routine.value == subStep) return routine.run ? &routine : nullptr;
  return nullptr;
}

int32_t GuideStepRoutineProcess::LastSubStep() const {
  for (const StepRoutine& routine : mRoutines)
    if (routine.name == "Last") return routine.value;
  return mRoutines.empty() ? 0 : mRoutines.back().value;
}

const GuideStepRoutineProcess::StepRoutine* GuideStepRoutineProcess::RoutineOrAbandon(int32_t subStep) {
  if (!manager()) return nullptr;
  if (const StepRoutine* routine = GetStepMethod(subStep)) return routine;
  std::string name = std::to_string(subStep);
  for (const StepRoutine& routine : mRoutines)
    if (routine.value == subStep) name = std::string(routine.name);
  Log::Error("Step Proccess Not Found:{0}.{1}", mClassName, name);
  Abandon();
  return nullptr;
}

void GuideStepRoutineProcess::Abandon() {
  if (GuidanceManager* driver = manager()) driver->NextStep(mGuideStep);
}

// ---- Lookups ----------------------------------------------------------------------------

GameObject* GuideStepRoutineProcess::Find(std::string_view path) const {
  return mRoot == LookupRoot::CanvasObject ? GuideLookups::FindUnderCanvas(path)
                                           : GuideLookups::FindUnderMainCanvas(path);
}

bool GuideStepRoutineProcess::HasLookupRoot() const {
  return mRoot == LookupRoot::CanvasObject ? GuideLookups::CanvasObject() != nullptr
                                           : UIStatics::mainCanvas() != nullptr;
}

bool GuideStepRoutineProcess::CastleLoaded() {
  const UISystemCastle* castle = GuideLookups::Open<UISystemCastle>();
  return castle && castle->loadFinish();
}

bool GuideStepRoutineProcess::WorldMapOpen() { return GuideLookups::Open<UISystemWorldMap>() != nullptr; }

int32_t GuideStepRoutineProcess::CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

GameObject* GuideStepRoutineProcess::FindUnderResourcePanel(std::string_view path) {
  return GuideLookups::FindUnder(UISystemDashboard::resourcePanel(), path);
}

glm::vec3 GuideStepRoutineProcess::FullCanvasSize() {
  const GuideWindow* window = GuideWindow::Instance();
  return window ? glm::vec3(window->GetCanvasWidth(), window->GetCanvasHeight(), 0.0f)
                : glm::vec3(1920.0f, 1080.0f, 0.0f);
}

// ---- Windows ----------------------------------------------------------------------------

bool GuideStepRoutineProcess::ShowWindow(const GuideLookups::StepWindow& window) {
  // With its end-button target gone there is nothing the player could tap to go on.
  if (!window.endButton || !HasLookupRoot()) return false;
  return GuideLookups::ShowStep(mSubStep, window) != nullptr;
}

GuideWindow* GuideStepRoutineProcess::ShowEndingOn(EndOn end, const std::string& tipKey, glm::vec3 tipAt,
                                                   bool clearMask, GameObject* lift, int32_t order) {
  GuideWindow* shown = GuideWindow::Show(mSubStep);
  if (!shown) return nullptr;
  const Image* mask = shown->mMask.Get();
  GameObject* endOn = end == EndOn::Window ? &shown->gameObject() : (mask ? &mask->gameObject() : nullptr);
  if (!endOn) return nullptr;
  GuideWindow* window = GuideLookups::ShowStep(
      mSubStep, {.lift = lift, .order = order, .endButton = endOn, .tipKey = tipKey, .tipAt = tipAt, .icon = false});
  if (window && clearMask) window->SetMaskAlpha(0.0f);
  return window;
}

bool GuideStepRoutineProcess::ShowOnControl(GameObject* control, const std::string& tipKey, bool icon) {
  return ShowWindow({.lift = control, .endButton = control, .tipKey = tipKey, .icon = icon});
}

bool GuideStepRoutineProcess::ShowBesideHighlight(GameObject* target, const std::string& tipKey, glm::vec3 shift) {
  if (!target) return false;
  GuideWindow* shown = GuideWindow::Show(mSubStep);
  if (!shown) return false;
  const glm::vec3 at = shown->GetHighlightPosition(GuideLookups::CanvasOfCanvasObject(), target) + shift;
  return ShowWindow({.lift = target, .endButton = target, .tipKey = tipKey, .tipAt = at});
}

// ---- Shared sub-steps ---------------------------------------------------------------------

bool GuideStepRoutineProcess::RunOpeningStep(bool check, bool worldMapTest, const std::string& tipKey) {
  if (!check) return ShowOnControl(Find(kConfirmPath), tipKey);
  if (worldMapTest && WorldMapOpen()) return false;
  // Begun on the hub (no battle result to leave), the process goes straight on.
  if (GuideLookups::Open<UISystemCastle>()) {
    GotoStep(2);
    return false;
  }
  const UISystemBattleResult* result = GuideLookups::Open<UISystemBattleResult>();
  return result && result->loadFinish() &&
         GuideLookups::Shown(GuideLookups::FindUnder(result, "ButtonLayout/ButtonConfirm"));
}

bool GuideStepRoutineProcess::RunModeSelectionStep(bool check, std::string_view buttonName, const std::string& tipKey,
                                                   float offsetY, glm::vec3 tipShift) {
  if (check) return GuideLookups::Ready<UISystemModeSelection>() != nullptr;
  GameObject* mode = Find(std::string(kModeButtonsPath) + std::string(buttonName));
  if (!mode) return false;
  // The mode's own picture (off until the map tints it) shows around the lifted button.
  if (Image* picture = mode->GetComponent<Image>()) picture->SetEnabled(true);
  GameObject* button = mode->Find("Button");
  return ShowWindow({.lift = mode, .endButton = button, .tipKey = tipKey, .offsetY = offsetY, .tipShift = tipShift});
}

bool GuideStepRoutineProcess::RunTrayStep(bool check, std::string_view trayPath, const std::string& tipKey) {
  if (check) return CastleLoaded();
  return ShowOnControl(Find(trayPath), tipKey);
}
