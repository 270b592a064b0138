#pragma once
// GuideSubStepProcess: the shape the simple tutorial steps share. Each runs its own
// SubStepEnum in declaration order from sub-step 1 and never resumes mid-way: a saved
// step at or past its own counts the step as done at the castle load. After the last
// sub-step the step ends and the guide window's mask goes; a step may take the mask away
// after other sub-steps too. The derived process answers CheckStart, CanStepBegin and
// StartStep; the helpers below are the checks and windows several of them repeat.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/EnumHelper.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideSteps.h"

class GameObject;
class GuideWindow;

class GuideSubStepProcess : public GuideBase {
 public:
  // A process whose sub-steps are the values of E (its last one named Last, the order
  // from EnumTraits<E>).
  template <class E>
  GuideSubStepProcess(int32_t guideStep, std::type_identity<E>)
      : GuideBase(guideStep), mNext(&NextOf<E>), mLast(static_cast<int32_t>(E::Last)) {}

  void Init() override { InitAtFirstSubStep(); }
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override;
  // The last sub-step ends the step; any other moves both counters to the next one.
  void EndStep(int32_t subStep) override;

  // An ended sub-step's follow-up: the mask goes after the last one and after each of
  // `maskOffAfter`.
  void ActionAfterEndStep(int32_t subStep);
  // Both counters to the sub-step after `subStep`, state NotBegin.
  void NextSubStep(int32_t subStep);

 protected:
  // ---- Start conditions -----------------------------------------------------------------
  // The driver is on this process's step and the process is not over.
  bool OnOwnStep() const;
  // The campaign chapter the account has reached (0 before the account record arrives).
  static int32_t CurrentChapter();
  // The castle hub is open and has finished loading.
  static bool CastleLoaded();
  // The castle hub is loaded and the world map is not open over it.
  static bool CastleLoadedWithoutWorldMap();

  // ---- Sub-step checks ------------------------------------------------------------------
  // The result skip of a first sub-step that taps the battle result's confirm button: with
  // the castle open the battle is long over, so only the driver's counter moves to 2 (the
  // process's own stays, and the end of sub-step 2 is saved as sub-step 1). True when it
  // moved.
  bool SkipResultFromCastle();
  // The battle result is open and loaded.
  static bool BattleResultLoaded();

  // ---- Windows --------------------------------------------------------------------------
  // The usual window: `target` lifted, its end button, the tip of `tipKey` (none when
  // empty) above it and the pointer on it.
  static void ShowOn(int32_t subStep, GameObject* target, const std::string& tipKey, float offsetY = 150.0f);
  // A mode selection map's button: its image enabled, the button lifted, its child
  // "Button" with the end button, the pointer and the tip.
  static void ShowOnModeButton(int32_t subStep, GameObject* modeButton, const std::string& tipKey);
  // The window at mask alpha 0 (the check places it before the sub-step shows).
  static void PreMask(int32_t subStep);
  // A dark band across the whole canvas width, from `bottom` to `top` in guide-canvas y
  // (0 at the centre), cut at the canvas's edges.
  struct DarkBand {
    float bottom = -kEdge;
    float top = kEdge;
  };
  static constexpr float kEdge = 1.0e6f;  // beyond any canvas edge
  // The window shown as in `window`, its own mask fully transparent, the bands darkening
  // what the sub-step does not point at (DarkBand{}: the whole canvas), and the end button
  // on the mask or on the window itself, so that a tap anywhere ends the sub-step.
  enum class EndOn { Mask, Window };
  static GuideWindow* ShowTapAnywhere(int32_t subStep, const GuideLookups::StepWindow& window,
                                      const std::vector<DarkBand>& bands, EndOn endOn = EndOn::Mask);

  // Sub-steps after which the mask goes, besides the last.
  std::vector<int32_t> mMaskOffAfter;

 private:
  template <class E>
  static int32_t NextOf(int32_t subStep) {
    return static_cast<int32_t>(EnumHelper::EnumNext(static_cast<E>(subStep)));
  }

  int32_t (*mNext)(int32_t) = nullptr;
  int32_t mLast = 0;
};
