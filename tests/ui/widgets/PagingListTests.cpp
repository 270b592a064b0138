// The page turner and the scroll-grid entries, driven by routed taps, holds and drags
// with stepped time: page counts, wrapping turns with their label and knots, and tap
// versus long press versus drag on an entry.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "support/MainCanvas.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleScrollGrid.h"

namespace {

class PagingListTest : public WidgetTest {
 protected:
  PagingListTest() {
    Audio::ClearCalls();
    canvas = CreateMainCanvas();
    UIStatics::ResetCanvas();
  }
  ~PagingListTest() override {
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
  }

  UIModulePageTurner* BuildTurner() {
    GameObject* o = Build("Prefabs/Widgets/PageTurner", canvas);
    auto* turner = o ? o->GetComponent<UIModulePageTurner>() : nullptr;
    if (turner) turner->OnPageTurn.AddListener([this](int page) { turns.push_back(page); });
    return turner;
  }
  std::string Label(UIModulePageTurner& turner) {
    return ExtensionFunctions::FindInChildren<Text>(&turner.gameObject(), "PageLabel")->text();
  }
  // The knots shown, after the frame's destruction: '*' for the current page, '.' else.
  std::string Knots(UIModulePageTurner& turner) {
    std::string out;
    GameObject* grid = ExtensionFunctions::FindInChildren(&turner.gameObject(), "Grid");
    for (int i = 0; i < grid->childCount(); ++i) {
      GameObject* knot = grid->GetChild(i);
      if (!knot->IsAlive() || !knot->activeSelf()) continue;
      out += knot->name() == "Template(Clone)" ? '*' : '.';
    }
    return out;
  }
  static int OneShots() {
    int n = 0;
    for (const AudioCall& c : Audio::Calls()) n += c.call == "PlayOneShot";
    return n;
  }
  bool Tap(const std::string& path) {
    const bool found = UITestDriver::TapPath(path);
    Step();
    return found;
  }

  GameObject* canvas = nullptr;
  std::vector<int> turns;
};

TEST_F(PagingListTest, SetupCountsPagesAndClampsWithoutCallbacks) {
  UIModulePageTurner* turner = BuildTurner();
  ASSERT_NE(turner, nullptr);
  struct Case {
    int current, items, perPage;
    int pages, page;
    const char* label;
  };
  const Case cases[] = {
      {0, 0, 4, 1, 0, "1/1"}, {0, 5, 0, 1, 0, "1/1"},  {0, 10, 4, 3, 0, "1/3"},
      {1, 8, 4, 2, 1, "2/2"}, {5, 10, 4, 3, 2, "3/3"}, {-2, 9, 3, 3, 0, "1/3"},
  };
  auto* prev = ExtensionFunctions::FindInChildren<Button>(&turner->gameObject(), "ButtonPrev");
  auto* next = ExtensionFunctions::FindInChildren<Button>(&turner->gameObject(), "ButtonNext");
  ASSERT_TRUE(prev && next);
  for (const Case& c : cases) {
    turner->Setup(c.current, c.items, c.perPage);
    EXPECT_EQ(turner->totalPage(), c.pages) << c.items << "/" << c.perPage;
    EXPECT_EQ(turner->currentPage(), c.page) << c.items << "/" << c.perPage;
    EXPECT_EQ(Label(*turner), c.label);
    // A single page has nothing to turn to: both arrows are drawn off.
    EXPECT_EQ(prev->interactable(), c.pages > 1) << c.items << "/" << c.perPage;
    EXPECT_EQ(next->interactable(), c.pages > 1) << c.items << "/" << c.perPage;
  }
  EXPECT_TRUE(turns.empty());

  // No pages at all: the page is -1, the label 0/0, no knots, and the buttons do nothing.
  turner->Setup(0, 0);
  Step();
  EXPECT_EQ(turner->currentPage(), -1);
  EXPECT_EQ(Label(*turner), "0/0");
  EXPECT_EQ(Knots(*turner), "");
  Tap("PageTurner(Clone)/ButtonNext");
  EXPECT_TRUE(turns.empty());
}

TEST_F(PagingListTest, TenItemsAtFourPerPageTurnThroughThreeWrappingPages) {
  UIModulePageTurner* turner = BuildTurner();
  turner->Setup(0, 10, 4);
  Step();
  std::vector<std::string> states{fmt::format("{0} {1}", Label(*turner), Knots(*turner))};
  std::vector<int> directions;
  for (const char* button : {"ButtonNext", "ButtonNext", "ButtonNext", "ButtonPrev", "ButtonPrev"}) {
    ASSERT_TRUE(Tap(std::string("PageTurner(Clone)/") + button));
    states.push_back(fmt::format("{0} {1}", Label(*turner), Knots(*turner)));
    directions.push_back(turner->pageTurnDirection());
  }
  EXPECT_EQ(turns, (std::vector<int>{1, 2, 0, 2, 1}));
  EXPECT_EQ(directions, (std::vector<int>{1, 1, 1, -1, -1}));
  EXPECT_EQ(states, (std::vector<std::string>{"1/3 *..", "2/3 .*.", "3/3 ..*", "1/3 *..", "3/3 ..*", "2/3 .*."}));

  // TurnToPage clamps and reports; the forced turns are the buttons' turns.
  turner->TurnToPage(7);
  turner->ForceNextPage();
  turner->ForcePrevPage();
  EXPECT_EQ(turns, (std::vector<int>{1, 2, 0, 2, 1, 2, 0, 2}));
  // A Setup beyond the new page count moves to the last page without a report.
  turner->Setup(2, 5, 4);
  EXPECT_EQ(turner->currentPage(), 1);
  EXPECT_EQ(turns.size(), 8u);

  // One page: the buttons neither turn, report nor sound.
  turner->Setup(0, 3, 4);
  Tap("PageTurner(Clone)/ButtonNext");
  Tap("PageTurner(Clone)/ButtonPrev");
  EXPECT_EQ(turns.size(), 8u);
  EXPECT_EQ(Label(*turner), "1/1");
  EXPECT_EQ(OneShots(), 0);
}

TEST_F(PagingListTest, ButtonTurnsPlayTheTurnSoundAndAWildCountStaysBounded) {
  (void)canvas->AddComponent<AudioSource>();
  UIStatics::ResetCanvas();
  UIModulePageTurner* turner = BuildTurner();
  auto sounds = std::make_shared<MenuSoundCollection>("Sounds");
  sounds->collections.push_back({MenuSoundCollection::Type::Confirmative, {std::make_shared<AudioClip>("page", 0.2f)}});
  turner->menuSounds = sounds;
  turner->Setup(0, 2);
  Tap("PageTurner(Clone)/ButtonNext");  // no sound type: silent
  EXPECT_EQ(OneShots(), 0);
  turner->turnPageSound = MenuSoundCollection::Type::Confirmative;
  Tap("PageTurner(Clone)/ButtonNext");
  turner->TurnToPage(1);  // not a button turn: silent
  EXPECT_EQ(OneShots(), 1);

  // The largest count: the last page wraps to the first, the knots stop at the cap.
  turner->Setup(2147483647, 2147483647, 1);
  EXPECT_EQ(turner->currentPage(), 2147483646);
  Tap("PageTurner(Clone)/ButtonNext");
  EXPECT_EQ(turner->currentPage(), 0);
  EXPECT_EQ(Knots(*turner).size(), static_cast<std::size_t>(UIModulePageTurner::kMaxKnots));
  EXPECT_EQ(Label(*turner), "1/2147483647");
}

class ScrollGridTest : public PagingListTest {
 protected:
  ScrollGridTest() {
    list = Build("Prefabs/Widgets/ScrollGridList", canvas);
    Step();
    entry = ExtensionFunctions::FindInChildren(list, "Viewport/Content/Entry1");
    grid = entry->GetComponent<UIModuleScrollGrid>();
    grid->AddCallback([this] { events.push_back(fmt::format("tap {0}", Time::frameCount())); },
                      [this] { events.push_back(fmt::format("long {0}", Time::frameCount())); });
    content = ExtensionFunctions::FindInChildren<RectTransform>(list, "Viewport/Content");
    EXPECT_TRUE(UITestDriver::ScreenCenter(*entry, centre));
  }

  GameObject* list = nullptr;
  GameObject* entry = nullptr;
  UIModuleScrollGrid* grid = nullptr;
  RectTransform* content = nullptr;
  glm::vec2 centre{0.0f};
  std::vector<std::string> events;
};

TEST_F(ScrollGridTest, AHoldOfPointEightSecondsOfGameTimeIsOneLongPressAndNoTap) {
  // Frames of 0.1 s; the press lands in frame `down`.
  struct Case {
    float timeScale;
    int heldFrames;
    std::vector<std::string> (*expected)(int down);
  };
  const Case cases[] = {
      // The 8th update after the press (the press frame's own included) reaches 0.8 s.
      {1.0f, 12, [](int down) { return std::vector<std::string>{fmt::format("long {0}", down + 7)}; }},
      {0.5f, 20, [](int down) { return std::vector<std::string>{fmt::format("long {0}", down + 15)}; }},
      // Released after 0.5 s: a tap at the release.
      {1.0f, 5, [](int down) { return std::vector<std::string>{fmt::format("tap {0}", down + 5)}; }},
  };
  for (const Case& c : cases) {
    events.clear();
    Time::SetTimeScale(c.timeScale);
    UITestDriver::PointerDown(centre);
    Step();
    const int down = Time::frameCount();
    Step(c.heldFrames - 1);
    UITestDriver::PointerUp(centre);
    Step();
    EXPECT_EQ(events, c.expected(down)) << c.timeScale << " " << c.heldFrames;
    EXPECT_FALSE(grid->isDown());
  }
}

TEST_F(ScrollGridTest, TravelDecidesBetweenTapAndDragAndTheDragScrollsTheList) {
  struct Case {
    glm::vec2 move;
    bool tap;
  };
  const Case cases[] = {{{0.0f, 0.0f}, true}, {{1.0f, 1.0f}, true}, {{0.0f, 2.0f}, false}, {{0.0f, 3.0f}, false}};
  for (const Case& c : cases) {
    events.clear();
    content->SetAnchoredPosition({0.0f, 0.0f});
    UITestDriver::PointerDown(centre);
    Step();
    UITestDriver::PointerMove(centre + c.move);
    Step();
    UITestDriver::PointerUp(centre + c.move);
    Step();
    EXPECT_EQ(!events.empty(), c.tap) << c.move.y;
    // Any travel is a drag handed to the scroll view, which moves the content with it
    // (screen y grows upwards, as the content's anchored y).
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.move.y) << c.move.y;
  }
  // A long press stops the drag scrolling.
  UITestDriver::PointerDown(centre);
  Step(8);
  ASSERT_TRUE(grid->longPress());
  UITestDriver::PointerMove(centre + glm::vec2(0.0f, 40.0f));
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 3.0f);
  UITestDriver::PointerUp(centre + glm::vec2(0.0f, 40.0f));
  Step();
  EXPECT_FALSE(grid->longPress());
}

}  // namespace
