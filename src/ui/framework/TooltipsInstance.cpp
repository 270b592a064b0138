/*
 * Runs one tooltip panel through showing, hiding and going inactive. Show and Hide set state and
 * timers, and Tick carries them forward: it does the pending layout, placement and spring-in, then
 * the hide countdown, then the dynamic refresh. SpringIn stores the point from which the panel
 * comes out, and Hide sends it back there. Panel, trigger and owner are held through Ref and
 * looked up at each use, since they may be gone by then. The Fit, label and button helpers serve
 * the derived kinds.
 */
#include "ui/framework/TooltipsInstance.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/framework/BounceGeneric.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemTooltips.h"

namespace {

// Appear and retreat springs: strength, tightness.
constexpr float kAlphaInStrength = 150.0f, kAlphaInTightness = 20.0f;
constexpr float kAlphaOutStrength = 500.0f, kAlphaOutTightness = 35.0f;
constexpr float kMoveStrength = 180.0f, kMoveTightness = 22.0f;
constexpr float kScaleStrength = 300.0f, kScaleTightness = 28.0f;
// SpringIn starts the panel at this scale and lets it grow to 1; Hide leaves the scale alone.
constexpr float kAppearScale = 0.92f;
// How far from its place, toward the widget, the panel springs out from.
constexpr float kVanishDistance = 20.0f;

// A canvas point in the space of the rectangle (its pivot at the origin).
glm::vec2 ToLocal(const RectTransform& space, glm::vec2 canvasPoint) {
  const RectTransform::Placement p = space.CanvasPlacement();
  // A zero scale is replaced by 1 to avoid dividing by zero. With the pivot at (100, 50) and a
  // scale of 2, the canvas point (140, 50) becomes (20, 0).
  const glm::vec2 scale{p.scale.x != 0.0f ? p.scale.x : 1.0f, p.scale.y != 0.0f ? p.scale.y : 1.0f};
  return (canvasPoint - p.pivot) / scale;
}

glm::vec2 CanvasSize(const RectTransform& panel) {
  glm::vec2 size{UIStatics::canvasWidth(), UIStatics::canvasHeight()};
  // Falls back to the panel's root canvas while the shared size is not positive on both axes.
  if (size.x > 0.0f && size.y > 0.0f) return size;
  if (Canvas* canvas = panel.rootCanvas()) return canvas->canvasSize();
  return size;
}

// The panel's position spring drives its anchored position: the rectangle is placed by
// it, not by the transform's local position.
BounceGeneric* StartMove(RectTransform& panel, const glm::vec3& rest) {
  // Both callbacks capture a Ref instead of a pointer, so once the panel is gone the setter does
  // nothing and the getter gives zero.
  Ref<RectTransform> target(&panel);
  return BounceGeneric::Begin(
      panel.gameObject(), rest, glm::vec3(0.0f),
      [target](const glm::vec3& v) {
        if (RectTransform* rt = target.Get()) rt->SetAnchoredPosition({v.x, v.y});
      },
      [target] {
        RectTransform* rt = target.Get();
        return rt ? glm::vec3(rt->anchoredPosition(), 0.0f) : glm::vec3(0.0f);
      });
}

}  // namespace

TooltipsTrigger* TooltipsInstance::trigger() const { return mTrigger.Get(); }
RectTransform* TooltipsInstance::root() const { return mRoot.Get(); }
UISystemTooltips* TooltipsInstance::owner() const { return mOwner.Get(); }

void TooltipsInstance::Setup(UISystemTooltips& owner, GameObject& panel) {
  mOwner = Ref<UISystemTooltips>(&owner);
  mRoot = Ref<RectTransform>(panel.GetComponent<RectTransform>());
  mCanvasGroup = Ref<CanvasGroup>(panel.GetComponent<CanvasGroup>());
  // Init comes after the members are set because a kind may call ListenToButton, PanelSize or
  // SetPanelSize from it, and these read mOwner or mRoot.
  Init(panel);
  panel.SetActive(false);
}

void TooltipsInstance::Show(TooltipsTrigger& trigger) {
  mTrigger = Ref<TooltipsTrigger>(&trigger);
  RefreshContent(trigger);
  if (RectTransform* root = mRoot.Get()) root->gameObject().SetActive(true);
  if (CanvasGroup* group = mCanvasGroup.Get()) {
    // The panel is active from here but still has its old size and place, so it stays transparent
    // until the next Tick has laid it out.
    group->SetAlpha(0.0f);
    // A previous hide may have switched touches off, and the panel is reused.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
  }
  mShowPending = true;
  // A negative value means that no hide is running, so this cancels one in progress.
  mHidePending = -1.0f;
}

void TooltipsInstance::Hide() {
  if (RectTransform* root = mRoot.Get()) {
    BounceUIAlpha* alpha = BounceUIAlpha::Begin(root->gameObject(), 0.0f, 0.0f);
    alpha->SetStrength(kAlphaOutStrength);
    alpha->SetTightness(kAlphaOutTightness);
    // The position spring keeps the strength and tightness it was last given.
    (void)StartMove(*root, mVanishPos);
  }
  // Tick counts this down and deactivates the panel at the end; the springs started above only
  // move and fade it.
  mHidePending = hideDelay;
}

bool TooltipsInstance::autoHide() const {
  const TooltipsTrigger* trigger = mTrigger.Get();
  return !trigger || trigger->autoHide();
}

void TooltipsInstance::Tick(float deltaTime) {
  if (mShowPending) {
    mShowPending = false;
    if (TooltipsTrigger* trigger = mTrigger.Get()) {
      // The order matters: Place reads the panel size that Layout sets, and SpringIn takes the
      // position set by Place as its resting point.
      Layout();
      Place(*trigger);
      SpringIn(*trigger);
    } else {
      // The trigger died before its first tick. The countdown started here already loses this
      // tick's deltaTime below.
      Hide();
    }
  }
  // With ticks of 0.125 s the value goes 0.375, 0.25, 0.125, 0: touches stop at 0.25, the first
  // value under 0.3, and the panel goes inactive at 0.
  if (mHidePending > 0.0f) {
    mHidePending -= deltaTime;
    CanvasGroup* group = mCanvasGroup.Get();
    // Testing interactable makes the switch-off happen once per hide.
    if (group && group->interactable() && mHidePending < setNotInteractableDelay) {
      group->SetBlocksRaycasts(false);
      group->SetInteractable(false);
    }
    if (mHidePending <= 0.0f) {
      mHidePending = -1.0f;
      if (RectTransform* root = mRoot.Get()) root->gameObject().SetActive(false);
      // Dropping the trigger ends the dynamic refresh below and makes autoHide answer true.
      mTrigger = nullptr;
    }
  }
  // This also runs while the panel is fading out, until the trigger is dropped. Layout and Place
  // are not repeated here.
  if (TooltipsTrigger* trigger = mTrigger.Get(); trigger && trigger->isDynamic()) RefreshContent(*trigger);
}

glm::vec2 TooltipsInstance::PlaceBeside(glm::vec2 c, glm::vec2 e, glm::vec2 size, glm::vec2 canvas,
                                        float horizontalOffset, float verticalOffset) {
  const float w = size.x, h = size.y, W = canvas.x, H = canvas.y;
  float x = c.x + horizontalOffset;
  // Measures how far the panel's left edge lies beyond the canvas's left edge, which is at -W/2;
  // zero when it is inside.
  const float pushRight = std::max(0.0f, -W / 2.0f - (x - w / 2.0f));
  x += pushRight;
  // Uses x after the push to the right, so for a panel wider than the canvas the right edge is
  // aligned and the left one overflows. On a canvas 1000 wide, a panel 200 wide at x = 450 is
  // pushed left by 50, to 400.
  const float pushLeft = std::max(0.0f, w / 2.0f + x - W / 2.0f);
  float y = c.y - e.y - h / 2.0f - verticalOffset;
  // On a canvas 800 high the limit is 120 - 400 = -280. With c.y = -250, e.y = 20, h = 100 and an
  // offset of 10, y below is -330 and the bottom edge -380, so the panel goes above, to y = -170.
  if (y - h / 2.0f < verticalBorderCushion - H / 2.0f) y = c.y + e.y + h / 2.0f + verticalOffset;
  return {x - pushLeft, y};
}

void TooltipsInstance::Place(TooltipsTrigger& trigger) {
  RectTransform* panel = mRoot.Get();
  RectTransform* parent = panel ? panel->parentRect() : nullptr;
  RectTransform* widget = trigger.cachedTransform();
  // With a piece missing the panel keeps its last position, and SpringIn still runs from there.
  if (!panel || !parent || !widget) return;
  const UIRect bounds = widget->CanvasRect();
  const glm::vec2 a = ToLocal(*parent, bounds.min()), b = ToLocal(*parent, bounds.max());
  // A negative scale in the parent swaps the converted corners, so they are sorted again before
  // centre and half extents are taken.
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  panel->SetAnchoredPosition(PlaceBeside((lo + hi) * 0.5f, (hi - lo) * 0.5f, panel->rect().size(), CanvasSize(*panel),
                                         trigger.horizontalOffset(), trigger.verticalOffset()));
}

void TooltipsInstance::SpringIn(TooltipsTrigger& trigger) {
  RectTransform* panel = mRoot.Get();
  if (!panel) return;
  GameObject& object = panel->gameObject();
  if (CanvasGroup* group = mCanvasGroup.Get()) group->SetAlpha(0.0f);
  BounceUIAlpha* alpha = BounceUIAlpha::Begin(object, 1.0f, 0.0f);
  alpha->SetStrength(kAlphaInStrength);
  alpha->SetTightness(kAlphaInTightness);

  const glm::vec3 placed(panel->anchoredPosition(), 0.0f);
  // Starting from the panel's own place makes the distance zero when there is no parent or widget;
  // the panel then appears without sliding.
  glm::vec3 widget = placed;
  if (RectTransform* parent = panel->parentRect(); parent && trigger.cachedTransform())
    widget = glm::vec3(ToLocal(*parent, trigger.cachedTransform()->CanvasPivot()), 0.0f);
  const glm::vec3 toward = widget - placed;
  const float length = glm::length(toward);
  // The length test avoids dividing by zero. A widget 80 straight above gives the direction (0,
  // 1), so the panel starts 20 above its place.
  mVanishPos = length > 0.0f ? placed + kVanishDistance * (toward / length) : placed;
  mVanishPos.z = 0.0f;
  // Moved to the starting point before the spring begins, since the spring's getter reads the
  // anchored position.
  panel->SetAnchoredPosition({mVanishPos.x, mVanishPos.y});
  BounceGeneric* move = StartMove(*panel, placed);
  move->SetStrength(kMoveStrength);
  move->SetTightness(kMoveTightness);

  panel->transform().SetLocalScale(glm::vec3(kAppearScale));
  BounceScale* scale = BounceScale::Begin(object, glm::vec3(1.0f), glm::vec3(0.0f));
  scale->SetStrength(kScaleStrength);
  scale->SetTightness(kScaleTightness);
}

void TooltipsInstance::ReportAbsentScreen(const char* screenClass) {
  // Static, so all panels share it and a class is reported once per run, whichever panel meets it
  // first.
  static std::set<std::string, std::less<>> reported;
  if (reported.emplace(screenClass).second)
    Log::Warning("{0} is not in this build; the tooltip's button opens nothing", screenClass);
}

void TooltipsInstance::SetPanelSize(float width, float height) {
  RectTransform* panel = mRoot.Get();
  if (!panel) return;
  panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

float TooltipsInstance::FitHeight(Text* label) {
  RectTransform* rect = label ? label->rectTransform() : nullptr;
  if (!rect) return 0.0f;
  // Rounded up so that the rectangle is never smaller than the text: 41.2 becomes 42. Because the
  // height depends on wrapping, set the label's width before calling this.
  const float height = std::ceil(label->preferredHeight());
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  return height;
}

float TooltipsInstance::FitWidth(Text* label) {
  RectTransform* rect = label ? label->rectTransform() : nullptr;
  if (!rect) return 0.0f;
  const float width = std::ceil(label->preferredWidth());
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  return width;
}

Ref<Text> TooltipsInstance::FindLabel(GameObject& panel, const char* name) {
  return Ref<Text>(ExtensionFunctions::FindInHierarchy<Text>(&panel, name));
}

void TooltipsInstance::SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->SetText(std::move(text));
}

glm::vec2 TooltipsInstance::PanelSize() const {
  const RectTransform* panel = mRoot.Get();
  return panel ? panel->rect().size() : glm::vec2(0.0f);
}

Button* TooltipsInstance::ListenToButton(GameObject& panel, const char* name, std::function<void()> handler) {
  Button* button = ExtensionFunctions::FindInHierarchy<Button>(&panel, name);
  // The instance belongs to the screen: the listener goes with it.
  if (button) button->onClick().AddListener(Ref<Object>(mOwner.Get()), std::move(handler));
  return button;
}
