// The battle statistics panel: which units get a row, each side's totals and every
// hero's share of them, the second side of Arena and friendly matches, and closing.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "net/StringHelper.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"

namespace {

using State = UISystemBattleResultState;

// The picture's name identifies it. A missing object and an object without a RawImage both give
// the marker text.
std::string TextureOf(UISystem& panel, std::string_view path) {
  GameObject* o = panel.gameObject().Find(path);
  const RawImage* image = o ? o->GetComponent<RawImage>() : nullptr;
  return image ? image->texture() : "<missing>";
}

// An object's rectangle in canvas space.
UIRect CanvasRect(GameObject* object) {
  glm::vec2 corners[4];
  object->GetComponent<RectTransform>()->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite: the first gives the position and their difference
  // gives width and height. The y axis points up, so max().y is the top edge.
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// The number of a percentage label, whose sign is set a size smaller.
std::string PercentNumber(const std::string& label) {
  constexpr std::string_view kSign = "<size=85%>%</size>";
  // The length is tested first because the subtraction is unsigned and would wrap for a short
  // label. "25<size=85%>%</size>" gives "25"; a label without the sign comes back marked, so the
  // comparison fails and prints it.
  if (label.size() < kSign.size() || label.compare(label.size() - kSign.size(), kSign.size(), kSign) != 0)
    return "<no sign> " + label;
  return label.substr(0, label.size() - kSign.size());
}

}  // namespace

// Fixture for the statistics panel. A test places units with their numbers, stores an enemy team
// where the mode needs one, and then opens the panel, which takes the units' statistics and the
// stored battle info together.
class BattleResultStateTest : public ResultScreenTest {
 protected:
  State* Open(BattleMode battleMode, BattleResult result) {
    // Show receives only the result; the mode reaches the panel through the persistent battle
    // info, so it has to be stored first.
    BattlePersistentInfo::SetBattleInfo(battleMode, 1);
    State::Show(result);
    Step(2);
    return UISystem::Get<State>();
  }

  TestUnit& Hero(int32_t team, int32_t heroId, float dealt, float taken, float applied, float self) {
    // Placed on the given team under the given hero id, which is what links the unit to a roster
    // hero or to a stored opponent. The returned reference lets a test change it further, for
    // example to mark it as fallen.
    TestUnit& unit = Place(team, heroId);
    unit.mStats.mDamageDealt = dealt;
    unit.mStats.mDamageTaken = taken;
    unit.mStats.mTotalApplyHeal = applied;
    unit.mStats.mTotalSelfHeal = self;
    unit.mStats.mTotalReceiveHeal = 999.0f;  // received healing is not shown
    return unit;
  }

  // An opponent's hero as the battle set-up stores it.
  static BattlePersistentInfo::Member Opponent(int32_t id, int32_t kind) {
    // The id must match the one given to the unit on team 2, or the unit gets no row.
    auto member = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    member->mPawnInstance.mID = id;
    member->mPawnInstance.mKind = kind;
    member->mPawnInstance.mRarity = 1;
    member->mPawnInstance.mLevel = 1;
    return member;
  }
};

TEST_F(BattleResultStateTest, OnlyThePlayersHeroesGetRowsAndCountInTheTotals) {
  const int32_t a = AddHero(101)->instance().mID;
  const int32_t b = AddHero(102)->instance().mID;
  const int32_t c = AddHero(103)->instance().mID;
  Hero(1, a, 300.0f, 0.0f, 40.0f, 10.0f).mAlive = false;  // fallen heroes are listed too
  Hero(1, b, 600.0f, 50.0f, 0.0f, 0.0f);
  Hero(1, c, 0.0f, 150.0f, 0.0f, 0.0f);
  Hero(1, 9999, 5000.0f, 5000.0f, 5000.0f, 0.0f);  // not one of the player's heroes
  // An enemy unit: Campaign shows no second side, and its 7000 must not leak into the player's
  // totals.
  Hero(2, 0, 7000.0f, 7000.0f, 0.0f, 0.0f);

  State* panel = Open(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(panel, nullptr);
  // Dealt 300 + 600 + 0 = 900, taken 0 + 50 + 150 = 200, healing 40 + 10 = 50. Counting the
  // unknown hero 9999 would add 5000 to each of them.
  EXPECT_EQ(panel->playerTotals(), (State::Totals{900.0f, 200.0f, 50.0f}));
  ASSERT_EQ(panel->playerRows().size(), 3u);
  EXPECT_TRUE(panel->enemyRows().empty());

  struct Expect {
    const char* value;
    const char* percent;
    float bar;
  };
  // Shares are taken from the side's total for the same column: 300 / 900 is 33.33 percent and 50
  // / 200 is 25. Texts have at most two decimals and drop trailing zeros, while the bar keeps the
  // plain fraction, so it is compared with 1/3 and not 0.3333.
  const Expect expected[3][3] = {
      // dealt                    taken                    healing (applied + self)
      {{"300", "33.33", 1.0f / 3}, {"0", "0", 0.0f}, {"50", "100", 1.0f}},
      {{"600", "66.67", 2.0f / 3}, {"50", "25", 0.25f}, {"0", "0", 0.0f}},
      {{"0", "0", 0.0f}, {"150", "75", 0.75f}, {"0", "0", 0.0f}},
  };
  // Rows come in the order in which the units were placed.
  for (int row = 0; row < 3; ++row) {
    const State::PawnResultEntry& entry = *panel->playerRows()[row];
    EXPECT_TRUE(entry.player());
    EXPECT_TRUE(entry.root()->activeSelf());
    for (int i = 0; i < State::ResultStateCount; ++i) {
      SCOPED_TRACE(testing::Message() << "row " << row << " stat " << i);
      EXPECT_EQ(entry.valueText(i), expected[row][i].value);
      EXPECT_EQ(PercentNumber(entry.percentText(i)), expected[row][i].percent);
      EXPECT_FLOAT_EQ(entry.bar(i), expected[row][i].bar);
    }
  }
  EXPECT_FALSE(panel->gameObject().Find("Window/Content/EnemyResult")->activeSelf());
  EXPECT_EQ(TextureOf(*panel, "Window/Content/PlayerResult/TeamTitle/ResultIcon"), "S_Guild_icon_shengli");
}

TEST_F(BattleResultStateTest, ASideWithoutAnyAmountShowsZeroEverywhere) {
  // All totals are 0 here, so a plain division would be 0 / 0 and give NaN; the panel has to show
  // 0 and an empty bar.
  Hero(1, AddHero(101)->instance().mID, 0.0f, 0.0f, 0.0f, 0.0f);
  State* panel = Open(BattleMode::Campaign, BattleResult::Defeat);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->playerRows().size(), 1u);
  for (int i = 0; i < State::ResultStateCount; ++i) {
    EXPECT_EQ(PercentNumber(panel->playerRows()[0]->percentText(i)), "0");
    EXPECT_FLOAT_EQ(panel->playerRows()[0]->bar(i), 0.0f);
  }
  EXPECT_EQ(TextureOf(*panel, "Window/Content/PlayerResult/TeamTitle/background"), "S_Guild_board_lansebanner");
}

TEST_F(BattleResultStateTest, ArenaAndFriendlyMatchesShowTheOpponentUnderTheOtherBanner) {
  for (BattleMode m : {BattleMode::Arena, BattleMode::Friendly}) {
    SCOPED_TRACE(static_cast<int>(m));
    // The second pass needs an empty start: units, statistics and the stored teams would otherwise
    // carry over and change the totals.
    units.clear();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    BattlePersistentInfo::SetEnemyTeam(BattlePersistentInfo::Team{Opponent(501, 101), Opponent(502, 102)}, false);
    Hero(1, AddHero(101)->instance().mID, 100.0f, 0.0f, 0.0f, 0.0f);
    Hero(2, 501, 20.0f, 80.0f, 0.0f, 0.0f);
    Hero(2, 502, 60.0f, 20.0f, 0.0f, 0.0f);
    Hero(2, 777, 900.0f, 900.0f, 0.0f, 0.0f);  // not in the stored enemy team

    State* panel = Open(m, BattleResult::Victory);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().Find("Window/Content/EnemyResult")->activeSelf());
    // 20 + 60 = 80 dealt and 80 + 20 = 100 taken. Unit 777 is on team 2 but is left out, just as
    // an unknown hero is on the player's side.
    EXPECT_EQ(panel->enemyTotals(), (State::Totals{80.0f, 100.0f, 0.0f}));
    ASSERT_EQ(panel->enemyRows().size(), 2u);
    EXPECT_FALSE(panel->enemyRows()[0]->player());
    // 20 of 80 dealt is 25 percent; below, 20 of 100 taken is 20. Each side is measured against
    // its own total, so the player's only hero has 100.
    EXPECT_EQ(PercentNumber(panel->enemyRows()[0]->percentText(0)), "25");
    EXPECT_EQ(PercentNumber(panel->enemyRows()[1]->percentText(1)), "20");
    EXPECT_EQ(PercentNumber(panel->playerRows()[0]->percentText(0)), "100");
    EXPECT_EQ(TextureOf(*panel, "Window/Content/PlayerResult/TeamTitle/ResultIcon"), "S_Guild_icon_shengli");
    // The enemy side shows the opposite outcome: the player's victory is the opponent's defeat.
    EXPECT_EQ(TextureOf(*panel, "Window/Content/EnemyResult/TeamTitle/ResultIcon"), "S_Guild_icon_shibaitubiao");
    EXPECT_EQ(TextureOf(*panel, "Window/Content/EnemyResult/background"), "S_Guild_board_lansedibian");
    // Closes without delay and steps, so the next pass opens a new panel and does not find this
    // one.
    panel->Close(0.0f);
    Step(2);
  }
}

// An opponent's card reads the rating the team entry showed for the same record: with its
// gear records and the opponent's talents, not the bare hero.
TEST_F(BattleResultStateTest, AnOpponentsCardIsRatedWithItsGearAsTheTeamEntryRatedIt) {
  BattlePersistentInfo::Member opponent = Opponent(501, 101);
  // A level above 1 and one gear record, so that the rating with gear can differ from that of the
  // bare hero.
  opponent->mPawnInstance.mLevel = 30;
  opponent->mGearInstances[0].mID = 1;
  opponent->mGearInstances[0].mKind = 43101;  // a weapon
  opponent->mGearInstances[0].mLevel = 1;
  BattlePersistentInfo::SetEnemyTeam(BattlePersistentInfo::Team{opponent}, false);
  Hero(1, AddHero(101)->instance().mID, 10.0f, 0.0f, 0.0f, 0.0f);
  Hero(2, 501, 20.0f, 0.0f, 0.0f, 0.0f);
  State* panel = Open(BattleMode::Arena, BattleResult::Victory);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->enemyRows().size(), 1u);
  // The search goes through the whole hierarchy under the row, so it does not depend on where the
  // card sits inside it.
  const GameObject* ratingBg = ExtensionFunctions::FindInHierarchy(panel->enemyRows()[0]->root(), "RatingBg");
  ASSERT_NE(ratingBg, nullptr);
  const Text* rating = ratingBg->GetComponentAt<Text>("Rating");
  ASSERT_NE(rating, nullptr);

  const auto rated = PowerRatingHelper::RatedHeroOf(*opponent, {});
  // The same hero record copied without its gear, as the value the card must not show.
  const Wrapper::Pawn bare(std::make_shared<DataStructure::PawnInstance>(opponent->mPawnInstance));
  // If both ratings were equal, the final comparison could not tell which one the card used.
  ASSERT_GT(PowerRatingHelper::GetShownPowerRatingOf(*rated), PowerRatingHelper::GetShownPowerRatingOf(bare))
      << "the gear record raises the rating";
  // Formatted with the same helper as the label, because large numbers may be shortened.
  EXPECT_EQ(rating->text(), StringHelper::ShortHandDigit(PowerRatingHelper::GetShownPowerRatingOf(*rated), "N0"));
}

TEST_F(BattleResultStateTest, TheResultScreensToggleOpensItAndATapOnTheBackdropClosesIt) {
  Hero(1, AddHero(101)->instance().mID, 10.0f, 0.0f, 0.0f, 0.0f);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1);
  UISystemBattleResult* screen = OpenResult(BattleMode::Campaign, BattleResult::Defeat);
  ASSERT_NE(screen, nullptr);
  // Pressed too early on purpose: the toggle does nothing until loadFinish() is true.
  screen->OnButtonToggle();
  Step(2);
  EXPECT_EQ(UISystem::Get<State>(), nullptr) << "not before the result screen has finished loading";

  // Ending the battle lets the result screen finish loading; the wait is bounded by a condition
  // and not by a fixed number of steps.
  EndBattle();
  ASSERT_TRUE(StepUntil([screen] { return screen->loadFinish(); }));
  // The result's exits show only while the panel does not cover them.
  const auto exitsShown = [screen] {
    // Both objects must be visible, so the check after the panel opens fails only to the extent
    // that either is hidden.
    GameObject* toggle = screen->gameObject().Find("ButtonToggle");
    GameObject* row = screen->gameObject().Find("ButtonLayout");
    return toggle && toggle->activeInHierarchy() && row && row->activeInHierarchy();
  };
  EXPECT_TRUE(exitsShown());
  screen->OnButtonToggle();
  Step(2);
  State* panel = UISystem::Get<State>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(exitsShown()) << "the panel's confirm is the only way back";
  Step(12);  // the back takes the content's size a moment after opening
  // The back's top edge must not pass the header's bottom edge; half a unit is allowed for
  // rounding.
  EXPECT_LE(CanvasRect(panel->gameObject().Find("Window/Back")).max().y,
            CanvasRect(screen->gameObject().FindDeep("Header")).min().y + 0.5f)
      << "the panel sits below the result's banner";
  // The result was given to the result screen, so this shows that the toggle hands it on to the
  // panel.
  EXPECT_EQ(State::battleResult(), BattleResult::Defeat);
  EXPECT_EQ(TextureOf(*panel, "Window/Content/PlayerResult/TeamTitle/ResultIcon"), "S_Guild_icon_shibaitubiao");

  UITestDriver::TapPoint({8.0f, 8.0f});  // the backdrop, outside the window
  Step();
  EXPECT_TRUE(panel->closing());
  EXPECT_FALSE(screen->closing()) << "the result screen stays underneath";
  // The exits return after the closing has run out, not at the moment it starts.
  Step(40);
  EXPECT_TRUE(exitsShown()) << "back once the panel has closed";

  // Opens the panel a second time, which also shows that the toggle works again after a close;
  // this time the confirm button closes it.
  screen->OnButtonToggle();
  Step(2);
  panel = UISystem::Get<State>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(UITestDriver::TapPath("BattleResultState/Window/Content/ButtonLayout/ButtonConfirm"));
  Step();
  EXPECT_TRUE(panel->closing());
}

TEST_F(BattleResultStateTest, ALoneSideIsCentredAndTheBackNarrowsToItWhileTwoSidesKeepTheirPlaces) {
  const auto rectOf = [](State& panel, const char* path) {
    return panel.gameObject().Find(path)->GetComponent<RectTransform>();
  };
  Hero(1, AddHero(101)->instance().mID, 10.0f, 0.0f, 0.0f, 0.0f);
  State* panel = Open(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(panel, nullptr);
  Step(12);  // the back takes the content's size a moment after opening
  const RectTransform* side = rectOf(*panel, "Window/Content/PlayerResult");
  EXPECT_EQ(side->anchoredPosition().x, 0.0f);
  // Copied as a plain number because the panel and its RectTransform are closed before the last
  // comparison uses it.
  const float sideWidth = side->rect().width;
  const float backWidth = rectOf(*panel, "Window/Back")->rect().width;
  // Wider than one side but narrower than two: the back leaves a margin around a lone side and no
  // gap for the missing one.
  EXPECT_GT(backWidth, sideWidth);
  EXPECT_LT(backWidth, 2.0f * sideWidth);
  panel->Close(0.0f);
  Step(2);

  // The player's unit from the first part is still placed, so adding an opponent and switching to
  // Arena gives both sides.
  BattlePersistentInfo::SetEnemyTeam(BattlePersistentInfo::Team{Opponent(501, 101)}, false);
  Hero(2, 501, 20.0f, 0.0f, 0.0f, 0.0f);
  panel = Open(BattleMode::Arena, BattleResult::Victory);
  ASSERT_NE(panel, nullptr);
  Step(12);
  // Negative x is left of the centre and positive is right, so the player stands left and the
  // opponent right.
  EXPECT_LT(rectOf(*panel, "Window/Content/PlayerResult")->anchoredPosition().x, 0.0f);
  EXPECT_GT(rectOf(*panel, "Window/Content/EnemyResult")->anchoredPosition().x, 0.0f);
  EXPECT_GT(rectOf(*panel, "Window/Back")->rect().width, 2.0f * sideWidth);
}

// The panel's own texts follow the language: the confirm button and the three column
// captions, which sit between the team title and the first row, one over each cell.
TEST_F(BattleResultStateTest, TheConfirmButtonAndColumnCaptionsAreLocalisedAndSitOverTheirColumns) {
  // The game's own language file is read, so the test also depends on its entries for these texts.
  std::ifstream bundle(GAME_SOURCE_DIR "/data/Bundles/localization/ChineseT.txt");
  std::stringstream texts;
  texts << bundle.rdbuf();
  // Drops the texts loaded earlier. Both calls come before the panel opens, so its labels are
  // filled from this file.
  Localization::Reset();
  Localization::Load(texts.str());
  Hero(1, AddHero(101)->instance().mID, 10.0f, 5.0f, 0.0f, 0.0f);
  State* panel = Open(BattleMode::Campaign, BattleResult::Victory);
  ASSERT_NE(panel, nullptr);
  const auto label = [panel](const std::string& path) {
    const Text* text = panel->gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : std::string("<missing>");
  };
  EXPECT_EQ(label("Window/Content/ButtonLayout/ButtonConfirm/Label"), "確定");
  const std::string side = "Window/Content/PlayerResult/";
  // In the order of the row's cells: damage dealt, damage taken, healing. The index i below picks
  // the caption, its text and the cell together.
  const char* expected[] = {"造成傷害", "承受傷害", "治療量"};
  ASSERT_EQ(panel->playerRows().size(), 1u);
  GameObject* row = panel->playerRows()[0]->root();
  for (int i = 0; i < State::ResultStateCount; ++i) {
    SCOPED_TRACE(i);
    const std::string caption = side + "Captions/Caption" + std::to_string(i);
    EXPECT_EQ(label(caption), expected[i]);
    const UIRect box = CanvasRect(panel->gameObject().Find(caption));
    // The caption and the cell have different parents, so they are compared in canvas space and
    // not by their local positions.
    const UIRect cell = CanvasRect(row->Find("Grid/Cell" + std::to_string(i)));
    const UIRect title = CanvasRect(panel->gameObject().Find(side + "TeamTitle"));
    EXPECT_NEAR(box.center().x, cell.center().x, 1.0f);
    // With y pointing up, "below" means the caption's top edge is at or under the title's bottom
    // edge; the next check does the same against the top of the row.
    EXPECT_LE(box.max().y, title.min().y + 0.5f) << "below the team title";
    EXPECT_GE(box.min().y, CanvasRect(row).max().y - 0.5f) << "above the first row";
  }
}
