#pragma once
// GuideWindow: the overlay a tutorial sub-step shows: a dimming mask over the whole
// screen, the controls the player is meant to use lifted above it (GuideHighLightComponent),
// a highlight icon and a bobbing pointer on the target, a tip text sliding in beside it,
// optional extra dark rectangles, and end buttons (GuideStepEndBtn) that turn a tap into
// the sub-step-end event. One window, made from "Prefabs/Common/GuideWindow" under the
// guide canvas ("Prefabs/Common/GuideCanvas", sorting layer "Guide") by the first Show
// and reused while it exists. Positions are local units of the guide canvas. Main
// thread only.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Canvas;
class CanvasGroup;
class GameObject;
class GuideStepEndBtn;
class Image;
class RectTransform;
class Text;

class GuideWindow : public Component {
 public:
  enum class TipsEffect : int32_t {
    MoveFromLeft = 0,
    MoveFromRight = 1,
    MoveFromBottom = 2,
    MoveFromTop = 3,
    None = 4
  };

  // ---- Static operations (nothing while no window exists, except Show) ----------------
  // Makes the window on first use, stores the sub-step the end buttons report, shows it
  // with mask alpha 0.6 and returns it. The guide canvas goes beside the root "Canvas", or
  // is a root of its own where the scene has none (a battle's).
  static GuideWindow* Show(int32_t subStep);
  // The window, or null.
  static GuideWindow* Instance() { return sInstance.Get(); }
  static void Clear();
  static void EnableMask();
  static void DisableMask();

  // ---- Instance operations --------------------------------------------------------------
  // Lifts the object above the mask 0.1 s of game time later (order above 0, else 8).
  void AddHighLightTarget(GameObject* target, int32_t orderInLayer);
  void AddEndBtnToTarget(GameObject* target);
  glm::vec3 GetTipsPosition(Canvas* canvas, GameObject* target, float offsetY);
  void AddTips(const std::string& text, glm::vec3 position, TipsEffect effect);
  glm::vec3 GetHighlightPosition(Canvas* canvas, GameObject* target);
  void SetHighlightIcon(glm::vec3 position, bool pointerReverse, bool highlightIconOnly);
  void PointerMoveFromTo(glm::vec3 from, glm::vec3 to);
  void PointerMoveOffset(glm::vec3 offset);
  void PointerSetSpeed(float speed, float comebackSpeed);
  GameObject* AddExtraMask(glm::vec2 position, glm::vec2 size, float alpha);
  void SetMaskAlpha(float alpha);
  void HideContent();
  void ShowContent();
  void HideAllComponent();
  void ClearHighLightTargets();
  void ClearExtraMasks();
  void ShowWindow();
  float GetCanvasWidth() const;
  float GetCanvasHeight() const;
  glm::vec3 CavasAdapt(Canvas* canvas, glm::vec3 position) const;
  glm::vec3 ResolutionAdapt(glm::vec3 position) const;

  // ---- Template references and state ---------------------------------------------------
  Ref<Image> mMask;
  Ref<RectTransform> mContent;
  Ref<RectTransform> mTipsContainer;
  Ref<Text> mTipsText;  // a rich-text label
  Ref<RectTransform> mHighlightIcon;
  Ref<RectTransform> mPointer;
  int32_t mGuideStep = 0;
  Ref<Canvas> mGuideCanvas;
  std::vector<Ref<GameObject>> highlightTargets;
  Ref<CanvasGroup> mCanvasGroup;
  bool highlightIconActive = false;
  bool showTips = false;
  glm::vec3 tipsStartPosition{0.0f};
  glm::vec3 tipsTargetPostion{0.0f};
  float tipsMoveSpeed = 2.0f;
  float highlightAlphaSpeed = 4.0f;
  std::vector<Ref<GameObject>> mExtraMasks;

  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The mask stops touches while it dims the screen or carries an end button (a tap
  // anywhere ends the sub-step); a transparent mask put in place ahead of a sub-step
  // lets them through, so a player never faces a screen that takes no tap.
  void RefreshMaskTouch();
  Routine LiftAfterDelay(Ref<GameObject> target, int32_t order);
  Routine PlaceIconAfterDelay(glm::vec3 position, bool pointerReverse, bool highlightIconOnly);
  // The target's centre (plus offsetY) in guide-canvas units.
  glm::vec2 TargetPoint(Canvas* canvas, GameObject* target, float offsetY) const;
  void StopPendingRoutines();

  static inline Ref<GuideWindow> sInstance;
  // Every end button AddEndBtnToTarget armed since the last clear, wherever it sits.
  std::vector<Ref<GuideStepEndBtn>> mEndButtons;
  // Lifts and the icon placement still waiting: a clear stops them, so a cleared
  // sub-step lifts nothing afterwards.
  std::vector<RoutineHandle> mPendingRoutines;
};
