// The VIP screen built from its scene over small VIP tables (levels 0 to 3, the level-0
// page with a level-up reward of its own, level 2 without a daily reward), with the VIP
// cache set directly: which pages exist at VIP 0, 1 and the top, where the screen opens,
// the page buttons at each end, the claim buttons above and below the player's level (and
// the locked ones above it), a privilege list longer than its window, the level-up dots
// that follow the gold, and the two claims with their replies over a loopback world
// connection.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemVIP.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace vip_screen_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr uint16_t kVipPrivilegeUpdate = static_cast<uint16_t>(PlayerMessage::VipPrivilegeUpdate);
constexpr uint16_t kUpgradeReply = static_cast<uint16_t>(PlayerMessage::VipAcceptUpgradeReward);
constexpr uint16_t kDailyReply = static_cast<uint16_t>(PlayerMessage::VipAcceptDailyReward);

class VipScreenTest : public WorldScreenTest {
 protected:
  VipScreenTest() : WorldScreenTest(kNow) {
    RegisterShopComponents();
    Localization::Load(
        "vip_level=Page {0}\nvip_current_level=Level {0}\nvip_exp={0}/{1}\nvip_upgrade_reward_cost=Pay {0}?\n"
        "purchase_not_enough_currency=Short\nvip_dailyreward_refresh_timer=Next {0}\nvip_privilege_1=Stamina +{0}\n"
        "vip_privilege_5=Cap +{0}\nvip_privilege_16=Speed\nrealm_obtainable_common_title=Obtained\n"
        "disparity_bonus_multiply={0}x\n62002=Two\nvip_next_need=Need {0}: {1}\nvip_reward_locked=At VIP {0}\n"
        "vip_privileges_more={0} lines\n");
    // Level 0 sells 100 silver for 10 gold; level 1 gives 1000 silver a day and sells 50
    // gold with five shards of hero 106; level 2 has no daily reward; level 3 is the top.
    VipLevelTable().Load(
        "0 10 0 62000 0 0 1 1 0 100\n1 100 3 62001 10 1 1 0 1000 2 2 0 50 1001 106 5\n"
        "2 200 0 62002 30 0 1 2 0 100\n3 300 0 62003 60 1 1 0 3000 1 2 0 150\n",
        false);
    VipPrivilegeTable().Load("0 1 0 1 1\n1 1 0 2 0\n1 5 0 0 0\n1 16 0 1 1\n2 1 0 3 0\n3 1 0 4 0\n", false);
    LocalPlayer::Clear();
    LocalVip::Clear();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The VIP cache reads the server's records (3302) that come before each reply.
    (void)GameObject::Create("Caches")->AddComponent<LocalVip>();
    Step();
  }
  ~VipScreenTest() override {
    LocalPlayer::Clear();
    LocalVip::Clear();
  }
  static void SetVip(int32_t level, int32_t points) {
    WireBlob body;
    body.I32(level).I32(points);
    NetReader reader(body.bytes());
    LocalVip().HandleVipLevelUpdate(reader);
  }
  static void Claimed(VipPrivilegeType type, int32_t period, int32_t level) {
    DataStructure::VipPrivilege record;
    record.mType = type;
    record.mPeriod = period;
    record.mParam0 = level;
    record.mParam1 = 1;
    LocalVip::AddPrivilege(&record);
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static TestFrame Record(VipPrivilegeType type, int32_t period, int32_t level) {
    return TestFrame(kVipPrivilegeUpdate).I32(static_cast<int32_t>(type)).I32(period).I32(level).I32(1);
  }
  static bool Shown(const UISystem& screen, const std::string& path) {
    const GameObject* object = screen.gameObject().Find(path);
    return object && object->activeSelf();
  }
  static bool Dot(const UISystem& screen, const std::string& path) {
    const auto* bubble = screen.gameObject().GetComponentAt<UIStateBubble>(path + "/BubbleRoot");
    return bubble && bubble->popOut();
  }
  void CloseScreen(UISystemVIP& screen) {
    screen.Close(0.0f);
    Seconds(3.0f);
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
};

// From the opening page, Prev and Next as far as they go: the pages met and the buttons
// shown at each end.
TEST_F(VipScreenTest, PagesRunFromTheLowestBrowsableLevelToTheTopAndOpenOnThePlayersLevel) {
  struct Case {
    const char* what;
    int32_t level;
    bool levelZeroClaimed;
    int32_t min, opens;
  };
  const Case cases[] = {
      {"VIP 0, its reward waiting", 0, false, 0, 0},
      {"VIP 0, its reward taken: still above 0 is needed", 0, true, 0, 0},
      {"VIP 1, the level-0 reward waiting", 1, false, 0, 1},
      {"VIP 1, the level-0 reward taken", 1, true, 1, 1},
      {"the top level", 3, true, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalVip::Clear();
    SetVip(c.level, c.level * 10);
    if (c.levelZeroClaimed) Claimed(VipPrivilegeType::LevelUpgradeReward, 0, 0);
    auto* screen = OpenScreen<UISystemVIP>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->minVipLevel(), c.min);
    EXPECT_EQ(screen->curVipLevel(), c.opens);
    EXPECT_EQ(TextAt(*screen, "Window/Page/Caption"), "Page " + std::to_string(c.opens));
    EXPECT_EQ(Shown(*screen, "Window/Page/ButtonPrev"), c.opens > c.min);
    EXPECT_EQ(Shown(*screen, "Window/Page/ButtonNext"), c.opens < 3);
    // Down to the lowest page; one more press stays there.
    for (int i = 0; i < 5; ++i) screen->OnButtonPrev();
    EXPECT_EQ(screen->curVipLevel(), c.min);
    EXPECT_FALSE(Shown(*screen, "Window/Page/ButtonPrev"));
    EXPECT_TRUE(Shown(*screen, "Window/Page/ButtonNext"));
    // Up to the top page, every page met once.
    std::vector<int32_t> pages{screen->curVipLevel()};
    for (int i = 0; i < 5; ++i) {
      screen->OnButtonNext();
      if (screen->curVipLevel() != pages.back()) pages.push_back(screen->curVipLevel());
    }
    std::vector<int32_t> expected;
    for (int32_t level = c.min; level <= 3; ++level) expected.push_back(level);
    EXPECT_EQ(pages, expected);
    EXPECT_TRUE(Shown(*screen, "Window/Page/ButtonPrev"));
    EXPECT_FALSE(Shown(*screen, "Window/Page/ButtonNext"));
    // The header follows the player's level, not the page: at the top nothing is next.
    EXPECT_EQ(TextAt(*screen, "Window/Header/CurrentLevel"), "Level " + std::to_string(c.level));
    EXPECT_EQ(Shown(*screen, "Window/Header/Progress"), c.level < 3);
    EXPECT_EQ(Shown(*screen, "Window/Header/NextTips"), c.level < 3);
    CloseScreen(*screen);
  }
}

// At VIP 1 with 20 points: the header's next level, the privileges with an amount, and
// which claim buttons each page shows; the page without daily rewards empties the list.
TEST_F(VipScreenTest, ThePageOfTheLevelAboveHidesBothClaimsAndTheLevelBelowOnlyTheDaily) {
  SetVip(1, 20);
  auto* screen = OpenScreen<UISystemVIP>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Header/Progress/Text"), "20/30");
  // One line: the points missing, grouped and marked, then the next level's description.
  EXPECT_EQ(TextAt(*screen, "Window/Header/NextTips/Need"), "Need <color=#FFD35A><b>10</b></color>: Two");
  // The cap row of amount 0 is left out.
  EXPECT_EQ(screen->privilegeTexts(), (std::vector<std::string>{"Stamina +2", "Speed"}));
  EXPECT_TRUE(Shown(*screen, "Window/Page/Upgrade/ButtonClaim"));
  EXPECT_TRUE(Shown(*screen, "Window/Page/Upgrade/ButtonClaim/Discount"));
  EXPECT_TRUE(Shown(*screen, "Window/Page/Daily/ButtonClaim"));
  EXPECT_FALSE(Shown(*screen, "Window/Page/Upgrade/Locked"));
  EXPECT_FALSE(Shown(*screen, "Window/Page/Daily/Locked"));
  ASSERT_EQ(screen->upgradeRewards().size(), 2u);
  EXPECT_TRUE(screen->upgradeRewards()[0].needsTooltip);
  EXPECT_FALSE(screen->upgradeRewards()[1].needsTooltip) << "hero shards open the hero card";
  EXPECT_EQ(screen->dailyRewards().size(), 1u);

  screen->OnButtonNext();  // level 2: above the player, no daily rewards
  EXPECT_FALSE(Shown(*screen, "Window/Page/Upgrade/ButtonClaim"));
  EXPECT_FALSE(Shown(*screen, "Window/Page/Upgrade/ButtonClaim/Discount"));
  EXPECT_FALSE(Shown(*screen, "Window/Page/Daily/ButtonClaim"));
  EXPECT_TRUE(screen->dailyRewards().empty());
  EXPECT_EQ(screen->upgradeRewards().size(), 1u);
  // In their place the level-up reward shows a greyed button with its fare and the level
  // that unlocks it; a daily section without rewards shows none.
  ASSERT_TRUE(Shown(*screen, "Window/Page/Upgrade/Locked"));
  EXPECT_EQ(TextAt(*screen, "Window/Page/Upgrade/Locked/Label"),
            "<sprite name=\"money_1\"> 200\n<size=20>At VIP 2</size>");
  const auto* locked = screen->gameObject().GetComponentAt<Button>("Window/Page/Upgrade/Locked");
  EXPECT_TRUE(locked && !locked->interactable());
  EXPECT_FALSE(Shown(*screen, "Window/Page/Daily/Locked"));
  screen->OnButtonNext();  // level 3: its daily reward locked too
  EXPECT_TRUE(Shown(*screen, "Window/Page/Daily/Locked"));
  EXPECT_EQ(TextAt(*screen, "Window/Page/Daily/Locked/Label"), "At VIP 3");
  screen->OnButtonPrev();

  screen->OnButtonPrev();
  screen->OnButtonPrev();  // level 0: reached, its reward waiting
  EXPECT_TRUE(Shown(*screen, "Window/Page/Upgrade/ButtonClaim"));
  EXPECT_FALSE(Shown(*screen, "Window/Page/Daily/ButtonClaim"));
  EXPECT_FALSE(Shown(*screen, "Window/Page/Upgrade/Locked"));
  EXPECT_FALSE(Shown(*screen, "Window/Page/Daily/Locked")) << "a lower level's daily reward is not offered";
  CloseScreen(*screen);
}

// A level with more privileges than the list's window shows lists every one of them: the
// content holds all rows, the title row counts them until the last row is scrolled into
// view, and a page that fits says nothing.
TEST_F(VipScreenTest, ALevelWithThirteenPrivilegesListsAllOfThemAndSaysTheListScrolls) {
  const int32_t types[] = {1, 2, 3, 4, 5, 6, 9, 11, 12, 13, 14, 15, 19};
  std::string rows = "0 1 0 1 1\n";
  std::string texts;
  for (const int32_t type : types) {
    rows += "1 " + std::to_string(type) + " 0 1 0\n";
    texts += "vip_privilege_" + std::to_string(type) + "=P" + std::to_string(type) + " +{0}\n";
  }
  VipPrivilegeTable().Load(rows + "2 1 0 3 0\n3 1 0 4 0\n", false);
  Localization::Load(texts + "vip_privileges_more={0} lines\nvip_level=Page {0}\n");
  SetVip(1, 20);
  auto* screen = OpenScreen<UISystemVIP>();
  ASSERT_NE(screen, nullptr);
  Step(3);
  std::vector<std::string> expected;
  for (const int32_t type : types) expected.push_back("P" + std::to_string(type) + " +1");
  EXPECT_EQ(screen->privilegeTexts(), expected);
  const GameObject& root = screen->gameObject();
  const auto* content = root.GetComponentAt<RectTransform>("Window/Page/Privileges/Scroll/Viewport/Content");
  const auto* viewport = root.GetComponentAt<RectTransform>("Window/Page/Privileges/Scroll/Viewport");
  ASSERT_TRUE(content && viewport);
  // Seven rows of two: taller than the window, so the list scrolls over all of them.
  EXPECT_GT(content->sizeDelta().y, viewport->rect().height);
  const GameObject* last = root.Find("Window/Page/Privileges/Scroll/Viewport/Content/Privilege_19");
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->activeSelf());
  ASSERT_TRUE(Shown(*screen, "Window/Page/Privileges/More"));
  EXPECT_EQ(TextAt(*screen, "Window/Page/Privileges/More"), "13 lines");
  auto* scroll = root.GetComponentAt<ScrollRect>("Window/Page/Privileges/Scroll");
  ASSERT_NE(scroll, nullptr);
  scroll->SetVerticalNormalizedPosition(0.0f);
  Step(2);
  EXPECT_FALSE(Shown(*screen, "Window/Page/Privileges/More")) << "the last row is in view";
  screen->OnButtonNext();  // one line: it fits
  Step(3);
  EXPECT_EQ(screen->privilegeTexts().size(), 1u);
  EXPECT_FALSE(Shown(*screen, "Window/Page/Privileges/More"));
}

// The level-up reward is bought: its claim button and the page arrow towards it carry a
// dot only while the gold covers a reached, unclaimed reward (the level-0 reward is
// taken); the daily claim's dot does not depend on gold.
TEST_F(VipScreenTest, TheLevelUpDotsAskOnlyForARewardThePlayerCanPay) {
  struct Case {
    const char* what;
    int32_t gold;
    bool upgradeDot;
  };
  const Case cases[] = {{"short of the 100 gold fare", 99, false}, {"the fare covered", 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalVip::Clear();
    SetVip(1, 20);
    Claimed(VipPrivilegeType::LevelUpgradeReward, 0, 0);
    LocalPlayerTestAccess::account().mMoney[1] = c.gold;
    auto* screen = OpenScreen<UISystemVIP>();
    ASSERT_NE(screen, nullptr);
    Seconds(1.0f);
    EXPECT_EQ(Dot(*screen, "Window/Page/Upgrade/ButtonClaim"), c.upgradeDot);
    EXPECT_TRUE(Dot(*screen, "Window/Page/Daily/ButtonClaim"));
    screen->OnButtonNext();  // level 2, above: VIP 1's reward waits behind Prev
    Seconds(1.0f);
    EXPECT_EQ(Dot(*screen, "Window/Page/ButtonPrev"), c.upgradeDot);
    EXPECT_FALSE(Dot(*screen, "Window/Page/Upgrade/ButtonClaim")) << "not reached";
    EXPECT_FALSE(Dot(*screen, "Window/Page/ButtonNext")) << "nothing reached above";
    CloseScreen(*screen);
  }
}

// The level-up reward: too little gold is a notice and nothing sent; enough asks the fare
// and OK sends the level and the fare. The server's record comes before the reply, which
// shows the rewards and leaves the section claimed.
TEST_F(VipScreenTest, ALevelUpClaimAsksTheFareAndItsReplyShowsTheRewardsClaimed) {
  SetVip(1, 20);
  LocalPlayerTestAccess::account().mMoney[1] = 99;
  auto* screen = OpenScreen<UISystemVIP>();
  ASSERT_NE(screen, nullptr);
  (void)SentFirstValues(kUpgradeReply);
  screen->ButtonVipAcceptUpgradeReward();
  Step(2);
  EXPECT_EQ(PopupText(), "Short");
  UISystem::Get<UISystemPopupBox>()->OnOK.Invoke();
  Seconds(3.0f);
  EXPECT_TRUE(SentFirstValues(kUpgradeReply).empty());

  LocalPlayerTestAccess::account().mMoney[1] = 100;
  screen->ButtonVipAcceptUpgradeReward();
  Step(2);
  EXPECT_EQ(PopupText(), "Pay 100?");
  UISystem::Get<UISystemPopupBox>()->OnOK.Invoke();
  Step(2);
  EXPECT_EQ(SentFirstValues(kUpgradeReply), (std::vector<int32_t>{1}));
  Seconds(3.0f);

  Push({Record(VipPrivilegeType::LevelUpgradeReward, 0, 1),
        TestFrame(kUpgradeReply).I32(2).I32(2).I32(0).I32(50).I32(1001).I32(106).I32(5)});
  Step(3);
  const auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  ASSERT_EQ(loot->shown().size(), 2u);
  EXPECT_EQ(loot->shown()[1].mData0, 106);
  EXPECT_FALSE(Shown(*screen, "Window/Page/Upgrade/ButtonClaim"));
  for (const auto& entry : screen->upgradeRewards()) EXPECT_TRUE(entry.rewarded && entry.rewarded->activeSelf());
  // Claimed: a second press sends nothing.
  screen->ButtonVipAcceptUpgradeReward();
  Step(2);
  EXPECT_TRUE(SentFirstValues(kUpgradeReply).empty());
}

// The daily reward: sent while today's is unclaimed; after the reply the button goes and
// the refresh timer shows above VIP 0 (not at VIP 0).
TEST_F(VipScreenTest, ADailyClaimHidesTheButtonAndShowsTheTimerAboveVipZero) {
  for (const int32_t level : {1, 0}) {
    SCOPED_TRACE("VIP " + std::to_string(level));
    LocalVip::Clear();
    SetVip(level, level * 10);
    // Level 0 has no daily reward of its own in the table: give it one for this case.
    if (level == 0) VipLevelTable().Load("0 10 0 62000 0 1 1 0 100 1 1 0 100\n1 100 3 62001 10 1 1 0 1000 0\n", false);
    auto* screen = OpenScreen<UISystemVIP>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Shown(*screen, "Window/Page/Daily/ButtonClaim"));
    EXPECT_FALSE(Shown(*screen, "Window/Page/Daily/RefreshTimer"));
    (void)SentFirstValues(kDailyReply);
    screen->ButtonVipAcceptDailyReward();
    Step(2);
    EXPECT_EQ(test_support::SentSinceLastLook(mWorld, *mClient).size(), 1u);
    Push({Record(VipPrivilegeType::DailyReward, ServerReplication::dayOfService(), 0),
          TestFrame(kDailyReply).I32(1).I32(1).I32(0).I32(1000)});
    Step(3);
    EXPECT_NE(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
    EXPECT_FALSE(Shown(*screen, "Window/Page/Daily/ButtonClaim"));
    EXPECT_EQ(Shown(*screen, "Window/Page/Daily/RefreshTimer"), level > 0);
    if (level > 0) {
      EXPECT_TRUE(TextAt(*screen, "Window/Page/Daily/RefreshTimer").starts_with("Next "));
    }
    screen->ButtonVipAcceptDailyReward();
    Step(2);
    EXPECT_TRUE(test_support::SentSinceLastLook(mWorld, *mClient).empty()) << "claimed today";
    UISystem::CloseAll(nullptr);
    Seconds(3.0f);
  }
}

}  // namespace vip_screen_tests
