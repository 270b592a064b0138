// Input fields, layout groups, scroll views and progress sliders, driven through injected pointers and
// typed text as a player would drive them.

#include <gtest/gtest.h>
#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ContentSizeFitter.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GraphicRaycaster.h"
#include "platform/GridLayoutGroup.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/LayoutElement.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/RepeatButton.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"

#include "CanvasTestKit.h"

namespace {

using CanvasTestKit::MakeImage;
using CanvasTestKit::Rect;

// A 1920 x 1080 overlay canvas at scale 1: canvas point (x, y) is screen point
// (x + 960, y + 540).
class CanvasControlTest : public ::testing::Test {
 protected:
  CanvasControlTest() {
    canvas = GameObject::Create("Canvas");
    (void)canvas->AddComponent<RectTransform>();
    (void)canvas->AddComponent<Canvas>();
    (void)canvas->AddComponent<GraphicRaycaster>();
  }
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return CanvasTestKit::Screen(canvasPoint); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  }
  void Tap(glm::vec2 canvasPoint) {
    UITestDriver::TapPoint(Screen(canvasPoint));
    Step();
  }

  Engine engine;
  GameObject* canvas = nullptr;
};

// ---- Input field -----------------------------------------------------------------------

class InputFieldTest : public CanvasControlTest {
 protected:
  InputFieldTest() {
    GameObject* o = MakeImage("Field", canvas, {0, 0}, {300, 60});
    field = o->AddComponent<InputField>();
    GameObject* label = GameObject::Create("Text", o);
    Rect(label, {0, 0}, {280, 50});
    field->SetTextComponent(Ref<Text>(label->AddComponent<Text>()));
    GameObject* hint = GameObject::Create("Placeholder", o);
    Rect(hint, {0, 0}, {280, 50});
    placeholder = hint->AddComponent<Text>();
    placeholder->SetText("Name");
    field->SetPlaceholder(Ref<Graphic>(placeholder));
    field->onValueChanged().AddListener([this](const std::string& t) { trace.push_back("change " + t); });
    field->onEndEdit().AddListener([this](const std::string& t) { trace.push_back("end " + t); });
    MakeImage("Elsewhere", canvas, {0, 300}, {100, 100});
  }
  void Type(std::string_view text) {
    UITestDriver::Type(text);
    Step();
  }
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  std::string Shown() const { return field->textComponent()->text(); }

  InputField* field = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(InputFieldTest, TakesTypedTextOnlyWhileFocusedAndReportsEachEdit) {
  Type("ignored");  // nothing focused
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());

  Tap({0, 0});  // the tap lands on the label; the field above it takes the focus
  EXPECT_TRUE(field->isFocused());
  Type("Ar");
  Type("ia\bx");
  EXPECT_EQ(field->text(), "Arix");
  EXPECT_EQ(Shown(), "Arix");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_EQ(Take(), (Trace{"change Ar", "change Arix"})) << "one change per step";

  Tap({0, 300});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  Type("zz");
  EXPECT_EQ(Take(), (Trace{"end Arix"}));

  // Focusing again selects the text: the first character replaces it, and a submit
  // ends the edit within the step, leaving the rest of the typing out.
  UITestDriver::TypePath("Canvas/Field", "Bo\nlost");
  Step();
  EXPECT_EQ(field->text(), "Bo");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(Take(), (Trace{"change Bo", "end Bo"}));

  // A backspace right after focusing clears the selected text.
  UITestDriver::TypePath("Canvas/Field", "\b");
  Step();
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());

  // Hiding the focused field ends the edit; a field that is not interactable takes
  // no focus.
  field->gameObject().SetActive(false);
  EXPECT_EQ(Take(), (Trace{"change ", "end "}));
  field->gameObject().SetActive(true);
  field->SetInteractable(false);
  Tap({0, 0});
  EXPECT_FALSE(field->isFocused());
  Type("x");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(Take().empty());
}

TEST_F(InputFieldTest, LimitAndFilterApplyToTypedAndSetText) {
  using V = InputField::CharacterValidation;
  struct Case {
    int limit;
    V validation;
    std::string typed, expected;
  };
  const Case cases[] = {
      {3, V::None, "abcdef", "abc"},
      {0, V::None, "a long name with spaces", "a long name with spaces"},
      {2, V::None, "a\xF0\x9F\x98\x80", "a"},  // a character of two UTF-16 units does not fit
      {3, V::None, "\xE5\x90\x8D\xE5\xAD\x97", "\xE5\x90\x8D\xE5\xAD\x97"},  // two CJK characters, two units
      {0, V::None,
       "a\tb\x7F"
       "c\xFF\xFE"
       "d",
       "abcd"},  // control characters and broken bytes
      {0, V::Integer, "-12a-3", "-123"},
      {0, V::Decimal, "-1.2.3", "-1.23"},
      {0, V::Alphanumeric, "a b_c9\xC3\xA9Z", "abc9Z"},
  };
  for (const Case& c : cases) {
    field->SetCharacterLimit(c.limit);
    field->SetCharacterValidation(c.validation);
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.expected) << "set " << c.typed;
    field->SetText("");
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.expected) << "typed " << c.typed;
    field->DeactivateInputField();
  }

  // Lowering the limit cuts the text; the owner's filter may change or refuse a character.
  field->SetCharacterValidation(V::None);
  field->SetCharacterLimit(0);
  field->SetText("abcdef");
  field->SetCharacterLimit(4);
  EXPECT_EQ(field->text(), "abcd");
  field->SetValidator([](const std::string&, char32_t c) -> char32_t { return c == 'x' ? 0 : c & ~0x20u; });
  field->SetText("axbc");
  EXPECT_EQ(field->text(), "ABC");
}

// ---- Layout groups ---------------------------------------------------------------------

class LayoutTest : public CanvasControlTest {
 protected:
  // A group of 300 x 200 centred on the canvas: its upper-left corner is (-150, 100).
  template <class G>
  G* MakeGroup(int children, glm::vec2 childSize = {50, 40}) {
    GameObject* o = GameObject::Create("Group", canvas);
    Rect(o, {0, 0}, {300, 200});
    for (int i = 0; i < children; ++i) {
      GameObject* c = GameObject::Create("C" + std::to_string(i), o);
      Rect(c, {999, 999}, childSize);
    }
    return o->AddComponent<G>();
  }
  // The children's upper-left corners, relative to the group's upper-left corner
  // (x right, y down), and their sizes.
  static std::vector<glm::vec4> Boxes(const LayoutGroup& g) {
    std::vector<glm::vec4> out;
    for (RectTransform* c : g.ActiveChildren()) {
      UIRect r = c->CanvasRect();
      out.push_back({r.x + 150.0f, 100.0f - (r.y + r.height), r.width, r.height});
    }
    return out;
  }
};

TEST_F(LayoutTest, GridPlacesCellsByConstraintCornerAxisAndAlignment) {
  using G = GridLayoutGroup;
  struct Case {
    G::Constraint constraint;
    int count;
    G::Corner corner;
    G::Axis axis;
    TextAnchor alignment;
    glm::vec4 padding;
    std::vector<glm::vec2> corners;  // of the five children, cells 50 x 40, spacing 10 x 5
  };
  const Case cases[] = {
      {G::Constraint::FixedColumnCount,
       2,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       TextAnchor::UpperLeft,
       {},
       {{0, 0}, {60, 0}, {0, 45}, {60, 45}, {0, 90}}},
      {G::Constraint::FixedColumnCount,
       2,
       G::Corner::UpperRight,
       G::Axis::Horizontal,
       TextAnchor::UpperLeft,
       {},
       {{60, 0}, {0, 0}, {60, 45}, {0, 45}, {60, 90}}},
      {G::Constraint::FixedColumnCount,
       2,
       G::Corner::LowerLeft,
       G::Axis::Horizontal,
       TextAnchor::UpperLeft,
       {},
       {{0, 90}, {60, 90}, {0, 45}, {60, 45}, {0, 0}}},
      {G::Constraint::FixedRowCount,
       2,
       G::Corner::UpperLeft,
       G::Axis::Vertical,
       TextAnchor::UpperLeft,
       {},
       {{0, 0}, {0, 45}, {60, 0}, {60, 45}, {120, 0}}},
      // Flexible: as many 60-unit columns as fit 300 - 20 - 30 = 250, that is four.
      {G::Constraint::Flexible,
       0,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       TextAnchor::UpperLeft,
       {20, 30, 10, 0},
       {{20, 10}, {80, 10}, {140, 10}, {200, 10}, {20, 55}}},
      // Centred: the 2 x 3 block of 110 x 130 sits in the middle of 300 x 200.
      {G::Constraint::FixedColumnCount,
       2,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       TextAnchor::MiddleCenter,
       {},
       {{95, 35}, {155, 35}, {95, 80}, {155, 80}, {95, 125}}},
      {G::Constraint::FixedColumnCount,
       2,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       TextAnchor::LowerRight,
       {0, 10, 0, 20},
       {{180, 50}, {240, 50}, {180, 95}, {240, 95}, {180, 140}}},
  };
  for (const Case& c : cases) {
    auto* g = MakeGroup<G>(5);
    g->SetCellSize({50, 40});
    g->SetSpacing({10, 5});
    g->SetConstraint(c.constraint);
    if (c.count) g->SetConstraintCount(c.count);
    g->SetStartCorner(c.corner);
    g->SetStartAxis(c.axis);
    g->SetChildAlignment(c.alignment);
    g->SetPadding(c.padding);
    g->Rebuild();
    std::vector<glm::vec4> boxes = Boxes(*g);
    ASSERT_EQ(boxes.size(), 5u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(glm::vec2(boxes[i]), c.corners[i]) << "case " << (&c - cases) << " child " << i;
      EXPECT_EQ(glm::vec2(boxes[i].z, boxes[i].w), glm::vec2(50, 40));
    }
    Object::DestroyImmediate(&g->gameObject());
  }
}

TEST_F(LayoutTest, RowsAndColumnsSpaceAlignAndExpandTheirChildren) {
  auto* row = MakeGroup<HorizontalLayoutGroup>(3);
  row->SetSpacing(10);
  row->SetChildAlignment(TextAnchor::MiddleCenter);
  row->Rebuild();
  // 3 x 50 + 2 x 10 = 170 wide, centred in 300; 40 high, centred in 200.
  EXPECT_EQ(Boxes(*row), (std::vector<glm::vec4>{{65, 80, 50, 40}, {125, 80, 50, 40}, {185, 80, 50, 40}}));
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  row->SetPadding({10, 10, 5, 5});
  row->Rebuild();
  // (280 - 20) / 3 wide each, the full 190 high.
  const float w = 260.0f / 3.0f;
  const std::vector<glm::vec4> expanded{{10, 5, w, 190}, {10 + w + 10, 5, w, 190}, {10 + 2 * (w + 10), 5, w, 190}};
  const std::vector<glm::vec4> boxes = Boxes(*row);
  ASSERT_EQ(boxes.size(), 3u);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(boxes[i][k], expanded[i][k], 1e-3f) << i << "," << k;
  Object::DestroyImmediate(&row->gameObject());

  auto* column = MakeGroup<VerticalLayoutGroup>(2);
  column->SetSpacing(4);
  column->SetChildAlignment(TextAnchor::LowerRight);
  column->Rebuild();
  EXPECT_EQ(Boxes(*column), (std::vector<glm::vec4>{{250, 116, 50, 40}, {250, 160, 50, 40}}));
}

TEST_F(LayoutTest, FitterSizesAColumnToItsChildrenAndATextToItsLines) {
  // A column of three children 40 high, spacing 6, padding 5 top and 7 bottom: 3 x 40 +
  // 2 x 6 + 12 = 144. A hidden child counts for nothing; the width stays unconstrained.
  auto* column = MakeGroup<VerticalLayoutGroup>(3);
  column->SetSpacing(6);
  column->SetPadding({0, 0, 5, 7});
  auto* fitter = column->gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetLayoutVertical();
  auto* rect = column->gameObject().GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rect->rect().height, 144.0f);
  EXPECT_FLOAT_EQ(rect->rect().width, 300.0f);
  column->gameObject().GetChild(2)->SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(rect->rect().height, 98.0f) << "refitted at the next frame";

  // A text grows with its lines at its own width; an unconstrained axis is left alone.
  GameObject* label = GameObject::Create("Label", canvas);
  Rect(label, {0, 0}, {200, 10});
  auto* text = label->AddComponent<Text>();
  text->SetText("one");
  auto* textFit = label->AddComponent<ContentSizeFitter>();
  textFit->SetLayoutVertical();
  EXPECT_FLOAT_EQ(label->GetComponent<RectTransform>()->rect().height, 10.0f);
  textFit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  textFit->SetLayoutVertical();
  const float oneLine = label->GetComponent<RectTransform>()->rect().height;
  EXPECT_GT(oneLine, 10.0f);
  text->SetText("one\ntwo\nthree");
  textFit->SetLayoutVertical();
  EXPECT_NEAR(label->GetComponent<RectTransform>()->rect().height, 3 * oneLine, oneLine * 0.5f);
  EXPECT_FLOAT_EQ(label->GetComponent<RectTransform>()->rect().width, 200.0f);
}

TEST_F(LayoutTest, ChildrenChangingLayTheGroupOutAgainAtTheNextFrame) {
  auto* g = MakeGroup<GridLayoutGroup>(3);
  g->SetCellSize({50, 40});
  g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->SetConstraintCount(2);
  Step();
  GameObject& group = g->gameObject();
  EXPECT_EQ(Boxes(*g), (std::vector<glm::vec4>{{0, 0, 50, 40}, {50, 0, 50, 40}, {0, 40, 50, 40}}));

  group.GetChild(0)->SetActive(false);  // an inactive child takes no cell
  GameObject* added = GameObject::Create("Added", &group);
  Rect(added, {999, 999}, {10, 10});
  Step();
  EXPECT_EQ(Boxes(*g), (std::vector<glm::vec4>{{0, 0, 50, 40}, {50, 0, 50, 40}, {0, 40, 50, 40}}));
  EXPECT_EQ(added->GetComponent<RectTransform>()->sizeDelta(), glm::vec2(50, 40));

  Object::DestroyImmediate(group.GetChild(1));
  group.GetChild(0)->SetActive(true);
  Step();
  EXPECT_EQ(Boxes(*g).size(), 3u);
  EXPECT_EQ(Boxes(*g)[0], glm::vec4(0, 0, 50, 40)) << "the reactivated first child is first again";
}

TEST_F(LayoutTest, AChildIgnoringLayoutKeepsItsRectangleAndTakesNoPlace) {
  auto* row = MakeGroup<HorizontalLayoutGroup>(3);
  row->SetSpacing(10);
  GameObject* loose = row->gameObject().GetChild(1);
  loose->AddComponent<LayoutElement>()->ignoreLayout = true;
  const glm::vec2 before = loose->GetComponent<RectTransform>()->anchoredPosition();
  row->Rebuild();
  EXPECT_EQ(Boxes(*row), (std::vector<glm::vec4>{{0, 0, 50, 40}, {60, 0, 50, 40}}));
  EXPECT_EQ(loose->GetComponent<RectTransform>()->anchoredPosition(), before);
  loose->GetComponent<LayoutElement>()->SetEnabled(false);  // a disabled element is no setting
  Step();
  EXPECT_EQ(Boxes(*row).size(), 3u);
}

// ---- Scroll view -----------------------------------------------------------------------

class ScrollRectTest : public CanvasControlTest {
 protected:
  // A 200 x 200 viewport centred on the canvas; a 200 x 600 content anchored to its top.
  ScrollRectTest() {
    GameObject* view = MakeImage("View", canvas, {0, 0}, {200, 200});
    scroll = view->AddComponent<ScrollRect>();
    GameObject* c = GameObject::Create("Content", view);
    content = Rect(c, {0, 0}, {200, 600});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    scroll->SetContent(Ref<RectTransform>(content));
    scroll->SetHorizontal(false);
    scroll->onValueChanged().AddListener([this](glm::vec2 p) { values.push_back(p.y); });
    // The button's centre starts at canvas point (0, 75).
    GameObject* b = MakeImage("Button", c, {100, -25}, {100, 50});
    b->GetComponent<RectTransform>()->SetAnchorMin({0, 1});
    b->GetComponent<RectTransform>()->SetAnchorMax({0, 1});
    button = b->AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }
  // Drags from the canvas point by delta, then lets frames pass.
  void DragBy(glm::vec2 from, glm::vec2 delta, int framesAfter = 1) {
    UITestDriver::Drag(Screen(from), Screen(from + delta), 4);
    Step(framesAfter);
  }
  float Top() const { return content->CanvasRect().max().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<float> values;
};

TEST_F(ScrollRectTest, DragFromAChildScrollsTheContentAndCancelsItsClick) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  // Dragging up by 100 shows content further down: 100 of the 400 hidden units. The
  // content follows the finger from the press, the drag threshold included.
  DragBy({0, 75}, {30, 100});
  EXPECT_FLOAT_EQ(Top(), 200.0f);
  EXPECT_EQ(content->anchoredPosition().x, 0.0f) << "the horizontal axis is off";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
  EXPECT_EQ(clicks, 0) << "the drag began on the button";
  EXPECT_EQ(ScrollRect::FindAbove(button->gameObject()), scroll) << "where a child that drags passes drags on";
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 0.75f);

  Tap({0, 75 + 100});  // the button has moved up with the content
  EXPECT_EQ(clicks, 1);

  // Set positions are clamped and move the content.
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(Top(), 500.0f);
  scroll->SetVerticalNormalizedPosition(7.0f);
  EXPECT_FLOAT_EQ(Top(), 100.0f);
  scroll->SetVerticalNormalizedPosition(std::nanf(""));
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgeAndElasticSpringsBack) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  DragBy({0, 0}, {0, -150});  // pulling the top edge down
  EXPECT_FLOAT_EQ(Top(), 100.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  // Elastic: held 150 past the edge, the content shows less than that; released, it
  // comes back over a few frames and rests at the edge.
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  EventSystem::InjectPointer(EventSystem::PointerAction::Down, Screen({0, 0}));
  EventSystem::InjectPointer(EventSystem::PointerAction::Move, Screen({0, -75}));
  EventSystem::InjectPointer(EventSystem::PointerAction::Move, Screen({0, -150}));
  Step();
  const float pulled = Top();
  EXPECT_LT(pulled, 100.0f - 20.0f);
  EXPECT_GT(pulled, 100.0f - 150.0f);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 1.0f) << "past the top while held";
  Step(5);
  EXPECT_FLOAT_EQ(Top(), pulled) << "held: no spring back";
  EventSystem::InjectPointer(EventSystem::PointerAction::Up, Screen({0, -150}));
  Step();
  const float first = Top();
  EXPECT_GT(first, pulled);
  EXPECT_LT(first, 100.0f);
  Step(60);
  EXPECT_FLOAT_EQ(Top(), 100.0f);
  EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(ScrollRectTest, ContentNoLargerThanTheViewportRestsByItsPivotAndKeepsItsSetPosition) {
  content->SetSizeDelta({200, 150});
  scroll->SetVerticalNormalizedPosition(0.3f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.3f);
  EXPECT_FLOAT_EQ(Top(), 100.0f) << "nothing to scroll: the content stays";
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  DragBy({0, 75}, {0, -30});
  EXPECT_FLOAT_EQ(Top(), 100.0f) << "pivot at the top: it stays at the top";
  // With its pivot at the bottom it settles on the viewport's lower edge.
  content->SetPivot({0, 0});
  Step();
  EXPECT_FLOAT_EQ(content->CanvasRect().y, -100.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.3f);
}

// ---- Polled pointers --------------------------------------------------------------------

TEST_F(CanvasControlTest, PointersArePolledAsTouchesWithTheirPhaseOfTheStep) {
  // Per step: the touches as "id:phase@x,y+dx" and whether a pointer is held.
  const auto poll = [] {
    std::string out = Input::GetMouseButton(0) ? "held" : "free";
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      out += " " + std::to_string(t.fingerId) + ":" + "BMSE"[static_cast<int>(t.phase)] + "@" +
             std::to_string(static_cast<int>(t.position.x)) + "+" + std::to_string(static_cast<int>(t.deltaPosition.x));
    }
    return out;
  };
  std::vector<std::string> steps;
  const auto step = [&] {
    Step();
    steps.push_back(poll());
  };
  UITestDriver::PointerDown({100, 10}, 1);
  step();
  UITestDriver::PointerDown({300, 10}, 2);
  UITestDriver::PointerMove({110, 10}, 1);
  UITestDriver::PointerMove({130, 10}, 1);
  step();
  step();
  UITestDriver::PointerUp({130, 10}, 1);
  UITestDriver::PointerMove({250, 10}, 2);
  step();
  UITestDriver::TapPoint({500, 10});  // down and up within one step
  UITestDriver::PointerUp({250, 10}, 2);
  step();
  step();
  EXPECT_EQ(steps, (std::vector<std::string>{"held 1:B@100+0", "held 1:M@130+30 2:B@300+0", "held 1:S@130+0 2:S@300+0",
                                             "held 1:E@130+0 2:M@250+-50", "free 0:E@500+0 2:E@250+0", "free"}));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(250, 10));  // the last pointer seen
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);              // outside the touches: a default one
}

// The value stays in the range (not a number reads as the minimum), the fill's anchor
// follows its fraction, and listeners hear only changes.
TEST(SliderTest, ClampsTheValueMovesTheFillAndReportsOnlyChanges) {
  Engine engine;
  GameObject* bar = GameObject::Create("Bar");
  (void)bar->AddComponent<RectTransform>();
  GameObject* fill = GameObject::Create("Fill", bar);
  auto* fillRect = fill->AddComponent<RectTransform>();
  auto* slider = bar->AddComponent<Slider>();
  slider->SetFillRect(Ref<RectTransform>(fillRect));
  std::vector<float> heard;
  slider->onValueChanged().AddListener([&heard](float v) { heard.push_back(v); });
  struct Case {
    float set, value, anchor;
  };
  for (const Case c : {Case{0.25f, 0.25f, 0.25f}, Case{0.25f, 0.25f, 0.25f}, Case{7.0f, 1.0f, 1.0f},
                       Case{-3.0f, 0.0f, 0.0f}, Case{0.5f, 0.5f, 0.5f}, Case{std::nanf(""), 0.0f, 0.0f}}) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, c.anchor) << c.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f, 0.5f, 0.0f})) << "the repeated 0.25 is not heard";
  // A range of 10 to 20: 15 is half way; an empty range reads 0.
  slider->SetMaxValue(20.0f);
  slider->SetMinValue(10.0f);
  slider->SetValue(15.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
  slider->SetMaxValue(10.0f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
  EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.0f);
  // Set without notice, the fill still follows; a minimum past the maximum closes the
  // range up and the value follows it.
  slider->SetMaxValue(14.0f);
  slider->SetValueWithoutNotify(13.0f);
  EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.75f);
  slider->SetMinValue(15.0f);
  EXPECT_FLOAT_EQ(slider->maxValue(), 15.0f);
  EXPECT_FLOAT_EQ(slider->value(), 15.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f) << "an empty range, no division";
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 13.0f), 0) << "the value set without notice is not heard";
}

TEST(CanvasControlRegistration, ControlsBuildFromTemplates) {
  Engine engine;
  RegisterPlatformComponents();
  auto t = Template::Parse(R"({"name": "Root", "components": [{"type": "RectTransform"},
      {"type": "ScrollRect", "properties": {"content": "Grid", "horizontal": false, "movementType": 2}}],
    "children": [
      {"name": "Grid", "components": [{"type": "RectTransform"},
        {"type": "GridLayoutGroup", "properties": {"cellSize": [20, 30], "spacing": [1, 2], "constraint": 1,
          "constraintCount": 3, "startCorner": 3, "childAlignment": 4, "padding": [1, 2, 3, 4]}}]},
      {"name": "Row", "components": [{"type": "RectTransform"},
        {"type": "HorizontalLayoutGroup", "properties": {"spacing": 5, "childControlWidth": true}}]},
      {"name": "Column", "components": [{"type": "RectTransform"}, {"type": "VerticalLayoutGroup"}]},
      {"name": "Field", "components": [{"type": "RectTransform"},
        {"type": "InputField", "properties": {"text": "abcdef", "characterLimit": 4, "characterValidation": 3,
          "textComponent": "Field/Text", "placeholder": "Field/Hint"}}],
       "children": [{"name": "Text", "components": [{"type": "Text"}]},
                    {"name": "Hint", "components": [{"type": "Text"}]}]}]})",
                           "T.json");
  ASSERT_NE(t, nullptr);
  GameObject* root = Instantiate(t);
  ASSERT_NE(root, nullptr);
  auto* scroll = root->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->content(), root->Find("Grid")->GetComponent<RectTransform>());
  EXPECT_FALSE(scroll->horizontal());
  EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
  auto* grid = root->Find("Grid")->GetComponent<GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cellSize(), glm::vec2(20, 30));
  EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount(), 3);
  EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerRight);
  EXPECT_EQ(grid->childAlignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(grid->padding(), glm::vec4(1, 2, 3, 4));
  EXPECT_TRUE(root->Find("Row")->GetComponent<HorizontalLayoutGroup>()->childControlWidth());
  EXPECT_NE(root->Find("Column")->GetComponent<VerticalLayoutGroup>(), nullptr);
  auto* field = root->Find("Field")->GetComponent<InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "abcd") << "the limit applies to the text set before it";
  EXPECT_EQ(field->characterValidation(), InputField::CharacterValidation::Alphanumeric);
  EXPECT_EQ(field->textComponent()->text(), "abcd");
  EXPECT_FALSE(field->placeholder()->enabled());
}

// ---- Hold-to-repeat button -------------------------------------------------------------

class RepeatButtonTest : public CanvasControlTest {
 protected:
  RepeatButtonTest() {
    GameObject* o = MakeImage("Plus", canvas, {0, 0}, {100, 100});
    button = o->AddComponent<RepeatButton>();
    button->onStep().AddListener([this] { ++steps; });
    MakeImage("Elsewhere", canvas, {400, 0}, {100, 100});
  }
  // Steps whole frames of 1/60 s for the given seconds.
  void Hold(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

  RepeatButton* button = nullptr;
  int steps = 0;
};

TEST_F(RepeatButtonTest, ATapIsOneStepAndAHoldRepeatsAfterTheDelay) {
  Tap({0, 0});
  Hold(1.0f);
  EXPECT_EQ(steps, 1);

  steps = 0;
  UITestDriver::PointerDown(Screen({0, 0}));
  Step();
  EXPECT_EQ(steps, 1);  // the press itself
  Hold(0.15f);
  EXPECT_EQ(steps, 1);  // still inside the press delay
  Hold(0.1f);
  EXPECT_EQ(steps, 2);
  // Slow at first, then about five a second.
  const int early = steps;
  Hold(1.0f);
  const int firstSecond = steps - early;
  Hold(3.0f);
  const int before = steps;
  Hold(1.0f);
  const int lastSecond = steps - before;
  EXPECT_LT(firstSecond, lastSecond);
  EXPECT_GE(lastSecond, 4);
  EXPECT_LE(lastSecond, 5);

  UITestDriver::PointerUp(Screen({0, 0}));
  Step();
  const int released = steps;
  Hold(1.0f);
  EXPECT_EQ(steps, released);
  EXPECT_FALSE(button->held());
}

TEST_F(RepeatButtonTest, LeavingTheButtonOrLosingInteractabilityEndsTheHold) {
  UITestDriver::PointerDown(Screen({0, 0}));
  Step();
  UITestDriver::PointerMove(Screen({400, 0}));
  Step();
  Hold(1.0f);
  EXPECT_EQ(steps, 1);

  steps = 0;
  UITestDriver::PointerUp(Screen({400, 0}));
  UITestDriver::PointerDown(Screen({0, 0}));
  Step();
  Hold(0.5f);
  ASSERT_GT(steps, 1);
  button->SetInteractable(false);
  const int stopped = steps;
  Hold(1.0f);
  EXPECT_EQ(steps, stopped);
  button->SetInteractable(true);
  Hold(1.0f);
  EXPECT_EQ(steps, stopped);  // a hold that ended does not resume
  UITestDriver::PointerUp(Screen({0, 0}));

  steps = 0;
  button->SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(steps, 0);
}

TEST_F(RepeatButtonTest, TimingComesFromTheTemplate) {
  RegisterPlatformComponents();
  GameObject* root = Instantiate(Template::Parse(R"({"name": "Minus", "components": [
      {"type": "RepeatButton", "properties": {"pressDelay": 0.5, "repeatRate": 10}}]})",
                                                 "Minus.json"));
  ASSERT_NE(root, nullptr);
  auto* minus = root->GetComponent<RepeatButton>();
  ASSERT_NE(minus, nullptr);
  EXPECT_FLOAT_EQ(minus->pressDelay(), 0.5f);
  EXPECT_FLOAT_EQ(minus->repeatRate(), 10.0f);
  GameObject::Destroy(root);
}

}  // namespace
