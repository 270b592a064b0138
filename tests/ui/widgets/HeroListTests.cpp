// The hero list panel over an authored roster of sample heroes: paging and its
// transitions, filtering and sorting, arrays with empty places, selection, the scroll
// window that grows to three blocks and then recycles its entries, and the lent heroes
// that follow the roster in aid mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "model/FetterBaseInstance.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/PointerEventData.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/LocalPawnAid.h"
#include "ui/framework/BubbleManager.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

using PawnPtr = UIModulePawnListing::PawnPtr;
using Style = UIModuleGridAnimation::Style;

class HeroListTest : public WidgetTest {
 protected:
  void TearDown() override { LocalPawnAid::Clear(); }
  // The panel built under an inactive holder, so the test may change its settings
  // before it wakes.
  UIModulePawnListing* BuildPanel(const char* path, const std::function<void(UIModulePawnListing&)>& configure = {}) {
    GameObject* holder = GameObject::Create("Screen");
    holder->SetActive(false);
    GameObject* panel = Build(path, holder);
    auto* listing = panel->GetComponent<UIModulePawnListing>();
    if (configure) configure(*listing);
    holder->SetActive(true);
    listing->SetPostRefreshFunction([this] { ++postRefreshes; });
    return listing;
  }
  // Roster heroes of the twelve sample kinds in turn, at levels 1, 2, 3, ...
  std::vector<PawnPtr> AddRoster(int count) {
    std::vector<PawnPtr> pawns;
    for (int i = 0; i < count; ++i)
      pawns.push_back(AddPawn(101 + i % 12, static_cast<int16_t>(1 + i % 10), static_cast<int16_t>(1 + i)));
    return pawns;
  }
  // Hero ids (0 for an empty place): readable when a comparison fails.
  static std::vector<int32_t> Ids(const std::vector<PawnPtr>& pawns) {
    std::vector<int32_t> ids;
    for (const auto& p : pawns) ids.push_back(p ? p->id() : 0);
    return ids;
  }
  static std::vector<int32_t> Ids(const std::vector<PawnPtr>& pawns, std::size_t from, std::size_t to) {
    return Ids(std::vector<PawnPtr>(pawns.begin() + static_cast<std::ptrdiff_t>(from),
                                    pawns.begin() + static_cast<std::ptrdiff_t>(to)));
  }
  // The heroes of the active entries, in entry order.
  static std::vector<int32_t> Shown(const UIModulePawnListing& listing) {
    std::vector<PawnPtr> pawns;
    for (const auto& e : listing.Entries())
      if (e->object()->activeSelf()) pawns.push_back(e->mPawn);
    return Ids(pawns);
  }
  // A press and release in place, straight to the object's pointer handlers.
  static void Tap(GameObject& target) {
    PointerEventData data;
    EventSystem::Execute<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    EventSystem::Execute<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  }
  static bool Highlighted(const UIModulePawnListing::PawnEntry& entry) {
    return entry.mAnimator->GetBool("IsHighlighted");
  }

  int postRefreshes = 0;
};

TEST_F(HeroListTest, NothingToShowShowsThePlaceholderAndStillReports) {
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing");
  listing->Refresh(false);  // empty roster
  EXPECT_TRUE(listing->Entries().empty());
  EXPECT_TRUE(listing->empty());
  EXPECT_TRUE(listing->placeholder()->activeSelf());
  EXPECT_EQ(postRefreshes, 1);

  AddRoster(3);
  listing->Refresh([](const PawnPtr&) { return false; });
  EXPECT_TRUE(listing->Entries().empty());
  EXPECT_TRUE(listing->placeholder()->activeSelf());
  EXPECT_EQ(postRefreshes, 2);

  listing->Refresh([](const PawnPtr&) { return true; });
  EXPECT_EQ(listing->Entries().size(), 3u);
  EXPECT_FALSE(listing->placeholder()->activeSelf());
}

// The empty list's placeholder shows its localised text in place of the template's
// stand-in, in both list templates and with a key the screen's template chose.
TEST_F(HeroListTest, ThePlaceholderShowsItsLocalisedText) {
  Localization::Reset();
  Localization::Load(BundleText("localization/ChineseT.txt"));
  struct Case {
    const char* path;
    const char* key;  // nullptr: the listing's own key
    const char* expected;
  };
  for (const Case& c : {Case{"Prefabs/Widgets/PawnListing", nullptr, "暫無英雄"},
                        Case{"Prefabs/Widgets/PawnListingScroll", nullptr, "暫無英雄"},
                        Case{"Prefabs/Widgets/PawnListing", "level_reset_no_hero", "沒有可以重置的英雄。"}}) {
    SCOPED_TRACE(c.path);
    auto* listing = BuildPanel(c.path, [&](UIModulePawnListing& l) {
      if (c.key) l.placeholderKey = c.key;
    });
    listing->Refresh(false);
    ASSERT_TRUE(listing->placeholder()->activeSelf());
    EXPECT_EQ(listing->placeholder()->GetComponent<Text>()->text(), c.expected);
  }
}

TEST_F(HeroListTest, PagesTurnWithTheirTransitions) {
  const auto roster = AddRoster(9);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing");
  int turns = 0;
  listing->SetPageTurnCallback([&] { ++turns; });
  listing->Refresh(false);
  UIModulePageTurner* turner = listing->pageTurner();
  ASSERT_NE(turner, nullptr);
  EXPECT_EQ(turner->totalPage(), 3);
  EXPECT_EQ(Shown(*listing), Ids(roster, 0, 4));
  EXPECT_EQ(listing->gridAnimation()->lastStyle(), Style::Alpha);
  EXPECT_FALSE(listing->gridAnimation()->lastInOrder());
  // Entries are clones laid out in the grid, in list order.
  EXPECT_EQ(listing->GetEntry(1)->mRoot->anchoredPosition(), glm::vec2(110.0f, 0.0f));
  EXPECT_EQ(listing->GetEntry(0)->mFiller->pawn(), roster[0]);

  turner->ForceNextPage();
  turner->ForceNextPage();
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(Shown(*listing), Ids(roster, 8, 9));
  EXPECT_EQ(listing->GetEntry(0)->mIndex, 8);
  EXPECT_EQ(listing->gridAnimation()->lastStyle(), Style::AlphaSlideFromRight);
  EXPECT_TRUE(listing->gridAnimation()->lastInOrder());
  turner->ForceNextPage();  // past the last page: the first again
  EXPECT_EQ(turns, 3);
  EXPECT_EQ(Shown(*listing), Ids(roster, 0, 4));

  turner->ForcePrevPage();  // before the first: the last
  EXPECT_EQ(Shown(*listing), Ids(roster, 8, 9));
  turner->ForcePrevPage();
  EXPECT_EQ(Shown(*listing), Ids(roster, 4, 8));
  EXPECT_EQ(listing->gridAnimation()->lastStyle(), Style::AlphaSlideFromLeft);
  // Only one page of entry objects is alive.
  EXPECT_EQ(listing->layoutRoot()->gameObject().childCount(), 2 + 4);
}

TEST_F(HeroListTest, FilterRefreshStartsAtPageZeroAndRosterRefreshClampsThePage) {
  const auto roster = AddRoster(9);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing");
  int maxLevel = 9;
  listing->Refresh([&](const PawnPtr& p) { return p->level() <= maxLevel; });
  listing->pageTurner()->ForceNextPage();
  listing->pageTurner()->ForceNextPage();
  ASSERT_EQ(listing->pageTurner()->currentPage(), 2);

  listing->Refresh(false);  // same list: the page is kept
  EXPECT_EQ(listing->pageTurner()->currentPage(), 2);
  maxLevel = 6;  // the list shrinks to two pages
  listing->Refresh(false);
  EXPECT_EQ(listing->pageTurner()->totalPage(), 2);
  EXPECT_EQ(listing->pageTurner()->currentPage(), 1);
  EXPECT_EQ(Shown(*listing), Ids(roster, 4, 6));

  listing->pageTurner()->ForcePrevPage();
  listing->pageTurner()->ForceNextPage();
  listing->Refresh([](const PawnPtr&) { return true; });
  EXPECT_EQ(listing->pageTurner()->currentPage(), 0);
}

TEST_F(HeroListTest, SortComparerOrdersTheFilteredList) {
  const auto roster = AddRoster(6);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing", [](UIModulePawnListing& l) { l.entriesPerPage = 8; });
  listing->SetSortComparer([](const PawnPtr& a, const PawnPtr& b) { return b->level() - a->level(); });
  listing->Refresh([](const PawnPtr& p) { return p->level() % 2 == 0; });
  EXPECT_EQ(Shown(*listing), Ids({roster[5], roster[3], roster[1]}));
  EXPECT_EQ(listing->GetTransformOfPawn(roster[3]), listing->GetEntry(1)->mRoot.Get());
  EXPECT_EQ(listing->GetTransformOfPawn(roster[0]), nullptr);
}

TEST_F(HeroListTest, ArrayWithAnEmptyPlaceAndItsBubble) {
  const auto roster = AddRoster(3);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing");
  const std::vector<PawnPtr> team = {roster[0], nullptr, roster[2], roster[1]};
  listing->Refresh(std::span<const PawnPtr>(team));
  ASSERT_EQ(listing->Entries().size(), 4u);
  EXPECT_EQ(Ids(listing->GetPawnsInPage()), Ids(team));
  GameObject* empty = listing->GetEntry(1)->object();
  EXPECT_TRUE(empty->Find("Placeholder")->activeSelf());
  EXPECT_FALSE(listing->GetEntry(0)->object()->Find("Placeholder")->activeSelf());

  // The badge comes from the bubble manager's template, at the bubble's next evaluation.
  GameObject::Create("UIManagers")->AddComponent<BubbleManager>()->SetBubbleTemplate("Prefabs/Common/Bubble");
  listing->ShowEmptyBubble(true);
  listing->ShowEmptyBubble(true);  // no second bubble
  Step(4);
  for (int i = 0; i < 4; ++i) {
    const auto& entry = *listing->GetEntry(i);
    ASSERT_TRUE(entry.mBubble) << i;
    GameObject* bubbleRoot = entry.object()->Find("BubbleRoot");
    EXPECT_EQ(bubbleRoot->GetComponents<UIStateBubble>().size(), 1u) << i;
    EXPECT_EQ(entry.mBubble->popOut(), i == 1) << i;
    EXPECT_EQ(bubbleRoot->childCount(), i == 1 ? 1 : 0) << i;
  }
  listing->ShowEmptyBubble(false);
  for (const auto& e : listing->Entries()) {
    EXPECT_FALSE(e->mBubble);
    EXPECT_TRUE(e->object()->Find("BubbleRoot")->GetComponents<UIStateBubble>().empty());
    EXPECT_EQ(e->object()->Find("BubbleRoot")->childCount(), 0);
  }

  // A second array re-points the same entries instead of rebuilding them.
  const Ref<GameObject> first(listing->GetEntry(0)->object());
  const std::vector<PawnPtr> swapped = {roster[2], roster[1], nullptr, roster[0]};
  listing->Refresh(std::span<const PawnPtr>(swapped));
  EXPECT_EQ(listing->GetEntry(0)->object(), first.Get());
  EXPECT_EQ(Ids(listing->GetPawnsInPage()), Ids(swapped));
  // A shorter array empties the entries past its end.
  const std::vector<PawnPtr> pair = {roster[1], roster[0]};
  listing->Refresh(std::span<const PawnPtr>(pair));
  EXPECT_EQ(Ids(listing->GetPawnsInPage()), Ids({roster[1], roster[0], nullptr, nullptr}));
}

TEST_F(HeroListTest, SelectionHighlightsOneEntryAndTapsReport) {
  const auto roster = AddRoster(6);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing");
  std::vector<PawnPtr> tapped;
  listing->SetTapEntryCallback([&](const PawnPtr& p) { tapped.push_back(p); });
  listing->Refresh(false);
  auto& a = *listing->GetEntry(0);
  auto& b = *listing->GetEntry(2);

  listing->SelectEntry(&a);
  EXPECT_TRUE(Highlighted(a));
  listing->TrySelectEntry(roster[2]);
  EXPECT_FALSE(Highlighted(a));
  EXPECT_TRUE(Highlighted(b));
  EXPECT_EQ(listing->selectedEntry(), &b);

  listing->TrySelectEntry(roster[5]);  // on the next page
  EXPECT_FALSE(Highlighted(b));
  EXPECT_EQ(listing->selectedEntry(), nullptr);

  // A tap on an entry's collider selects it, then reports its hero.
  Tap(*b.mCollider);
  EXPECT_TRUE(Highlighted(b));
  EXPECT_EQ(Ids(tapped), Ids(roster, 2, 3));

  listing->OnLongPressSelectEntry(&a);  // stored without a highlight change
  EXPECT_EQ(listing->selectedEntry(), &a);
  EXPECT_FALSE(Highlighted(a));
  EXPECT_TRUE(Highlighted(b));

  listing->pageTurner()->ForceNextPage();  // a rebuild forgets the selection
  EXPECT_EQ(listing->selectedEntry(), nullptr);
}

TEST_F(HeroListTest, ScrollWindowGrowsToThreeBlocksThenSlides) {
  const auto roster = AddRoster(100);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListingScroll");
  auto* scroll = listing->gameObject().GetComponentInChildren<ScrollRect>(true);
  ASSERT_NE(scroll, nullptr);
  listing->Refresh(true);
  ASSERT_EQ(listing->Entries().size(), 30u);
  EXPECT_EQ(Shown(*listing), Ids(roster, 0, 30));
  Transform& layout = listing->layoutRoot()->transform();
  const float y0 = layout.localPosition().y;
  const float block = 6 * (100.0f + 20.0f);  // six rows of cell height plus spacing

  auto releaseAt = [&](float position) {
    scroll->SetVerticalNormalizedPosition(position);
    listing->OnPrimaryPointer(true);
    listing->Tick(0.1f);
    listing->OnPrimaryPointer(false);
    listing->Tick(0.1f);
  };

  // Near the bottom but still pressed: nothing happens.
  scroll->SetVerticalNormalizedPosition(0.1f);
  listing->OnPrimaryPointer(true);
  listing->Tick(0.1f);
  EXPECT_EQ(listing->Entries().size(), 30u);

  releaseAt(0.1f);
  EXPECT_EQ(listing->Entries().size(), 60u);
  releaseAt(0.5f);  // between the zones: waits
  EXPECT_EQ(listing->Entries().size(), 60u);
  scroll->SetVerticalNormalizedPosition(0.2f);  // settles in the bottom zone later
  listing->Tick(0.1f);
  EXPECT_EQ(listing->Entries().size(), 90u);
  EXPECT_EQ(listing->startCursor(), 0);
  EXPECT_EQ(Shown(*listing), Ids(roster, 0, 90));
  EXPECT_FLOAT_EQ(layout.localPosition().y, y0);

  const int before = postRefreshes;
  releaseAt(0.1f);
  EXPECT_EQ(listing->Entries().size(), 90u);  // never more than three blocks
  EXPECT_EQ(listing->startCursor(), 30);
  EXPECT_EQ(Shown(*listing), Ids(roster, 30, 100));
  for (int k = 70; k < 90; ++k) EXPECT_FALSE(listing->GetEntry(k)->object()->activeSelf()) << k;
  EXPECT_FLOAT_EQ(layout.localPosition().y, y0 - block);
  EXPECT_EQ(postRefreshes, before + 1);

  releaseAt(0.1f);  // one more block down, then the window covers the end
  EXPECT_EQ(listing->startCursor(), 60);
  EXPECT_EQ(Shown(*listing), Ids(roster, 60, 100));
  releaseAt(0.1f);
  EXPECT_EQ(listing->startCursor(), 60);
  EXPECT_FLOAT_EQ(layout.localPosition().y, y0 - 2 * block);

  releaseAt(0.9f);
  EXPECT_EQ(listing->startCursor(), 30);
  EXPECT_FLOAT_EQ(layout.localPosition().y, y0 - block);
  releaseAt(0.9f);
  EXPECT_EQ(listing->startCursor(), 0);
  EXPECT_EQ(Shown(*listing), Ids(roster, 0, 90));
  EXPECT_FLOAT_EQ(layout.localPosition().y, y0);
  releaseAt(0.9f);  // at the top already
  EXPECT_EQ(listing->startCursor(), 0);
  EXPECT_FLOAT_EQ(layout.localPosition().y, y0);
}

TEST_F(HeroListTest, ScrollViewWithoutRowsLogsAndFallsBack) {
  AddRoster(30);
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListingScroll", [](UIModulePawnListing& l) {
    l.defaultRows = 0;
    l.defaultCols = 4;
  });
  Log::RemoveSink(sink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Please Set defaultCols or defaultRows!!"), std::string::npos);
  listing->Refresh(true);
  EXPECT_EQ(listing->defaultRows, 6);
  EXPECT_EQ(listing->Entries().size(), 24u);
}

TEST_F(HeroListTest, ExistingChildrenServeAsEntriesAgainAndAgain) {
  const auto roster = AddRoster(2);
  auto* listing = BuildPanel("Prefabs/Widgets/PawnListing", [](UIModulePawnListing& l) {
    l.useExistingEntries = true;
    GameObject* layout = l.gameObject().Find("Layout");
    for (int i = 0; i < 3; ++i) Instantiate(*layout->Find("Template"), layout)->SetActive(true);
  });
  std::vector<PawnPtr> tapped;
  listing->SetTapEntryCallback([&](const PawnPtr& p) { tapped.push_back(p); });
  listing->Refresh(false);
  ASSERT_EQ(listing->Entries().size(), 2u);  // the third child is past the list
  GameObject* first = listing->GetEntry(0)->object();
  EXPECT_EQ(Shown(*listing), Ids(roster, 0, 2));

  listing->Refresh(false);  // the same children again: one entry each, one tap each
  ASSERT_EQ(listing->Entries().size(), 2u);
  EXPECT_EQ(listing->GetEntry(0)->object(), first);
  Tap(*first->Find("Collider"));
  EXPECT_EQ(Ids(tapped), Ids(roster, 0, 1));
}

// In aid mode the lent heroes follow the roster, through the same filter, and are sorted
// with it; each card shows its owner's background.
TEST_F(HeroListTest, AidModeListsTheRosterThenTheLentHeroes) {
  const auto roster = AddRoster(3);  // kinds 101 to 103 at levels 1 to 3
  const auto lent = [](int64_t aidID, int32_t kind, int32_t id, int16_t level) {
    DataStructure::FetterBaseInstance member;
    member.mPawnAidID = aidID;
    member.mPawnKind = kind;
    member.mPawnID = id;
    member.mPawnRarity = 3;
    member.mPawnLevel = level;
    return std::make_shared<Wrapper::Pawn>(member);
  };
  LocalPawnAid::aidPawns({lent(7001, 104, 61, 9), lent(7002, 101, 62, 2)});
  auto* aid = BuildPanel("Prefabs/Widgets/PawnListing", [](UIModulePawnListing& l) {
    l.selectMode = PawnSelectMode::AidPawn;
    l.entriesPerPage = 8;
  });
  auto* own = BuildPanel("Prefabs/Widgets/PawnListing", [](UIModulePawnListing& l) { l.entriesPerPage = 8; });
  aid->Refresh(false);
  own->Refresh(false);
  std::vector<int32_t> expected = Ids(roster);
  expected.insert(expected.end(), {61, 62});
  EXPECT_EQ(Ids(aid->filteredList()), expected);
  EXPECT_EQ(Shown(*aid), expected);
  EXPECT_EQ(Ids(own->filteredList()), Ids(roster));
  EXPECT_TRUE(aid->GetEntry(4)->mNicknameBG->activeSelf());
  EXPECT_FALSE(own->GetEntry(0)->mNicknameBG->activeSelf());

  aid->Refresh([](const PawnPtr& p) { return p->kind() != 101; });
  EXPECT_EQ(Ids(aid->filteredList()), (std::vector<int32_t>{roster[1]->id(), roster[2]->id(), 61}));
  aid->SetSortComparer([](const PawnPtr& a, const PawnPtr& b) { return b->level() - a->level(); });
  aid->Refresh([](const PawnPtr&) { return true; });
  EXPECT_EQ(Ids(aid->filteredList()),
            (std::vector<int32_t>{61, roster[2]->id(), roster[1]->id(), 62, roster[0]->id()}));
}

}  // namespace
