// The online-time reward panel of the events hub, made from its template inside a content
// area the size the hub gives it and driven as the hub drives it. The account cache is
// awake on a world connection to a loopback server, so the chain's record arrives as the
// server sends it (6011) and the claim's reply (6012) reaches the cache's own handler,
// which tells the screen above it to redraw. The sample chain has 15 rewards in a grid
// of 5 columns; reward 3 waits 15 minutes after reward 2.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "events/EventsComponents.h"
#include "events/UIModuleOnlineReward.h"
#include "events/UISystemNewEvents.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystem.h"

namespace events_online_reward_tests {

constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kOnlineRewardUpdate = 6011, kOnlineRewardReceive = 6012;
constexpr int kCells = 15, kColumns = 5;
constexpr const char* kGrid = "Rewards/Viewport/Grid";

class EventsOnlineRewardTest : public ScreenTest, protected LoopbackWorld {
 protected:
  EventsOnlineRewardTest() : LoopbackWorld(kNow), mShows(RegisteredScreen::SaveShows()) {
    StartModeScreens(mClock, kNow, &RegisterEventsComponents,
                     "online_reward_minute={0} min\nonline_reward_title=Online Rewards\nonline_reward_tip=Stay online\n"
                     "online_reward_next=Next reward in\nevent_reward_accept=Claim\nresult_rewards=Rewards\n");
    LocalPlayer::Clear();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    LocalPlayer::lootPresenter = [this](const std::string& title, const std::vector<MerchInfo>& loot) {
      mLootShown.push_back(title + " x" + std::to_string(loot.size()));
    };
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes and subscribes
  }
  ~EventsOnlineRewardTest() override {
    RegisteredScreen::RestoreShows(mShows);
    LocalPlayer::rewardListener = nullptr;
    LocalPlayer::lootPresenter = nullptr;
    DisconnectAndForget();
  }

  // The hub's content area with the panel made in it, past the frame after its first,
  // when its cells exist.
  UIModuleOnlineReward* Host() {
    GameObject* area = GameObject::Create("Content", canvas);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1302, 844});
    GameObject* panel = Instantiate(Resources::Load("Prefabs/Events/OnlineRewardPanel"), area);
    EXPECT_NE(panel, nullptr);
    Step(2);
    mPanel = panel;
    return panel ? panel->GetComponent<UIModuleOnlineReward>() : nullptr;
  }
  // The chain's record (6011) from the server, read by the account cache.
  void PushRecord(int32_t rewardId, bool received, int64_t startTime) {
    test_support::PushFrames(
        mWorld, *mClient, {TestFrame(kOnlineRewardUpdate).I32(4711).I32(rewardId).I32(received ? 1 : 0).I64(startTime)},
        [this] { Step(); });
  }
  int ClaimsSent() {
    int claims = 0;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == kOnlineRewardReceive) ++claims;
    return claims;
  }

  std::string Label() const { return TextAt("Footer/RemainTime"); }
  bool Claimable() const {
    const Button* button = mPanel->GetComponentAt<Button>("Footer/ButtonAccept");
    return button && button->interactable();
  }
  std::string TextAt(const std::string& path) const {
    const Text* text = mPanel->GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  GameObject* Grid() const { return mPanel->Find(kGrid); }
  GameObject* Highlight() const { return mPanel->Find(std::string(kGrid) + "/Highlight"); }
  // Which cells show their caption and which carry a mask, as a row of letters:
  // 'o' open (caption shown, no mask), 'x' taken (caption hidden, a mask over it).
  std::string CellStates(const UIModuleOnlineReward& panel) const {
    std::string states;
    for (int i = 0; i < kCells; ++i) {
      const GameObject* caption = Grid()->Find("Cell_" + std::to_string(i) + "/Caption");
      const GameObject* mask = Grid()->Find("Mask_" + std::to_string(i));
      const bool captionShown = caption && caption->activeSelf();
      const bool masked = mask && mask->activeSelf();
      states += !masked && captionShown ? 'o' : masked && !captionShown ? 'x' : '?';
    }
    EXPECT_EQ(panel.maskCount(), static_cast<std::size_t>(std::count(states.begin(), states.end(), 'x')));
    return states;
  }
  // The overlay sits over the cell: same anchors, the cell's position raised by 50.
  void ExpectOverCell(const GameObject* overlay, int cell) const {
    ASSERT_NE(overlay, nullptr);
    const GameObject* target = Grid()->Find("Cell_" + std::to_string(cell));
    ASSERT_NE(target, nullptr);
    const auto* over = overlay->GetComponent<RectTransform>();
    const auto* under = target->GetComponent<RectTransform>();
    EXPECT_EQ(over->anchoredPosition(), under->anchoredPosition() + glm::vec2(0.0f, 50.0f)) << "cell " << cell;
  }
  float GridOffset() const { return Grid()->GetComponent<RectTransform>()->anchoredPosition().y; }

  RegisteredScreen::SavedShows mShows;
  GameObject* mPanel = nullptr;
  std::vector<std::string> mLootShown;
};

TEST_F(EventsOnlineRewardTest, BeforeTheRecordEveryCellIsOpenTheFirstIsFramedAndNothingIsClaimable) {
  UIModuleOnlineReward* panel = Host();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->entries().size(), static_cast<std::size_t>(kCells)) << "one cell per reward row";
  EXPECT_FALSE(mPanel->Find(std::string(kGrid) + "/CellTemplate")->activeSelf());
  EXPECT_FALSE(mPanel->Find(std::string(kGrid) + "/MaskTemplate")->activeSelf());
  // Captions in minutes; the glare only on the highlighted rewards (5, 10, 15).
  EXPECT_EQ(TextAt(std::string(kGrid) + "/Cell_0/Caption"), "5 min");
  EXPECT_EQ(TextAt(std::string(kGrid) + "/Cell_14/Caption"), "1440 min");
  for (int i = 0; i < kCells; ++i)
    EXPECT_EQ(Grid()->Find("Cell_" + std::to_string(i) + "/Glare")->activeSelf(), i % 5 == 4) << "cell " << i;
  EXPECT_EQ(CellStates(*panel), "ooooooooooooooo");
  ASSERT_TRUE(Highlight()->activeSelf());
  ExpectOverCell(Highlight(), 0);
  EXPECT_EQ(Highlight()->GetSiblingIndex(), Grid()->childCount() - 1) << "drawn above the cells";
  EXPECT_EQ(Label(), "") << "the label is left as the template drew it";
  EXPECT_FALSE(Claimable());
  EXPECT_EQ(GridOffset(), 0.0f);
  ASSERT_TRUE(Tap(mPanel->Path() + "/Footer/ButtonAccept"));
  EXPECT_EQ(ClaimsSent(), 0);
}

TEST_F(EventsOnlineRewardTest, ThePendingRewardIsFramedCountsDownEachSecondAndIsClaimedOnlyWhenDue) {
  PushRecord(3, false, kNow - 100);  // reward 3 needs 900 s: 799 left
  UIModuleOnlineReward* panel = Host();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(CellStates(*panel), "xxooooooooooooo");
  ExpectOverCell(Grid()->Find("Mask_0"), 0);
  ExpectOverCell(Grid()->Find("Mask_1"), 1);
  ExpectOverCell(Highlight(), 2);
  EXPECT_EQ(Label(), "13:19");
  EXPECT_FALSE(Claimable());
  ASSERT_TRUE(Tap(mPanel->Path() + "/Footer/ButtonAccept"));
  EXPECT_EQ(ClaimsSent(), 0) << "not due yet";

  // The label follows the server clock once a second of unscaled frame time has passed.
  mClock->Advance(5.0);
  Step(5, 0.1f);
  EXPECT_EQ(Label(), "13:19") << "half a second of frames: no refresh yet";
  Step(5, 0.1f);
  EXPECT_EQ(Label(), "13:14");

  mClock->Advance(794.0);
  Step(10, 0.1f);
  EXPECT_EQ(Label(), "00:00");
  EXPECT_TRUE(Claimable());
  ASSERT_TRUE(Tap(mPanel->Path() + "/Footer/ButtonAccept"));
  EXPECT_EQ(ClaimsSent(), 1);
}

TEST_F(EventsOnlineRewardTest, ARewardWithoutARowWaitsHalfAnHourAndAnEndedChainMasksEveryCell) {
  struct Case {
    const char* what;
    int32_t rewardId;
    bool received;
    std::string label;
  };
  const Case cases[] = {
      {"an id past the table, pending: 1800 s", 40, false, "30:00"},
      {"the last reward taken: no countdown", 15, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PushRecord(c.rewardId, c.received, kNow - 5000);
    UIModuleOnlineReward* panel = Host();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(CellStates(*panel), "xxxxxxxxxxxxxxx");
    EXPECT_FALSE(Highlight()->activeSelf());
    EXPECT_EQ(Label(), c.label);
    EXPECT_FALSE(Claimable());
    mClock->Advance(60.0);
    Step(12, 0.1f);
    EXPECT_EQ(Label(), c.label) << "a minute later";
    Object::Destroy(mPanel->parent());
    Step();
  }
}

// A wait of an hour or more leads with its hours instead of dropping them.
TEST_F(EventsOnlineRewardTest, AWaitOfHoursShowsItsHours) {
  PushRecord(12, false, kNow);  // two hours after the reward at 600 minutes
  ASSERT_NE(Host(), nullptr);
  EXPECT_EQ(Label(), "01:59:59");
}

TEST_F(EventsOnlineRewardTest, TheGridStaysAtTheTopWithinTheFirstTwoRowsAndShowsTheCurrentRowSecondBeyond) {
  // 3 rows of 220 with 32 between and 20 of padding above and below: 764 high in a view
  // of 512, so it scrolls at most 252, one row.
  struct Case {
    int32_t rewardId;
    float offset;
  };
  for (const Case& c : {Case{1, 0.0f}, Case{6, 0.0f}, Case{10, 0.0f}, Case{11, 252.0f}, Case{15, 252.0f}}) {
    SCOPED_TRACE(c.rewardId);
    PushRecord(c.rewardId, false, kNow);
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(Grid()->GetComponent<GridLayoutGroup>()->constraintCount(), kColumns);
    EXPECT_EQ(GridOffset(), c.offset);
    Object::Destroy(mPanel->parent());
    Step();
  }
  // The rule on its own: (rows - 2) pitches, never below 0, never past the content's end.
  struct Rule {
    int32_t rewardId, columns;
    float content, viewport, offset;
  };
  const Rule rules[] = {
      {0, 4, 2000, 500, 0},    {8, 4, 2000, 500, 0},    {9, 4, 2000, 500, 100},
      {16, 4, 2000, 500, 200}, {40, 4, 2000, 500, 800}, {80, 4, 2000, 500, 1500},
      {13, 6, 2000, 500, 100}, {12, 6, 2000, 500, 0},   {30, 4, 400, 500, 0},
  };
  for (const Rule& r : rules)
    EXPECT_EQ(UIModuleOnlineReward::ScrollOffset(r.rewardId, r.columns, 100.0f, r.content, r.viewport), r.offset)
        << "id " << r.rewardId << " columns " << r.columns << " content " << r.content;
}

TEST_F(EventsOnlineRewardTest, InTheHubTheClaimRedrawsTheTabOnceTheCacheHandledItAndNothingAfterClosing) {
  PushRecord(3, false, kNow - 900);  // due
  ASSERT_TRUE(RegisteredScreen::OpenScene(
      "UISystemNewEvents", UISystemNewEvents::kSceneName,
      {static_cast<int32_t>(UISystemNewEvents::FirstLevelTag::UIOnlineRewardBundle), 0, 0}));
  Step(10);
  UISystemNewEvents* hub = UISystem::Get<UISystemNewEvents>();
  ASSERT_NE(hub, nullptr);
  mPanel = hub->gameObject().Find("Window/Content/OnlineReward");
  ASSERT_NE(mPanel, nullptr);
  ASSERT_TRUE(mPanel->activeInHierarchy()) << "the hub opens on the online-time reward tab";
  UIModuleOnlineReward* panel = mPanel->GetComponent<UIModuleOnlineReward>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(CellStates(*panel), "xxooooooooooooo");
  EXPECT_TRUE(Claimable());
  (void)ClaimsSent();
  ASSERT_TRUE(Tap(mPanel->Path() + "/Footer/ButtonAccept"));
  EXPECT_EQ(ClaimsSent(), 1);
  // The server sends the next reward's record, then the reply; the cache shows reward 3
  // and has the hub redraw the tab at once.
  test_support::PushFrames(
      mWorld, *mClient,
      {TestFrame(kOnlineRewardUpdate).I32(4711).I32(4).I32(0).I64(kNow), TestFrame(kOnlineRewardReceive)},
      [this] { Step(); });
  EXPECT_EQ(mLootShown, std::vector<std::string>{"Rewards x1"});
  Step();  // the replaced masks go at the end of the frame
  EXPECT_EQ(CellStates(*panel), "xxxoooooooooooo");
  ExpectOverCell(Highlight(), 3);
  EXPECT_EQ(Label(), "29:59");  // reward 4 needs 30 minutes
  EXPECT_FALSE(Claimable());

  hub->OnButtonClose();
  Step(40);
  ASSERT_EQ(UISystem::Get<UISystemNewEvents>(), nullptr);
  mPanel = nullptr;
  // A later claim reply finds no tab to redraw.
  test_support::PushFrames(mWorld, *mClient, {TestFrame(kOnlineRewardReceive)}, [this] { Step(); });
  EXPECT_EQ(mLootShown.size(), 2u);
}

}  // namespace events_online_reward_tests
