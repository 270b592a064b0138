// Touch gestures driven by routed and polled pointers with stepped frames of 0.1 s:
// the device tilt, the pan that snaps back over the viewport, and the drag with
// inertia and the two-finger zoom.

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ScreenFixture.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/UITestDriver.h"
#include "ui/framework/Gestures.h"
#include "ui/framework/UIEnablePinchAndPan.h"
#include "ui/framework/UIEnableZoomAndDrag.h"

namespace {

class GestureTest : public ScreenTest {
 protected:
  ~GestureTest() override { Gestures::Clear(); }

  // A rect under the parent, centred, of the size; with a plain image when hit.
  RectTransform* AddRect(GameObject* parent, const char* name, glm::vec2 size, bool hit = false) {
    GameObject* o = GameObject::Create(name);
    o->SetParent(parent, false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    if (hit) (void)o->AddComponent<Image>();
    return rect;
  }
  static float AngleDegrees(const glm::quat& q) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
  }

  static constexpr glm::vec2 kCentre{960.0f, 540.0f};
};

TEST_F(GestureTest, TiltShowsTheRecentDepartureFromTheRestingAttitude) {
  EXPECT_EQ(Gestures::rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // before any frame
  Input::SetAcceleration({0.0f, 0.0f, -1.0f});
  GameObject* device = GameObject::Create("Gestures");
  (void)device->AddComponent<Gestures>();
  Step(20);
  EXPECT_LT(AngleDegrees(Gestures::rotation()), 1e-3f);  // held still: straight ahead

  // Tilted by 30 degrees and held: an eighth of it shows, fading as the 25.6 s
  // average of resting samples catches up.
  Input::SetAcceleration({std::sin(glm::radians(30.0f)), 0.0f, -std::cos(glm::radians(30.0f))});
  std::vector<float> angles;
  for (float until : {2.0f, 10.0f, 20.0f, 30.0f}) {
    StepUntil(2.0f + until);
    angles.push_back(AngleDegrees(Gestures::rotation()));
  }
  EXPECT_NEAR(angles[0], 30.0f * 0.125f * 0.93f, 0.25f);  // the resting average has moved 2/25.6 of the way
  EXPECT_GT(angles[0], angles[1]);
  EXPECT_GT(angles[1], angles[2]);
  EXPECT_LT(angles[3], 0.01f);

  // A broken reading is ignored; the object gone, the last tilt stays.
  Input::SetAcceleration({NAN, 0.0f, 0.0f});
  Step(5);
  const glm::quat last = Gestures::rotation();
  EXPECT_TRUE(std::isfinite(last.w) && std::isfinite(last.x));
  Object::DestroyImmediate(device);
  Step();
  EXPECT_EQ(Gestures::rotation(), last);
}

TEST_F(GestureTest, APanReleasedWithAnEdgeInsideTheViewportEasesBackUntilTheEdgesMeet) {
  struct Case {
    const char* what;
    glm::vec2 boundarySize;  // zero: the content itself
    float drag;
    float target;
  };
  const Case cases[] = {
      {"left edge inside: the left edges meet", {0.0f, 0.0f}, 600.0f, 500.0f},
      {"right edge inside: the right edges meet", {0.0f, 0.0f}, -700.0f, -500.0f},
      {"narrower boundary: the right edges win", {800.0f, 1000.0f}, 50.0f, 100.0f},
  };
  for (const Case& c : cases) {
    RectTransform* viewport = AddRect(canvas, "Viewport", {1000.0f, 600.0f});
    RectTransform* content = AddRect(&viewport->gameObject(), "Content", {2000.0f, 1000.0f}, true);
    content->gameObject().SetActive(false);
    auto* pan = content->gameObject().AddComponent<UIEnablePinchAndPan>();
    pan->viewport = Ref<RectTransform>(viewport);
    if (c.boundarySize.x > 0.0f)
      pan->boundaryRect = Ref<RectTransform>(AddRect(&content->gameObject(), "Boundary", c.boundarySize));
    content->gameObject().SetActive(true);
    Step();

    // Steps of 50 px: the content follows the finger at once while panning (10/s).
    const float step = c.drag > 0.0f ? 50.0f : -50.0f;
    UITestDriver::PointerDown(kCentre);
    Step();
    for (float x = step; std::abs(x) <= std::abs(c.drag) + 0.5f; x += step) {
      UITestDriver::PointerMove(kCentre + glm::vec2(x, 0.0f));
      Step();
    }
    EXPECT_TRUE(pan->panning()) << c.what;
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, c.drag) << c.what;
    UITestDriver::PointerUp(kCentre + glm::vec2(c.drag, 0.0f));
    Step();
    EXPECT_FLOAT_EQ(pan->dragTarget().x, c.target) << c.what;
    // Eased at 3/s: 0.3 of the way each frame.
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
      Step();
      xs.push_back(content->anchoredPosition().x);
    }
    float expected = c.drag;
    for (float x : xs) {
      expected += (c.target - expected) * 0.3f;
      EXPECT_NEAR(x, expected, 1e-3f) << c.what;
    }
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f) << c.what;
    Object::DestroyImmediate(&viewport->gameObject());
  }
}

TEST_F(GestureTest, ClampingWaitsForTheNextFrameAndHappensOnce) {
  RectTransform* viewport = AddRect(canvas, "Viewport", {1000.0f, 600.0f});
  RectTransform* content = AddRect(&viewport->gameObject(), "Content", {2000.0f, 1000.0f});
  auto* pan = content->gameObject().AddComponent<UIEnablePinchAndPan>();
  pan->viewport = Ref<RectTransform>(viewport);
  Step();
  content->SetAnchoredPosition({800.0f, 0.0f});  // a screen centred the map there
  pan->LimitWithinBounds();
  EXPECT_FLOAT_EQ(pan->dragTarget().x, 0.0f);
  // The next frame eases towards the old target (to 560), then clamps: the left edge
  // lies inside, so the left edges are to meet.
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 560.0f);
  EXPECT_FLOAT_EQ(pan->dragTarget().x, 500.0f);
  content->SetAnchoredPosition({-800.0f, 0.0f});  // the right edge inside now
  Step();                                         // no request pending: the target stays
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -410.0f);
  EXPECT_FLOAT_EQ(pan->dragTarget().x, 500.0f);
}

class ZoomAndDragTest : public GestureTest {
 protected:
  ZoomAndDragTest() {
    boundary = AddRect(canvas, "Boundary", {800.0f, 600.0f});
    target = AddRect(&boundary->gameObject(), "Target", {1600.0f, 1200.0f});
    auto* zoom = canvas->AddComponent<UIEnableZoomAndDrag>();
    zoom->boundary = Ref<RectTransform>(boundary);
    zoom->target = Ref<RectTransform>(target);
    Step();
  }
  // x of the target after each frame of a one-finger script: the press, the moves by
  // the offsets, the release at the last point, then `after` frames.
  std::vector<float> Drag(glm::vec2 from, const std::vector<float>& moves, int after) {
    std::vector<float> xs;
    UITestDriver::PointerDown(from);
    Step();
    xs.push_back(target->anchoredPosition().x);
    glm::vec2 at = from;
    for (float dx : moves) {
      at.x += dx;
      UITestDriver::PointerMove(at);
      Step();
      xs.push_back(target->anchoredPosition().x);
    }
    UITestDriver::PointerUp(at);
    for (int i = 0; i <= after; ++i) {
      Step();
      xs.push_back(target->anchoredPosition().x);
    }
    return xs;
  }

  RectTransform* boundary = nullptr;
  RectTransform* target = nullptr;
};

TEST_F(ZoomAndDragTest, AFlickGlidesOnAndStopsAtTheBoundaryASlowDragBarelyGlides) {
  // The target may move 400 units either way before uncovering the boundary.
  struct Case {
    const char* what;
    glm::vec2 from;
    std::vector<float> moves;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {"flick", kCentre, {100.0f, 100.0f, 100.0f}, {0.0f, 100.0f, 200.0f, 300.0f, 370.0f, 400.0f, 400.0f}},
      {"slow drag", kCentre, {5.0f, 5.0f, 5.0f}, {0.0f, 5.0f, 10.0f, 15.0f, 18.5f, 20.95f, 22.665f}},
      {"outside the boundary", {100.0f, 100.0f}, {100.0f, 100.0f, 100.0f}, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    target->SetAnchoredPosition({0.0f, 0.0f});
    const std::vector<float> xs = Drag(c.from, c.moves, 2);
    ASSERT_EQ(xs.size(), c.xs.size()) << c.what;
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << c.what << " " << i;
    Step(40);  // let any glide die away
  }
}

TEST_F(ZoomAndDragTest, TwoFingersZoomAroundTheirMidpointWithinTheScaleLimits) {
  const auto fingers = [&](float halfSpread, bool down) {
    const glm::vec2 a = kCentre - glm::vec2(halfSpread, 0.0f), b = kCentre + glm::vec2(halfSpread, 0.0f);
    if (down) {
      UITestDriver::PointerDown(a, 0);
      UITestDriver::PointerDown(b, 1);
    } else {
      UITestDriver::PointerMove(a, 0);
      UITestDriver::PointerMove(b, 1);
    }
    Step();
    return target->gameObject().transform().localScale().x;
  };
  std::vector<float> scales{fingers(100.0f, true)};
  // Each frame both fingers move 96 px apart: 3 * 192 / 1920 = 0.3 of scale, after a
  // first zoom frame that only measures; the scale stops at 2 and, pinched, at 0.5.
  for (float spread = 196.0f; spread <= 100.0f + 96.0f * 6 + 0.5f; spread += 96.0f)
    scales.push_back(fingers(spread, false));
  for (float spread = 100.0f + 96.0f * 5; spread >= 0.0f; spread -= 96.0f) scales.push_back(fingers(spread, false));
  const std::vector<float> expected{1.0f, 1.0f, 1.3f, 1.6f, 1.9f, 2.0f, 2.0f, 1.7f, 1.4f, 1.1f, 0.8f, 0.5f, 0.5f, 0.5f};
  ASSERT_EQ(scales.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4f) << i;
  // The midpoint is the target's centre, its pivot: the zoom does not move it, and two
  // fingers do not drag.
  EXPECT_NEAR(target->anchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(target->anchoredPosition().y, 0.0f, 1e-3f);
  UITestDriver::PointerUp(kCentre, 0);
  UITestDriver::PointerUp(kCentre, 1);
  Step();

  // Fingers around a point 400 px right of the centre, a quarter of the target's width
  // from its pivot: the target moves so that the point stays under the fingers.
  target->gameObject().transform().SetLocalScale(glm::vec3(1.0f));
  const glm::vec2 mid = kCentre + glm::vec2(400.0f, 0.0f);
  UITestDriver::PointerDown(mid - glm::vec2(100.0f, 0.0f), 0);
  UITestDriver::PointerDown(mid + glm::vec2(100.0f, 0.0f), 1);
  Step();
  for (float half : {148.0f, 244.0f}) {
    UITestDriver::PointerMove(mid - glm::vec2(half, 0.0f), 0);
    UITestDriver::PointerMove(mid + glm::vec2(half, 0.0f), 1);
    Step();
  }
  const float scale = target->gameObject().transform().localScale().x;
  EXPECT_NEAR(scale, 1.3f, 1e-4f);
  EXPECT_NEAR(target->anchoredPosition().x, -120.0f, 1e-3f);
  EXPECT_NEAR(target->anchoredPosition().x + 400.0f * scale, 400.0f, 1e-3f);
}

}  // namespace
