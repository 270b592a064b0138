/*
 * Runs the single guide window: shows it for a sub-step, points at controls and puts them back
 * afterwards. Show finds or builds the window and stores the sub-step; callers then add lifts, end
 * buttons, a tip and the icon, at positions worked out in the guide canvas's coordinates. Lifts
 * and the icon arrive through delayed routines, while Update glides the tip and fades the pointer
 * in. HideAllComponent stops the pending routines before it undoes the rest, so nothing turns up
 * late. Show has to come before AddEndBtnToTarget, because an end button takes the sub-step Show
 * stored.
 */
#include "ui/guidance/GuideWindow.h"

#include <algorithm>
#include <string_view>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "render/SwipeEffectComponent.h"
#include "ui/framework/AdaptiveCanvas.h"
#include "ui/guidance/GuideHighLightComponent.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideSmoothDamp.h"
#include "ui/guidance/GuideStepEndBtn.h"

namespace {

constexpr std::string_view kWindowClone = "(Clone)";
constexpr float kWindowShownMaskAlpha = 0.6f;
constexpr float kWindowTipHalfWidth = 220.0f;  // the tip box's half width the placement keeps clear
constexpr float kWindowTipMargin = 20.0f;
constexpr float kWindowTipPadding = 28.0f;  // around the tip text inside its frame
constexpr glm::vec2 kWindowReference{1920.0f, 1080.0f};

// Cuts the suffix off an instantiated object's name, so that "GuideCanvas(Clone)" becomes
// "GuideCanvas" and Show's search by name finds it next time.
void WindowStripClone(GameObject& o) {
  const std::string& name = o.name();
  if (name.size() >= kWindowClone.size() &&
      name.compare(name.size() - kWindowClone.size(), kWindowClone.size(), kWindowClone) == 0)
    o.SetName(std::string_view(name).substr(0, name.size() - kWindowClone.size()));
}

// The first object of the name among the loaded scenes' roots and their subtrees.
GameObject* WindowFindInScenes(std::string_view name) {
  GameObject* found = nullptr;
  // Returning false ends the walk at the first hit; a root that is no longer alive is passed over.
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    if (root.IsAlive()) found = root.FindDeep(name);  // self first
    return found == nullptr;
  });
  return found;
}

// The guide canvas beside the main canvas: under its parent, or a root of its scene. A
// scene without a main canvas (a battle's, whose screens bring their own canvases) gets
// it as a root of the active scene, drawn over every screen.
Canvas* WindowMakeGuideCanvas(Canvas* mainCanvas) {
  if (!mainCanvas) {
    GameObject* made = Instantiate(Resources::Load("Prefabs/Common/GuideCanvas"), nullptr);
    if (!made) return nullptr;
    WindowStripClone(*made);
    return made->GetComponent<Canvas>();
  }
  Canvas& main = *mainCanvas;
  GameObject& mainObject = main.gameObject();
  GameObject* made = Instantiate(Resources::Load("Prefabs/Common/GuideCanvas"), mainObject.parent());
  if (!made) return nullptr;
  // A clone without a parent can come up in another scene than the main canvas's, so it is moved
  // there.
  if (!mainObject.parent() && mainObject.scene() && made->scene() != mainObject.scene())
    Engine::Current().MoveToScene(*made, *mainObject.scene());
  WindowStripClone(*made);
  Canvas* canvas = made->GetComponent<Canvas>();
  if (canvas && main.renderMode() == RenderMode::ScreenSpaceCamera) {
    // Lifted controls draw with the main canvas's camera; the guide must rank with them.
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    GameObject* camera = WindowFindInScenes("UICamera");
    canvas->SetWorldCamera(camera ? camera->GetComponent<Camera>() : main.worldCamera());
  }
  return canvas;
}

// Scales one axis by reference aspect over screen aspect and drops z. Against 1920x1080, a
// 2400x1080 screen gives 1.778 / 2.222 = 0.8, so x 500 becomes 400; a 1440x1080 screen gives
// 1.333, so y 300 becomes 400. A size of zero returns the position unchanged, which also avoids a
// division by zero.
glm::vec3 WindowAdaptToReference(glm::vec2 reference, glm::vec3 v) {
  const glm::vec2 screen = Screen::size();
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.y <= 0.0f) return v;
  const float aspect = screen.x / screen.y;
  const float ref = reference.x / reference.y;
  if (aspect < ref) return {v.x, v.y * ref / aspect, 0.0f};
  return {v.x * ref / aspect, v.y, 0.0f};
}

// A scaler counts only when its reference height is above zero, since WindowAdaptToReference
// divides by that height.
glm::vec2 WindowReferenceOf(const Canvas* canvas) {
  if (canvas)
    if (const CanvasScaler* scaler = canvas->gameObject().GetComponent<CanvasScaler>())
      if (scaler->referenceResolution().y > 0.0f) return scaler->referenceResolution();
  return kWindowReference;
}

void WindowSetActive(RectTransform* rt, bool active) {
  if (rt) rt->gameObject().SetActive(active);
}

}  // namespace

// Null when the template, the canvas or the window component is missing. sInstance is set only
// once all three are there, so a failed call leaves no half-made window behind and the next call
// tries again.
GuideWindow* GuideWindow::Show(int32_t subStep) {
  GuideWindow* window = sInstance.Get();
  if (!window) {
    auto windowTemplate = Resources::Load("Prefabs/Common/GuideWindow");
    if (!windowTemplate) return nullptr;
    Canvas* guideCanvas = nullptr;
    if (GameObject* existing = WindowFindInScenes("GuideCanvas")) guideCanvas = existing->GetComponent<Canvas>();
    if (!guideCanvas) guideCanvas = WindowMakeGuideCanvas(GuideLookups::CanvasOfCanvasObject());
    if (!guideCanvas) return nullptr;
    GameObject* made = Instantiate(windowTemplate, &guideCanvas->gameObject());
    window = made ? made->GetComponent<GuideWindow>() : nullptr;
    if (!window) {
      if (made) Object::Destroy(made);
      Log::Error("GuideWindow: the window template has no GuideWindow");
      return nullptr;
    }
    WindowStripClone(*made);
    sInstance = window;
    // A new window starts with tip, pointer and icon off, whatever the template has active.
    window->HideAllComponent();
    window->mGuideCanvas = guideCanvas;
  }
  // A reused window is not emptied here: the lifts, end buttons and tip of the previous sub-step
  // stay until Clear.
  window->mGuideStep = subStep;
  window->ShowWindow();
  window->SetMaskAlpha(kWindowShownMaskAlpha);
  return window;
}

void GuideWindow::Clear() {
  if (GuideWindow* w = sInstance.Get()) w->HideAllComponent();
}

void GuideWindow::EnableMask() {
  if (GuideWindow* w = sInstance.Get())
    if (Image* mask = w->mMask.Get()) mask->gameObject().SetActive(true);
}

// Switches the mask object off and leaves its alpha alone; the next ShowWindow switches it on
// again.
void GuideWindow::DisableMask() {
  if (GuideWindow* w = sInstance.Get())
    if (Image* mask = w->mMask.Get()) mask->gameObject().SetActive(false);
}

void GuideWindow::Start() {
  mCanvasGroup = gameObject().GetComponent<CanvasGroup>();
  if (RectTransform* tips = mTipsContainer.Get())
    if (Button* end = tips->gameObject().GetComponentAt<Button>("EndIcon"))
      // The tip's end mark is only a cue to tap the target; tapping it skips nothing.
      end->onClick().AddListener(Ref<Object>(this), [] {});
}

void GuideWindow::Update() {
  const float dt = Time::deltaTime();
  // showTips stays set after the tip has arrived, so the tip is activated and placed again each
  // frame until HideAllComponent or a tip with effect None clears the flag.
  if (showTips)
    if (RectTransform* tips = mTipsContainer.Get()) {
      tips->gameObject().SetActive(true);
      // Placed before the step is taken, so the tip is first seen exactly at its start point.
      // tipsStartPosition doubles as the moving position.
      tips->SetAnchoredPosition(glm::vec2(tipsStartPosition));
      tipsStartPosition = GuideSmoothDamp::Step(tipsStartPosition, tipsTargetPostion, dt * tipsMoveSpeed, dt);
    }
  if (highlightIconActive)
    if (RectTransform* pointer = mPointer.Get())
      if (CanvasGroup* group = pointer->gameObject().GetComponent<CanvasGroup>())
        group->SetAlpha(GuideSmoothDamp::Step(group->alpha(), 1.0f, dt * highlightAlphaSpeed, dt));
}

void GuideWindow::OnDestroy() {
  // Another window's end must not make Show forget the registered one.
  if (sInstance.Get() == this) sInstance = {};
}

void GuideWindow::AddHighLightTarget(GameObject* target, int32_t orderInLayer) {
  if (!target) {
    Log::Error("GuideWindow Add HighLight to Null");
    return;
  }
  // The handle is kept so that HideAllComponent can cancel a lift that is still waiting.
  mPendingRoutines.push_back(StartRoutine(LiftAfterDelay(target, orderInLayer)));
}

// Deferred so the target's screen has laid out (and set up its own canvas) first.
Routine GuideWindow::LiftAfterDelay(Ref<GameObject> target, int32_t order) {
  co_await WaitSeconds(0.1f);
  // The target may have been destroyed during the wait, hence the Ref.
  GameObject* o = target.Get();
  if (!o) co_return;
  // Lifted twice in one sub-step: the first lift keeps the settings to restore.
  GuideHighLightComponent* lift = o->GetComponent<GuideHighLightComponent>();
  const bool again = lift != nullptr;
  if (!lift) lift = o->AddComponent<GuideHighLightComponent>();
  // An order of 0 or below keeps the order the component already has, 8 for a new one.
  if (order > 0) lift->order = order;
  if (again) {
    // The flag makes the component's next Update apply the new order; the target is not listed a
    // second time.
    lift->RunGuide = true;
    co_return;
  }
  // Listed only now, so HideContent and ClearHighLightTargets pass over a target whose lift is
  // still waiting.
  highlightTargets.push_back(target);
}

void GuideWindow::AddEndBtnToTarget(GameObject* target) {
  if (!target) return;
  auto* end = target->AddComponent<GuideStepEndBtn>();
  end->AddBtnListener(mGuideStep);
  // Listed before the refresh, which searches mEndButtons to decide whether the mask takes
  // touches.
  mEndButtons.push_back(end);
  RefreshMaskTouch();
}

// Goes through screen coordinates, so that a control on another canvas and an object in the world
// both end up in guide canvas coordinates, with the origin in the middle. offsetY is added last,
// in those units. The target must not be null; both callers check it.
glm::vec2 GuideWindow::TargetPoint(Canvas* canvas, GameObject* target, float offsetY) const {
  glm::vec2 screen{0.0f};
  const RectTransform* rt = target->GetComponent<RectTransform>();
  if (const Canvas* targetCanvas = rt ? rt->rootCanvas() : nullptr) {
    // A widget: its rectangle's centre, wherever its pivot is.
    screen = targetCanvas->CanvasToScreen(rt->CanvasRect().center());
  } else {
    // An object outside any canvas: the given canvas's camera comes first, then the main camera.
    // With neither, its world x and y are taken as screen coordinates.
    Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    if (!camera) camera = Camera::main();
    const glm::vec3 world = target->transform().position();
    screen = camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
  }
  const Canvas* guide = mGuideCanvas.Get();
  // Without a guide canvas the result is the pixel offset from the screen's middle: (1200, 540) on
  // 1920x1080 gives (240, 0).
  glm::vec2 local = guide ? guide->ScreenToCanvas(screen) : screen - Screen::size() * 0.5f;
  local.y += offsetY;
  return local;
}

// The tip's half width also serves as its clearance at the top. On a canvas 1080 high, a target at
// y 400 with offset 150 gives 550; 550 + 220 exceeds 540, so the tip moves to 550 - 300 - 220 =
// 30.
glm::vec3 GuideWindow::GetTipsPosition(Canvas* canvas, GameObject* target, float offsetY) {
  if (!target) return glm::vec3(0.0f);
  glm::vec2 p = TargetPoint(canvas, target, offsetY);
  const float halfWidth = GetCanvasWidth() * 0.5f;
  // On a canvas 1920 wide, x 900 would reach 1120, past the edge at 960, so it becomes 960 - 220 -
  // 20 = 720; the left side mirrors this.
  if (p.x - kWindowTipHalfWidth < -halfWidth) p.x = -halfWidth + kWindowTipHalfWidth + kWindowTipMargin;
  else if (p.x + kWindowTipHalfWidth > halfWidth) p.x = halfWidth - kWindowTipHalfWidth - kWindowTipMargin;
  // Too near the top: the tip goes below the target instead.
  if (p.y + kWindowTipHalfWidth > GetCanvasHeight() * 0.5f) p.y = p.y - 2.0f * offsetY - kWindowTipHalfWidth;
  // Moves the container at once as well as returning the point. The two can differ, because
  // CavasAdapt may scale the returned one.
  if (RectTransform* tips = mTipsContainer.Get()) tips->SetAnchoredPosition(p);
  return CavasAdapt(canvas, glm::vec3(p, 0.0f));
}

// Unlike the tip, the ring is not kept clear of the edges, as it has to sit on the target itself.
// The icon moves at once, and PlaceIconAfterDelay places it again at the position it is given.
glm::vec3 GuideWindow::GetHighlightPosition(Canvas* canvas, GameObject* target) {
  if (!target) return glm::vec3(0.0f);
  const glm::vec2 p = TargetPoint(canvas, target, 0.0f);
  if (RectTransform* icon = mHighlightIcon.Get()) icon->SetAnchoredPosition(p);
  return CavasAdapt(canvas, glm::vec3(p, 0.0f));
}

void GuideWindow::AddTips(const std::string& text, glm::vec3 position, TipsEffect effect) {
  RectTransform* tips = mTipsContainer.Get();
  if (Text* label = mTipsText.Get()) {
    label->SetText(text);
    // The frame fits the text's height at the label's width.
    if (tips) {
      const float width = label->rectTransform() ? label->rectTransform()->rect().width : 0.0f;
      // The padding counts twice, above and below: a text 60 high gets a frame of 60 + 56 = 116.
      const float height = label->GetPreferredHeight(width) + 2.0f * kWindowTipPadding;
      tips->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
  }
  tipsTargetPostion = position;
  showTips = true;
  switch (effect) {
    case TipsEffect::MoveFromLeft:
      // Only one axis travels: x runs from -700 to its target while y is right from the start. The
      // other directions work alike.
      tipsStartPosition = {-700.0f, position.y, 0.0f};
      break;
    case TipsEffect::MoveFromRight:
      tipsStartPosition = {700.0f, position.y, 0.0f};
      break;
    case TipsEffect::MoveFromBottom:
      tipsStartPosition = {position.x, -1100.0f, 0.0f};
      break;
    case TipsEffect::MoveFromTop:
      tipsStartPosition = {position.x, 900.0f, 0.0f};
      break;
    case TipsEffect::None:
      // Without an effect the tip is placed right here, and the cleared flag keeps Update from
      // moving it.
      showTips = false;
      tipsStartPosition = position;
      if (tips) {
        tips->gameObject().SetActive(true);
        tips->SetAnchoredPosition(glm::vec2(position));
      }
      break;
    default:
      // Start and target are equal, so the tip stands still; the next Update makes it visible.
      tipsStartPosition = position;
      break;
  }
}

void GuideWindow::SetHighlightIcon(glm::vec3 position, bool pointerReverse, bool highlightIconOnly) {
  mPendingRoutines.push_back(StartRoutine(PlaceIconAfterDelay(position, pointerReverse, highlightIconOnly)));
}

Routine GuideWindow::PlaceIconAfterDelay(glm::vec3 position, bool pointerReverse, bool highlightIconOnly) {
  // Twice the lift's 0.1 s, so that the target is normally raised before the icon appears.
  co_await WaitSeconds(0.2f);
  highlightIconActive = true;
  if (RectTransform* icon = mHighlightIcon.Get()) {
    icon->gameObject().SetActive(true);
    icon->SetAnchoredPosition(glm::vec2(position));
  }
  if (highlightIconOnly) co_return;
  RectTransform* pointer = mPointer.Get();
  if (!pointer) co_return;
  // Starts invisible; Update brings the alpha up to 1 from here.
  if (CanvasGroup* group = pointer->gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(0.0f);
  // The negative x scale mirrors the pointer, and its offset changes sides with it. For a ring at
  // (300, 100) the pointer goes to (360, 60), or to (240, 60) when reversed.
  pointer->gameObject().transform().SetLocalScale(pointerReverse ? glm::vec3(-1, 1, 1) : glm::vec3(1, 1, 1));
  pointer->SetAnchoredPosition(glm::vec2(position) + (pointerReverse ? glm::vec2(-60, -40) : glm::vec2(60, -40)));
  // This call also activates the pointer, which is why the icon-only case returns before it.
  PointerMoveOffset(pointerReverse ? glm::vec3(-10, -10, 0) : glm::vec3(-10, 10, 0));
}

void GuideWindow::PointerMoveFromTo(glm::vec3 from, glm::vec3 to) {
  RectTransform* pointer = mPointer.Get();
  if (!pointer) return;
  pointer->gameObject().SetActive(true);
  if (auto* swipe = pointer->gameObject().GetComponent<SwipeEffectComponent>()) swipe->SetFromAndEndPostion(from, to);
}

void GuideWindow::PointerMoveOffset(glm::vec3 offset) {
  RectTransform* pointer = mPointer.Get();
  if (!pointer) return;
  // Activated even when it has no swipe component; the pointer then shows without being given a
  // movement.
  pointer->gameObject().SetActive(true);
  if (auto* swipe = pointer->gameObject().GetComponent<SwipeEffectComponent>()) swipe->SetOffset(offset);
}

void GuideWindow::PointerSetSpeed(float speed, float comebackSpeed) {
  if (RectTransform* pointer = mPointer.Get())
    if (auto* swipe = pointer->gameObject().GetComponent<SwipeEffectComponent>()) {
      swipe->speed = speed;
      swipe->comebackSpeed = comebackSpeed;
    }
}

GameObject* GuideWindow::AddExtraMask(glm::vec2 position, glm::vec2 size, float alpha) {
  GameObject* parent = gameObject().Find("ExtraMasks");
  // A template without an "ExtraMasks" child gets the patches directly under the window.
  if (!parent) parent = &gameObject();
  GameObject* o = GameObject::Create("ExtraMask", parent);
  o->SetLayer(gameObject().layer());
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  Image* dark = o->AddComponent<Image>();
  dark->SetColor({0.0f, 0.0f, 0.0f, alpha});
  // Only darkens: a tap on it reaches the mask below, which ends a tap-anywhere sub-step.
  dark->SetRaycastTarget(false);
  // The window destroys the patch in ClearExtraMasks, so the returned pointer must not be used
  // after that.
  mExtraMasks.push_back(o);
  return o;
}

void GuideWindow::SetMaskAlpha(float alpha) {
  if (Image* mask = mMask.Get()) {
    glm::vec4 c = mask->color();
    c.w = alpha;
    mask->SetColor(c);
  }
  RefreshMaskTouch();
}

// A visible mask takes the taps that would reach the screens below. A fully transparent one lets
// them through, unless an end button sits on the mask or on the window itself, where the tap has
// to arrive to end the sub-step. To be called after each change to the mask's alpha or to
// mEndButtons.
void GuideWindow::RefreshMaskTouch() {
  Image* mask = mMask.Get();
  if (!mask) return;
  bool endsHere = false;
  for (const Ref<GuideStepEndBtn>& e : mEndButtons)
    if (const GuideStepEndBtn* end = e.Get())
      endsHere = endsHere || &end->gameObject() == &mask->gameObject() || &end->gameObject() == &gameObject();
  mask->SetRaycastTarget(mask->color().w > 0.0f || endsHere);
}

// Lifted controls are not part of the content and would stay visible above it, so they are
// switched off as well.
void GuideWindow::HideContent() {
  WindowSetActive(mContent.Get(), false);
  for (const Ref<GameObject>& t : highlightTargets)
    if (GameObject* o = t.Get()) o->SetActive(false);
}

// Activating a control again triggers its lift component's OnEnable, so the lift is applied once
// more on a following Update.
void GuideWindow::ShowContent() {
  WindowSetActive(mContent.Get(), true);
  for (const Ref<GameObject>& t : highlightTargets)
    if (GameObject* o = t.Get()) o->SetActive(true);
}

void GuideWindow::StopPendingRoutines() {
  for (const RoutineHandle& h : mPendingRoutines) StopRoutine(h);
  // Routines that ran to their end leave their handles in the list until this point.
  mPendingRoutines.clear();
}

void GuideWindow::HideAllComponent() {
  // First, because a lift still waiting would otherwise raise its target after the targets were
  // cleared.
  StopPendingRoutines();
  ClearHighLightTargets();
  WindowSetActive(mTipsContainer.Get(), false);
  WindowSetActive(mPointer.Get(), false);
  WindowSetActive(mHighlightIcon.Get(), false);
  highlightIconActive = false;
  showTips = false;
  ClearExtraMasks();
  // The window object stays active. With alpha 0 and the end buttons already gone, the mask no
  // longer takes touches.
  SetMaskAlpha(0.0f);
}

void GuideWindow::ClearHighLightTargets() {
  for (const Ref<GameObject>& t : highlightTargets) {
    GameObject* o = t.Get();
    if (!o) continue;
    if (auto* lift = o->GetComponent<GuideHighLightComponent>()) {
      // Has to run before the component is destroyed, since the settings to restore are kept in
      // it.
      lift->ClearGuide();
      // Destroyed at once: LiftAfterDelay looks for this component and would take a leftover for
      // an earlier lift, and so not list the target.
      Object::DestroyImmediate(lift);
    }
  }
  highlightTargets.clear();
  // Every end button this window armed goes, on a lifted control or not: one left behind
  // would raise its old sub-step at a later tap.
  for (const Ref<GuideStepEndBtn>& e : mEndButtons)
    if (GuideStepEndBtn* end = e.Get()) {
      // The listener sits on the button, which may outlive this component, so it is removed first.
      end->RemoveBtnListener();
      Object::DestroyImmediate(end);
    }
  mEndButtons.clear();
  RefreshMaskTouch();
}

void GuideWindow::ClearExtraMasks() {
  for (const Ref<GameObject>& m : mExtraMasks)
    if (GameObject* o = m.Get()) Object::DestroyImmediate(o);
  mExtraMasks.clear();
}

void GuideWindow::ShowWindow() {
  gameObject().SetActive(true);
  // Brings the mask back after DisableMask.
  if (Image* mask = mMask.Get(); mask && !mask->gameObject().activeSelf()) mask->gameObject().SetActive(true);
  SetMaskAlpha(kWindowShownMaskAlpha);
}

// Without a guide canvas, width and height fall back to the 1920x1080 reference.
float GuideWindow::GetCanvasWidth() const {
  const Canvas* guide = mGuideCanvas.Get();
  return guide ? guide->canvasSize().x : kWindowReference.x;
}

float GuideWindow::GetCanvasHeight() const {
  const Canvas* guide = mGuideCanvas.Get();
  return guide ? guide->canvasSize().y : kWindowReference.y;
}

glm::vec3 GuideWindow::CavasAdapt(Canvas* canvas, glm::vec3 position) const {
  if (!canvas) return position;
  const AdaptiveCanvas* adaptive = canvas->gameObject().GetComponent<AdaptiveCanvas>();
  // Only a canvas that adapts by scaling changes the position; with another method, or none, it is
  // returned as it came.
  if (!adaptive || adaptive->method != AdaptiveCanvas::Method::Scale) return position;
  return WindowAdaptToReference(WindowReferenceOf(canvas), position);
}

// Scales whether or not the guide canvas has an AdaptiveCanvas, unlike CavasAdapt, and uses the
// 1920x1080 reference when there is no canvas.
glm::vec3 GuideWindow::ResolutionAdapt(glm::vec3 position) const {
  return WindowAdaptToReference(WindowReferenceOf(mGuideCanvas.Get()), position);
}

// The window's parts are bound by these names. The code checks each part for null where it uses
// it, so a template lacking one simply goes without it.
void GuideWindow::Register() {
  ComponentRegistry::Register<GuideWindow>("GuideWindow")
      .Property("mMask", &GuideWindow::mMask)
      .Property("mContent", &GuideWindow::mContent)
      .Property("mTipsContainer", &GuideWindow::mTipsContainer)
      .Property("mTipsText", &GuideWindow::mTipsText)
      .Property("mHighlightIcon", &GuideWindow::mHighlightIcon)
      .Property("mPointer", &GuideWindow::mPointer)
      .Property("tipsMoveSpeed", &GuideWindow::tipsMoveSpeed)
      .Property("highlightAlphaSpeed", &GuideWindow::highlightAlphaSpeed);
}
