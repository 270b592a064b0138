// The detailed hero picker on its template, driven through routing as a player would:
// the three orders with their tie-breaks, the class filter's cycle and labels, the
// current hero's slot with its undo, a hero of a kind the table lacks, and over a
// 100-hero roster a timestamped pointer script that sorts, filters, scrolls and swaps,
// with one answer before the close.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UISystemPawnSelectorDetailed.h"

namespace {

using PawnPtr = UISystemPawnSelectorDetailed::PawnPtr;
constexpr const char* kDetailedRoot = "Canvas/PawnSelectorDetailed/";

class PawnSelectorDetailedTest : public WidgetTest {
 protected:
  PawnSelectorDetailedTest() {
    UseEnglishTexts();
    canvas = BuildMainCanvas();
  }
  ~PawnSelectorDetailedTest() override { UIStatics::Clear(); }

  UISystemPawnSelectorDetailed* Open(const PawnPtr& current) {
    auto* picker = UISystemPawnSelectorDetailed::Show(
        [this](const PawnPtr& chosen) { calls.push_back("answer " + std::to_string(Id(chosen))); }, current);
    EXPECT_NE(picker, nullptr);
    if (picker) picker->OnClose.AddListener([this] { calls.push_back("closed"); });
    Step();
    return picker;
  }
  static int32_t Id(const PawnPtr& p) { return p ? p->id() : 0; }
  static std::vector<int32_t> Ids(const std::vector<PawnPtr>& pawns) {
    std::vector<int32_t> ids;
    for (const auto& p : pawns) ids.push_back(Id(p));
    return ids;
  }
  static std::vector<int32_t> Listed(const UISystemPawnSelectorDetailed& picker) {
    std::vector<int32_t> ids;
    for (const auto& e : picker.entries()) ids.push_back(Id(e->mPawn));
    return ids;
  }
  static std::string Label(const char* path) {
    const Text* text = UITestDriver::Resolve(std::string(kDetailedRoot) + path)->GetComponent<Text>();
    return text ? text->text() : "?";
  }
  // One frame of dt seconds with the pointer events queued so far.
  void Frame(float dt) { engine.Step(dt); }
  // A tap by pointer events: down, held for a frame, up.
  void TapAt(glm::vec2 at, float held = 0.05f) {
    UITestDriver::PointerDown(at);
    Frame(held);
    UITestDriver::PointerUp(at);
    Frame(0.02f);
  }
  static glm::vec2 Center(const GameObject& object) {
    glm::vec2 at{0.0f};
    EXPECT_TRUE(UITestDriver::ScreenCenter(object, at)) << object.name();
    return at;
  }
  glm::vec2 CenterOf(const char* path) { return Center(*UITestDriver::Resolve(std::string(kDetailedRoot) + path)); }

  GameObject* canvas = nullptr;
  std::vector<std::string> calls;
};

TEST_F(PawnSelectorDetailedTest, OrdersBreakTiesByRarityLevelClassAndKind) {
  // Kinds 101 and 104 are class 1, 102 and 105 class 2, 103 class 3.
  const PawnPtr a = AddPawn(104, 5, 10), b = AddPawn(101, 5, 10), c = AddPawn(102, 5, 10);
  const PawnPtr d = AddPawn(103, 7, 2), e = AddPawn(105, 5, 30);
  auto* picker = Open(nullptr);
  ASSERT_NE(picker, nullptr);

  // No current hero: no undo, every roster hero listed, and the slot shows its placeholder.
  EXPECT_FALSE(UITestDriver::Resolve(std::string(kDetailedRoot) + "Window/Current/ButtonUndo")->activeSelf());
  EXPECT_TRUE(UITestDriver::Resolve(std::string(kDetailedRoot) + "Window/Current/IconRoot/Placeholder")->activeSelf());
  EXPECT_EQ(Label("Window/Current/Name"), "");

  struct Case {
    const char* label;
    std::vector<PawnPtr> order;
  };
  const std::vector<Case> cases = {{"Sort: Rarity", {d, e, b, a, c}},
                                   {"Sort: Level", {e, b, a, c, d}},
                                   {"Sort: Class", {b, a, e, c, d}},
                                   {"Sort: Rarity", {d, e, b, a, c}}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (i > 0) {
      ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Window/Frame/ButtonSort"));
    }
    Step();
    EXPECT_EQ(Label("Window/Frame/ButtonSort/Label"), cases[i].label) << i;
    EXPECT_EQ(Listed(*picker), Ids(cases[i].order)) << cases[i].label;
  }
  // Each card shows its own hero.
  EXPECT_EQ(picker->entries()[0]->mRoot->GetComponentAt<Text>("Name")->text(), d->name());

  // Closing answers nothing.
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Window/ButtonClose"));
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(PawnSelectorDetailedTest, UndoAnswersNoHeroOnceAndAKindOffTheTableListsUnderAllOnly) {
  const PawnPtr slot = AddPawn(101, 3, 5);
  const PawnPtr other = AddPawn(102, 3, 5);
  const PawnPtr unknown = AddPawn(999, 3, 5);  // no table row: no class
  auto* picker = Open(slot);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(Listed(*picker), Ids({unknown, other}));
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Window/Frame/ButtonFilter"));
  Step();
  EXPECT_TRUE(Listed(*picker).empty());  // the only other Knight is in the slot
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Window/Frame/ButtonFilter"));
  Step();
  EXPECT_EQ(Listed(*picker), Ids({other}));
  EXPECT_TRUE(UITestDriver::Resolve(std::string(kDetailedRoot) + "Window/Current/ButtonUndo")->activeSelf());
  EXPECT_EQ(Label("Window/Current/Name"), slot->name());

  ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Window/Current/ButtonUndo"));
  Step();
  // A swap and the background while it closes: still one answer.
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Window/Frame/Scroll/Viewport/Layout/Pawn_" +
                                    std::to_string(other->id()) + "/ButtonSwap"));
  Step();
  ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Background"));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"answer 0", "closed"}));
}

TEST_F(PawnSelectorDetailedTest, ClosingFadesTheDimmerWithTheWindowBeforeThePopupIsGone) {
  AddPawn(101, 3, 5);
  auto* picker = Open(nullptr);
  ASSERT_NE(picker, nullptr);
  const Ref<GameObject> popup(&picker->gameObject());
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  GameObject* dimmer = UITestDriver::Resolve(std::string(kDetailedRoot) + "Background");
  ASSERT_NE(dimmer, nullptr);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*dimmer), 1.0f);

  ASSERT_TRUE(UITestDriver::TapPath(std::string(kDetailedRoot) + "Window/ButtonClose"));
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  // Still lingering, but neither the dimmer nor the window is drawn any more.
  ASSERT_TRUE(popup);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*dimmer), 0.0f);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*popup->Find("Window")), 0.0f);
}

TEST_F(PawnSelectorDetailedTest, PointerScriptOverAHundredHeroesSortsFiltersScrollsAndSwaps) {
  std::vector<PawnPtr> roster;
  for (int i = 0; i < 100; ++i)
    roster.push_back(AddPawn(101 + i % 12, static_cast<int16_t>(1 + (i * 7) % 10), static_cast<int16_t>(1 + i)));
  const PawnPtr current = roster[42];
  auto* picker = Open(current);
  ASSERT_NE(picker, nullptr);
  const Ref<GameObject> popup(&picker->gameObject());
  ASSERT_EQ(picker->entries().size(), 99u);
  EXPECT_EQ(Label("Window/Frame/ButtonFilter/Label"), "All classes");

  // Level order: levels fall along the list (they are all different here).
  TapAt(CenterOf("Window/Frame/ButtonSort"));
  EXPECT_EQ(picker->order(), UISystemPawnSelectorDetailed::SortOrder::Level);
  for (std::size_t i = 1; i < picker->entries().size(); ++i)
    ASSERT_GT(picker->entries()[i - 1]->mPawn->level(), picker->entries()[i]->mPawn->level()) << i;

  // The filter: all, each of the three sample classes, all again; the current hero is
  // never listed, and each refresh scrolls back to the top.
  auto* scroll = UITestDriver::Resolve(std::string(kDetailedRoot) + "Window/Frame/Scroll")->GetComponent<ScrollRect>();
  const std::vector<std::string> labels = {"Knight", "Rogue", "Sage", "All classes"};
  for (std::size_t k = 0; k < labels.size(); ++k) {
    scroll->SetVerticalNormalizedPosition(0.3f);
    TapAt(CenterOf("Window/Frame/ButtonFilter"), 0.1f);
    EXPECT_EQ(Label("Window/Frame/ButtonFilter/Label"), labels[k]);
    const int32_t cls = k < 3 ? static_cast<int32_t>(k) + 1 : 0;
    std::vector<int32_t> expected;
    for (const PawnPtr& p : roster)
      if (p != current && (cls == 0 || (p->kind() - 101) % 3 + 1 == cls)) expected.push_back(p->id());
    std::vector<int32_t> listed = Listed(*picker);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected) << labels[k];
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << labels[k];
  }

  // Drag the list up across frames, then swap in a hero that was below the view.
  const glm::vec2 from = CenterOf("Window/Frame/Scroll/Viewport");
  UITestDriver::PointerDown(from);
  Frame(0.02f);
  for (int y = 40; y <= 400; y += 60) {
    UITestDriver::PointerMove(from + glm::vec2(0.0f, static_cast<float>(y)));
    Frame(0.03f);
  }
  UITestDriver::PointerUp(from + glm::vec2(0.0f, 400.0f));
  Frame(0.02f);
  ASSERT_LT(scroll->verticalNormalizedPosition(), 0.99f);
  ASSERT_TRUE(calls.empty());

  // A card of the fifth row or below (out of the first view), now well inside the view.
  PawnPtr chosen;
  for (std::size_t i = 8; i < picker->entries().size() && !chosen; ++i) {
    const glm::vec2 at = Center(*picker->entries()[i]->mRoot->Find("ButtonSwap"));
    if (std::abs(at.y - from.y) < 250.0f) {
      chosen = picker->entries()[i]->mPawn;
      TapAt(at);
    }
  }
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"answer " + std::to_string(chosen->id()), "closed"}));

  // The popup lingers 2 s, then is gone.
  for (int i = 0; i < 25; ++i) Frame(0.1f);
  EXPECT_FALSE(popup);
}

}  // namespace
