// The talent tree after a login against the scripted servers: the unlock chain and the
// verdict on raising a class talent over the sample tables, the cost formula, the nodes
// and panels as a player taps them, investing with and without books, and the reset's
// checks and pricing (gold, the free reset of the VIP allowance).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "heroes/advancement/UISystemTalentTree.h"
#include "login/AdvancementFixture.h"
#include "platform/Button.h"
#include "state/LocalTalentTree.h"
#include "tables/Table.h"
#include "tables/TalentUpgradeTable.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace talent_tree_tests {

constexpr uint16_t kTalentPointUpdate = 28;
constexpr uint16_t kTalentResetCountUpdate = 43;
constexpr uint16_t kTalentInvest = 76;
constexpr uint16_t kTalentReset = 77;

// Gold 120: enough for the reset's 100 check and the first priced reset (100), not for
// the third (400).
constexpr const char* kAccount = "{mCurrentChapter=1002 mLevel=30 mMoney=[5000, 120] mGuideStep=5}";
constexpr const char* kTexts =
    "talent_upgrade_unlock=Locked\ntalent_upgrade_commonfirst=Common first\ntalent_upgrade_levelmax=Max\n"
    "talent_upgrade_outof_talentbook=No books\npurchase_not_enough_money=Short of {0}\n"
    "commontalent_book=Common books\ntalent_reset_empty=Nothing to reset\ntalent_reset_out_of_money=No gold\n"
    "talent_reset_confirm=Reset for {0}?\ntalent_invest=Invest\ntalent_unlock=Unlock\n"
    "talent_upgradelimit=Common {0} first\ntalent_inactive_tooltips=Common {0}, previous {1}\n"
    "talent_inactive_tooltips0=Common {0}\n";

using Verdict = TalentUpgradeJudgeResult;

class TalentTreeTest : public AdvancementFixture {
 protected:
  TalentTreeTest() : AdvancementFixture(kTexts) {
    GameObject* cache = GameObject::Create("TalentCache");
    SceneManager::KeepAcrossScenes(cache);
    (void)cache->AddComponent<LocalTalentTree>();
  }
  ~TalentTreeTest() override { LocalTalentTree::Clear(); }

  void SetTalents(const std::string& list) { DeliverList(*world, "TalentLoad", list); }
  void SetBooks(int32_t type, int32_t count) {
    Deliver(*world, worldProxy, TestFrame(kTalentPointUpdate).I32(type).I32(count));
  }
  static TalentTable::Data Row(int32_t kind) { return *TalentTable::Get(kind); }
  UISystemTalentTree* Open() {
    UISystemTalentTree::Show();
    StepUntil([] { return UISystem::Get<UISystemTalentTree>() != nullptr; });
    Step(10);
    return UISystem::Get<UISystemTalentTree>();
  }
  // OK on the newest popup, then steps until it has gone.
  void ConfirmPopup() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(*box, "Window/ButtonLayout/ButtonOK"));
    Step(150);
  }

  TestConnection* world = nullptr;
};

// Sample rows: 201 (book 1, cost 1, common level 1, no prerequisite, cap 10); 202 (book
// 1, cost 2, common level 5, 201 at level 3); 205 (cap 5, common level 20, 204 at 3).
// Common limits: level 5 lets class talents below 7, level 9 below 10, 10 and above
// below 10. Factors: level 2 → 1.0 (201 at 2 costs 2).
TEST_F(TalentTreeTest, UnlockChainAndVerdictFollowTheCommonTalent) {
  world = &LogInToHub(kAccount);
  struct Case {
    const char* talents;
    int32_t books;
    int32_t kind;
    bool unlock;
    Verdict verdict;
  };
  const Case cases[] = {
      {"{mKind=201 mLevel=2}", 50, 201, false, Verdict::Unlock},                      // no common talent
      {"{mKind=0 mLevel=0}", 50, 201, false, Verdict::Unlock},                        // common below 1
      {"{mKind=0 mLevel=5}", 50, 201, true, Verdict::Permit},                         // no prerequisite
      {"{mKind=0 mLevel=5}, {mKind=201 mLevel=2}", 50, 202, false, Verdict::Unlock},  // 201 below 3
      {"{mKind=0 mLevel=5}, {mKind=201 mLevel=3}", 50, 202, true, Verdict::Permit},
      {"{mKind=0 mLevel=5}, {mKind=201 mLevel=2}", 1, 201, true, Verdict::OutofTalentBook},
      {"{mKind=0 mLevel=5}, {mKind=201 mLevel=7}", 50, 201, true, Verdict::LevelLimited},
      {"{mKind=0 mLevel=9}, {mKind=201 mLevel=10}", 50, 201, true, Verdict::LevelMax},
      // At its cap of 5 but below the common limit of 10: still Permit.
      {"{mKind=0 mLevel=20}, {mKind=204 mLevel=3}, {mKind=205 mLevel=5}", 50, 205, true, Verdict::Permit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.talents) + " kind " + std::to_string(c.kind));
    SetTalents(c.talents);
    SetBooks(1, c.books);
    EXPECT_EQ(UISystemTalentTree::CanTalentUnlock(Row(c.kind)), c.unlock);
    EXPECT_EQ(UISystemTalentTree::CanTalentUpgrade(Row(c.kind)), c.verdict);
  }

  // Anything to raise: the common talent by its books alone, else a class verdict.
  SetTalents("{mKind=0 mLevel=1}, {mKind=201 mLevel=10}");
  SetBooks(1, 0);
  EXPECT_FALSE(UISystemTalentTree::IsAnyTalentActived());  // no books at all
  SetBooks(0, 100);                                        // the common talent's level 1 costs 100
  EXPECT_TRUE(UISystemTalentTree::IsAnyTalentActived());
  SetBooks(0, 0);
  SetBooks(1, 50);
  EXPECT_FALSE(UISystemTalentTree::IsAnyTalentActived());  // 201 at the common limit of 3
  SetTalents("{mKind=0 mLevel=1}, {mKind=201 mLevel=1}");
  EXPECT_TRUE(UISystemTalentTree::IsAnyTalentActived());
}

TEST_F(TalentTreeTest, CostMultipliesTheBaseInSinglePrecisionAndTruncates) {
  world = &LogInToHub(kAccount);
  TalentUpgradeTable().Load("0 0.25\n1 0.3333\n", false);
  TalentTable::Data row;
  row.mKind = 9999;  // no record: level 0
  row.mTalentBookType = TalentBookType::KnightTalentBook;
  row.mUnlockCost = 10;
  EXPECT_EQ(UISystemTalentTree::GetUpgradeCost(row), 12);  // 12.5 truncated
  SetTalents("{mKind=9999 mLevel=1}");
  EXPECT_EQ(UISystemTalentTree::GetUpgradeCost(row), 13);  // 13.333 truncated
  SetTalents("{mKind=9999 mLevel=60}");
  EXPECT_EQ(UISystemTalentTree::GetUpgradeCost(row), 10) << "a level without a factor costs the base";
  row.mKind = UISystemTalentTree::kCommonTalentKind;
  EXPECT_EQ(UISystemTalentTree::GetUpgradeCost(row), 0);
}

TEST_F(TalentTreeTest, NodesAndPanelsFollowTapsAndInvestReplies) {
  world = &LogInToHub(kAccount);
  SetTalents("{mKind=0 mLevel=5}, {mKind=201 mLevel=2}");
  SetBooks(1, 2);
  UISystemTalentTree* tree = Open();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->entryCount(), TalentTable::GetAll().size() - 1);
  const std::string talents = "ScrollView/Viewport/Content/Talents/";
  EXPECT_EQ(TextAt(*tree, talents + "Talent201/LevelFrame/Label"),
            "<color=#78FF00>2</color>/<color=#FFFFFF>10</color>");
  EXPECT_FALSE(Shown(*tree, talents + "Talent202/LevelFrame")) << "202 waits for 201 at 3";
  EXPECT_TRUE(Shown(*tree, talents + "Talent202/TitleFrame"));

  // A locked node: its panel explains and offers no invest.
  ASSERT_TRUE(Tap(*tree, talents + "Talent202"));
  EXPECT_TRUE(Shown(*tree, "OperationPanel"));
  EXPECT_FALSE(Shown(*tree, "OperationPanel/Investable/ButtonInvest"));
  EXPECT_EQ(TextAt(*tree, "OperationPanel/UpdataTip"), "Common 5, previous 3");

  // 201 at 2 costs 2 books of book type 1: the request names the kind and the book type.
  ASSERT_TRUE(Tap(*tree, talents + "Talent201"));
  EXPECT_EQ(TextAt(*tree, "OperationPanel/Investable/Cost"), "2");
  EXPECT_EQ(TextAt(*tree, "OperationPanel/NextLevel"), "Lv. 3");
  ASSERT_TRUE(Tap(*tree, "OperationPanel/Investable/ButtonInvest"));
  const auto sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, TestFrame(kTalentInvest).I32(201).I32(1).bytes());

  // The caches change, then the reply redraws the panel, the stock and the nodes.
  DeliverList(*world, "TalentLoad", "{mKind=0 mLevel=5}, {mKind=201 mLevel=3}");
  SetBooks(1, 0);
  Deliver(*world, worldProxy, TestFrame(kTalentInvest));
  Step(2);
  EXPECT_EQ(TextAt(*tree, "OperationPanel/Level"), "Lv. 3");
  EXPECT_EQ(TextAt(*tree, "TP1/Label"), "0");
  EXPECT_TRUE(Shown(*tree, talents + "Talent202/LevelFrame")) << "202 unlocked by 201 at 3";
  const std::string cost = TextAt(*tree, "OperationPanel/Investable/Cost");
  EXPECT_EQ(cost.rfind("<color=#ff0000ff>", 0), 0u) << "no books left: the cost is red, " << cost;

  // Out of books: a fading notice and nothing sent.
  ASSERT_TRUE(Tap(*tree, "OperationPanel/Investable/ButtonInvest"));
  EXPECT_NE(UISystem::Get<UISystemRewardReceive>(), nullptr);
  EXPECT_TRUE(SentAfterStep(*world).empty());

  // A tap on the bare tree deselects; a press that drags does not.
  glm::vec2 point{0.0f};
  ASSERT_TRUE(UITestDriver::ScreenCenter(*tree->gameObject().Find("ScrollView"), point));  // bare tree
  UITestDriver::PointerDown(point);
  Step();
  UITestDriver::PointerUp(point + glm::vec2{20.0f, 0.0f});
  Step();
  EXPECT_NE(tree->selectedEntry(), nullptr);
  UITestDriver::PointerDown(point);
  Step();
  UITestDriver::PointerUp(point + glm::vec2{3.0f, 3.0f});
  Step();
  EXPECT_EQ(tree->selectedEntry(), nullptr);
  EXPECT_FALSE(Shown(*tree, "OperationPanel"));
}

TEST_F(TalentTreeTest, CommonTalentPanelPaysInCommonBooks) {
  Localization::Parse("commontalent_ability_desc={0} (next level: {1})\n");
  world = &LogInToHub(kAccount);
  SetTalents("{mKind=201 mLevel=2}, {mKind=202 mLevel=1}");
  UISystemTalentTree* tree = Open();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(Tap(*tree, "ScrollView/Viewport/Content/Talents/CommonTalent"));
  EXPECT_TRUE(Shown(*tree, "CTOperationPanel"));
  EXPECT_FALSE(Shown(*tree, "OperationPanel"));
  // A description line is shown only for an ability the common talent has: never one
  // that reads just the next level's value.
  for (const char* line : {"Desc", "Desc1", "Desc2", "Desc3"}) {
    const std::string path = std::string("CTOperationPanel/") + line;
    if (!Shown(*tree, path)) continue;
    const std::string text = TextAt(*tree, path);
    EXPECT_EQ(text.find("<color=#000000></color>"), std::string::npos) << path << ": " << text;
    EXPECT_EQ(text.find(">0.00%<"), std::string::npos) << path << ": " << text;
  }
  EXPECT_EQ(TextAt(*tree, "CTOperationPanel/Investable/ButtonInvest/Label"), "Unlock");
  EXPECT_EQ(TextAt(*tree, "CTOperationPanel/Investable/Cost"), "0") << "the first row's cost";
  ASSERT_TRUE(Tap(*tree, "CTOperationPanel/Investable/ButtonInvest"));
  auto sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, TestFrame(kTalentInvest).I32(0).I32(0).bytes());

  // At level 1 the next level costs 100 common books; 99 are refused with a popup.
  SetTalents("{mKind=0 mLevel=1}, {mKind=201 mLevel=2}");
  SetBooks(0, 99);
  Deliver(*world, worldProxy, TestFrame(kTalentInvest));
  Step(2);
  EXPECT_EQ(TextAt(*tree, "CTOperationPanel/Investable/Cost"), "<color=#ff0000ff>100</color>") << "red: 99 held";
  ASSERT_TRUE(Tap(*tree, "CTOperationPanel/Investable/ButtonInvest"));
  EXPECT_EQ(TopPopupText(), "Short of Common books");
  EXPECT_TRUE(SentAfterStep(*world).empty());
}

TEST_F(TalentTreeTest, ResetChecksRecordsAndGoldThenPricesByCountOrFree) {
  world = &LogInToHub(kAccount);
  SetTalents("{mKind=0 mLevel=3}");
  UISystemTalentTree* tree = Open();
  ASSERT_NE(tree, nullptr);
  const std::string reset = "ScrollBottom/Viewport/Content/Header/ButtonReset";

  ASSERT_TRUE(Tap(*tree, reset));
  EXPECT_EQ(TopPopupText(), "Nothing to reset");
  ConfirmPopup();

  // One priced reset made: the next costs 100, which 120 gold covers.
  SetTalents("{mKind=0 mLevel=3}, {mKind=201 mLevel=2}");
  Deliver(*world, worldProxy, TestFrame(kTalentResetCountUpdate).I32(1));
  ASSERT_TRUE(Tap(*tree, reset));
  EXPECT_EQ(TopPopupText(), "Reset for <sprite name=\"money_1\"> 100?");
  ConfirmPopup();
  auto sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, TestFrame(kTalentReset).bytes());
  Deliver(*world, worldProxy, TestFrame(kTalentReset));  // the reply frees the input
  Step(2);

  // Beyond the table's last count the highest row (800) applies: not affordable.
  Deliver(*world, worldProxy, TestFrame(kTalentResetCountUpdate).I32(40));
  ASSERT_TRUE(Tap(*tree, reset));
  ConfirmPopup();
  EXPECT_TRUE(SentAfterStep(*world).empty());
  if (UISystem::Get<UISystemPopupBox>()) ConfirmPopup();  // the money notice, where one is installed

  // A free reset of the VIP allowance makes any price 0.
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR "/data/Bundles/tables/VipPrivilegeData.txt"));
  std::stringstream text;
  text << in.rdbuf();
  VipPrivilegeTable().Load(text.str() + "\n0 6 0 1 0\n", false);
  ASSERT_TRUE(Tap(*tree, "ScrollView/Viewport/Content/Talents/Talent201"));
  ASSERT_NE(tree->selectedEntry(), nullptr);
  ASSERT_TRUE(Tap(*tree, reset));
  ConfirmPopup();
  sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kTalentReset);

  // The reply deselects and redraws; below 100 gold the reset is refused even when free.
  Deliver(*world, worldProxy, TestFrame(kTalentReset));
  Step(2);
  EXPECT_EQ(tree->selectedEntry(), nullptr);
  Deliver(*world, worldProxy, TestFrame(18).I16(1).I64(99).I64(0));
  ASSERT_TRUE(Tap(*tree, reset));
  EXPECT_EQ(TopPopupText(), "No gold");
}

}  // namespace talent_tree_tests
