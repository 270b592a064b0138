// The mission shop screen built from its scene over the sample mission (mission 1,
// hero 109 in skin 101091; golden quests 3001 to 3007, silver 3101 to 3104), with the
// player's quest records fed to the quest cache. The tabs, the rows' texts and masks, the
// trait viewer, the screen without a running mission, and the bubble manager's mission
// shop condition through the shop's hook.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ModeScreenStart.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemMissionShop.h"
#include "state/LocalQuests.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/MissionShopBadge.h"
#include "ui/framework/ScreenFixture.h"

namespace mission_shop_screen_tests {

// Mission 1 runs from 1766966400 to 1768176000.
constexpr int64_t kDuring = 1'767'000'000;
constexpr int64_t kAfter = 1'900'000'000;
using Tab = UISystemMissionShop::Tab;

class MissionShopScreenTest : public ScreenTest {
 protected:
  MissionShopScreenTest()
      : mClock(std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kDuring * DateTime::kTicksPerSecond, 0)) {
    StartModeScreens(mClock, kDuring, &RegisterShopComponents,
                     "mission_shop_name_1=Frost\nmission_progress={0}/{1}\nmission_redeem=Redeem\n"
                     "mission_not_complete=Busy\nmission_shop_claimed=Claimed\nmission_shop_pawn_1=Isolde\n"
                     "gear_name_101091=Frost Robe\ngear_name_80109=Frost Focus\nmission_shop_tab_golden=Golden\n"
                     "pawn_name_109=Isolde the Sage\nmission_shop_trait_name=Trait: {0}\n"
                     "ability_desc_51111=Health +{0}\nability_desc_52111=Attack +{0}\n");
    LocalQuests::Register();
    LocalQuests::Clear();
    mCache = GameObject::Create("Quests")->AddComponent<LocalQuests>();
  }
  ~MissionShopScreenTest() override {
    LocalQuests::Clear();
    MissionShopBadge::canAcceptReward = nullptr;
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  void Records(const std::vector<std::tuple<int32_t, int32_t, int16_t>>& quests) {
    for (const auto& [kind, progression, status] : quests) {
      WireBlob body;
      body.I32(kind).I32(progression).I16(status);
      NetReader reader(body.bytes());
      mCache->HandleQuestUpdate(reader);
    }
  }
  UISystemMissionShop* Open() {
    UISystemMissionShop::Show();
    Step(10);
    return UISystem::Get<UISystemMissionShop>();
  }
  // Each row: kind, progress text, button label, mask shown, claimed shown.
  using Row = std::tuple<int32_t, std::string, std::string, bool, bool>;
  static std::vector<Row> Rows(const std::vector<UISystemMissionShop::QuestEntry>& rows) {
    std::vector<Row> out;
    for (const auto& row : rows) {
      const GameObject* mask = row.buttonMask.Get();
      const GameObject* claimed = row.claimedMask.Get();
      out.emplace_back(row.quest.mRow->mKind, row.progressText ? row.progressText->text() : "<none>",
                       row.buttonLabel ? row.buttonLabel->text() : "<none>", mask && mask->activeSelf(),
                       claimed && claimed->activeSelf());
    }
    return out;
  }
  static bool Shown(const UISystemMissionShop& screen, const char* path) {
    const GameObject* object = screen.gameObject().Find(path);
    return object && object->activeSelf();
  }
  static std::string TextAt(const UISystemMissionShop& screen, const char* path) {
    const Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<none>";
  }

  std::shared_ptr<FakeClock> mClock;
  LocalQuests* mCache = nullptr;
};

TEST_F(MissionShopScreenTest, OpensOnTheIntroAndListsBothQuestListsInTheShopsOrder) {
  Records({{3001, 1980, 1},
           {3003, 1980, 0},
           {3004, 700, 0},
           {3005, 1980, 0},
           {3006, 1980, 0},
           {3101, 500, 1},
           {3102, 12, 0}});
  UISystemMissionShop* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->mission(), nullptr);
  EXPECT_EQ(screen->mission()->mID, 1);
  EXPECT_EQ(screen->tab(), Tab::Intro);
  EXPECT_TRUE(Shown(*screen, "Window/Intro"));
  EXPECT_FALSE(Shown(*screen, "Window/Golden"));
  EXPECT_FALSE(Shown(*screen, "TraitViewer"));
  EXPECT_EQ(TextAt(*screen, "Window/Title"), "Frost");
  EXPECT_EQ(TextAt(*screen, "Window/Intro/Description"), "Isolde");
  EXPECT_EQ(TextAt(*screen, "Window/Intro/Name"), "Isolde the Sage");
  EXPECT_EQ(TextAt(*screen, "Window/Intro/TraitName"), "Trait: Frost Focus");
  EXPECT_FALSE(Shown(*screen, "Window/Portrait/Caption")) << "the caption names the skin on the skin tab only";

  // 3005 complete opens 3006, whose own completion opens 3007; a record without a
  // row's requirement reached shows its progress, one past it the requirement.
  EXPECT_EQ(Rows(screen->golden()), (std::vector<Row>{
                                        {3003, "680/680", "Redeem", false, false},
                                        {3005, "1980/1980", "Redeem", false, false},
                                        {3002, "0/300", "Busy", true, false},
                                        {3004, "700/1280", "Busy", true, false},
                                        {3006, "1980/3280", "Busy", true, false},
                                        {3001, "60/60", "Redeem", false, true},
                                    }));
  EXPECT_EQ(Rows(screen->silver()), (std::vector<Row>{
                                        {3102, "10/10", "Redeem", false, false},
                                        {3103, "0/100", "Busy", true, false},
                                        {3104, "0/200000", "Busy", true, false},
                                        {3101, "500/500", "Redeem", false, true},
                                    }));
  const Image* fill = screen->golden()[3].progressBar.Get();
  ASSERT_NE(fill, nullptr);
  EXPECT_NEAR(fill->fillAmount(), 700.0f / 1280.0f, 1e-4f);
  EXPECT_EQ(screen->golden()[0].root->name(), "Quest_3003");
}

TEST_F(MissionShopScreenTest, TabsSwitchPanelsAndTheTraitViewerOpensAndHides) {
  UISystemMissionShop* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OnTabChange(static_cast<int32_t>(Tab::Skin));
  EXPECT_TRUE(Shown(*screen, "Window/Skin"));
  EXPECT_FALSE(Shown(*screen, "Window/Intro"));
  EXPECT_EQ(TextAt(*screen, "Window/Skin/Name"), "Frost Robe");
  EXPECT_TRUE(Shown(*screen, "Window/Portrait/Caption"));
  EXPECT_EQ(TextAt(*screen, "Window/Portrait/Caption/Label"), "Frost Robe");
  EXPECT_EQ(TextAt(*screen, "Window/Skin/Attributes"),
            "<color=#F5EA7CFF>Health +130</color>\n<color=#F5EA7CFF>Attack +7</color>");
  screen->OnTabChange(static_cast<int32_t>(Tab::Silver));
  EXPECT_TRUE(Shown(*screen, "Window/Silver"));
  EXPECT_FALSE(Shown(*screen, "Window/Skin"));
  EXPECT_FALSE(Shown(*screen, "Window/Portrait/Caption"));
  screen->OnTabChange(7);  // not a tab: nothing changes
  EXPECT_EQ(screen->tab(), Tab::Silver);

  screen->OnButtonTrait();
  EXPECT_TRUE(Shown(*screen, "TraitViewer"));
  EXPECT_EQ(TextAt(*screen, "TraitViewer/Window/Name"), "Frost Focus");
  screen->OnButtonCloseTraitViewer();
  Step(2);
  EXPECT_TRUE(Shown(*screen, "TraitViewer")) << "it hides once its exit has played";
  Step(3);
  EXPECT_FALSE(Shown(*screen, "TraitViewer"));
}

// The skin's sample abilities sit in slots 1 and 2: the text opens with a tab and has one
// between them, each line coloured.
TEST_F(MissionShopScreenTest, SkinAttributesBeginWithATabPastTheFirstSlot) {
  const std::string text = UISystemMissionShop::SkinAttributesText(101091);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.front(), '\t') << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 2) << text;
  EXPECT_NE(text.find("\t<color=#F5EA7CFF>"), std::string::npos) << text;
  EXPECT_EQ(UISystemMissionShop::SkinAttributesText(999999), "");
}

// The skin tab lists the attributes one a line: the tabs between slots become line
// breaks, and an empty slot's tab leaves no blank line.
TEST(MissionShopAttributeLinesTest, TabsBecomeLinesWithoutBlanks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""}, {"\t", ""}, {"A", "A"}, {"\tA\tB", "A\nB"}, {"A\t\tB", "A\nB"}, {"A\tB\t", "A\nB"}, {"\t\tA", "A"},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(UISystemMissionShop::AttributeLines(text), lines) << text;
}

TEST_F(MissionShopScreenTest, WithoutARunningMissionTheScreenShowsNothing) {
  ServerReplication::RecordServerTime(kAfter);
  Records({{3101, 500, 0}});
  UISystemMissionShop* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->mission(), nullptr);
  EXPECT_TRUE(screen->golden().empty());
  EXPECT_TRUE(screen->silver().empty());
  EXPECT_EQ(TextAt(*screen, "Window/Title"), "");
}

// The bubble manager reaches the shop's check through the hook the shop installs; it
// holds for a complete, unclaimed quest of either list and never while the feature is
// locked.
TEST_F(MissionShopScreenTest, TheBubbleManagersConditionAsksTheShop) {
  const auto badge = [] { return BubbleManager::CheckCondition(BubbleCondition::MissionShopReward, 0, 0, 0); };
  Records({{3101, 500, 0}});
  MissionShopBadge::canAcceptReward = nullptr;
  EXPECT_FALSE(badge()) << "no badge while the shop's hook is empty";
  InstallShopHooks();
  EXPECT_TRUE(badge());
  Records({{3101, 500, 1}});
  EXPECT_FALSE(badge());
  Records({{3005, 1980, 0}});
  EXPECT_TRUE(badge());
  ServerReplication::RecordServerTime(kAfter);
  EXPECT_FALSE(badge());
  ServerReplication::RecordServerTime(kDuring);
  UnlockableFeatureTable().Load("16 0 1 999\n", false);  // locked until level 999
  EXPECT_FALSE(badge());
}

}  // namespace mission_shop_screen_tests
