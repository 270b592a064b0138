// The mouse and the fingers read apart: pointer 0 is the mouse, with its button's edges
// of the step; the other pointers are the fingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasTestKit.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Input.h"
#include "platform/UITestDriver.h"

namespace {

// Per step: "down"/"up" edges of the mouse button, then the fingers as "id:phase".
std::string Poll() {
  std::string out = std::string(Input::GetMouseButtonDown(0) ? "D" : "-") + (Input::GetMouseButtonUp(0) ? "U" : "-");
  for (int i = 0; i < Input::fingerCount(); ++i) {
    const Touch t = Input::GetFinger(i);
    out += " " + std::to_string(t.fingerId) + ":" + "BMSE"[static_cast<int>(t.phase)];
  }
  return out;
}

TEST(MouseAndFingerTest, TheMouseButtonHasItsEdgesAndFingersLeaveTheMouseOut) {
  Engine engine;
  std::vector<std::string> steps;
  const auto step = [&] {
    engine.Step(1.0f / 60.0f);
    steps.push_back(Poll());
  };
  UITestDriver::PointerDown({10, 10});
  UITestDriver::PointerDown({50, 10}, 1);
  step();
  UITestDriver::PointerMove({20, 10});
  step();
  UITestDriver::PointerUp({20, 10});
  UITestDriver::PointerDown({90, 10}, 3);
  step();
  UITestDriver::TapPoint({30, 10});  // a click within one step
  UITestDriver::PointerUp({50, 10}, 1);
  step();
  step();
  EXPECT_EQ(steps, (std::vector<std::string>{"D- 1:B", "-- 1:S", "-U 1:S 3:B", "DU 1:E 3:S", "-- 3:S"}));
  EXPECT_EQ(Input::GetFinger(1).fingerId, 0) << "outside the fingers: a default touch";
  EXPECT_EQ(Input::GetFinger(-1).fingerId, 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST(MouseAndFingerTest, AClickWithinOneStepIsOverTheWidgetItPressedForThatStepOnly) {
  // A map reading the polled mouse asks whether the click was the HUD's: a click pressed
  // and lifted within one step hovers over nothing once lifted, yet it landed on a widget.
  Engine engine;
  GameObject* canvas = GameObject::Create("Canvas");
  (void)canvas->AddComponent<RectTransform>();
  (void)canvas->AddComponent<Canvas>();
  (void)canvas->AddComponent<GraphicRaycaster>();
  (void)CanvasTestKit::MakeImage("Button", canvas, {0, 0}, {100, 100});
  struct Case {
    glm::vec2 canvasPoint;
    bool over;
  };
  for (const Case& c : {Case{{0, 0}, true}, Case{{400, 300}, false}}) {
    UITestDriver::TapPoint(CanvasTestKit::Screen(c.canvasPoint));
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(EventSystem::IsPointerOverUI(Input::kMousePointerId), c.over);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Input::kMousePointerId)) << "the next step hovers over nothing";
  }
}

}  // namespace
