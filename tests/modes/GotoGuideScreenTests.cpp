// The where-to-get screen over a small go-to table: which rows it lists for a shard, how a
// locked place shows, and what its go-to and close buttons do.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "TutorialCastleFixture.h"
#include "core/Localization.h"
#include "model/ShardInstance.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/UIHelperTable.h"
#include "tutorial/TutorialScreens.h"
#include "tutorial/UISystemGotoGuide.h"
#include "ui/framework/RegisteredScreen.h"

namespace goto_guide_tests {

// Shard-helper rows for 1101 kind 3 (always open, level 40, chapter 1005), and rows that
// must not be listed for it: an item-helper row, another kind, another merchandise type.
constexpr const char* kRows =
    "2 1101 3 900 910 1 7 0 0\n"
    "2 1101 3 901 911 53 0 1 40\n"
    "2 1101 3 902 912 15 0 2 1005\n"
    "1 1101 3 903 913 1 0 0 0\n"
    "2 1101 4 904 914 1 0 0 0\n"
    "2 1110 3 905 915 1 0 0 0\n";

// Rows that must stay off the list have titles here too (903 to 905), so one listed by mistake
// would show up by name in the comparison. The held-shards text is left out on purpose: while it
// is missing, the tips read "Need 50 shards", and the test that wants the longer form adds it
// itself.
constexpr const char* kTexts =
    "900=Summon\n901=Bounty\n902=Shop\n903=Item\n904=Other kind\n905=Other type\n"
    "910=Summon locked\n911=Bounty at level 40\n912=Shop locked\n"
    "pawn_shard_exchange_not_enough=Need {0} shards\n";

// What a player sees of one row. The defaulted comparison lets a test check a whole list, order
// included, in one expectation.
struct Shown {
  std::string title;
  bool buttonShown;
  bool lockedShown;
  std::string lockedText;
  bool operator==(const Shown&) const = default;
};

class GotoGuideTest : public TutorialCastleTest {
 protected:
  // The shows are saved before the summon show is replaced, so the destructor can put the earlier
  // one back. The replacement captures this fixture and must not outlive it.
  GotoGuideTest() {
    RegisterTutorialScreens();
    UIHelperTable().Load(kRows, false);
    Localization::Parse(kTexts);
    mSavedShows = RegisteredScreen::SaveShows();
    RegisteredScreen::RegisterShow("UISystemSummon",
                                   [this](const RegisteredScreen::ShowArguments& a) { summons.push_back(a.value0); });
  }
  ~GotoGuideTest() override { RegisteredScreen::RestoreShows(mSavedShows); }

  // Opened by name as the shard detail opens it.
  UISystemGotoGuide* Open(int32_t merchType, int32_t kind) {
    // The screen is not expected right after the call, so frames are stepped until it is found. If
    // it never comes up the result is null, which callers must check before use.
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemGotoGuide", "GotoGuide", {merchType, kind, 0}));
    StepUntil([] { return UISystem::Get<UISystemGotoGuide>() != nullptr; });
    Step(2);
    return UISystem::Get<UISystemGotoGuide>();
  }

  // Reads the rows through their live objects. A row missing a part fails the expectation and is
  // skipped rather than dereferenced, so the list comes out shorter. The locked text is read only
  // while its label is active, so whatever a hidden label holds does not affect the comparison.
  static std::vector<Shown> Entries(const UISystemGotoGuide& screen) {
    std::vector<Shown> shown;
    for (const auto& entry : screen.entries()) {
      const GameObject* root = entry->mRoot.Get();
      const Text* title = entry->mTitle.Get();
      const Text* locked = entry->mLockedCondition.Get();
      const Button* button = entry->mButtonGoto.Get();
      EXPECT_TRUE(root && root->activeSelf() && title && locked && button);
      if (!root || !title || !locked || !button) continue;
      shown.push_back({title->text(), button->gameObject().activeSelf(), locked->gameObject().activeSelf(),
                       locked->gameObject().activeSelf() ? locked->text() : ""});
    }
    return shown;
  }

  // A missing label gives a text that no expectation matches, so the failure message tells it
  // apart from a wrong tip.
  static std::string Tips(const UISystemGotoGuide& screen) {
    const Text* tips = screen.gameObject().GetComponentAt<Text>("Window/Tips");
    return tips ? tips->text() : "(no tips label)";
  }

  std::vector<int32_t> summons;

 private:
  RegisteredScreen::SavedShows mSavedShows;
};

// The account starts below level 40, so only the Bounty row is locked; the chapter row is expected
// to be open already.
TEST_F(GotoGuideTest, ListsTheShardsRowsInTableOrderWithTheirLockState) {
  UISystemGotoGuide* screen = Open(1101, 3);
  ASSERT_NE(screen, nullptr);
  const std::vector<Shown> expected = {
      {"Summon", true, false, ""},
      {"Bounty", false, true, "Bounty at level 40"},
      {"Shop", true, false, ""},
  };
  EXPECT_EQ(Entries(*screen), expected);
  EXPECT_EQ(Tips(*screen), "Need 50 shards");
  // The template must stay inactive, or it would appear as one more row beside the real ones.
  const GameObject* source = screen->gameObject().Find("Window/Scroll/Viewport/Layout/Template");
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->activeSelf());
}

TEST_F(GotoGuideTest, TheTipsNameTheShardsAndHowManyAreHeld) {
  Localization::Parse("pawn_gacha_shard_3=Aldric Shard\ngoto_guide_shards_held={0}: {1} held, {2} needed\n");
  // Two stacks of the kind count together; another kind's stack does not.
  for (const auto& [id, kind, amount] : {std::tuple{1, 3, 7}, {2, 4, 30}, {3, 3, 5}}) {
    // For kind 3 the sum is 7 + 5 = 12; counting the kind 4 stack as well would give 42.
    DataStructure::ShardInstance stack;
    stack.mID = id;
    stack.mType = MerchType::PawnGachaShard;
    stack.mKind = kind;
    stack.mAmount = amount;
    LocalPlayerTestAccess::shards().push_back(stack);
  }
  UISystemGotoGuide* screen = Open(1101, 3);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Tips(*screen), "Aldric Shard: 12 held, 50 needed");
}

// No row of the table has kind 9, and the screen must still open with an empty list.
TEST_F(GotoGuideTest, AKindWithoutRowsShowsOnlyTheTips) {
  UISystemGotoGuide* screen = Open(1101, 9);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->entries().empty());
  EXPECT_EQ(Tips(*screen), "Need 50 shards");
}

TEST_F(GotoGuideTest, ALockedPlaceOpensOnlyWhenTheScreenIsOpenedAgain) {
  UISystemGotoGuide* screen = Open(1101, 3);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->entries().size(), 3u);
  // Its hidden button does nothing while the place is locked.
  if (Button* button = screen->entries()[1]->mButtonGoto.Get()) button->onClick().Invoke();
  Step();
  EXPECT_FALSE(screen->closing());
  EXPECT_TRUE(summons.empty());
  // Exactly the level the row asks for, so the reopened screen also checks that the limit is
  // inclusive.
  Account().mLevel = 40;
  Step(3);
  // The open screen keeps the lock state it was built with, even after further frames at the new
  // level.
  EXPECT_EQ(Entries(*screen)[1], (Shown{"Bounty", false, true, "Bounty at level 40"}));
  if (Button* close = screen->gameObject().GetComponentAt<Button>("Window/ButtonClose")) close->onClick().Invoke();
  // The old screen must be gone first, or the next open would find it at once and return it with
  // its stale rows.
  ASSERT_TRUE(StepUntil([] { return UISystem::Get<UISystemGotoGuide>() == nullptr; }));

  screen = Open(1101, 3);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Entries(*screen)[1], (Shown{"Bounty", true, false, ""}));
}

TEST_F(GotoGuideTest, GoToPerformsTheRowsActionAndCloses) {
  UISystemGotoGuide* screen = Open(1101, 3);
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->entries().empty());
  Button* button = screen->entries()[0]->mButtonGoto.Get();
  ASSERT_NE(button, nullptr);
  button->onClick().Invoke();
  // The 7 comes from the Summon row of the table. It is checked without a step in between, so the
  // action has to run within the click itself, while the closing below may take frames.
  EXPECT_EQ(summons, std::vector<int32_t>{7});
  EXPECT_TRUE(StepUntil([] { return UISystem::Get<UISystemGotoGuide>() == nullptr; }));
}

}  // namespace goto_guide_tests
