// The hero portrait pager driven by routed pointers: swipe reports by distance and
// speed, the two-finger pinch with its limits and spring-backs, panning in inspection,
// and the slide to another hero.

#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "platform/Image.h"
#include "platform/ImageRectToPositionConstraint.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/UITestDriver.h"
#include "support/MainCanvas.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModulePawnPagePortrait.h"

namespace {

class PawnPagePortraitTest : public WidgetTest {
 protected:
  PawnPagePortraitTest() {
    GameObject* canvas = CreateMainCanvas();
    UIStatics::ResetCanvas();
    GameObject* panel = GameObject::Create("Portrait");
    panel->SetParent(canvas, false);
    panel->AddComponent<RectTransform>()->SetSizeDelta({1200, 900});
    (void)panel->AddComponent<Image>();
    GameObject* image = GameObject::Create("Static");
    image->SetParent(panel, false);
    (void)image->AddComponent<RectTransform>();
    (void)image->AddComponent<RawImage>();
    portrait = panel->AddComponent<UIModulePawnPagePortrait>();
    portrait->SetupSwipe(
        true, [this] { ++begins; }, [this](int32_t offset) { offsets.push_back(offset); });
    Step();
  }
  ~PawnPagePortraitTest() override { UIStatics::Clear(); }

  void Frame(float dt) { engine.Step(dt); }
  // A horizontal drag across the middle of the screen: dx canvas units over the seconds.
  void Swipe(float dx, float seconds) {
    const glm::vec2 from(960.0f - dx / 2, 540.0f);
    UITestDriver::PointerDown(from);
    Frame(0.01f);
    // The drag begins 10 pixels out; the swipe is measured from there.
    const glm::vec2 begin = from + glm::vec2(dx > 0 ? 10.0f : -10.0f, 0.0f);
    UITestDriver::PointerMove(begin);
    Frame(0.01f);
    const int steps = 5;
    for (int i = 1; i <= steps; ++i) {
      UITestDriver::PointerMove(begin + glm::vec2(dx * static_cast<float>(i) / steps, 0.0f));
      Frame(seconds / steps);
    }
    UITestDriver::PointerUp(begin + glm::vec2(dx, 0.0f));
    Frame(0.0f);
  }
  void Inspect() {
    portrait->SetInspecting(true);
    Frame(0.25f);
  }
  // Two fingers at the given spread, then moved to the next spread, frame by frame.
  void Pinch(std::vector<float> spreads) {
    const glm::vec2 c(960.0f, 540.0f);
    UITestDriver::PointerDown(c - glm::vec2(spreads[0] / 2, 0), 0);
    UITestDriver::PointerDown(c + glm::vec2(spreads[0] / 2, 0), 1);
    Frame(0.02f);
    for (std::size_t i = 1; i < spreads.size(); ++i) {
      UITestDriver::PointerMove(c - glm::vec2(spreads[i] / 2, 0), 0);
      UITestDriver::PointerMove(c + glm::vec2(spreads[i] / 2, 0), 1);
      Frame(0.02f);
    }
  }
  void LiftFingers(float spread) {
    const glm::vec2 c(960.0f, 540.0f);
    UITestDriver::PointerUp(c - glm::vec2(spread / 2, 0), 0);
    UITestDriver::PointerUp(c + glm::vec2(spread / 2, 0), 1);
    Frame(0.02f);  // the touches end
    Frame(0.02f);  // and are gone
  }

  UIModulePawnPagePortrait* portrait = nullptr;
  int begins = 0;
  std::vector<int32_t> offsets;
};

TEST_F(PawnPagePortraitTest, SwipesReportByDistanceOrSpeed) {
  struct Case {
    float dx, seconds;
    int32_t offset;
  };
  for (const Case& c : {Case{100, 0.05f, -1}, Case{-300, 1.0f, 1}, Case{100, 1.0f, 0}, Case{-100, 0.05f, 1}}) {
    offsets.clear();
    Swipe(c.dx, c.seconds);
    EXPECT_EQ(offsets, std::vector<int32_t>{c.offset}) << c.dx << " in " << c.seconds;
  }
  EXPECT_EQ(begins, 4);

  // Disabled and not inspecting: drags do nothing.
  portrait->SetupSwipe(
      false, [this] { ++begins; }, [this](int32_t o) { offsets.push_back(o); });
  offsets.clear();
  Swipe(400, 0.1f);
  EXPECT_TRUE(offsets.empty());
  EXPECT_EQ(begins, 4);
  EXPECT_FALSE(portrait->swiping());
}

TEST_F(PawnPagePortraitTest, PinchZoomsWithinLimitsAndSpringsBack) {
  const glm::vec4 initial = portrait->inspectInitialRect;
  Inspect();
  EXPECT_EQ(portrait->targetRect(), initial);

  // Spreading two fingers by 400 canvas units from scale 1 zooms in to 0.78.
  Pinch({200, 400, 600});
  EXPECT_TRUE(portrait->pinching());
  EXPECT_NEAR(portrait->pinchScale(), 0.78f, 1e-4f);
  EXPECT_NEAR(portrait->targetRect().z, initial.z * 0.78f, 1e-4f);
  // A drag while pinching neither pans nor swipes.
  EXPECT_FALSE(portrait->panning());
  LiftFingers(600);
  EXPECT_FALSE(portrait->pinching());
  EXPECT_NEAR(portrait->pinchScale(), 0.78f, 1e-4f);

  // Pinched in far: the scale stops at 1.05, then springs back to 1 at release.
  Pinch({800, 600, 200});
  EXPECT_NEAR(portrait->pinchScale(), 1.05f, 1e-4f);
  LiftFingers(200);
  EXPECT_EQ(portrait->pinchScale(), 1.0f);
  EXPECT_EQ(portrait->targetRect(), initial);

  // Zoomed in below 0.5: back to half the initial rectangle, centred on it.
  Pinch({100, 1500});
  EXPECT_NEAR(portrait->pinchScale(), 0.4f, 1e-4f);
  LiftFingers(1500);
  EXPECT_EQ(portrait->pinchScale(), 0.5f);
  const glm::vec4 half = portrait->targetRect();
  EXPECT_NEAR(half.x + half.z / 2, initial.x + initial.z / 2, 1e-5f);
  EXPECT_NEAR(half.y + half.w / 2, initial.y + initial.w / 2, 1e-5f);
  EXPECT_NEAR(half.z, initial.z / 2, 1e-5f);

  // One finger pans while inspecting; the end clamps the rectangle into the texture.
  Swipe(-1000, 0.2f);
  EXPECT_TRUE(offsets.empty());  // no swipe while inspecting
  EXPECT_NEAR(portrait->targetRect().x, 1.0f - half.z, 1e-5f);

  // Leaving inspection returns to the resting rectangle at scale 1.
  portrait->SetInspecting(false);
  EXPECT_EQ(portrait->targetRect(), portrait->uvRect());
  EXPECT_EQ(portrait->pinchScale(), 1.0f);
}

TEST_F(PawnPagePortraitTest, SlideFadesTheOldHeroOutAndTheNewOneIn) {
  const auto first = AddPawn(101, 3, 1);
  const auto second = AddPawn(102, 3, 1);
  portrait->Refresh(first);
  const glm::vec4 rest = portrait->uvRect();
  Frame(0.05f);
  portrait->Refresh(second, 1);
  EXPECT_NEAR(portrait->targetRect().x, rest.x + 0.3f, 1e-5f);
  EXPECT_NEAR(portrait->skinTargetPosition().x, -300.0f, 1e-3f);
  Frame(0.06f);
  EXPECT_NEAR(portrait->image()->color().w, 0.5f, 0.02f);  // half faded out
  Frame(0.07f);
  // The new portrait starts on the other side and eases back into place, fading in.
  EXPECT_TRUE(portrait->sliding());
  EXPECT_EQ(portrait->targetRect(), rest);
  EXPECT_LT(portrait->image()->uvRect().x, rest.x);
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  EXPECT_FALSE(portrait->sliding());
  EXPECT_EQ(portrait->image()->color().w, 1.0f);
  EXPECT_NEAR(portrait->image()->uvRect().x, rest.x, 1e-3f);
}

// An overlay kept over a spot of the portrait: re-aimed for each hero's resting frame, it
// sits where it was placed, and rides along (the opposite way) while the frame slides.
TEST_F(PawnPagePortraitTest, ConstrainedItemStaysOverItsSpotOfThePortrait) {
  GameObject* badge = GameObject::Create("Badge");
  badge->SetParent(&portrait->image()->gameObject(), false);
  (void)badge->AddComponent<RectTransform>();
  badge->transform().SetLocalPosition({40.0f, 30.0f, 0.0f});
  auto* item = badge->AddComponent<ImageRectToPositionConstraint>();
  item->target = Ref<RawImage>(portrait->image());
  item->instantaneous = true;
  portrait->constrainedItem = Ref<ImageRectToPositionConstraint>(item);
  portrait->Refresh(AddPawn(101, 3, 1));
  Frame(0.02f);
  EXPECT_NEAR(badge->transform().localPosition().x, 40.0f, 1e-3f);
  EXPECT_NEAR(badge->transform().localPosition().y, 30.0f, 1e-3f);
  // The shown rectangle moved right (the pager eases it back): the spot moves left by the
  // same share of the picture.
  const float rest = portrait->image()->uvRect().x;
  const float width = portrait->image()->gameObject().GetComponent<RectTransform>()->rect().width;
  glm::vec4 rect = portrait->image()->uvRect();
  rect.x += 0.1f;
  portrait->image()->SetUvRect(rect);
  Frame(0.02f);
  const float moved = portrait->image()->uvRect().x - rest;
  EXPECT_GT(moved, 0.05f);
  EXPECT_NEAR(badge->transform().localPosition().x, 40.0f - moved * width, 1e-2f);
}

}  // namespace
