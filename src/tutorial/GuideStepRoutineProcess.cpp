/*
 * Drives a guide process from a table of sub-step routines. CheckStart gates the process,
 * CanStepBegin runs the current routine as a question, StartStep runs it again to build the
 * window, and EndStep moves to the next table entry or finishes the step. A missing routine or a
 * window that cannot be built ends in Abandon, which hands the driver on. The remaining helpers
 * are the lookups, windows and common sub-steps that derived routines are composed from.
 */
#include "tutorial/GuideStepRoutineProcess.h"

#include <span>
#include <utility>

#include "core/EnumHelper.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/framework/UIStatics.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UISystemDashboard.h"

namespace {

// Stands for any process's SubStepEnum when stepping through the values of its table.
enum class SubStepValue : int32_t {};

}  // namespace

GuideStepRoutineProcess::GuideStepRoutineProcess(int32_t guideStep, std::string className, LookupRoot root)
    : GuideBase(guideStep), mClassName(std::move(className)), mRoot(root) {}

// Routines made by Step capture the process's own pointer, so a table belongs to the object that
// built it and must not be carried over to another one.
void GuideStepRoutineProcess::SetStepRoutines(std::vector<StepRoutine> routines) { mRoutines = std::move(routines); }

void GuideStepRoutineProcess::Init() { InitAtFirstSubStep(); }

bool GuideStepRoutineProcess::CheckStart() {
  const GuidanceManager* driver = manager();
  // These tests come before CanStart because an override may act as well as answer: the tarot
  // guide closes screens in its own. It must not do so while another step is current.
  if (!driver || driver->mCurrentStep != mGuideStep || mIsOver) return false;
  return CanStart();
}

bool GuideStepRoutineProcess::CanStepBegin(int32_t subStep) {
  const StepRoutine* routine = RoutineOrAbandon(subStep);
  // A routine that answers false leaves the process where it is, so the question can be put again.
  // A sub-step without a routine is abandoned already here.
  return routine && routine->run(true);
}

void GuideStepRoutineProcess::StartStep(int32_t subStep) {
  const StepRoutine* routine = RoutineOrAbandon(subStep);
  // Unlike in CanStepBegin, false is final here: the window could not be built, so the process
  // gives up its turn.
  if (routine && !routine->run(false)) Abandon();
}

void GuideStepRoutineProcess::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)subGuideStep;
  LoadStepDoneWhenReached(guideStep);
}

void GuideStepRoutineProcess::EndStep(int32_t subStep) {
  // With a table of 1 to 4 whose last entry is named "Last", ending 3 goes to 4, while ending 4
  // finishes the step and then switches the mask off.
  if (subStep == LastSubStep()) FinishStep();
  else NextSubStep(subStep);
  ActionAfterEndStep(subStep);
}

void GuideStepRoutineProcess::NextSubStep(int32_t subStep) {
  std::vector<SubStepValue> values;
  values.reserve(mRoutines.size());
  for (const StepRoutine& routine : mRoutines) values.push_back(static_cast<SubStepValue>(routine.value));
  // The successor follows table order, not arithmetic, so gaps between values do no harm. EndStep
  // does not come here for the last sub-step.
  const SubStepValue next =
      EnumHelper::EnumNext(static_cast<SubStepValue>(subStep), std::span<const SubStepValue>(values));
  if (manager()) GotoStep(static_cast<int32_t>(next));
}

void GuideStepRoutineProcess::ActionAfterEndStep(int32_t subStep) {
  if (subStep == LastSubStep()) GuideWindow::DisableMask();
}

const GuideStepRoutineProcess::StepRoutine* GuideStepRoutineProcess::GetStepMethod(int32_t subStep) const {
  // The result points into mRoutines and holds only until the table is replaced. The first entry
  // with the value decides, even if its routine is empty.
  for (const StepRoutine& routine : mRoutines)
    if (routine.value == subStep) return routine.run ? &routine : nullptr;
  return nullptr;
}

int32_t GuideStepRoutineProcess::LastSubStep() const {
  for (const StepRoutine& routine : mRoutines)
    if (routine.name == "Last") return routine.value;
  // Without an entry named "Last" the final entry counts as the last one; an empty table gives 0.
  return mRoutines.empty() ? 0 : mRoutines.back().value;
}

const GuideStepRoutineProcess::StepRoutine* GuideStepRoutineProcess::RoutineOrAbandon(int32_t subStep) {
  // Without a driver there is nothing to abandon to, so this returns null without logging.
  if (!manager()) return nullptr;
  if (const StepRoutine* routine = GetStepMethod(subStep)) return routine;
  // The log shows the enumerator's name if the value is in the table without a routine, otherwise
  // the bare number: value 9 in a table of 1 to 4 is logged as "9".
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

GameObject* GuideStepRoutineProcess::FindUnderResourcePanel(std::string_view path) {
  return GuideLookups::FindUnder(UISystemDashboard::resourcePanel(), path);
}

// ---- Windows ----------------------------------------------------------------------------

bool GuideStepRoutineProcess::ShowWindow(const GuideLookups::StepWindow& window) {
  // With its end-button target gone there is nothing the player could tap to go on.
  if (!window.endButton || !HasLookupRoot()) return false;
  return GuideLookups::ShowStep(mSubStep, window) != nullptr;
}

bool GuideStepRoutineProcess::ShowTapAnywhere(const GuideLookups::StepWindow& window,
                                              const GuideConditions::TapAnywhere& how) {
  return HasLookupRoot() && GuideConditions::ShowTapAnywhere(mSubStep, window, how) != nullptr;
}

bool GuideStepRoutineProcess::ShowOnControl(GameObject* control, const std::string& tipKey, bool icon) {
  return HasLookupRoot() && GuideConditions::ShowOnControl(mSubStep, control, tipKey, 150.0f, icon) != nullptr;
}

bool GuideStepRoutineProcess::ShowBesideHighlight(GameObject* target, const std::string& tipKey, glm::vec3 shift) {
  if (!target) return false;
  // The window has to be up first, since it is the window that works out the highlight position. A
  // target at x = 400 with a shift of -350 puts the tip at x = 50; ShowWindow then fills in the
  // same sub-step's window.
  GuideWindow* shown = GuideWindow::Show(mSubStep);
  if (!shown) return false;
  const glm::vec3 at = shown->GetHighlightPosition(GuideLookups::CanvasOfCanvasObject(), target) + shift;
  return ShowWindow({.lift = target, .endButton = target, .tipKey = tipKey, .tipAt = at});
}

// ---- Shared sub-steps ---------------------------------------------------------------------

bool GuideStepRoutineProcess::RunOpeningStep(bool check, bool worldMapTest, const std::string& tipKey) {
  // The process passes itself in because this check can also move its counters on, when the
  // opening is skipped.
  if (check)
    return GuideConditions::ResultConfirmCanBegin(*this, GuideConditions::ResultSkip::BothCounters, worldMapTest);
  return HasLookupRoot() && GuideConditions::ShowOnResultConfirm(mSubStep, tipKey) != nullptr;
}

bool GuideStepRoutineProcess::RunModeSelectionStep(bool check, std::string_view buttonName, const std::string& tipKey,
                                                   float offsetY, glm::vec3 tipShift) {
  if (check) return GuideConditions::ModeButtonReady(buttonName);
  return HasLookupRoot() &&
         GuideConditions::ShowOnModeButton(mSubStep, buttonName, tipKey, offsetY, tipShift) != nullptr;
}

bool GuideStepRoutineProcess::RunTrayStep(bool check, std::string_view trayPath, const std::string& tipKey) {
  if (check) return GuideConditions::CastleLoaded();
  return ShowOnControl(Find(trayPath), tipKey);
}
