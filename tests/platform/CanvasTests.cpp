/*
 * Exercises the UI layer end to end: rectangle layout, canvas scaling, hit ranking, pointer
 * events, widgets, text and template building. Most tests build a small scene through the
 * fixture's helpers, inject a tap or drag with UITestDriver, and run one Engine step. Listeners
 * and handlers append strings to the shared trace, and Take hands back that trace and clears it.
 * An expectation therefore compares both which events happened and their order since the last
 * Take. Input has to be followed by a step before the trace is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/EventTrigger.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PhysicsRaycaster.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/SphereCollider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UITestDriver.h"

#include "CanvasTestKit.h"

namespace {

using CanvasTestKit::MakeImage;
using CanvasTestKit::Rect;

// A 1920 x 1080 screen and overlay canvases at scale 1: canvas point (x, y) is the
// screen point (x + 960, y + 540).
class CanvasTest : public ::testing::Test {
 protected:
  // Shares its name with the platform's Screen class. A plain call in a test reaches this
  // function, while Screen::SetSize still finds the class, because C++ lookup ignores functions
  // before "::".
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return CanvasTestKit::Screen(canvasPoint); }
  // Builds a root canvas with its own GraphicRaycaster, through which taps find its images; with
  // that raycaster disabled, the canvas no longer catches touches.
  GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    (void)o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    (void)o->AddComponent<GraphicRaycaster>();
    return o;
  }
  // A button whose clicks append its name to the trace.
  Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 pos = {0, 0}, glm::vec2 size = {100, 40}) {
    // The image gives the button a surface for the raycast to hit; the Button then handles the
    // click.
    GameObject* o = MakeImage(name, parent, pos, size);
    auto* b = o->AddComponent<Button>();
    // The name is captured by value, since the listener runs long after this call has returned.
    b->onClick().AddListener([this, name] { trace.push_back("click " + name); });
    return b;
  }
  // Taps and runs a single step, which is enough for the whole enter, down, up, click and exit
  // sequence to reach the trace. The point is in canvas units and is right only for a 1920 x 1080
  // screen at scale 1.
  void Tap(glm::vec2 canvasPoint) {
    UITestDriver::TapPoint(Screen(canvasPoint));
    engine.Step(1.0f / 60.0f);
  }
  // Leaves the trace empty, so the next expectation sees only later events.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }

  // GoogleTest constructs a new fixture for each test, so the engine exists before the test body
  // creates its first object.
  Engine engine;
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

// Records enter, down, up and exit, and handles nothing else.
class PointerTracer : public Component,
                      public IPointerEnterHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerExitHandler {
 public:
  // Not owned, and used without a null check, so it must be set before the first pointer event
  // arrives.
  Trace* trace = nullptr;
  void OnPointerEnter(PointerEventData&) override { trace->push_back("enter"); }
  void OnPointerDown(PointerEventData&) override { trace->push_back("down"); }
  void OnPointerUp(PointerEventData&) override { trace->push_back("up"); }
  void OnPointerExit(PointerEventData&) override { trace->push_back("exit"); }
};

TEST_F(CanvasTest, RectsFollowAnchorsPivotPositionAndSize) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* parent = GameObject::Create("Parent", canvas);
  Rect(parent, {100, 50}, {200, 100});  // canvas rectangle (0, 0)..(200, 100)
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UIRect expected;
  };
  // The expected size is the anchor span plus sizeDelta, and the pivot is placed relative to the
  // anchors. In the inset case the span is 200 x 100, so the size is 180 x 90; the centre moves
  // from 100 to 105, which puts the left edge at 105 - 90 = 15 and the bottom at 50 - 45 = 5.
  const Case cases[] = {
      {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 20}, {75, 40, 50, 20}},  // centred
      {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 200, 100}},            // stretched
      {{0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {-20, -10}, {15, 5, 180, 90}},        // inset, shifted
      {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 30}, {10, 5, 30, 30}},              // lower-left corner
      {{1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {150, 75, 40, 20}},          // upper-right corner
      {{0, .5f}, {1, .5f}, {.5f, 1}, {0, 0}, {0, 30}, {0, 20, 200, 30}},         // top-pivoted bar
      {{.25f, 0}, {.75f, 1}, {0, 0}, {0, 0}, {10, 0}, {50, 0, 110, 100}},        // partial span
  };
  for (const Case& c : cases) {
    GameObject* child = GameObject::Create("Child", parent);
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    rt->SetSizeDelta(c.sizeDelta);
    UIRect r = rt->CanvasRect();
    // The loop variable is a reference into the array, so subtracting the array's start gives the
    // case's index for the message.
    EXPECT_EQ(r, c.expected) << "case " << (&c - cases) << ": got " << r.x << "," << r.y << " " << r.width << "x"
                             << r.height;
    Object::DestroyImmediate(child);
  }

  // The local rectangle sits around the pivot; a scaled parent scales around its pivot.
  GameObject* child = GameObject::Create("Scaled", parent);
  auto* rt = Rect(child, {0, 0}, {40, 20});
  // With the pivot at the top left, the 40 x 20 rectangle runs right and down from the origin,
  // hence y = -20.
  rt->SetPivot({0, 1});
  EXPECT_EQ(rt->rect(), (UIRect{0, -20, 40, 20}));
  // The child's pivot lies on the parent's pivot, canvas point (100, 50), so doubling the scale
  // leaves that point fixed. The size becomes 80 x 40, and the bottom edge falls to 50 - 40 = 10.
  parent->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(rt->CanvasRect(), (UIRect{100, 10, 80, 40}));

  // Setting a size keeps the anchors: sizeDelta takes the difference from the span.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // The anchors now span the parent's local width of 200, so a width of 150 is stored as 150 - 200
  // = -50. The parent's scale plays no part, and the vertical 20 is untouched.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_EQ(rt->sizeDelta(), glm::vec2(-50, 20));
}

TEST_F(CanvasTest, RootCanvasCoversTheScreenThroughItsScaler) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1920, 1080});
  // Both sides shrink by the same ratio, 1280 / 1920 = 720 / 1080 = 2 / 3, so the result does not
  // depend on which side is matched.
  Screen::SetSize({1280, 720});
  Canvas* c = canvas->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f / 3.0f);
  // The root rectangle stays in reference units around a central origin; only the scale factor
  // changes. Its upper-right corner maps to 960 * 2/3 + 640 = 1280 and 540 * 2/3 + 360 = 720.
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect(), (UIRect{-960, -540, 1920, 1080}));
  EXPECT_EQ(c->CanvasToScreen({960, 540}), glm::vec2(1280, 720));

  // A taller screen matched on height keeps the reference height.
  Screen::SetSize({1080, 1080});
  // Matching on height gives a scale of 1080 / 1080 = 1, so the canvas is 1080 units wide as well.
  // Matching on width would have given 1080 / 1920.
  scaler->SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(c->canvasSize().y, 1080.0f);
  EXPECT_FLOAT_EQ(c->canvasSize().x, 1080.0f);

  // A tap at the screen's centre reaches a button at the canvas centre at any scale.
  MakeButton("Centre", canvas);
  // Given in raw screen pixels, because Tap's conversion assumes a screen centre of (960, 540).
  UITestDriver::TapPoint({540, 540});
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Take(), Trace{"click Centre"});
}

TEST_F(CanvasTest, TopmostTargetBySortOrderThenDrawOrderAndNearestHandler) {
  GameObject* high = MakeCanvas("High", 5);
  GameObject* low = MakeCanvas("Low", 1);  // created later, still below
  MakeButton("HighButton", high);
  MakeButton("LowButton", low);
  Tap({0, 0});
  EXPECT_EQ(Take(), Trace{"click HighButton"});

  // Inside one canvas, the later sibling draws on top; a label child with no handler
  // passes the tap up to its button.
  MakeButton("Second", high, {0, 0}, {300, 300});
  // Third covers 30 units either side of the centre and Second 150, so a tap at (0, 0) meets both
  // while (100, 100) meets Second alone.
  Button* third = MakeButton("Third", high, {0, 0}, {60, 60});
  GameObject* label = MakeImage("Label", &third->gameObject(), {0, 0}, {20, 20});
  label->AddComponent<Text>()->SetText("OK");
  Tap({0, 0});
  Tap({100, 100});
  EXPECT_EQ(Take(), (Trace{"click Third", "click Second"}));

  // Overriding sorting lifts a nested canvas; without the override it uses its parent's.
  GameObject* nested = GameObject::Create("Nested", low);
  Rect(nested, {0, 0}, {1920, 1080});
  auto* nc = nested->AddComponent<Canvas>();
  (void)nested->AddComponent<GraphicRaycaster>();
  nc->SetSortingOrder(9);
  MakeButton("NestedButton", nested, {0, 0}, {500, 500});
  // Lies outside Third but inside both Second and NestedButton, so the outcome depends on canvas
  // order alone. Nested's own order of 9 has no effect yet: it still sorts with Low at 1, below
  // High at 5.
  Tap({120, 120});
  EXPECT_EQ(Take(), Trace{"click Second"});
  nc->SetOverrideSorting(true);
  Tap({120, 120});
  EXPECT_EQ(Take(), Trace{"click NestedButton"});
  std::vector<std::string> names;
  // The list holds every object hit, topmost first, whether or not it handles events: Label
  // appears although its taps go to Third. Nested itself has no graphic and is absent.
  for (GameObject* o : EventSystem::RaycastAll(Screen({0, 0}))) names.push_back(o->name());
  EXPECT_EQ(names, (Trace{"NestedButton", "Label", "Third", "Second", "HighButton", "LowButton"}));
}

// Colliders seen through a camera's PhysicsRaycaster (on its mask's layers only) rank
// below overlay canvases and above camera canvases, nearest first; a tap on one reaches
// its event trigger, and a test driver finds it by its place on the screen.
TEST_F(CanvasTest, RaycasterCollidersRankBetweenOverlayAndCameraCanvases) {
  GameObject* eye = GameObject::Create("Eye");
  eye->transform().SetPosition({0, 0, -10});
  (void)eye->AddComponent<Camera>();
  // The mask has one bit per layer, so bit 28 admits layer 28 alone. OffMask sits nearer the
  // camera than the other spheres but on layer 0, and must not show up in the results.
  eye->AddComponent<PhysicsRaycaster>()->eventMask = 1 << 28;
  auto sphere = [](const char* name, float z, int layer) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({0, 0, z});
    o->SetLayer(layer);
    (void)o->AddComponent<SphereCollider>();
    return o;
  };
  GameObject* farther = sphere("Far", 5.0f, 28);
  GameObject* nearer = sphere("Near", 0.0f, 28);
  (void)sphere("OffMask", -3.0f, 0);
  for (GameObject* o : {farther, nearer})
    o->AddComponent<EventTrigger>()->Add(EventTriggerType::PointerDown).AddListener([this, o](PointerEventData&) {
      trace.push_back("down " + o->name());
    });
  GameObject* back = MakeCanvas("Back", 50);  // a high order does not lift a camera canvas
  back->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
  MakeImage("Catcher", back, {0, 0}, {1920, 1080});
  // Its order of -5 is far below Back's 50, yet Badge comes first, because an overlay canvas ranks
  // above a camera canvas whatever their orders.
  GameObject* badge = MakeImage("Badge", MakeCanvas("Front", -5), {0, 0}, {40, 40});

  auto names = [](glm::vec2 canvasPoint) {
    Trace out;
    for (GameObject* o : EventSystem::RaycastAll(Screen(canvasPoint))) out.push_back(o->name());
    return out;
  };
  EXPECT_EQ(names({0, 0}), (Trace{"Badge", "Near", "Far", "Catcher"}));
  // Misses the spheres and the 40 x 40 badge, leaving only the full-screen image behind them.
  EXPECT_EQ(names({300, 0}), Trace{"Catcher"});
  // Badge covers the spheres at the screen's centre and would take the tap meant for Near.
  badge->SetActive(false);
  ASSERT_TRUE(UITestDriver::TapPath("Near"));
  engine.Step(1.0f / 60.0f);
  // With Near's collider off, the same point now reaches Far behind it.
  nearer->GetComponent<SphereCollider>()->SetEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(Take(), (Trace{"down Near", "down Far"}));
  // Far's collider is still enabled here; without the camera's raycaster, colliders are not hit at
  // all.
  eye->GetComponent<PhysicsRaycaster>()->SetEnabled(false);
  EXPECT_EQ(names({0, 0}), Trace{"Catcher"});
}

TEST_F(CanvasTest, BlockersGroupsAndInactiveObjectsDecideWhatATapReaches) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* window = GameObject::Create("Window", canvas);
  Rect(window, {0, 0}, {400, 300});
  MakeButton("ButtonClose", window, {150, 100}, {60, 60});
  GameObject* top = MakeCanvas("Top", 10);
  GameObject* blocker = MakeImage("Blocker", top, {0, 0}, {1920, 1080});
  auto* blockerImage = blocker->GetComponent<Image>();
  blockerImage->SetColor({0, 0, 0, 0});  // invisible, still catches touches

  struct Case {
    const char* what;
    std::function<void()> setup;
    bool clicks;
  };
  auto* blockerGroup = blocker->AddComponent<CanvasGroup>();
  auto* windowGroup = window->AddComponent<CanvasGroup>();
  GameObject* buttonObject = window->Find("ButtonClose");
  // Each case starts from the same layout, where the blocker covers the button. The cases about
  // the window or the button first switch the blocker off; otherwise it would swallow the tap and
  // they would pass without testing their own condition.
  const Case cases[] = {
      {"full-screen target above", [] {}, false},
      {"blocker not a raycast target", [&] { blockerImage->SetRaycastTarget(false); }, true},
      {"blocker group lets raycasts through", [&] { blockerGroup->SetBlocksRaycasts(false); }, true},
      {"blocker inactive", [&] { blocker->SetActive(false); }, true},
      {"top canvas raycaster disabled", [&] { top->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, true},
      {"window group not interactable",
       [&] {
         blocker->SetActive(false);
         windowGroup->SetInteractable(false);
       },
       false},
      {"window group not blocking",
       [&] {
         blocker->SetActive(false);
         // A group that does not block raycasts takes its children out of hit testing, so the
         // button under it cannot be tapped. The same setting on the blocker's group is what lets
         // a tap through to the window.
         windowGroup->SetBlocksRaycasts(false);
       },
       false},
      {"button inactive",
       [&] {
         blocker->SetActive(false);
         buttonObject->SetActive(false);
       },
       false},
      {"button not interactable",
       [&] {
         blocker->SetActive(false);
         buttonObject->GetComponent<Button>()->SetInteractable(false);
       },
       false},
  };
  for (const Case& c : cases) {
    c.setup();
    // TapPath reports whether it found the object to tap, not whether a click arrived, so it is
    // true even under the blocker. Either result is accepted for an inactive button. It stands
    // first in the condition so that the tap is made in every case.
    EXPECT_TRUE(UITestDriver::TapPath("Window/ButtonClose") || !buttonObject->activeInHierarchy()) << c.what;
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Take(), c.clicks ? Trace{"click ButtonClose"} : Trace{}) << c.what;
    // Back to the blocked layout.
    blockerImage->SetRaycastTarget(true);
    blockerGroup->SetBlocksRaycasts(true);
    blocker->SetActive(true);
    top->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    windowGroup->SetInteractable(true);
    windowGroup->SetBlocksRaycasts(true);
    buttonObject->SetActive(true);
    buttonObject->GetComponent<Button>()->SetInteractable(true);
  }

  // A group that ignores its parents is not held back by a non-interactable parent.
  blocker->SetActive(false);
  windowGroup->SetInteractable(false);
  // The window's group still says not interactable; the button's own group cuts that inheritance,
  // so the button answers for itself.
  buttonObject->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  EXPECT_TRUE(buttonObject->GetComponent<Button>()->IsInteractable());
  EXPECT_FALSE(UITestDriver::TapPath("Window/Missing"));
}

TEST_F(CanvasTest, PointerEventOrderAndDragCancellingTheClick) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* list = MakeImage("List", canvas, {0, 0}, {600, 600});
  auto* listTrigger = list->AddComponent<EventTrigger>();
  // The listener takes its own std::string copy of the name through an init-capture, as it
  // outlives the loop's bindings.
  for (auto [type, name] :
       {std::pair{EventTriggerType::BeginDrag, "begin-drag"}, std::pair{EventTriggerType::EndDrag, "end-drag"}})
    listTrigger->Add(type).AddListener([this, name = std::string(name)](PointerEventData&) { trace.push_back(name); });
  Button* item = MakeButton("Item", list, {0, 0}, {200, 80});
  // An event trigger would take drags too; the item's tracer handles only these four.
  item->gameObject().AddComponent<PointerTracer>()->trace = &trace;

  Tap({0, 0});
  EXPECT_EQ(Take(), (Trace{"enter", "down", "up", "click Item", "exit"}));

  // Below the threshold the press is still a tap; at 10 pixels the list's drag begins,
  // the item is released and no click follows.
  UITestDriver::Drag(Screen({0, 0}), Screen({9, 0}));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Take(), (Trace{"enter", "down", "up", "click Item", "exit"}));
  // The item has no drag handler, so the drag goes up to its parent List. The item gets its "up"
  // as soon as the drag begins, before "end-drag", and the click is dropped.
  EXPECT_TRUE(UITestDriver::DragPath("List/Item", {0, 10}, 1));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Take(), (Trace{"enter", "down", "begin-drag", "up", "end-drag", "exit"}));

  // Releasing away from the pressed object gives no click either.
  Button* other = MakeButton("Other", canvas, {500, 0}, {100, 100});
  (void)other;
  // Raised above the 500-pixel move so that no drag begins. What cancels the click is then only
  // the release over Other, which did not receive the press and so does not click either.
  EventSystem::SetDragThreshold(1000.0f);
  UITestDriver::Drag(Screen({0, 0}), Screen({500, 0}));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Take(), (Trace{"enter", "down", "exit", "up"}));
}

TEST_F(CanvasTest, ClickListenersRunInOrderSkippingDeadOwnersAndSurvivingThrows) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  Button* button = MakeButton("B", canvas);
  GameObject* owner = GameObject::Create("Owner");
  // Ties the listener to an owner object: once the owner is destroyed, the listener no longer
  // runs.
  button->onClick().AddListener(Ref<Object>(owner), [this] { trace.push_back("owned"); });
  // Placed between two tracing listeners to show that an exception from one does not stop those
  // after it.
  button->onClick().AddListener([] { throw std::runtime_error("listener fault"); });
  int last = button->onClick().AddListener([this] { trace.push_back("last"); });
  Tap({0, 0});
  EXPECT_EQ(Take(), (Trace{"click B", "owned", "last"}));

  Object::DestroyImmediate(owner);
  button->onClick().RemoveListener(last);
  Tap({0, 0});
  EXPECT_EQ(Take(), Trace{"click B"});
  // Four listeners were added, counting the one from MakeButton. One was removed by its id and one
  // went with its owner, leaving the click tracer and the throwing one.
  EXPECT_EQ(button->onClick().listenerCount(), 2);  // the dead owner's listener was dropped
}

TEST_F(CanvasTest, TogglesInAGroupStayExclusiveAndReportOnlyChanges) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<GameObject*> marks;
  for (int i = 0; i < 2; ++i) {
    GameObject* o = MakeImage("T" + std::to_string(i), canvas, {i * 200.0f, 0}, {100, 100});
    auto* t = o->AddComponent<Toggle>();
    t->SetGroup(group);
    marks.push_back(GameObject::Create("Checkmark", o));
    t->SetGraphic(Ref<GameObject>(marks.back()));
    EXPECT_FALSE(marks.back()->activeSelf()) << "the graphic takes the toggle's state when set";
    // Added after the group and the graphic are set, so the trace holds only changes made from
    // here on.
    t->onValueChanged().AddListener([this, i](bool on) { trace.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(t);
  }
  // Setting the state from code notifies the listeners just as a tap does.
  toggles[0]->SetIsOn(true);
  Tap({200, 0});
  EXPECT_EQ(Take(), (Trace{"0 on", "0 off", "1 on"}));  // the group turns the other off first
  EXPECT_FALSE(marks[0]->activeSelf());
  EXPECT_TRUE(marks[1]->activeSelf()) << "each graphic follows its toggle";
  Tap({200, 0});  // the only one on stays on
  EXPECT_EQ(Take(), Trace{});
  // Lifts the rule that one toggle must stay on, so tapping the active one now turns it off.
  group->SetAllowSwitchOff(true);
  Tap({200, 0});
  EXPECT_EQ(Take(), Trace{"1 off"});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(CanvasInput, KeyIsDownForOneStepThenUp) {
  Engine engine;
  UITestDriver::Key(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not before the step
  std::vector<std::string> seen;
  // Joins the three key states of one step into a string, so "downheld" means that both were true
  // in the same step.
  auto snapshot = [&] {
    engine.Step(1.0f / 60.0f);
    seen.push_back(std::string(Input::GetKeyDown(KeyCode::Escape) ? "down" : "") +
                   (Input::GetKey(KeyCode::Escape) ? "held" : "") + (Input::GetKeyUp(KeyCode::Escape) ? "up" : ""));
  };
  // One injected key press spans two steps, pressed in the first and released in the second; the
  // third shows that nothing lingers.
  for (int i = 0; i < 3; ++i) snapshot();
  EXPECT_EQ(seen, (std::vector<std::string>{"downheld", "up", ""}));
}

TEST(CanvasInput, APointerGoingDownCountsForItsStepOnlyOnAWidgetOrNot) {
  Engine engine;
  std::vector<bool> seen;
  auto step = [&] {
    engine.Step(1.0f / 60.0f);
    seen.push_back(EventSystem::anyPointerDown());
  };
  // The scene is empty, so the press counts without any object under it. The second step must read
  // false again, since the flag covers only the step in which the pointer went down.
  UITestDriver::TapPoint({5.0f, 5.0f});  // over nothing
  step();
  step();
  EventSystem::InjectPointer(EventSystem::PointerAction::Down, {5.0f, 5.0f});
  step();
  EventSystem::InjectPointer(EventSystem::PointerAction::Up, {5.0f, 5.0f});  // a release alone
  step();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST(CanvasText, ReadableTextDropsOnlyKnownTags) {
  // Text in angle brackets survives unless it is a complete, known tag: a lone "<", an unknown
  // name and a tag without its closing bracket are kept as written. A sprite tag vanishes without
  // leaving a placeholder.
  const std::pair<const char*, const char*> cases[] = {
      {"<color=#FF0000>Red</color> and <b>bold</b>", "Red and bold"},
      {"<size=120%>Big</size><sprite name=\"gem\">x3", "Bigx3"},
      {"a < b <unknown> <s>c</s>", "a < b <unknown> c"},
      {"unclosed <color=#fff", "unclosed <color=#fff"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Text::StripTags(in), out) << in;
  Text plain;
  // With rich text off, tags are ordinary characters and stay in the readable text.
  plain.SetRichText(false);
  plain.SetText("<b>x</b>");
  EXPECT_EQ(plain.ReadableText(), "<b>x</b>");
}

TEST_F(CanvasTest, WidgetsBuildFromTemplates) {
  // The template names its components by type, so the platform's types are registered before it is
  // parsed and instantiated.
  RegisterPlatformComponents();
  auto tpl = Template::Parse(R"({
    "name": "Popup",
    "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "properties": { "sortingOrder": 3, "renderMode": 1 } },
      { "type": "CanvasScaler", "properties": { "referenceResolution": [1920, 1080] } },
      { "type": "GraphicRaycaster" },
      { "type": "CanvasGroup", "properties": { "alpha": 0.5, "interactable": true } }
    ],
    "children": [
      { "name": "ButtonOk", "components": [
        { "type": "RectTransform", "properties": { "anchoredPosition": [0, -100], "sizeDelta": [200, 60] } },
        { "type": "Image", "properties": { "sprite": "btn_ok", "fillAmount": 2.0, "color": "#FFFFFF80" } },
        { "type": "Button", "properties": { "interactable": true, "targetGraphic": "ButtonOk" } }
      ] }
    ]
  })",
                             "Popup.json");
  // An ASSERT ends the test here on failure, so the lines below never use a missing template.
  ASSERT_TRUE(tpl);
  GameObject* popup = Instantiate(tpl);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->GetComponent<Canvas>()->sortingOrder(), 3);
  EXPECT_EQ(popup->GetComponent<Canvas>()->renderMode(), RenderMode::ScreenSpaceCamera);
  auto* image = popup->Find("ButtonOk")->GetComponent<Image>();
  EXPECT_EQ(image->sprite(), "btn_ok");
  // The template asks for 2.0, and the image limits it to a full 1.0.
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_TRUE(image->IsDrawn());
  Button* ok = popup->Find("ButtonOk")->GetComponent<Button>();
  // The template gives the target graphic as an object name, which resolves to the Image on that
  // object.
  EXPECT_EQ(ok->targetGraphic(), image);
  ok->onClick().AddListener([this] { trace.push_back("ok"); });
  // An instance carries the template's name with "(Clone)" appended, so paths to it must include
  // the suffix.
  EXPECT_TRUE(UITestDriver::TapPath("Popup(Clone)/ButtonOk"));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Take(), Trace{"ok"});
  // The group sits on the popup's root, and its alpha reaches the child image: drawn at 0.5, not
  // drawn at 0.
  popup->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
  EXPECT_FALSE(image->IsDrawn());
}

}  // namespace
