/*
 * Checks how UI canvases and the elements on them fit themselves to the screen, on real platform
 * objects driven by one engine per test. MakeCanvas builds a camera, canvas, scaler and
 * AdaptiveCanvas; the tests then read the effect back from the scaler's match value, the camera's
 * viewport and the canvas size. AdaptiveCanvas and AnchoredPosition act as their object becomes
 * active, so the screen size and fields must be set before that. StretchAndKeepAspect and
 * AdaptiveRectWidth act during a frame, so their results are read after engine.Step. The last test
 * sets the same components up from template text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "ui/framework/AdaptiveCanvas.h"
#include "ui/framework/AdaptiveRectWidth.h"
#include "ui/framework/AnchoredPosition.h"
#include "ui/framework/StretchAndKeepAspect.h"
#include "ui/framework/UIFrameworkComponents.h"

namespace {

using Method = AdaptiveCanvas::Method;

// Compares viewport rectangles held as x, y, width, height in fractions of the screen. A tolerance
// is needed because values such as 0.1 and 0.8 come out of float divisions. EXPECT rather than
// ASSERT lets one failure report all four parts.
void ExpectRect(const glm::vec4& actual, const glm::vec4& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
  EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}

class CanvasAdaptationTest : public ::testing::Test {
 protected:
  // The screen size is static and outlives the fixture, so a size set here would leak into the
  // next test. Some tests below never set one and count on the 1920 x 1080 default.
  void TearDown() override { Screen::ResetSize(); }

  // A camera-rendered canvas with a 16:9 scaler, its camera, and an AdaptiveCanvas
  // added last (it adapts as it is added, unless built disabled).
  AdaptiveCanvas* MakeCanvas(Method method, bool withScaler = true, bool disabled = false) {
    // The camera sits on an object of its own, not under the canvas, so destroying the canvas does
    // not remove it.
    mCamera = GameObject::Create("UICamera")->AddComponent<Camera>();
    mCanvasObject = GameObject::Create("Canvas");
    (void)mCanvasObject->AddComponent<RectTransform>();
    mCanvas = mCanvasObject->AddComponent<Canvas>();
    mCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    mCanvas->SetWorldCamera(mCamera);
    if (withScaler) {
      mScaler = mCanvasObject->AddComponent<CanvasScaler>();
      mScaler->SetReferenceResolution({1920, 1080});
      // Adapting writes 0 (match width) or 1 (match height), so a value still at 0.5 proves that
      // nothing adapted.
      mScaler->SetMatchWidthOrHeight(0.5f);
    }
    mCanvasObject->SetActive(false);  // so that fields are set before it wakes
    auto* adaptive = mCanvasObject->AddComponent<AdaptiveCanvas>();
    adaptive->method = method;
    adaptive->disabled = disabled;
    mCanvasObject->SetActive(true);
    return adaptive;
  }

  // Googletest builds a new fixture for each test, so no engine is shared between tests. As a
  // member it is there before MakeCanvas creates objects and is still alive during TearDown.
  Engine engine;
  // These point at what the latest MakeCanvas call built and own nothing. After a call without a
  // scaler, mScaler keeps its earlier value, so it must not be taken for the current canvas's
  // scaler.
  Camera* mCamera = nullptr;
  GameObject* mCanvasObject = nullptr;
  Canvas* mCanvas = nullptr;
  CanvasScaler* mScaler = nullptr;
};

// A 16:9 reference on screens of the same ratio, a 20:9 phone and a 4:3 tablet.
TEST_F(CanvasAdaptationTest, EachMethodFitsTheReferenceToTheScreensRatio) {
  const glm::vec4 full{0, 0, 1, 1};
  // match, canvas and viewport are the expected results. For Mixed at 2400 x 1080 the viewport
  // width is (16/9) / (20/9) = 0.8, leaving 0.1 on each side. At 2048 x 1536 Mixed matches width
  // instead: the scale is 2048 / 1920 = 1.0667 and the height 1536 / 1.0667 = 1440. Letterbox
  // there keeps 1920 x 1080 and a view (4/3) / (16/9) = 0.75 high, with bars of 0.125.
  struct Case {
    const char* name;
    Method method;
    glm::vec2 screen;
    float match;
    glm::vec2 canvas;
    glm::vec4 viewport;
  } cases[] = {
      {"16:9 Mixed scales, height matched", Method::Mixed, {1920, 1080}, 1, {1920, 1080}, full},
      {"16:9 Scale matches height", Method::Scale, {3840, 2160}, 1, {1920, 1080}, full},
      {"16:9 Letterbox leaves the full view", Method::Letterbox, {1280, 720}, 1, {1920, 1080}, full},
      {"20:9 Mixed pillarboxes", Method::Mixed, {2400, 1080}, 1, {1920, 1080}, {0.1f, 0, 0.8f, 1}},
      {"20:9 Scale widens the canvas", Method::Scale, {2400, 1080}, 1, {2400, 1080}, full},
      {"4:3 Mixed scales, taller canvas", Method::Mixed, {2048, 1536}, 0, {1920, 1440}, full},
      {"4:3 Letterbox bars above and below", Method::Letterbox, {2048, 1536}, 0, {1920, 1080}, {0, 0.125f, 1, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before MakeCanvas, which adapts to whatever size the screen has when the canvas
    // object is activated.
    Screen::SetSize(c.screen);
    AdaptiveCanvas* adaptive = MakeCanvas(c.method);
    EXPECT_FLOAT_EQ(mScaler->matchWidthOrHeight(), c.match);
    EXPECT_NEAR(adaptive->canvasWidth(), c.canvas.x, 1e-2f);
    EXPECT_NEAR(adaptive->canvasHeight(), c.canvas.y, 1e-2f);
    ExpectRect(mCamera->rect(), c.viewport);
    // The canvas itself then lays out at that size.
    EXPECT_NEAR(mCanvas->canvasSize().x, c.canvas.x, 0.5f);
    EXPECT_NEAR(mCanvas->canvasSize().y, c.canvas.y, 0.5f);
    // Both objects go, so that each case starts with a single canvas and a camera whose viewport
    // is untouched.
    Object::DestroyImmediate(mCanvasObject);
    Object::DestroyImmediate(&mCamera->gameObject());
  }
}

// Reading the size adapts afresh; a screen that turned from 20:9 to 4:3 under Mixed
// loses the pillarbox bars again.
TEST_F(CanvasAdaptationTest, ReadingTheSizeReadaptsToTheCurrentScreen) {
  Screen::SetSize({2400, 1080});
  AdaptiveCanvas* adaptive = MakeCanvas(Method::Mixed);
  ExpectRect(mCamera->rect(), {0.1f, 0, 0.8f, 1});
  Screen::SetSize({2048, 1536});
  // This call does the adapting, so it has to precede the two checks below; before it the camera
  // still holds the 20:9 viewport.
  EXPECT_NEAR(adaptive->canvasHeight(), 1440.0f, 1e-2f);
  ExpectRect(mCamera->rect(), {0, 0, 1, 1});
  EXPECT_FLOAT_EQ(mScaler->matchWidthOrHeight(), 0.0f);
}

// On this 20:9 screen a working Mixed or Letterbox would set match to 1 and narrow the viewport to
// 0.8, so an unchanged 0.5 and a full rectangle show that the adaptation was skipped.
TEST_F(CanvasAdaptationTest, MissingPiecesLeaveEverythingAsItWas) {
  Screen::SetSize({2400, 1080});
  {
    SCOPED_TRACE("disabled: nothing at creation");
    MakeCanvas(Method::Mixed, true, true);
    EXPECT_FLOAT_EQ(mScaler->matchWidthOrHeight(), 0.5f);
    ExpectRect(mCamera->rect(), {0, 0, 1, 1});
  }
  {
    SCOPED_TRACE("no scaler");
    for (Method m : {Method::Scale, Method::Letterbox, Method::Mixed}) {
      AdaptiveCanvas* adaptive = MakeCanvas(m, false);
      // Without a scaler there is no reference to fit to, and the size reads as 0 instead of the
      // screen's pixels.
      EXPECT_EQ(adaptive->canvasWidth(), 0.0f);
      ExpectRect(mCamera->rect(), {0, 0, 1, 1});
    }
  }
  {
    SCOPED_TRACE("letterbox on an overlay canvas, or without its camera");
    AdaptiveCanvas* adaptive = MakeCanvas(Method::Letterbox);
    // MakeCanvas has already letterboxed this camera and set match to 1. Both are put back by hand
    // so that the explicit Adapt call has something to change if it wrongly acts.
    mCamera->SetRect({0, 0, 1, 1});
    mCanvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    mScaler->SetMatchWidthOrHeight(0.5f);
    adaptive->Adapt();
    ExpectRect(mCamera->rect(), {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(mScaler->matchWidthOrHeight(), 0.5f);
    // Back to camera rendering, so that the missing camera is the only reason left for Adapt to do
    // nothing.
    mCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    mCanvas->SetWorldCamera(nullptr);
    adaptive->Adapt();
    EXPECT_FLOAT_EQ(mScaler->matchWidthOrHeight(), 0.5f);
  }
  {
    SCOPED_TRACE("a screen or reference without area");
    Screen::SetSize({0, 0});
    AdaptiveCanvas* adaptive = MakeCanvas(Method::Mixed);
    EXPECT_EQ(adaptive->canvasWidth(), 0.0f);
    Screen::SetSize({1920, 1080});
    // The canvas was woken on an empty screen; now the screen is valid and the reference has no
    // width, which covers the other operand of the ratio.
    mScaler->SetReferenceResolution({0, 1080});
    EXPECT_EQ(adaptive->canvasHeight(), 0.0f);
    // A ratio taken from a zero size would show up as infinity or NaN in the viewport width.
    EXPECT_TRUE(std::isfinite(mCamera->rect().z));
  }
}

// A picture covers the canvas without distortion, overflowing in one direction.
TEST_F(CanvasAdaptationTest, StretchAndKeepAspectCoversTheCanvas) {
  Screen::SetSize({2048, 1536});
  MakeCanvas(Method::Mixed);  // 1920 x 1440
  // The larger of the two scales wins. For 200 x 100 they are 1920 / 200 = 9.6 and 1440 / 100 =
  // 14.4, so the picture becomes 2880 x 1440 and overflows sideways.
  struct Case {
    glm::vec2 own, expected;
  } cases[] = {
      {{200, 100}, {2880, 1440}},  // wider than the canvas: height fits
      {{100, 200}, {1920, 3840}},  // taller: width fits
      {{400, 300}, {1920, 1440}},  // the same ratio: exact fit
  };
  for (const Case& c : cases) {
    GameObject* picture = GameObject::Create("Background", mCanvasObject);
    auto* rt = picture->AddComponent<RectTransform>();
    rt->SetSizeDelta(c.own);
    (void)picture->AddComponent<Image>();
    (void)picture->AddComponent<StretchAndKeepAspect>();
    // Exact comparison is fine here, as the size is still the one just set.
    EXPECT_EQ(rt->rect().size(), c.own) << "waits for the first frame";
    engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(rt->rect().width, c.expected.x, 1e-2f);
    EXPECT_NEAR(rt->rect().height, c.expected.y, 1e-2f);
  }
}

// Three children of one plain canvas are checked after a single frame: a square picture, an object
// without an Image, and a picture of zero height.
TEST_F(CanvasAdaptationTest, StretchAndKeepAspectWithoutAdaptiveCanvasOrPicture) {
  GameObject* canvas = GameObject::Create("Plain");
  (void)canvas->AddComponent<RectTransform>();
  (void)canvas->AddComponent<Canvas>();  // 1920 x 1080 pixels
  GameObject* picture = GameObject::Create("Picture", canvas);
  auto* rt = picture->AddComponent<RectTransform>();
  rt->SetSizeDelta({100, 100});
  (void)picture->AddComponent<Image>();
  (void)picture->AddComponent<StretchAndKeepAspect>();

  GameObject* bare = GameObject::Create("NoPicture", canvas);
  auto* bareRect = bare->AddComponent<RectTransform>();
  bareRect->SetSizeDelta({100, 100});
  (void)bare->AddComponent<StretchAndKeepAspect>();

  // A height of 0 gives no usable aspect ratio, so the size is expected to stay as set.
  GameObject* flat = GameObject::Create("Flat", canvas);
  auto* flatRect = flat->AddComponent<RectTransform>();
  flatRect->SetSizeDelta({100, 0});
  (void)flat->AddComponent<Image>();
  (void)flat->AddComponent<StretchAndKeepAspect>();

  engine.Step(1.0f / 60.0f);
  // With no AdaptiveCanvas the plain canvas size is used: the scales are 19.2 and 10.8, and the
  // larger turns 100 x 100 into 1920 x 1920.
  EXPECT_EQ(rt->rect().size(), glm::vec2(1920, 1920));
  EXPECT_EQ(bareRect->rect().size(), glm::vec2(100, 100));
  EXPECT_EQ(flatRect->rect().size(), glm::vec2(100, 0));
}

TEST_F(CanvasAdaptationTest, AdaptiveRectWidthFollowsItsTargetAboveTheMinimum) {
  GameObject* root = GameObject::Create("Root");
  (void)root->AddComponent<RectTransform>();
  auto* label = GameObject::Create("Label", root)->AddComponent<RectTransform>();
  auto* frame = GameObject::Create("Frame", root)->AddComponent<RectTransform>();
  // A width of 10 matches none of the expected widths, so the first case already proves that the
  // component wrote it. The height of 64 must survive every case.
  frame->SetSizeDelta({10, 64});
  auto* follow = frame->gameObject().AddComponent<AdaptiveRectWidth>();
  follow->target = label;
  follow->padding = 20;

  // Padding counts on both sides: 300 + 2 * 20 = 340. A target of 59.9 would give 99.9 but is held
  // at 100, while 61 is just above the limit and gives 101.
  struct Case {
    float target, width;
  } cases[] = {{300, 340}, {60, 100}, {59.9f, 100}, {61, 101}};
  for (const Case& c : cases) {
    label->SetSizeDelta({c.target, 30});
    engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(frame->rect().width, c.width, 1e-3f) << "target " << c.target;
    EXPECT_EQ(frame->rect().height, 64.0f);
  }

  // A destroyed target leaves the last width.
  Object::DestroyImmediate(&label->gameObject());
  engine.Step(1.0f / 60.0f);
  // 101 is the result of the last case, a target of 61.
  EXPECT_NEAR(frame->rect().width, 101.0f, 1e-3f);
}

// A 60-degree camera at the origin looking down +Z; the edge is taken along the ray
// from the near plane (0.3) through the side's viewport point, d further along z.
TEST_F(CanvasAdaptationTest, AnchoredPositionPinsToTheChosenEdge) {
  Camera* camera = GameObject::Create("Cam")->AddComponent<Camera>();
  // Half the view height at the depth where the edge is taken: (10 + 0.3) * tan 30° is about
  // 5.947. With the 0.5 distance taken off, Top expects y near 5.447.
  const float reach = (10.0f + camera->nearClipPlane()) * std::tan(glm::radians(30.0f));
  // Half the width follows from the default 16:9 screen, about 10.57, so this test must not change
  // the screen size.
  const float side = reach * 16.0f / 9.0f;
  using Side = AnchoredPosition::Side;
  struct Case {
    Side side;
    glm::vec3 expected;
  } cases[] = {
      {Side::Top, {1, reach - 0.5f, 10}},
      {Side::Bottom, {1, -reach + 0.5f, 10}},
      {Side::Left, {-side + 0.5f, 2, 10}},
      {Side::Right, {side - 0.5f, 2, 10}},
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create("Pinned");
    o->transform().SetPosition({1, 2, 10});
    // Kept inactive while the fields are set, because the position is worked out on activation;
    // the checks below run without a frame in between.
    o->SetActive(false);
    auto* anchored = o->AddComponent<AnchoredPosition>();
    anchored->againstCamera = camera;
    anchored->anchoredTo = c.side;
    anchored->distance = 0.5f;
    o->SetActive(true);
    glm::vec3 p = o->transform().position();
    // Only the coordinate across the chosen edge changes: Top and Bottom keep x at 1, Left and
    // Right keep y at 2, and z stays 10.
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << static_cast<int>(c.side);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << static_cast<int>(c.side);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << static_cast<int>(c.side);
  }

  // Without a camera nothing moves.
  GameObject* free = GameObject::Create("Free");
  free->transform().SetPosition({1, 2, 10});
  (void)free->AddComponent<AnchoredPosition>();
  EXPECT_EQ(free->transform().position(), glm::vec3(1, 2, 10));
}

// The components and their settings come with templates.
TEST_F(CanvasAdaptationTest, TemplatesCarryTheComponentsAndTheirSettings) {
  // Registration comes before parsing and instantiating, so that the type names in the template
  // text are known.
  RegisterPlatformComponents();
  RegisterUIFrameworkComponents();
  // Set before Instantiate, because the canvas adapts while the template is being built; the
  // viewport is checked before any frame has run.
  Screen::SetSize({2400, 1080});
  auto t = Template::Parse(R"({
    "name": "Root",
    "children": [
      { "name": "Cam", "components": [ { "type": "Camera" } ] },
      { "name": "Canvas", "components": [
          { "type": "RectTransform" },
          { "type": "Canvas", "properties": { "renderMode": 1, "worldCamera": "Cam" } },
          { "type": "CanvasScaler", "properties": { "referenceResolution": [1920, 1080] } },
          { "type": "AdaptiveCanvas", "properties": { "method": 2, "disabled": false } } ],
        "children": [
          { "name": "Label", "components": [ { "type": "RectTransform", "properties": { "sizeDelta": [300, 40] } } ] },
          { "name": "Frame", "components": [ { "type": "RectTransform" },
              { "type": "AdaptiveRectWidth", "properties": { "target": "Canvas/Label", "minWidth": 50, "padding": 5 } } ] },
          { "name": "Pinned", "components": [
              { "type": "AnchoredPosition", "properties": { "againstCamera": "Cam", "anchoredTo": 3, "distance": 2 } } ] },
          { "name": "Back", "components": [ { "type": "RectTransform" }, { "type": "Image" },
              { "type": "StretchAndKeepAspect" } ] }
        ] }
    ]})",
                           "adaptation-test");
  ASSERT_TRUE(t);
  GameObject* root = Instantiate(*t);
  ASSERT_TRUE(root);
  // Confirms that the number 2 in the template maps to Mixed, as the check on anchoredTo below
  // does for 3 and Right.
  EXPECT_EQ(root->Find("Canvas")->GetComponent<AdaptiveCanvas>()->method, Method::Mixed);
  ExpectRect(root->Find("Cam")->GetComponent<Camera>()->rect(), {0.1f, 0, 0.8f, 1});
  auto* anchored = root->Find("Canvas/Pinned")->GetComponent<AnchoredPosition>();
  EXPECT_EQ(anchored->anchoredTo, AnchoredPosition::Side::Right);
  EXPECT_FLOAT_EQ(anchored->distance, 2.0f);
  // The viewport needed no frame, but the widths of Frame and Back are only written during one.
  engine.Step(1.0f / 60.0f);
  // 300 from the label plus the template's padding of 5 on each side.
  EXPECT_FLOAT_EQ(root->Find("Canvas/Frame")->GetComponent<RectTransform>()->rect().width, 310.0f);
  // The canvas is 1920 wide, not 2400, because Mixed narrowed the view to 0.8 of the screen.
  EXPECT_FLOAT_EQ(root->Find("Canvas/Back")->GetComponent<RectTransform>()->rect().width, 1920.0f);

  // An unknown method number is refused and the setting kept.
  auto bad = Template::Parse(
      R"({ "name": "Bad", "components": [ { "type": "AdaptiveCanvas", "properties": { "method": 7 } } ] })", "bad");
  ASSERT_TRUE(bad);
  GameObject* badObject = Instantiate(*bad);
  ASSERT_TRUE(badObject);
  // Scale is the value a new AdaptiveCanvas starts with; the refused 7 does not stop the object
  // from being created.
  EXPECT_EQ(badObject->GetComponent<AdaptiveCanvas>()->method, Method::Scale);
}

}  // namespace
