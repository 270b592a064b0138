/*
 * Checks that two mask components limit both what is drawn and what can be tapped beneath them,
 * and that they build from JSON templates together with an image's fill settings. The fixture owns
 * an engine and one canvas, and each test hangs its own objects under that canvas. Buttons append
 * their name to a shared list when clicked, and a tap helper sends the tap, runs one frame and
 * hands that list back emptied. A test can therefore compare the result of a tap with the button
 * it expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/PlatformComponents.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/UITestDriver.h"

#include "CanvasTestKit.h"

namespace {

using CanvasTestKit::MakeImage;

// An overlay canvas at scale 1 on a 1920 x 1080 screen (CanvasTestKit::Screen).
class MaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    (void)canvas->AddComponent<RectTransform>();
    (void)canvas->AddComponent<Canvas>();
    (void)canvas->AddComponent<GraphicRaycaster>();
  }
  // The listener holds its own copy of the name and writes into the fixture, so a click is
  // recorded under the name given here.
  Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    auto* b = MakeImage(name, parent, pos, size)->AddComponent<Button>();
    b->onClick().AddListener([this, name] { trace.push_back(name); });
    return b;
  }
  std::vector<std::string> Tap(glm::vec2 canvasPoint) {
    UITestDriver::TapPoint(CanvasTestKit::Screen(canvasPoint));
    // The frame runs before the list is read, so a click delivered during the step still counts
    // for this tap.
    engine.Step(1.0f / 60.0f);
    // The exchange leaves the list empty, so names from one tap never show up in the result of the
    // next.
    return std::exchange(trace, {});
  }

  Engine engine;
  GameObject* canvas = nullptr;
  std::vector<std::string> trace;
};

using Taps = std::vector<std::string>;

// Runs the same scene with both mask kinds. x = 75 lies inside the viewport and the item, while x
// = 125 lies on the item but past the viewport's edge at 100. Behind spans -300..300, so it is
// under both points and receives whatever the item does not take.
TEST_F(MaskTest, TapsOutsideAMaskOnAChildThatSticksOutAreNotDelivered) {
  enum class Kind { RectMask2D, Mask };
  for (Kind kind : {Kind::RectMask2D, Kind::Mask}) {
    SCOPED_TRACE(kind == Kind::RectMask2D ? "RectMask2D" : "Mask");
    GameObject* root = GameObject::Create("Root", canvas);
    MakeButton("Behind", root, {0, 0}, {600, 200});
    // The viewport spans x -100..100; the item inside it spans 50..150.
    GameObject* viewport = MakeImage("Viewport", root, {0, 0}, {200, 100});
    // The viewport's own image takes no taps, so a result can only name one of the two buttons.
    viewport->GetComponent<Image>()->SetRaycastTarget(false);
    // The casts give both branches one type, so the code below can switch either kind of mask on
    // and off.
    Component* mask = kind == Kind::RectMask2D ? static_cast<Component*>(viewport->AddComponent<RectMask2D>())
                                               : static_cast<Component*>(viewport->AddComponent<Mask>());
    GameObject* content = GameObject::Create("Content", viewport);
    // The content has the viewport's size and centre, so the item's offset of 100 with a width of
    // 100 gives 50..150 in canvas units.
    CanvasTestKit::Rect(content, {0, 0}, {200, 100});
    MakeButton("Item", content, {100, 0}, {100, 40});

    EXPECT_EQ(Tap({75, 0}), Taps{"Item"});
    EXPECT_EQ(Tap({125, 0}), Taps{"Behind"}) << "the clipped part neither takes nor blocks the tap";
    mask->SetEnabled(false);
    EXPECT_EQ(Tap({125, 0}), Taps{"Item"}) << "a disabled mask clips nothing";
    mask->SetEnabled(true);
    // Deactivating the viewport takes the item with it, so the point that hit the item at first
    // now reaches the button behind.
    viewport->SetActive(false);
    EXPECT_EQ(Tap({75, 0}), Taps{"Behind"});
    // The tree is removed and a frame run before the next kind is built, so buttons of the first
    // round cannot answer taps of the second.
    GameObject::Destroy(root);
    engine.Step(1.0f / 60.0f);
  }
}

TEST_F(MaskTest, NestedRectMasksIntersectForDrawingAndHits) {
  GameObject* outer = GameObject::Create("Outer", canvas);
  CanvasTestKit::Rect(outer, {0, 0}, {200, 200});  // -100..100 both ways
  (void)outer->AddComponent<RectMask2D>();
  GameObject* inner = GameObject::Create("Inner", outer);
  CanvasTestKit::Rect(inner, {100, 100}, {200, 200});  // 0..200 both ways
  auto* innerMask = inner->AddComponent<RectMask2D>();
  // Centred on the inner mask at (100, 100), the item covers -100..300. The three points probed
  // first all lie on it, so a refusal there comes from a mask and not from the item's own bounds.
  GameObject* item = MakeImage("Item", inner, {0, 0}, {400, 400});
  (void)item->AddComponent<Button>();

  UIRect clip;
  ASSERT_TRUE(RectMask2D::ClipRectFor(*item, clip));
  EXPECT_EQ(clip, (UIRect{0, 0, 100, 100}));
  EXPECT_TRUE(RectMask2D::ClipRectFor(*inner, clip)) << "a mask clips its own object";
  EXPECT_EQ(clip, (UIRect{0, 0, 100, 100}));
  EXPECT_TRUE(RectMask2D::MasksAllowHit(*item, {50, 50}));
  EXPECT_FALSE(RectMask2D::MasksAllowHit(*item, {150, 50})) << "inside the inner mask only";
  EXPECT_FALSE(RectMask2D::MasksAllowHit(*item, {-50, -50})) << "inside the outer mask only";

  // Disjoint masks leave an empty clip that lets no hit through, edges included.
  CanvasTestKit::Rect(inner, {300, 300}, {200, 200});  // 200..400
  // The result is true although nothing remains visible: it tells that some mask applies, and the
  // rectangle tells how much is left.
  ASSERT_TRUE(RectMask2D::ClipRectFor(*item, clip));
  EXPECT_TRUE(clip.width == 0 || clip.height == 0);
  // (100, 100) is the outer mask's far corner and (200, 200) the inner one's near corner, the
  // places where a clip of zero size could still touch a point.
  EXPECT_FALSE(RectMask2D::MasksAllowHit(*item, {100, 100}));
  EXPECT_FALSE(RectMask2D::MasksAllowHit(*item, {200, 200}));

  innerMask->SetEnabled(false);
  outer->GetComponent<RectMask2D>()->SetEnabled(false);
  // With both masks disabled no clip applies, which is reported as false and not as an empty
  // rectangle. The point (1000, 1000) is far off the item, so the hit check looks at masks alone.
  EXPECT_FALSE(RectMask2D::ClipRectFor(*item, clip));
  EXPECT_TRUE(RectMask2D::MasksAllowHit(*item, {1000, 1000}));
}

TEST_F(MaskTest, MasksAndImageFillSettingsBuildFromTemplates) {
  RegisterPlatformComponents();
  auto tpl = Template::Parse(R"({
    "name": "List",
    "components": [ { "type": "RectTransform" }, { "type": "Image" },
                    { "type": "Mask", "properties": { "showMaskGraphic": false } } ],
    "children": [
      { "name": "Clip", "components": [ { "type": "RectTransform" }, { "type": "RectMask2D" } ] },
      { "name": "Gauge", "components": [ { "type": "RectTransform" },
        { "type": "Image", "properties": { "type": 3, "fillMethod": 4, "fillOrigin": 2,
                                           "fillClockwise": false, "fillCenter": false } } ] },
      { "name": "Bad", "components": [ { "type": "RectTransform" },
        { "type": "Image", "properties": { "type": 9, "fillMethod": 5, "fillOrigin": -1 } } ] }
    ]
  })",
                             "List.json");
  ASSERT_TRUE(tpl);
  // The capture must exist before the template is instantiated, because the messages checked at
  // the end are logged while properties are applied.
  LogCapture log;
  GameObject* list = Instantiate(tpl);
  ASSERT_TRUE(list);
  auto* mask = list->GetComponent<Mask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->showMaskGraphic());
  // The mask's graphic is the image on its own object, though the template never links the two.
  EXPECT_EQ(mask->maskGraphic(), list->GetComponent<Image>());
  EXPECT_NE(list->Find("Clip")->GetComponent<RectMask2D>(), nullptr);

  auto* gauge = list->Find("Gauge")->GetComponent<Image>();
  // The template gives enums as numbers: type 3 is Filled and fillMethod 4 is Radial360, so the 5
  // used by Bad is already out of range.
  EXPECT_EQ(gauge->type(), Image::Type::Filled);
  EXPECT_EQ(gauge->fillMethod(), Image::FillMethod::Radial360);
  EXPECT_EQ(gauge->fillOrigin(), 2);
  EXPECT_FALSE(gauge->fillClockwise());
  EXPECT_FALSE(gauge->fillCenter());

  // Values out of range are logged and the defaults kept.
  auto* bad = list->Find("Bad")->GetComponent<Image>();
  EXPECT_EQ(bad->type(), Image::Type::Simple);
  EXPECT_EQ(bad->fillMethod(), Image::FillMethod::Horizontal);
  EXPECT_EQ(bad->fillOrigin(), 0);
  EXPECT_TRUE(log.Contains("type 9 is unknown"));
  EXPECT_TRUE(log.Contains("fillMethod 5 is unknown"));
  EXPECT_TRUE(log.Contains("fillOrigin -1 is unknown"));
}

}  // namespace
