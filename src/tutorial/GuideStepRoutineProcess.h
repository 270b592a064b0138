#pragma once
// GuideStepRoutineProcess: the guide processes that introduce one feature or game mode in
// a short chain of sub-steps, each run by one step routine chosen by the sub-step's name
// in the process's SubStepEnum (RunStepS1, ..., RunStepLast). A routine called with
// check = true answers whether its sub-step may begin (some also move state on); with
// check = false it builds the sub-step's guide window and answers whether it could.
//
// The mechanism is shared here: the dispatch, the start at sub-step 1, the saved step that
// counts the process as done, the move to the next sub-step, the end of the last one, the
// opening sub-step at the battle result (skipped when the castle hub is already open) and
// the mode-selection sub-steps. A process gives its table of {value, name, routine}, its
// own start conditions and its own routines. A sub-step with no routine, or a routine
// that cannot build its window, abandons the process: the driver moves on to the next
// step and, as nothing was saved, the process is offered again at the next start.
// Controls and screens are looked up afresh at every call. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "tutorial/GuideConditions.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideLookups.h"

class GameObject;

class GuideStepRoutineProcess : public GuideBase {
 public:
  // One value of the process's SubStepEnum, its enumerator name and its routine (empty:
  // the value has none).
  struct StepRoutine {
    int32_t value = 0;
    std::string_view name;
    std::function<bool(bool check)> run;
  };
  // Where the process looks up the controls of the screens it names no root for.
  enum class LookupRoot { CanvasObject, MainCanvas };
  // What ends a sub-step when no control of its own is tapped.
  using EndOn = GuideConditions::EndOn;

  void Init() override;
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override;
  void EndStep(int32_t subStep) override;

  // The value after subStep in SubStepEnum becomes both counters' sub-step, NotBegin.
  void NextSubStep(int32_t subStep);
  // Nothing is replayed after a load: these processes never resume.
  void ReloadAfterEndStep(int32_t subStep) { (void)subStep; }
  // After the last sub-step the guide mask goes off.
  void ActionAfterEndStep(int32_t subStep);
  // The routine of a sub-step, or null (no such value, or a value without a routine).
  const StepRoutine* GetStepMethod(int32_t subStep) const;
  // The value named "Last".
  int32_t LastSubStep() const;
  const std::string& ClassName() const { return mClassName; }

 protected:
  GuideStepRoutineProcess(int32_t guideStep, std::string className, LookupRoot root);

  // The table of SubStepEnum, in declaration order; set by the derived constructor.
  void SetStepRoutines(std::vector<StepRoutine> routines);
  template <class P, class E>
  StepRoutine Step(E value, std::string_view name, bool (P::*routine)(bool)) {
    return {static_cast<int32_t>(value), name,
            [this, routine](bool check) { return (static_cast<P*>(this)->*routine)(check); }};
  }

  // The process's own start conditions, asked once its step is the driver's and it is not
  // over.
  virtual bool CanStart() { return true; }

  // ---- Lookups ------------------------------------------------------------------------
  // The object at the path below the process's lookup root, or null.
  GameObject* Find(std::string_view path) const;
  // The process's lookup root exists (the routines that need it answer false otherwise).
  bool HasLookupRoot() const;
  // The resource panel's object at the path (the dashboard's top bar), or null.
  static GameObject* FindUnderResourcePanel(std::string_view path);

  // ---- Windows --------------------------------------------------------------------------
  // The usual window for the process's sub-step; false when no window could be shown or
  // the end-button target is missing.
  bool ShowWindow(const GuideLookups::StepWindow& window);
  // A window that a tap anywhere ends, for the process's sub-step; false when none could
  // be shown.
  bool ShowTapAnywhere(const GuideLookups::StepWindow& window, const GuideConditions::TapAnywhere& how);
  // The usual window on one control: lifted, ended on, with the tip and the icon beside it.
  bool ShowOnControl(GameObject* control, const std::string& tipKey, bool icon = true);
  // A tip beside a control: the control's highlight position moved by `shift`.
  bool ShowBesideHighlight(GameObject* target, const std::string& tipKey, glm::vec3 shift);

  // ---- Shared sub-steps -------------------------------------------------------------------
  // The opening sub-step: at the battle result's confirm button, skipped to sub-step 2
  // (both counters) when the castle hub is already open; with `worldMapTest` an open world
  // map holds it.
  bool RunOpeningStep(bool check, bool worldMapTest, const std::string& tipKey);
  // The mode-selection sub-step on the mode button `buttonName` (GuideConditions'
  // mode-button window).
  bool RunModeSelectionStep(bool check, std::string_view buttonName, const std::string& tipKey, float offsetY,
                            glm::vec3 tipShift);
  // The castle hub open and loaded, with the tray's button lifted and ended on.
  bool RunTrayStep(bool check, std::string_view trayPath, const std::string& tipKey);
  // A sub-step on the control at `path` below screen S, begun once S is ready.
  template <class S>
  bool RunScreenControlStep(bool check, std::string_view path, const std::string& tipKey, bool icon = true) {
    S* screen = GuideLookups::Ready<S>();
    if (check) return screen != nullptr;
    return ShowOnControl(GuideLookups::FindUnder(screen, path), tipKey, icon);
  }
  // A word on screen S as a whole once it is ready, at a fixed place, ended by a tap on the
  // mask or the window.
  template <class S>
  bool RunScreenTipStep(bool check, EndOn end, const std::string& tipKey, glm::vec3 tipAt, bool clearMask) {
    if (check) return GuideLookups::Ready<S>() != nullptr;
    return ShowTapAnywhere({.tipKey = tipKey, .tipAt = tipAt}, {.endOn = end, .clearMask = clearMask});
  }

 private:
  void Abandon();
  // The routine of a sub-step; logs and abandons when there is none.
  const StepRoutine* RoutineOrAbandon(int32_t subStep);

  std::string mClassName;
  LookupRoot mRoot;
  std::vector<StepRoutine> mRoutines;
};
