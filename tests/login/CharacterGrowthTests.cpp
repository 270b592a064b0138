// The growth guide after a login against the scripted servers: opened from the castle
// hub's growth button on its first tab and by the growth goto action on the tab of its
// data word; each tab's entries built once from the sample tables; the links opening
// their screens by name (an absent one logged, a locked one refused with its message);
// the folding entries of one tab expanding one at a time, ignoring taps while they move;
// the squads' heroes, synergy labels and links; and the answers' "#" splitting.

#include <sstream>
#include <string>
#include <vector>

#include "battle/presentation/SynergyGenerator.h"
#include "heroes/advancement/UISystemCharacterGrowth.h"
#include "login/AdvancementFixture.h"
#include "platform/Log.h"
#include "support/Golden.h"
#include "tables/CharacterGrowthChaGrowthTable.h"
#include "tables/CharacterGrowthObtainResourcesTable.h"
#include "tables/CharacterGrowthQAndATable.h"
#include "tables/CharacterGrowthRecommendSquadTable.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"

namespace character_growth_tests {

using Tag = UISystemCharacterGrowth::TabBarTag;
// Guide step 5 makes this a known account whose login reaches the castle; an account at step 0
// goes to the intro instead, where there is no growth button to tap.
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 120] mGuideStep=5}";
// Frames to run after the screen opens and after an entry is tapped. Sizes and fold flags are read
// only once these have passed, because they change while the animation runs.
constexpr int kSettle = 40;

class CharacterGrowthTest : public AdvancementFixture {
 protected:
  // The sample English texts are handed to the base fixture because the tests compare labels with
  // English literals. The synergy component is registered here so that it is known before a test
  // body opens the screen with its squads.
  CharacterGrowthTest()
      : AdvancementFixture(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt").c_str()) {
    SynergyGenerator::Register();
  }

  // Waits for the screen to exist, lets it settle, then looks it up again rather than keeping the
  // first pointer. A screen that closed itself meanwhile comes back as null, which callers assert
  // on.
  UISystemCharacterGrowth* Opened() {
    StepUntil([] { return UISystem::Get<UISystemCharacterGrowth>() != nullptr; });
    Step(kSettle);
    return UISystem::Get<UISystemCharacterGrowth>();
  }
  // The tab's number in the hierarchy is the numeric value of its tag, so a tag of value 1 taps
  // ".../TabItems/Tab1/InActive". Reordering the enum without renaming the objects would tap the
  // wrong tab.
  bool SelectTab(const UISystemCharacterGrowth& screen, Tag tab) {
    return Tap(screen, "Window/TabControl/Viewport/TabItems/Tab" + std::to_string(static_cast<int>(tab)) + "/InActive");
  }
  // Counts the rows on screen rather than the screen's entry vector, so duplicated objects show up
  // even if the vector was replaced. Inactive children are left out, and a tab without a layout
  // counts as 0.
  static int Entries(const UISystemCharacterGrowth& screen, Tag tab) {
    const auto* list = screen.layout(tab).mLayout.Get();
    int shown = 0;
    for (int i = 0; list && i < list->gameObject().childCount(); ++i)
      if (list->gameObject().GetChild(i)->activeSelf()) ++shown;
    return shown;
  }
};

TEST_F(CharacterGrowthTest, TheHubButtonOpensTheFirstTabAndEachTabIsBuiltOnceFromItsTable) {
  (void)LogInToHub(kAccount);
  // Taps the button in the hub's own hierarchy instead of calling Show, so the button's wiring is
  // tested too.
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/MiddleRightGroup/CharacterGrowth"));
  UISystemCharacterGrowth* screen = Opened();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UISystemCharacterGrowth::currentTag(), Tag::UICharacterGrowth);
  EXPECT_TRUE(Shown(*screen, "Window/Contents/Content0"));
  EXPECT_FALSE(Shown(*screen, "Window/Contents/Content1"));
  // The size is asserted, not just expected, because the lines below read rows by index. Comparing
  // with the table lets the sample data grow without touching this check.
  ASSERT_EQ(screen->charaGrowthEntries().size(), CharacterGrowthChaGrowthTable::GetAll().size());
  EXPECT_EQ(TextAt(*screen, "Window/Contents/Content0/Viewport/Layout/Entry0/Title"), "Level Up");
  EXPECT_EQ(TextAt(*screen, "Window/Contents/Content0/Viewport/Layout/Entry1/Desc"),
            "Merge heroes to raise their rarity.");
  EXPECT_TRUE(screen->obtainResourcesEntries().empty()) << "built on first selection";

  ASSERT_TRUE(SelectTab(*screen, Tag::UIObtainResources));
  ASSERT_EQ(screen->obtainResourcesEntries().size(), CharacterGrowthObtainResourcesTable::GetAll().size());
  // The first link of a row comes from "Template", the later ones from "Template1".
  const std::string inner = "Window/Contents/Content1/Viewport/Layout/Entry2/Scroll/Viewport/Layout/";
  EXPECT_EQ(TextAt(*screen, inner + "Template(Clone)/Desc"), "Campaign stages");
  EXPECT_EQ(TextAt(*screen, inner + "Template1(Clone)/Desc"), "Bounty tasks");
  ASSERT_TRUE(SelectTab(*screen, Tag::UICharacterGrowth));
  ASSERT_TRUE(SelectTab(*screen, Tag::UIObtainResources));
  // Leaving the tab and returning must reuse its rows: a second build that added to the first
  // would show 8 here. The literal 4 is tied to the sample table and changes with its row count.
  EXPECT_EQ(Entries(*screen, Tag::UIObtainResources), 4) << "not built twice";

  ASSERT_TRUE(SelectTab(*screen, Tag::UIQAndA));
  EXPECT_EQ(screen->qAndAEntries().size(), CharacterGrowthQAndATable::GetAll().size());
  EXPECT_EQ(TextAt(*screen, "Window/Contents/Content3/Viewport/Layout/Entry0/Icon/Title"),
            "How do I make my heroes stronger?");
  EXPECT_EQ(
      TextAt(*screen, "Window/Contents/Content3/Viewport/Layout/Entry0/Scroll/Viewport/Layout/Template1(Clone)/Desc"),
      "Level them, merge them and upgrade their gear.");
}

TEST_F(CharacterGrowthTest, TheGotoActionOpensItsTabAndTheLinksOpenTheirScreensByName) {
  (void)LogInToHub(kAccount);
  // The second argument is the action's data word; 2 must land on the squad tab, whose content is
  // Content2.
  ASSERT_TRUE(ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::CharacterGrowth), 2));
  UISystemCharacterGrowth* screen = Opened();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UISystemCharacterGrowth::currentTag(), Tag::UIRecommendSquad);
  ASSERT_EQ(screen->recommendSquadEntries().size(), CharacterGrowthRecommendSquadTable::GetAll().size());

  // A squad hero's card opens its handbook page; the synergy icon the synergy viewer.
  std::vector<RegisteredScreen::ShowArguments> handbook, synergy;
  // These handlers stand in for the real screens and record the arguments of each show, so the
  // test can check what a link passes without opening anything.
  RegisteredScreen::RegisterShow("UISystemPawnHandbookDetail",
                                 [&](const RegisteredScreen::ShowArguments& a) { handbook.push_back(a); });
  RegisteredScreen::RegisterShow("UISystemTeamSynergyViewer",
                                 [&](const RegisteredScreen::ShowArguments& a) { synergy.push_back(a); });
  const std::string squad = "Window/Contents/Content2/Viewport/Layout/Entry0/Layout/";
  ASSERT_TRUE(Tap(*screen, squad + "Squard/Team/Template(Clone)"));
  ASSERT_TRUE(Tap(*screen, squad + "Context/Synergy/SynergyIcon"));
  // The handlers write to local vectors by reference, so they are replaced before those vectors go
  // out of scope. Otherwise a later show of either name would write to destroyed objects.
  RegisteredScreen::RegisterShow("UISystemPawnHandbookDetail", nullptr);
  RegisteredScreen::RegisterShow("UISystemTeamSynergyViewer", nullptr);
  // Comparing the whole vector checks the arguments and also that one tap made exactly one show.
  EXPECT_EQ(handbook, (std::vector<RegisteredScreen::ShowArguments>{{101, 6, 0}}));
  ASSERT_EQ(synergy.size(), 1u);
  EXPECT_EQ(synergy[0].value0, screen->recommendSquadEntries()[0]->mSynergyKinds.at(0));
  // Every word of the active synergies' descriptions is one label.
  size_t words = 0;
  // Extraction with >> splits on any run of whitespace, so double spaces and line breaks add no
  // empty words. A text such as "Gain  more armor" counts as 3, and the totals of all the squad's
  // synergies are added up.
  for (int32_t kind : screen->recommendSquadEntries()[0]->mSynergyKinds) {
    std::istringstream desc(Localization::Get(TeamSynergyTable::Get(kind)->mDescKey));
    for (std::string word; desc >> word;) ++words;
  }
  // Without this the comparison below could pass with nothing on screen, since a missing grid
  // gives 0 labels and empty descriptions give 0 words.
  ASSERT_GT(words, 0u);
  size_t labels = 0;
  GameObject* grid = screen->gameObject().Find(squad + "Context/Synergy/AttributeGrid");
  for (int i = 0; grid && i < grid->childCount(); ++i) labels += grid->GetChild(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(labels, words);

  // An advice link to a screen this build lacks is logged.
  ASSERT_TRUE(SelectTab(*screen, Tag::UICharacterGrowth));
  // Capturing starts just before the tap, so the name found must come from this link and not from
  // the login or the tabs.
  LogCapture log;
  ASSERT_TRUE(Tap(*screen, "Window/Contents/Content0/Viewport/Layout/Entry3/BtnGoto"));
  EXPECT_TRUE(log.Contains("UISystemTalentTree"));
}

TEST_F(CharacterGrowthTest, ExpandingOneEntryCollapsesTheOtherAndTapsDuringTheAnimationAreIgnored) {
  (void)LogInToHub(kAccount);
  // Opens directly on the answers tab, which leaves the resources tab unbuilt for the last check
  // of this test.
  UISystemCharacterGrowth::Show(Tag::UIQAndA);
  UISystemCharacterGrowth* screen = Opened();
  ASSERT_NE(screen, nullptr);
  const auto& entries = screen->qAndAEntries();
  ASSERT_GE(entries.size(), 2u);
  const std::string header0 = "Window/Contents/Content3/Viewport/Layout/Entry0/Icon";
  const std::string header1 = "Window/Contents/Content3/Viewport/Layout/Entry1/Icon";
  ASSERT_TRUE(Tap(*screen, header0));
  // The tap must land, hence the assert, yet change nothing. Were it obeyed, the entry would fold
  // again and the flag below would be true.
  ASSERT_TRUE(Tap(*screen, header0)) << "a tap while it moves";
  Step(kSettle);
  // The flag reads the opposite way to its name: false on an open entry, true on a folded one.
  EXPECT_FALSE(entries[0]->mExpand) << "expanded, not collapsed again";
  const float opened = entries[0]->mRoot.Get()->GetComponent<RectTransform>()->sizeDelta().y;
  EXPECT_GT(opened, entries[0]->mOriginHeight);

  ASSERT_TRUE(Tap(*screen, header1));
  Step(kSettle);
  EXPECT_TRUE(entries[0]->mExpand);
  EXPECT_FALSE(entries[1]->mExpand);
  // The folded entry must return exactly to its original height, so repeated folding cannot make
  // the list drift.
  EXPECT_FLOAT_EQ(entries[0]->mRoot.Get()->GetComponent<RectTransform>()->sizeDelta().y, entries[0]->mOriginHeight);
  // The resources tab folds on its own.
  screen->ExpandChild(Tag::UIObtainResources, 0);
  // Index 0 does not exist in the empty list, so the call has to return without touching an entry.
  // It must not build the tab either, nor fold the open entry of the answers tab.
  EXPECT_TRUE(screen->obtainResourcesEntries().empty()) << "not built yet: nothing to expand";
  EXPECT_FALSE(entries[1]->mExpand);
}

// The splitter is static and needs no screen, so this runs without the fixture and its login.
TEST(CharacterGrowthAnswer, HashesSplitTheAnswerIntoTitledRows) {
  using Rows = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* answer;
    Rows rows;
  };
  // Text before the first "#" is dropped, and the pieces after it pair up as title and text.
  // "#A#x#B" leaves B without a text, which discards the whole answer, A and x included. With no
  // "#" at all, the answer becomes one row with an empty title.
  for (const Case& c : {Case{"#A#x#B#y", {{"A", "x"}, {"B", "y"}}}, Case{"#A#x#B", {}}, Case{"lead#A#x", {{"A", "x"}}},
                        Case{"whole text", {{"", "whole text"}}}}) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(UISystemCharacterGrowth::SplitAnswer(c.answer), c.rows);
  }
}

}  // namespace character_growth_tests
