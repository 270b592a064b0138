// The hero list's gestures, driven by timestamped pointer scripts through the event
// system: tap thresholds, swipe and flick page turns, the long press and the scroll
// window of a 100-hero roster, entry drags with their copies, drops onto entries and
// onto the drop box, two-finger drags and an entry destroyed in the middle of a drag.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/PointerEventData.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/UITestDriver.h"
#include "support/MainCanvas.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

using PawnPtr = UIModulePawnListing::PawnPtr;

class HeroListGestureTest : public WidgetTest {
 protected:
  HeroListGestureTest() {
    canvas = CreateMainCanvas();
    UIStatics::ResetCanvas();
  }
  ~HeroListGestureTest() override { UIStatics::Clear(); }

  UIModulePawnListing* BuildPanel(const char* path, const std::function<void(UIModulePawnListing&)>& configure = {}) {
    GameObject* holder = GameObject::Create("Screen");
    holder->SetParent(canvas, false);
    holder->AddComponent<RectTransform>()->SetSizeDelta({1920, 1080});
    holder->SetActive(false);
    GameObject* panel = Build(path, holder);
    auto* listing = panel->GetComponent<UIModulePawnListing>();
    if (configure) configure(*listing);
    holder->SetActive(true);
    return listing;
  }
  std::vector<PawnPtr> AddRoster(int count) {
    std::vector<PawnPtr> pawns;
    for (int i = 0; i < count; ++i)
      pawns.push_back(AddPawn(101 + i % 12, static_cast<int16_t>(1 + i % 10), static_cast<int16_t>(1 + i)));
    return pawns;
  }
  static glm::vec2 Center(const UIModulePawnListing::PawnEntry& entry) {
    glm::vec2 p{0.0f};
    EXPECT_TRUE(UITestDriver::ScreenCenter(*entry.eventTarget(), p));
    return p;
  }
  // One step of the engine with the events queued so far, dt seconds long.
  void Frame(float dt) { engine.Step(dt); }
  // A pointer script: press at from, then each move after its own frame of dt.
  void Press(glm::vec2 at, float dt = 0.01f, int id = 0) {
    UITestDriver::PointerDown(at, id);
    Frame(dt);
  }
  void Move(glm::vec2 at, float dt, int id = 0) {
    UITestDriver::PointerMove(at, id);
    Frame(dt);
  }
  void Release(glm::vec2 at, float dt = 0.01f, int id = 0) {
    UITestDriver::PointerMove(at, id);
    UITestDriver::PointerUp(at, id);
    Frame(dt);
  }
  static int32_t Id(const PawnPtr& p) { return p ? p->id() : 0; }

  GameObject* canvas = nullptr;
  std::vector<std::string> calls;
};

TEST_F(HeroListGestureTest, TapNeedsAQuickCloseRelease) {
  const auto roster = AddRoster(4);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing");
  std::vector<int32_t> tapped;
  listing->SetTapEntryCallback([&](const PawnPtr& p) { tapped.push_back(Id(p)); });
  listing->Refresh(false);
  struct Case {
    float dx, seconds;
    bool tap;
  };
  for (const Case& c : {Case{5, 0.3f, true}, Case{12, 0.3f, false}, Case{5, 0.6f, false}}) {
    tapped.clear();
    const glm::vec2 at = Center(*listing->GetEntry(1));
    Press(at);
    Frame(c.seconds);
    Release(at + glm::vec2(c.dx, 0.0f));
    EXPECT_EQ(tapped, c.tap ? std::vector<int32_t>{roster[1]->id()} : std::vector<int32_t>{})
        << c.dx << " " << c.seconds;
  }
  EXPECT_EQ(listing->selectedEntry(), listing->GetEntry(1));

  // A button the screen made non-interactable takes no taps.
  tapped.clear();
  listing->GetEntry(2)->mTapButton->SetInteractable(false);
  Press(Center(*listing->GetEntry(2)));
  Release(Center(*listing->GetEntry(2)));
  EXPECT_TRUE(tapped.empty());
}

TEST_F(HeroListGestureTest, SwipesAndFlicksTurnPages) {
  const auto roster = AddRoster(9);  // three pages of four
  // Entries are not dragged out here: a top-row entry's drag-out cone reaches sideways.
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing", [](UIModulePawnListing& l) {
    l.turnPageWithSwipe = true;
    l.allowEntryDragging = false;
  });
  int turns = 0;
  listing->SetPageTurnCallback([&] { ++turns; });
  listing->Refresh(false);
  UIModulePageTurner* turner = listing->pageTurner();
  turner->ForceNextPage();
  ASSERT_EQ(turner->currentPage(), 1);
  turns = 0;
  RectTransform* layout = listing->layoutRoot();
  const glm::vec2 origin = layout->anchoredPosition();
  const auto settle = [&] {
    for (int i = 0; i < 40 && listing->layoutMoving(); ++i) Frame(0.05f);
  };

  // A flick of 100 units to the right in 0.05 s (2000 per second): the previous page.
  glm::vec2 at = Center(*listing->GetEntry(0));
  Press(at);
  Move(at + glm::vec2(10, 0), 0.01f);  // the drag begins here, along the swipe axis
  Move(at + glm::vec2(60, 0), 0.025f);
  Release(at + glm::vec2(110, 0), 0.025f);
  EXPECT_EQ(turner->currentPage(), 1);  // the layout slides out first
  settle();
  EXPECT_EQ(turner->currentPage(), 0);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(Id(listing->GetEntry(0)->mPawn), roster[0]->id());
  EXPECT_EQ(layout->anchoredPosition(), origin);
  EXPECT_EQ(layout->gameObject().GetComponent<CanvasGroup>()->alpha(), 1.0f);

  // A slow drag of 300 units to the left turns to the next page during the drag.
  at = Center(*listing->GetEntry(0));
  Press(at);
  Move(at - glm::vec2(10, 0), 0.1f);
  for (int x = 40; x <= 300; x += 30) Move(at - glm::vec2(static_cast<float>(x), 0), 0.1f);
  EXPECT_EQ(turner->currentPage(), 1);
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(Id(listing->GetEntry(0)->mPawn), roster[4]->id());
  Release(at - glm::vec2(300, 0), 0.1f);
  settle();
  EXPECT_EQ(turner->currentPage(), 1);

  // A slow drag of 200 units released: the layout follows, fades, then springs back.
  at = Center(*listing->GetEntry(0));
  Press(at);
  Move(at - glm::vec2(10, 0), 0.1f);
  for (int x = 50; x <= 210; x += 40) Move(at - glm::vec2(static_cast<float>(x), 0), 0.1f);
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_LT(layout->anchoredPosition().x, origin.x - 150.0f);
  EXPECT_LT(layout->gameObject().GetComponent<CanvasGroup>()->alpha(), 0.25f);
  Release(at - glm::vec2(210, 0), 0.5f);
  settle();
  EXPECT_EQ(layout->anchoredPosition(), origin);
  EXPECT_EQ(turner->currentPage(), 1);
  EXPECT_EQ(turns, 2);
}

TEST_F(HeroListGestureTest, ScrollViewLongPressAndWindowOverAHundredHeroes) {
  const auto roster = AddRoster(100);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListingScroll");
  std::vector<int32_t> tapped, held;
  listing->SetTapEntryCallback([&](const PawnPtr& p) { tapped.push_back(Id(p)); });
  listing->SetLongPressEntryCallback([&](const PawnPtr& p) { held.push_back(Id(p)); });
  listing->Refresh(true);
  ASSERT_EQ(listing->Entries().size(), 30u);

  // Held for a second: one long press, and the release is no tap.
  const glm::vec2 at = Center(*listing->GetEntry(7));
  Press(at, 0.1f);
  for (int i = 0; i < 12; ++i) Frame(0.1f);
  Release(at);
  EXPECT_EQ(held, std::vector<int32_t>{roster[7]->id()});
  EXPECT_TRUE(tapped.empty());
  Press(at);
  Release(at);
  EXPECT_EQ(tapped, std::vector<int32_t>{roster[7]->id()});

  // Released near the bottom, the window grows a block at a time, then slides with the
  // right hero on every entry; the release is the routed pointer's, seen by the panel.
  // (The sample layout is not taller than its view, so the test puts the view there.)
  auto* scroll = listing->gameObject().GetComponentInChildren<ScrollRect>(true);
  const auto dragUp = [&] {
    scroll->SetVerticalNormalizedPosition(0.1f);
    const glm::vec2 from = Center(*listing->GetEntry(0)) + glm::vec2(0, -200);
    Press(from);
    for (int y = 20; y <= 200; y += 60) Move(from + glm::vec2(0, static_cast<float>(y)), 0.02f);
    scroll->SetVerticalNormalizedPosition(0.1f);
    Release(from + glm::vec2(0, 200));
    Frame(0.05f);
  };
  dragUp();
  EXPECT_EQ(listing->Entries().size(), 60u);
  dragUp();
  EXPECT_EQ(listing->Entries().size(), 90u);
  dragUp();
  EXPECT_EQ(listing->Entries().size(), 90u);
  EXPECT_EQ(listing->startCursor(), 30);
  for (int k = 0; k < 90; ++k) {
    const auto& entry = *listing->GetEntry(k);
    ASSERT_EQ(entry.object()->activeSelf(), 30 + k < 100) << k;
    if (30 + k < 100) {
      EXPECT_EQ(Id(entry.mPawn), roster[static_cast<std::size_t>(30 + k)]->id()) << k;
    }
  }
  EXPECT_TRUE(held.size() == 1u && tapped.size() == 1u);  // scroll drags are neither
}

// Scrolled through a roster ten times its window and back, the window never holds more
// than three blocks of entries (objects included), every shown entry has the hero of its
// place, and the entries lie in the layout in list order (the block that leaves one end
// moves to the other).
TEST_F(HeroListGestureTest, ScrollWindowStaysThreeBlocksOverALongRoster) {
  const auto roster = AddRoster(300);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListingScroll");
  listing->Refresh(true);
  auto* scroll = listing->gameObject().GetComponentInChildren<ScrollRect>(true);
  const GameObject& layout = listing->layoutRoot()->gameObject();
  const auto check = [&](const char* way) {
    ASSERT_LE(listing->Entries().size(), 90u) << way;
    ASSERT_LE(layout.childCount(), 92) << way;  // the template and the placeholder beside them
    int sibling = -1;
    float y = 1e9f;
    for (std::size_t k = 0; k < listing->Entries().size(); ++k) {
      const auto& entry = *listing->Entries()[k];
      const std::size_t index = static_cast<std::size_t>(listing->startCursor()) + k;
      ASSERT_EQ(entry.object()->activeSelf(), index < roster.size()) << way << " " << k;
      if (index >= roster.size()) continue;
      ASSERT_EQ(Id(entry.mPawn), roster[index]->id()) << way << " " << k;
      ASSERT_GT(entry.object()->GetSiblingIndex(), sibling) << way << " " << k;
      sibling = entry.object()->GetSiblingIndex();
      const float entryY = entry.mRoot->anchoredPosition().y;
      ASSERT_LE(entryY, y) << way << " " << k;  // rows run down the layout
      y = entryY;
    }
  };
  const auto scrollTo = [&](float position) {
    scroll->SetVerticalNormalizedPosition(position);
    listing->OnPrimaryPointer(false);  // released: the window checks its place
    Frame(0.02f);
  };
  int slides = 0;
  // Down until a release near the bottom neither grows nor slides the window.
  for (bool moved = true; moved && slides < 40;) {
    const int32_t cursor = listing->startCursor();
    const std::size_t entries = listing->Entries().size();
    scrollTo(0.1f);
    slides += listing->startCursor() != cursor;
    moved = listing->startCursor() != cursor || listing->Entries().size() != entries;
    check("down");
  }
  EXPECT_EQ(listing->startCursor(), 240);  // the last block is in the window
  while (listing->startCursor() > 0) {
    const int32_t before = listing->startCursor();
    scrollTo(0.9f);
    ASSERT_LT(listing->startCursor(), before);
    check("up");
  }
  EXPECT_GT(slides, 5);
}

class HeroListDragTest : public HeroListGestureTest {
 protected:
  UIModulePawnListing* BuildTeam() {
    roster = AddRoster(9);
    auto* listing = BuildPanel("Prefabs/Widgets/PawnListing");
    listing->SetIndividualDropbox(true);
    listing->SetBeginDragCallback([this, listing] {
      calls.push_back("begin");
      listing->ActivateIndividualDropbox();
    });
    listing->SetEndDragCallback([this, listing] {
      calls.push_back("end");
      listing->DeactivateIndividualDropbox();
    });
    listing->SetIndividualDropboxCallback([this, listing](PointerEventData& d, int32_t index) {
      calls.push_back("drop " + std::to_string(index) + " hero " +
                      std::to_string(Id(listing->ConvertPointerDataToPawn(d))));
    });
    listing->Refresh(false);
    return listing;
  }
  static int Copies(const UIModulePawnListing& listing) {
    int n = 0;
    for (int i = 0; i < listing.gameObject().childCount(); ++i) {
      GameObject* child = listing.gameObject().GetChild(i);
      n += child->IsAlive() && child->GetComponent<UIModulePawnListing::DragEntry>() != nullptr;
    }
    return n;
  }
  std::vector<PawnPtr> roster;
};

TEST_F(HeroListDragTest, DragOutOntoADropTargetDeliversBeforeTheEnd) {
  auto* listing = BuildTeam();
  auto& source = *listing->GetEntry(0);
  auto& target = *listing->GetEntry(2);
  const glm::vec2 from = Center(source);
  // Upward is the drag-out side: the copy starts at once and follows the pointer.
  Press(from);
  Move(from + glm::vec2(0, 20), 0.02f);
  ASSERT_TRUE(source.mDragEntry);
  EXPECT_EQ(listing->dragCount(), 1);
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
  EXPECT_TRUE(target.mAnimator->GetBool("OpenForDrop"));
  EXPECT_EQ(source.mDragEntry->mFiller->pawn(), roster[0]);
  const glm::vec2 to = Center(target);
  Move(to, 0.02f);
  glm::vec2 copyAt{0.0f};
  ASSERT_TRUE(UITestDriver::ScreenCenter(source.mDragEntry->gameObject(), copyAt));
  EXPECT_NEAR(copyAt.x, to.x, 0.5f);
  EXPECT_NEAR(copyAt.y, to.y, 0.5f);
  EXPECT_TRUE(target.mAnimator->GetBool("DragOver"));
  Release(to);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "drop 2 hero " + std::to_string(roster[0]->id()), "end"}));
  EXPECT_EQ(listing->dragCount(), 0);
  EXPECT_FALSE(target.mAnimator->GetBool("OpenForDrop"));
  EXPECT_FALSE(target.mAnimator->GetBool("DragOver"));
  EXPECT_FALSE(source.mDragEntry);
  for (int i = 0; i < 30 && Copies(*listing) > 0; ++i) Frame(0.05f);
  EXPECT_EQ(Copies(*listing), 0);  // faded out and gone

  // A start down and to the left is outside the cone (and no swipe is set up):
  // undecided until 15 units are covered toward the drag-out side. The hero comes back
  // to its own place: the drop is delivered there, and the screen decides.
  calls.clear();
  Press(from);
  Move(from + glm::vec2(-12, -2), 0.02f);
  EXPECT_FALSE(source.mDragEntry);
  Move(from + glm::vec2(-40, -10), 0.02f);
  EXPECT_FALSE(source.mDragEntry);
  Move(from + glm::vec2(-20, 40), 0.02f);
  EXPECT_TRUE(source.mDragEntry);
  Release(from + glm::vec2(-20, 40));
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "drop 0 hero " + std::to_string(roster[0]->id()), "end"}));
}

TEST_F(HeroListDragTest, DropBoxTwoFingersAndAnEntryGoneMidDrag) {
  auto* listing = BuildTeam();
  listing->SetBeginDragCallback([this, listing] {
    calls.push_back("begin");
    listing->ActivateDropbox();
  });
  listing->SetEndDragCallback([this, listing] {
    calls.push_back("end");
    listing->DeactivateDropbox();
  });
  listing->SetDropCallback([this, listing](PointerEventData& d) {
    calls.push_back("box hero " + std::to_string(Id(listing->ConvertPointerDataToPawn(d))));
  });
  // Two fingers: one begin, one end after both, each drop delivered on its own.
  const glm::vec2 a = Center(*listing->GetEntry(1));
  const glm::vec2 b = Center(*listing->GetEntry(3));
  UITestDriver::PointerDown(a, 0);
  UITestDriver::PointerDown(b, 1);
  Frame(0.02f);
  UITestDriver::PointerMove(a + glm::vec2(0, 30), 0);
  UITestDriver::PointerMove(b + glm::vec2(0, 30), 1);
  Frame(0.02f);
  EXPECT_EQ(listing->dragCount(), 2);
  EXPECT_TRUE(listing->dropBox()->activeSelf());
  Release(a + glm::vec2(0, 40), 0.02f, 0);
  EXPECT_EQ(listing->dragCount(), 1);
  Release(b + glm::vec2(0, 40), 0.02f, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "box hero " + std::to_string(roster[1]->id()),
                                             "box hero " + std::to_string(roster[3]->id()), "end"}));
  EXPECT_FALSE(listing->dropBox()->activeSelf());

  for (int i = 0; i < 30 && Copies(*listing) > 0; ++i) Frame(0.05f);
  ASSERT_EQ(Copies(*listing), 0);

  // A page turn rebuilds the entries in the middle of a drag: the drag ends with them.
  calls.clear();
  Press(a);
  Move(a + glm::vec2(0, 30), 0.02f);
  ASSERT_EQ(listing->dragCount(), 1);
  listing->pageTurner()->ForceNextPage();
  EXPECT_EQ(listing->dragCount(), 0);
  EXPECT_EQ(Copies(*listing), 0);
  EXPECT_FALSE(listing->dropBox()->activeSelf());
  Move(a + glm::vec2(0, 60), 0.02f);
  Release(a + glm::vec2(0, 60));
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end"}));
  EXPECT_EQ(listing->dragCount(), 0);
}

}  // namespace
