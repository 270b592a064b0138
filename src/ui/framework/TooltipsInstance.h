#pragma once
// TooltipsInstance: one panel of the tooltips screen, the base of the seven kinds. The
// screen creates one per kind over its panel child and reuses it for every tooltip of
// that kind.
//
//   idle          panel inactive
//   show pending  after Show, until the next tick: the tick lays the panel out, places
//                 it beside the trigger's widget and springs it in (alpha, position from
//                 the widget's side, scale)
//   shown         until Hide
//   hiding        hidePending counting down from 0.5 s of unscaled time: the panel fades
//                 and retreats, stops taking touches 0.3 s before the end, then goes
//                 inactive
// Show from any state cancels a running hide. A trigger destroyed while its show is
// pending turns the show into a hide. A dynamic trigger's content is refreshed every
// tick while it lives. Main thread only.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Ref.h"

class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class TooltipsTrigger;
class UISystemTooltips;

class TooltipsInstance {
 public:
  // The panel hangs below its widget unless its bottom would come closer than this to
  // the canvas bottom; then it sits above.
  static constexpr float verticalBorderCushion = 120.0f;
  static constexpr float hideDelay = 0.5f;
  static constexpr float setNotInteractableDelay = 0.3f;

  TooltipsInstance() = default;
  virtual ~TooltipsInstance() = default;
  TooltipsInstance(const TooltipsInstance&) = delete;
  TooltipsInstance& operator=(const TooltipsInstance&) = delete;

  // Takes the panel (its rectangle and canvas group), lets the kind find its children,
  // then deactivates the panel.
  void Setup(UISystemTooltips& owner, GameObject& panel);
  void Show(TooltipsTrigger& trigger);
  void Hide();
  void Tick(float deltaTime);
  // The trigger's autoHide; true once the trigger is gone.
  bool autoHide() const;

  // Read back by the screen, tests and the screen dump.
  TooltipsTrigger* trigger() const;
  RectTransform* root() const;
  bool showPending() const { return mShowPending; }
  float hidePending() const { return mHidePending; }
  const glm::vec3& vanishPos() const { return mVanishPos; }

  // Where a panel of size (w, h) goes beside the trigger rectangle whose bounds, in the
  // panel parent's space with the canvas centre at the origin, are centre c and half
  // extents e, on a canvas of size (canvasW, canvasH): below, or above near the bottom
  // edge, pushed inside the left and right edges.
  static glm::vec2 PlaceBeside(glm::vec2 c, glm::vec2 e, glm::vec2 size, glm::vec2 canvas, float horizontalOffset,
                               float verticalOffset);

 protected:
  // The kind's steps: find the panel's children, fill them from the trigger, size the
  // panel. Empty here.
  virtual void Init(GameObject& panel) { (void)panel; }
  virtual void RefreshContent(TooltipsTrigger& trigger) { (void)trigger; }
  virtual void Layout() {}

  UISystemTooltips* owner() const;
  // Sets the panel's size (width, height) keeping its anchors.
  void SetPanelSize(float width, float height);
  // Sizes the label's rectangle to its text as wrapped in its width (FitHeight) or
  // unwrapped (FitWidth) and returns that extent; 0 for a null label.
  static float FitHeight(Text* label);
  static float FitWidth(Text* label);
  // The label of that name in the panel (the panel first, then depth first), or null.
  static Ref<Text> FindLabel(GameObject& panel, const char* name);
  static void SetText(const Ref<Text>& label, std::string text);
  // Calls the handler when the button of that name in the panel is clicked, while the
  // screen lives; returns the button, or null when the panel has none.
  Button* ListenToButton(GameObject& panel, const char* name, std::function<void()> handler);
  // The panel's current size.
  glm::vec2 PanelSize() const;
  // Logs, the first time only per screen class, that a screen this panel opens is not in
  // this build.
  static void ReportAbsentScreen(const char* screenClass);

  Ref<RectTransform> mRoot;
  Ref<CanvasGroup> mCanvasGroup;
  Ref<UISystemTooltips> mOwner;
  Ref<TooltipsTrigger> mTrigger;

 private:
  void Place(TooltipsTrigger& trigger);
  void SpringIn(TooltipsTrigger& trigger);

  bool mShowPending = false;
  float mHidePending = -1.0f;
  glm::vec3 mVanishPos{0.0f};
};
