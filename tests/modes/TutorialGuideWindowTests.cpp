// The guide window over a main canvas: its templates, lifting targets above the mask and
// putting them back, end buttons, tip placement and motion, the swipe pointer and the
// ring mask's mesh and closing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/VertexHelper.h"
#include "render/RenderComponents.h"
#include "render/SwipeEffectComponent.h"
#include "tutorial/GuideConditions.h"
#include "ui/framework/AdaptiveCanvas.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/guidance/GuidanceComponents.h"
#include "ui/guidance/GuidanceMask.h"
#include "ui/guidance/GuideHighLightComponent.h"
#include "ui/guidance/GuideStepEndBtn.h"
#include "ui/guidance/GuideWindow.h"

namespace tutorial_guide_window_tests {

constexpr float kFrame60 = 1.0f / 60.0f;

struct EndLog {
  std::vector<int> subSteps;
  void On(int subStep) { subSteps.push_back(subStep); }
};

class GuideWindowTest : public ScreenTest {
 protected:
  GuideWindowTest() {
    RegisterRenderComponents();
    RegisterGuidanceComponents();
    ends = std::make_shared<EndLog>();
    handler = Events::Subscribe(EventEnum::GuideStepEnd, ends, &EndLog::On);
  }
  ~GuideWindowTest() override { Events::Unsubscribe(EventEnum::GuideStepEnd, handler); }

  // A button of the main canvas at a canvas point whose clicks are counted.
  GameObject* MakeButton(const char* name, glm::vec2 position, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta({160, 80});
    (void)o->AddComponent<Image>();
    o->AddComponent<Button>()->onClick().AddListener([this, name] { clicks.push_back(name); });
    return o;
  }
  void Steps(int frames) { Step(frames, kFrame60); }
  void TapAt(const GameObject& o) {
    glm::vec2 point;
    ASSERT_TRUE(UITestDriver::ScreenCenter(o, point));
    UITestDriver::TapPoint(point);
    Steps(1);
  }

  std::shared_ptr<EndLog> ends;
  Events::HandlerPtr handler;
  std::vector<std::string> clicks;
};

// Show builds the guide canvas beside the main canvas as the screens' overlay canvas is
// built, and the window with every reference of the template bound; a second Show reuses
// both.
TEST_F(GuideWindowTest, ShowBuildsTheGuideCanvasAndTheWindowOnce) {
  ASSERT_NE(Resources::Load("Prefabs/Common/GuideCanvas"), nullptr);
  ASSERT_NE(Resources::Load("Prefabs/Common/GuideWindow"), nullptr);
  GuideWindow* window = GuideWindow::Show(3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GuideWindow::Instance(), window);
  EXPECT_EQ(window->gameObject().name(), "GuideWindow");
  EXPECT_EQ(window->mGuideStep, 3);

  Canvas* guide = window->mGuideCanvas.Get();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->gameObject().name(), "GuideCanvas");
  EXPECT_EQ(guide->gameObject().parent(), canvas->parent());
  EXPECT_EQ(guide->gameObject().scene(), canvas->scene());
  EXPECT_EQ(guide->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(guide->sortingLayerName(), "Guide");
  EXPECT_EQ(guide->sortingOrder(), 0);
  EXPECT_NE(guide->gameObject().GetComponent<GraphicRaycaster>(), nullptr);
  const CanvasScaler* scaler = guide->gameObject().GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution(), glm::vec2(1920, 1080));
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.5f);
  EXPECT_FLOAT_EQ(window->GetCanvasWidth(), 1920.0f);
  EXPECT_FLOAT_EQ(window->GetCanvasHeight(), 1080.0f);

  ASSERT_NE(window->mMask.Get(), nullptr);
  EXPECT_NE(dynamic_cast<GuidanceMask*>(window->mMask.Get()), nullptr);
  EXPECT_NE(window->mContent.Get(), nullptr);
  ASSERT_NE(window->mTipsContainer.Get(), nullptr);
  EXPECT_NE(window->mTipsText.Get(), nullptr);
  EXPECT_NE(window->mHighlightIcon.Get(), nullptr);
  ASSERT_NE(window->mPointer.Get(), nullptr);
  EXPECT_NE(window->mPointer->gameObject().GetComponent<CanvasGroup>(), nullptr);
  EXPECT_NE(window->mPointer->gameObject().GetComponent<SwipeEffectComponent>(), nullptr);
  EXPECT_NE(window->mTipsContainer->gameObject().GetComponentAt<Button>("EndIcon"), nullptr);
  EXPECT_NE(window->gameObject().Find("ExtraMasks"), nullptr);
  EXPECT_FLOAT_EQ(window->mMask->color().w, 0.6f);

  // The content draws above the highest lift order.
  const Canvas* content = window->mContent->gameObject().GetComponent<Canvas>();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->effectiveSortingLayerRank(), Canvas::SortingLayerRank("Guide"));
  EXPECT_GT(content->effectiveSortingOrder(), 12);

  Steps(2);
  EXPECT_EQ(GuideWindow::Show(5), window);
  EXPECT_EQ(window->mGuideStep, 5);
  int guideCanvases = 0;
  for (GameObject* o : canvas->scene()->GetRootGameObjects()) guideCanvases += o->name() == "GuideCanvas";
  EXPECT_EQ(guideCanvases, 1);
}

// Over a main canvas drawn by a camera the guide canvas is drawn by the "UICamera" too,
// so that it ranks with the controls it lifts.
TEST_F(GuideWindowTest, OverACameraCanvasTheGuideCanvasTakesTheUICamera) {
  GameObject* cameraObject = GameObject::Create("UICamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  canvas->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
  GuideWindow* window = GuideWindow::Show(1);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->mGuideCanvas.Get(), nullptr);
  EXPECT_EQ(window->mGuideCanvas->renderMode(), RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(window->mGuideCanvas->worldCamera(), camera);
}

// A battle's scene has no main canvas: the guide canvas is a root of its own there, an
// overlay on the "Guide" layer, so that a sub-step over the battle's screens shows.
TEST_F(GuideWindowTest, ShowWithoutAMainCanvasMakesARootGuideCanvas) {
  GuideWindow::Clear();  // the static operations do nothing without a window
  GuideWindow::DisableMask();
  Object::DestroyImmediate(canvas);
  GuideWindow* window = GuideWindow::Show(1);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->mGuideCanvas.Get(), nullptr);
  EXPECT_EQ(window->mGuideCanvas->gameObject().parent(), nullptr);
  EXPECT_EQ(window->mGuideCanvas->renderMode(), RenderMode::ScreenSpaceOverlay);
}

// A target is lifted 0.1 s of game time after it is added, onto "Guide" at its order (8
// for 0), and clearing puts back exactly what it had: its own canvas's settings, or no
// canvas and no raycaster at all.
TEST_F(GuideWindowTest, LiftingAndClearingRestoreTheTargetExactly) {
  struct Case {
    const char* name;
    bool ownCanvas;
    int order;
    int lifted;
  };
  for (const Case& c : {Case{"no canvas, order 0", false, 0, 8}, Case{"own canvas, order 12", true, 12, 12},
                        Case{"own canvas, order 0", true, 0, 8}}) {
    SCOPED_TRACE(c.name);
    GameObject* target = MakeButton("Target", {0, 0});
    if (c.ownCanvas) {
      auto* own = target->AddComponent<Canvas>();
      own->SetSortingOrder(3);
      own->SetSortingLayerName("Default");
    }
    GuideWindow* window = GuideWindow::Show(1);
    ASSERT_NE(window, nullptr);
    window->AddHighLightTarget(target, c.order);
    Steps(5);  // 0.083 s
    EXPECT_EQ(target->GetComponent<GuideHighLightComponent>(), nullptr);
    Steps(3);
    Canvas* lifted = target->GetComponent<Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting());
    EXPECT_EQ(lifted->sortingLayerName(), "Guide");
    EXPECT_EQ(lifted->sortingOrder(), c.lifted);
    EXPECT_EQ(window->highlightTargets.size(), 1u);

    // Hiding and showing the content applies the lift again without forgetting what to
    // restore.
    window->HideContent();
    EXPECT_FALSE(target->activeSelf());
    window->ShowContent();
    Steps(2);

    GuideWindow::Clear();
    EXPECT_TRUE(window->highlightTargets.empty());
    EXPECT_EQ(target->GetComponent<GuideHighLightComponent>(), nullptr);
    if (c.ownCanvas) {
      Canvas* own = target->GetComponent<Canvas>();
      ASSERT_NE(own, nullptr);
      EXPECT_FALSE(own->overrideSorting());
      EXPECT_EQ(own->sortingOrder(), 3);
      EXPECT_EQ(own->sortingLayerName(), "Default");
    } else {
      EXPECT_EQ(target->GetComponent<Canvas>(), nullptr);
      EXPECT_EQ(target->GetComponent<GraphicRaycaster>(), nullptr);
    }
    Object::DestroyImmediate(target);
  }
}

// A target cleared, or destroyed, before its lift is due is never lifted; a missing one
// is logged.
TEST_F(GuideWindowTest, ALiftNotYetDueIsDroppedByClearAndByDestruction) {
  GameObject* cleared = MakeButton("Cleared", {0, 0});
  GameObject* destroyed = MakeButton("Destroyed", {300, 0});
  GuideWindow* window = GuideWindow::Show(2);
  ASSERT_NE(window, nullptr);
  window->AddHighLightTarget(cleared, 0);
  Steps(2);
  GuideWindow::Clear();
  window->AddHighLightTarget(destroyed, 0);
  Object::DestroyImmediate(destroyed);
  LogCapture log;
  window->AddHighLightTarget(nullptr, 0);
  Steps(12);
  EXPECT_EQ(cleared->GetComponent<GuideHighLightComponent>(), nullptr);
  EXPECT_EQ(cleared->GetComponent<Canvas>(), nullptr);
  EXPECT_TRUE(window->highlightTargets.empty());
  EXPECT_TRUE(log.Contains("GuideWindow Add HighLight to Null"));
}

// Under the mask only the lifted control takes the tap; its own click runs and its end
// button raises GuideStepEnd with the window's sub-step.
TEST_F(GuideWindowTest, OnlyTheLiftedControlTakesTheTapAndEndsTheSubStep) {
  GameObject* target = MakeButton("Summon", {400, -200});
  GameObject* other = MakeButton("Other", {-400, 200});
  GuideWindow* window = GuideWindow::Show(4);
  ASSERT_NE(window, nullptr);
  window->AddHighLightTarget(target, 0);
  window->AddEndBtnToTarget(target);
  TapAt(*target);  // not lifted yet: the mask takes it
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(ends->subSteps.empty());
  Steps(8);
  TapAt(*other);
  TapAt(*target);
  EXPECT_EQ(clicks, std::vector<std::string>{"Summon"});
  EXPECT_EQ(ends->subSteps, std::vector<int>{4});
}

// A transparent mask put in place ahead of a sub-step lets taps through to the screen;
// one that carries the sub-step's end button takes a tap anywhere and ends it.
TEST_F(GuideWindowTest, ATransparentMaskTakesTapsOnlyWhenItEndsTheSubStep) {
  GameObject* control = MakeButton("Control", {200, 100});
  GuideWindow* window = GuideWindow::Show(2);
  ASSERT_NE(window, nullptr);
  window->SetMaskAlpha(0.0f);
  TapAt(*control);
  EXPECT_EQ(clicks, std::vector<std::string>{"Control"});
  window->AddEndBtnToTarget(&window->mMask->gameObject());
  TapAt(*control);
  EXPECT_EQ(clicks, std::vector<std::string>{"Control"});
  EXPECT_EQ(ends->subSteps, std::vector<int>{2});
  GuideWindow::Clear();
  TapAt(*control);
  EXPECT_EQ(clicks, std::vector<std::string>({"Control", "Control"}));
}

// A word that a tap anywhere ends goes on at a tap on its tip, the tip's end mark (a button
// of its own above the mask) included, whether it ends on the mask or on the window, once
// each; on a sub-step of a control the mark stays a cue that ends nothing.
TEST_F(GuideWindowTest, ATapAnywhereWordAlsoEndsOnItsTipsEndMark) {
  for (const GuideConditions::EndOn endOn : {GuideConditions::EndOn::Mask, GuideConditions::EndOn::Window}) {
    SCOPED_TRACE(endOn == GuideConditions::EndOn::Mask ? "mask" : "window");
    for (const char* part : {"", "EndIcon"}) {
      ends->subSteps.clear();
      GuideWindow* window =
          GuideConditions::ShowTapAnywhere(5, {.tipKey = "word", .tipAt = glm::vec3(300, 200, 0)}, {.endOn = endOn});
      ASSERT_NE(window, nullptr);
      Steps(60);  // the tip has slid in
      GameObject& tip = window->mTipsContainer->gameObject();
      GameObject* tapped = *part ? tip.Find(part) : &tip;
      ASSERT_NE(tapped, nullptr);
      TapAt(*tapped);
      EXPECT_EQ(ends->subSteps, std::vector<int>{5}) << part;
      GuideWindow::Clear();
      EXPECT_EQ(tip.GetComponentAt<GuideStepEndBtn>("EndIcon"), nullptr);
      ASSERT_NE(tip.GetComponentAt<Button>("EndIcon"), nullptr) << "the mark keeps its own button";
    }
  }

  ends->subSteps.clear();
  GameObject* control = MakeButton("Control", {-400, -200});
  GuideWindow* window = GuideConditions::ShowOnControl(6, control, "word");
  ASSERT_NE(window, nullptr);
  Steps(60);
  TapAt(*window->mTipsContainer->gameObject().Find("EndIcon"));
  EXPECT_TRUE(ends->subSteps.empty());
}

// Clear takes off every end button the window armed, wherever it was: on the mask, on a
// control that was never lifted, on a lifted one; an added button goes with it, a
// disabled button of the control's own is enabled again, and a destroyed one is skipped.
TEST_F(GuideWindowTest, ClearRemovesEveryEndButtonTheWindowArmed) {
  GameObject* lifted = MakeButton("Lifted", {0, 0});
  GameObject* notLifted = MakeButton("NotLifted", {300, 0});
  notLifted->GetComponent<Button>()->SetEnabled(false);
  GameObject* gone = MakeButton("Gone", {-300, 0});
  GuideWindow* window = GuideWindow::Show(6);
  ASSERT_NE(window, nullptr);
  GameObject* mask = &window->mMask->gameObject();
  window->AddHighLightTarget(lifted, 0);
  window->AddEndBtnToTarget(lifted);
  window->AddEndBtnToTarget(notLifted);
  window->AddEndBtnToTarget(mask);
  window->AddEndBtnToTarget(gone);
  Steps(8);
  Object::DestroyImmediate(gone);
  GuideWindow::Clear();
  for (GameObject* o : {lifted, notLifted, mask}) EXPECT_EQ(o->GetComponent<GuideStepEndBtn>(), nullptr) << o->name();
  EXPECT_EQ(mask->GetComponent<Button>(), nullptr);
  ASSERT_NE(notLifted->GetComponent<Button>(), nullptr);
  EXPECT_TRUE(notLifted->GetComponent<Button>()->enabled());

  // Shown again for the next sub-step: a tap on the mask or on the old controls raises
  // nothing of the old sub-step.
  ASSERT_EQ(GuideWindow::Show(7), window);
  TapAt(*mask);
  TapAt(*lifted);
  EXPECT_TRUE(ends->subSteps.empty());
}

// Tips sit beside their target, at least 240 units inside the guide canvas's sides, and
// below the target when above would reach past the top.
TEST_F(GuideWindowTest, TipPositionsClampToTheGuideCanvas) {
  GuideWindow* window = GuideWindow::Show(1);
  ASSERT_NE(window, nullptr);
  Canvas* main = canvas->GetComponent<Canvas>();
  struct Case {
    glm::vec2 target;
    glm::vec3 tip;
  };
  for (const Case& c : {Case{{-900, 0}, {-720, 150, 0}}, Case{{900, 0}, {720, 150, 0}},
                        Case{{0, 250}, {0, 250 + 150 - 300 - 220, 0}}, Case{{100, -300}, {100, -150, 0}}}) {
    GameObject* target = MakeButton("Target", c.target);
    const glm::vec3 tip = window->GetTipsPosition(main, target, 150.0f);
    EXPECT_NEAR(tip.x, c.tip.x, 1e-3f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(tip.y, c.tip.y, 1e-3f) << c.target.x << "," << c.target.y;
    const glm::vec3 icon = window->GetHighlightPosition(main, target);
    EXPECT_NEAR(icon.x, c.target.x, 1e-3f);
    EXPECT_NEAR(icon.y, c.target.y, 1e-3f);
    Object::DestroyImmediate(target);
  }
  // A target whose pivot is off-centre is still pointed at in its middle.
  GameObject* corner = MakeButton("Corner", {0, 0});
  corner->GetComponent<RectTransform>()->SetPivot({0, 0});
  const glm::vec3 icon = window->GetHighlightPosition(main, corner);
  EXPECT_NEAR(icon.x, 80.0f, 1e-3f);
  EXPECT_NEAR(icon.y, 40.0f, 1e-3f);
}

// On a screen narrower than an adaptive canvas's reference, a canvas adapted in Scale
// mode stretches positions along its height; other methods leave them.
TEST_F(GuideWindowTest, ScaleAdaptationFollowsTheReferenceAspect) {
  GuideWindow* window = GuideWindow::Show(1);
  ASSERT_NE(window, nullptr);
  Screen::SetSize({900, 1950});  // 9 : 19.5
  GameObject* portrait = GameObject::Create("Portrait");
  (void)portrait->AddComponent<RectTransform>();
  Canvas* pc = portrait->AddComponent<Canvas>();
  portrait->AddComponent<CanvasScaler>()->SetReferenceResolution({900, 1600});
  auto* adaptive = portrait->AddComponent<AdaptiveCanvas>();
  const glm::vec3 scaled = window->CavasAdapt(pc, {100, 100, 0});
  EXPECT_FLOAT_EQ(scaled.x, 100.0f);
  EXPECT_NEAR(scaled.y, 121.875f, 1e-3f);
  adaptive->method = AdaptiveCanvas::Method::Letterbox;
  EXPECT_EQ(window->CavasAdapt(pc, {100, 100, 0}), glm::vec3(100, 100, 0));
  EXPECT_EQ(window->CavasAdapt(canvas->GetComponent<Canvas>(), {100, 100, 0}), glm::vec3(100, 100, 0));
}

// A tip slides in keeping about 0.7366 of its way each frame, a pointer fades in keeping
// about 0.9094 of its gap; a tip shown with None rests at once. At time scale 0 nothing
// moves and nothing is lifted or placed.
TEST_F(GuideWindowTest, TipsAndPointerMoveOnScaledTimeOnly) {
  GuideWindow* window = GuideWindow::Show(1);
  ASSERT_NE(window, nullptr);
  RectTransform* tips = window->mTipsContainer.Get();
  window->AddTips("Tap here", {100, 200, 0}, GuideWindow::TipsEffect::MoveFromLeft);
  Steps(1);  // the window starts
  Steps(1);
  EXPECT_TRUE(tips->gameObject().activeSelf());
  EXPECT_NEAR(window->tipsStartPosition.x, 100.0f - 800.0f * 0.7366f * 0.7366f, 0.5f);
  EXPECT_FLOAT_EQ(window->tipsStartPosition.y, 200.0f);
  Steps(60);
  EXPECT_NEAR(tips->anchoredPosition().x, 100.0f, 0.01f);

  GameObject* target = MakeButton("Target", {0, 0});
  Time::SetTimeScale(0.0f);
  window->AddTips("Again", {300, -100, 0}, GuideWindow::TipsEffect::MoveFromRight);
  window->AddHighLightTarget(target, 0);
  window->SetHighlightIcon({0, 0, 0}, false, false);
  Steps(30);
  EXPECT_EQ(window->tipsStartPosition, glm::vec3(700, -100, 0));
  EXPECT_EQ(target->GetComponent<GuideHighLightComponent>(), nullptr);
  EXPECT_FALSE(window->highlightIconActive);
  Time::SetTimeScale(1.0f);
  Steps(13);
  EXPECT_NE(target->GetComponent<GuideHighLightComponent>(), nullptr);
  EXPECT_TRUE(window->highlightIconActive);
  CanvasGroup* pointerGroup = window->mPointer->gameObject().GetComponent<CanvasGroup>();
  EXPECT_GT(pointerGroup->alpha(), 0.0f);
  EXPECT_LT(pointerGroup->alpha(), 0.5f);
  EXPECT_TRUE(window->mPointer->gameObject().activeSelf());
  EXPECT_TRUE(window->mHighlightIcon->gameObject().activeSelf());
  EXPECT_TRUE(window->mPointer->gameObject().GetComponent<SwipeEffectComponent>()->move);

  window->AddTips("At once", {-50, 60, 0}, GuideWindow::TipsEffect::None);
  EXPECT_FALSE(window->showTips);
  EXPECT_EQ(tips->anchoredPosition(), glm::vec2(-50, 60));
  Steps(10);
  EXPECT_EQ(tips->anchoredPosition(), glm::vec2(-50, 60));
}

// The tip box grows with its text, so a longer tip is never cut.
TEST_F(GuideWindowTest, TheTipBoxFitsItsText) {
  GuideWindow* window = GuideWindow::Show(1);
  ASSERT_NE(window, nullptr);
  window->AddTips("Tap", {0, 0, 0}, GuideWindow::TipsEffect::None);
  const float oneLine = window->mTipsContainer->sizeDelta().y;
  window->AddTips("Tap the summon altar to call your first hero, then tap it once more to see who answered", {0, 0, 0},
                  GuideWindow::TipsEffect::None);
  const float longer = window->mTipsContainer->sizeDelta().y;
  EXPECT_GT(longer, oneLine + 20.0f);
  const Text* label = window->mTipsText.Get();
  EXPECT_LE(label->GetPreferredHeight(label->rectTransform()->rect().width),
            label->rectTransform()->rect().height + 0.5f);
}

// Extra masks are black rectangles under "ExtraMasks", gone after a clear.
TEST_F(GuideWindowTest, ExtraMasksAreDarkRectanglesClearedWithTheWindow) {
  GuideWindow* window = GuideWindow::Show(1);
  ASSERT_NE(window, nullptr);
  GameObject* extra = window->AddExtraMask({0, 300}, {1920, 200}, 0.6f);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->parent(), window->gameObject().Find("ExtraMasks"));
  EXPECT_EQ(extra->GetComponent<Image>()->color(), glm::vec4(0, 0, 0, 0.6f));
  EXPECT_EQ(extra->GetComponent<RectTransform>()->sizeDelta(), glm::vec2(1920, 200));
  Ref<GameObject> ref(extra);
  GuideWindow::Clear();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(window->mExtraMasks.empty());
  EXPECT_FLOAT_EQ(window->mMask->color().w, 0.0f);
  GuideWindow::DisableMask();
  EXPECT_FALSE(window->mMask->gameObject().activeSelf());
  GuideWindow::Show(2);
  EXPECT_TRUE(window->mMask->gameObject().activeSelf());
}

// ---- The swipe pointer ------------------------------------------------------------------

class SwipePointerTest : public GuideWindowTest {
 protected:
  SwipeEffectComponent* MakePointer(glm::vec3 offset) {
    GameObject* o = GameObject::Create("Pointer", canvas);
    (void)o->AddComponent<RectTransform>();
    auto* swipe = o->AddComponent<SwipeEffectComponent>();
    swipe->offset = offset;
    return swipe;
  }
  static glm::vec2 At(const SwipeEffectComponent* s) {
    return s->gameObject().GetComponent<RectTransform>()->anchoredPosition();
  }
};

TEST_F(SwipePointerTest, AShortOffsetDoesNotMoveUntilALongerOneIsSet) {
  SwipeEffectComponent* swipe = MakePointer({0.005f, 0, 0});
  Steps(10);
  EXPECT_FALSE(swipe->move);
  EXPECT_EQ(At(swipe), glm::vec2(0, 0));
  swipe->SetFromAndEndPostion({50, 50, 0}, {80, 50, 0});
  Steps(10);
  EXPECT_EQ(At(swipe), glm::vec2(50, 50)) << "placed at its start, not started";
  swipe->SetOffset({20, 0, 0});
  EXPECT_EQ(swipe->fromPoint, glm::vec3(50, 50, 0));
  EXPECT_EQ(swipe->toPoint, glm::vec3(70, 50, 0));
  Steps(2);
  EXPECT_GT(At(swipe).x, 50.0f);
}

// Set before the pointer starts, the two points are picked up by its start and the swing
// begins from the start point; it turns within 0.1 of each end and never rests.
TEST_F(SwipePointerTest, PointsSetBeforeStartSwingBetweenBothEnds) {
  SwipeEffectComponent* swipe = MakePointer({0, 0, 0});
  swipe->SetFromAndEndPostion({10, 0, 0}, {10, 30, 0});
  float highest = 0.0f, lowestAfterTop = 100.0f;
  int turns = 0, last = swipe->direct;
  for (int i = 0; i < 240; ++i) {
    Steps(1);
    const glm::vec2 p = At(swipe);
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    highest = std::max(highest, p.y);
    if (turns > 0) lowestAfterTop = std::min(lowestAfterTop, p.y);
    if (swipe->direct != last) {
      // Each turn happens within 0.1 of the end just approached.
      EXPECT_LT(std::abs(p.y - (last == 1 ? 30.0f : 0.0f)), 0.1f) << "frame " << i;
      ++turns;
      last = swipe->direct;
    }
  }
  EXPECT_TRUE(swipe->move);
  EXPECT_GE(turns, 4);
  EXPECT_GT(highest, 29.9f);
  EXPECT_LT(highest, 30.0f + 1e-4f);
  EXPECT_LT(lowestAfterTop, 0.1f);
}

// ---- The ring mask ----------------------------------------------------------------------

TEST(GuidanceMaskMesh, FourPointsGiveEightVerticesAndTheRingsTriangles) {
  Engine engine;
  GameObject* o = GameObject::Create("Mask");
  (void)o->AddComponent<RectTransform>();
  auto* mask = o->AddComponent<GuidanceMask>();
  mask->vertexs = 4;
  mask->mInnerRadius = 10.0f;
  mask->mOuterRadius = 20.0f;
  mask->mCenterPosition = {5, 5, 0};
  mask->SetColor({1.0f, 0.5f, 0.0f, 0.6f});
  VertexHelper vh;
  mask->OnPopulateMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 8);
  const std::vector<uint32_t> expected = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7, 6, 7, 0, 0, 7, 1};
  EXPECT_EQ(vh.indices(), expected);
  // The first pair straight above the centre, then clockwise.
  EXPECT_NEAR(vh.vertices()[0].position.x, 5.0f, 1e-4f);
  EXPECT_NEAR(vh.vertices()[0].position.y, 15.0f, 1e-4f);
  EXPECT_NEAR(vh.vertices()[1].position.y, 25.0f, 1e-4f);
  EXPECT_NEAR(vh.vertices()[2].position.x, 15.0f, 1e-4f);
  EXPECT_NEAR(vh.vertices()[2].position.y, 5.0f, 1e-4f);
  EXPECT_EQ(vh.vertices()[5].color, (Color32{255, 127, 0, 153}));
}

// The hole starts at 1800, is below 70 after 24 frames (about 62.9) whatever the frame
// rate, is set to 2 on the next frame, and does not close while game time stands still.
TEST(GuidanceMaskMesh, SetCenterClosesTheHoleOnScaledTime) {
  for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
    Engine engine;
    GameObject* o = GameObject::Create("Mask");
    (void)o->AddComponent<RectTransform>();
    auto* mask = o->AddComponent<GuidanceMask>();
    engine.Step(dt);
    mask->SetCenter({100, 0, 0});
    EXPECT_FLOAT_EQ(mask->mInnerRadius, 1800.0f);
    Time::SetTimeScale(0.0f);
    engine.Step(dt);
    EXPECT_FLOAT_EQ(mask->mInnerRadius, 1800.0f);
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 23; ++i) engine.Step(dt);
    EXPECT_GT(mask->mInnerRadius, 70.0f);
    engine.Step(dt);
    EXPECT_NEAR(mask->mInnerRadius, 62.9f, 0.1f);
    EXPECT_TRUE(mask->IsMoving());
    engine.Step(dt);
    EXPECT_FLOAT_EQ(mask->mInnerRadius, 2.0f);
    EXPECT_FALSE(mask->IsMoving());

    mask->SetNoShrink();
    EXPECT_EQ(mask->mInnerRadius, 0.0f);
    EXPECT_EQ(mask->mCenterPosition, glm::vec3(0.0f));
    EXPECT_FALSE(mask->IsMoving());
  }
}

}  // namespace tutorial_guide_window_tests
