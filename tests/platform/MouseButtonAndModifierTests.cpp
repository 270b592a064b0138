// The mouse's right and middle buttons, routed beside the left one, and keys held
// across steps (Control or Shift with a tap or a letter), driven as the editors are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/EventTrigger.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Input.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UITestDriver.h"

#include "CanvasTestKit.h"

namespace {

using CanvasTestKit::MakeImage;
using CanvasTestKit::Rect;
using CanvasTestKit::Screen;

// The switch has no default, so a compiler that checks enum switches can point out a new button.
// The "?" is reached only by a value outside the three listed.
const char* Name(InputButton b) {
  switch (b) {
    case InputButton::Left:
      return "left";
    case InputButton::Right:
      return "right";
    case InputButton::Middle:
      return "middle";
  }
  return "?";
}

// Records what reaches its object, with the button and whether Control is held.
class ButtonProbe : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler {
 public:
  std::vector<std::string> trace;
  void OnPointerDown(PointerEventData& d) override { trace.push_back(std::string("down ") + Name(d.button)); }
  void OnPointerUp(PointerEventData& d) override { trace.push_back(std::string("up ") + Name(d.button)); }
  void OnPointerClick(PointerEventData& d) override {
    // Control is polled while the click is being delivered, so the suffix tells what a handler
    // sees at that moment, not what holds after the step.
    trace.push_back(std::string("click ") + Name(d.button) + (Input::GetKey(KeyCode::LeftControl) ? " ctrl" : ""));
  }
  void OnPointerEnter(PointerEventData&) override { trace.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { trace.push_back("exit"); }
};

class MouseButtonTest : public ::testing::Test {
 protected:
  MouseButtonTest() {
    canvas = GameObject::Create("Canvas");
    (void)canvas->AddComponent<RectTransform>();
    (void)canvas->AddComponent<Canvas>();
    (void)canvas->AddComponent<GraphicRaycaster>();
    // The canvas above carries the GraphicRaycaster by which pointers find the probe. The tests
    // count on canvas points (0, 0) and (10, 0) lying on this image and (300, 0) lying off it.
    probe = MakeImage("Probe", canvas, {0, 0}, {100, 100})->AddComponent<ButtonProbe>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  }
  // Hands over the trace and leaves it empty, so each expectation covers just the events since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(probe->trace, {}); }

  // Declared before the object pointers and built before the constructor's body, which creates the
  // canvas and needs a running engine.
  Engine engine;
  GameObject* canvas = nullptr;
  ButtonProbe* probe = nullptr;
};

using Trace = std::vector<std::string>;

TEST_F(MouseButtonTest, EachButtonPressesReleasesAndClicksWithItsOwnName) {
  for (InputButton b : {InputButton::Left, InputButton::Right, InputButton::Middle}) {
    ASSERT_TRUE(UITestDriver::TapPath("Probe", b));
    Step();
    const std::string n = Name(b);
    // The left button goes first because its tap is the one that brings enter and exit. The right
    // and middle taps must add only their own three events.
    if (b == InputButton::Left) EXPECT_EQ(Take(), (Trace{"enter", "down left", "up left", "click left", "exit"}));
    else EXPECT_EQ(Take(), (Trace{"down " + n, "up " + n, "click " + n})) << "no second enter or exit";
  }

  // A right press held while the left button presses and releases: each keeps its own
  // press; the right one's release after a move off the object clicks nothing.
  UITestDriver::PointerDown(Screen({0, 0}));
  // The same pointer, 0, presses a second button while the first is still down, a little to the
  // side but still on the probe.
  EventSystem::InjectPointer(EventSystem::PointerAction::Down, Screen({10, 0}), 0, InputButton::Right);
  Step();
  EXPECT_EQ(Input::touchCount(), 1) << "the right button is no touch";
  // The order matters: the left button is released on the probe and so clicks, and only then does
  // the pointer move off, with the right button still held.
  UITestDriver::PointerUp(Screen({0, 0}));
  UITestDriver::PointerMove(Screen({300, 0}));
  Step();
  EventSystem::InjectPointer(EventSystem::PointerAction::Up, Screen({300, 0}), 0, InputButton::Right);
  Step();
  // The right button's release goes to the object it was pressed on, though the pointer has left
  // it. No click follows, because the release wasn't over that object.
  EXPECT_EQ(Take(), (Trace{"enter", "down left", "down right", "up left", "click left", "exit", "up right"}));
}

TEST_F(MouseButtonTest, OnlyTheLeftButtonDragsAndTriggersSeeTheButton) {
  GameObject* view = MakeImage("View", canvas, {0, 300}, {200, 100});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", view);
  // The content is 400 high in a view of 100, so there is something to scroll. With horizontal
  // scrolling off, only vertical movement can count.
  scroll->SetContent(Ref<RectTransform>(Rect(content, {0, 0}, {200, 400})));
  scroll->SetHorizontal(false);
  std::vector<std::string> seen;
  auto* trigger = MakeImage("Trigger", canvas, {300, 300}, {100, 100})->AddComponent<EventTrigger>();
  trigger->Add(EventTriggerType::PointerDown).AddListener([&](PointerEventData& d) { seen.push_back(Name(d.button)); });

  const glm::vec2 start = content->GetComponent<RectTransform>()->anchoredPosition();
  EventSystem::InjectPointer(EventSystem::PointerAction::Down, Screen({0, 300}), 0, InputButton::Right);
  // Four moves of 20 take the pointer from y 300 to 380. The left-button drag further down covers
  // the same stretch, so the button is what makes the difference.
  for (int y = 1; y <= 4; ++y) UITestDriver::PointerMove(Screen({0, 300.0f + 20.0f * y}));
  EventSystem::InjectPointer(EventSystem::PointerAction::Up, Screen({0, 380}), 0, InputButton::Right);
  Step();
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(content->GetComponent<RectTransform>()->anchoredPosition(), start) << "a right drag scrolls nothing";
  UITestDriver::Drag(Screen({0, 300}), Screen({0, 380}));
  Step();
  EXPECT_NE(content->GetComponent<RectTransform>()->anchoredPosition(), start) << "the left button scrolls";

  // Both taps are made before one step, and the trigger must report them in the order they were
  // made.
  UITestDriver::TapPath("Trigger", InputButton::Middle);
  UITestDriver::TapPath("Trigger");
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"middle", "left"}));
}

TEST_F(MouseButtonTest, AHeldKeyLastsAcrossStepsWithTapsAndLetters) {
  // A held key stays down until ReleaseKey, while Key further down presses S for a single step.
  UITestDriver::HoldKey(KeyCode::LeftControl);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
  UITestDriver::TapPath("Probe");
  UITestDriver::Key(KeyCode::S);
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl)) << "still held";
  // The down edge belongs to the step of the press alone; after that GetKey stays true and
  // GetKeyDown turns false.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftControl));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S)) << "Control+S";
  // The tap and the letter share a step with the held key, and the probe saw Control down while
  // the click was delivered.
  EXPECT_EQ(Take(), (Trace{"enter", "down left", "up left", "click left ctrl", "exit"}));
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
  EXPECT_FALSE(Input::GetKey(KeyCode::S)) << "a pressed key goes up at the next step";
  UITestDriver::ReleaseKey(KeyCode::LeftControl);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
  UITestDriver::TapPath("Probe");
  Step();
  EXPECT_EQ(Take(), (Trace{"enter", "down left", "up left", "click left", "exit"}));
}

// A right or middle click reaches the handlers that ask for it, never a plain button
// or toggle: a designer's right-click on a list row must not press its buttons.
TEST_F(MouseButtonTest, ButtonsAndTogglesTakeOnlyTheLeftButton) {
  auto* button = MakeImage("Press", canvas, {-300, 300}, {100, 40})->AddComponent<Button>();
  auto* toggle = MakeImage("Flip", canvas, {300, 300}, {100, 40})->AddComponent<Toggle>();
  int presses = 0;
  button->onClick().AddListener([&] { ++presses; });
  for (InputButton b : {InputButton::Right, InputButton::Middle}) {
    UITestDriver::TapPath("Press", b);
    UITestDriver::TapPath("Flip", b);
    Step();
  }
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(toggle->isOn());
  // The same two widgets answer the left button, so the zero count above is due to the button and
  // not to a tap that missed.
  UITestDriver::TapPath("Press");
  UITestDriver::TapPath("Flip");
  Step();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(MouseButtonTest, ADropdownOpensOnlyForTheLeftButton) {
  RegisterPlatformComponents();  // the list is a copy of its template
  GameObject* o = MakeImage("Choice", canvas, {0, -300}, {200, 40});
  auto* dropdown = o->AddComponent<Dropdown>();
  // The list's pattern is a tree of template, viewport, content and item. An item is 40 high, so
  // the two options fill the content's 80. The item and the template are inactive, so the pattern
  // itself isn't shown.
  GameObject* listTemplate = GameObject::Create("Template", o);
  Rect(listTemplate, {0, -60}, {200, 80});
  GameObject* viewport = GameObject::Create("Viewport", listTemplate);
  Rect(viewport, {0, 0}, {200, 80});
  GameObject* content = GameObject::Create("Content", viewport);
  Rect(content, {0, 0}, {200, 80});
  MakeImage("Item", content, {0, 0}, {200, 40})->SetActive(false);
  listTemplate->SetActive(false);
  dropdown->SetTemplate(Ref<GameObject>(listTemplate));
  dropdown->SetOptions({"a", "b"});
  // The right tap comes first, while the list is closed; had it opened the list, the next check
  // would show it.
  UITestDriver::TapPath("Choice", InputButton::Right);
  Step();
  EXPECT_FALSE(dropdown->isExpanded());
  UITestDriver::TapPath("Choice");
  Step();
  EXPECT_TRUE(dropdown->isExpanded());
  // Plain items, no toggle nor button: a tap still chooses.
  UITestDriver::TapPath("Item 1");
  Step();
  EXPECT_FALSE(dropdown->isExpanded());
  // Values count from 0, so "Item 1" is the second option, "b". Choosing it also closes the list.
  EXPECT_EQ(dropdown->value(), 1);
}

}  // namespace

// Scenes and scripts name keys as KeyCode spells them; every name reads back to itself.
TEST(KeyCodeNamesTest, NamesAndKeysReadBothWays) {
  // Takes both ends of the digits, letters and function keys, where a mistake by one in a range
  // would show, and a few keys with names of their own.
  const std::vector<std::pair<std::string, KeyCode>> cases = {
      {"Alpha0", KeyCode::Alpha0}, {"Alpha9", KeyCode::Alpha9},
      {"A", KeyCode::A},           {"Z", KeyCode::Z},
      {"F1", KeyCode::F1},         {"F12", KeyCode::F12},
      {"Space", KeyCode::Space},   {"LeftControl", KeyCode::LeftControl},
      {"Return", KeyCode::Return},
  };
  for (const auto& [name, key] : cases) {
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
    EXPECT_EQ(KeyCodeName(key), name) << name;
  }
  // Names must match exactly. Wrong case, a bare digit, a trailing space and numbers one past the
  // end of a range (F13, Alpha10) all give None, as does the empty string.
  for (const char* unknown : {"", "alpha1", "1", "F13", "Alpha10", "Space "})
    EXPECT_EQ(KeyCodeFromName(unknown), KeyCode::None) << '"' << unknown << '"';
  EXPECT_EQ(KeyCodeName(KeyCode::None), "None");
}
