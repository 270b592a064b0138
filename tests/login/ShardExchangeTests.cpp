// The gear shard detail after a login against the scripted servers: the refusal under 30
// shards, a single exchange up to its loot popup and the close of an emptied stack, a
// mass exchange of 95 shards spread one request a frame under one blocker with one popup
// once every reply is counted, replies for other stacks, and the skin shard detail that
// only shows its stack.

#include <memory>
#include <string>
#include <vector>

#include "gear/GearComponents.h"
#include "gear/UISystemItemDetailShard.h"
#include "login/AdvancementFixture.h"
#include "model/ShardInstance.h"
#include "net/NetReader.h"
#include "state/LocalPlayer.h"
#include "support/Golden.h"
#include "tables/MerchType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace shard_exchange_tests {

constexpr uint16_t kShardExchange = 80;
constexpr int32_t kStack = 41;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";

class ShardExchangeTest : public AdvancementFixture {
 protected:
  ShardExchangeTest() : AdvancementFixture("") {
    Localization::Parse(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt"));
    RegisterGearComponents();
  }

  // Logs in holding one stack of the type and amount and opens its detail by name.
  UISystemItemDetailShard* Open(int32_t amount, MerchType type = MerchType::GearShard, int32_t kind = 40101) {
    world = &LogInToHub(kAccount);
    DeliverList(*world, "ShardLoad",
                "{mID=" + std::to_string(kStack) + " mType=" + std::to_string(static_cast<int32_t>(type)) +
                    " mKind=" + std::to_string(kind) + " mAmount=" + std::to_string(amount) + "}");
    if (!RegisteredScreen::OpenScene("UISystemItemDetailShard", "ItemDetailShard", {kStack, 0, 0})) return nullptr;
    StepUntil([] { return UISystem::Get<UISystemItemDetailShard>() != nullptr; });
    Step(2);
    (void)SentAfterStep(*world);
    return UISystem::Get<UISystemItemDetailShard>();
  }
  void AddGear(int32_t id) {
    Deliver(*world, worldProxy,
            FindServerMessage("GearAdd")->encode(ParseWireValue("{mID=" + std::to_string(id) + " mKind=40101}")));
  }
  void SetAmount(int32_t amount) {
    Deliver(*world, worldProxy,
            FindServerMessage("ShardUpdate")
                ->encode(ParseWireValue("{mID=" + std::to_string(kStack) + " mType=1002 mKind=40101 mAmount=" +
                                        std::to_string(amount) + "}")));
  }
  void Reply(int32_t stack, int32_t gear) { Deliver(*world, worldProxy, TestFrame(kShardExchange).I32(stack).I32(gear)); }
  void ClosePopup() {
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step();
  }
  static bool IsExchangeOf(const ReceivedFrame& frame) {
    NetReader body(frame.body());
    return frame.id == kShardExchange && body.ReadI32() == kStack;
  }

  TestConnection* world = nullptr;
};

TEST_F(ShardExchangeTest, FewerThanThirtyShardsRefuseBothExchangesAndSendNothing) {
  UISystemItemDetailShard* screen = Open(29);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), Localization::Get("gear_shard_title"));
  EXPECT_EQ(TextAt(*screen, "Window/ButtonLayout/ButtonExchangeMulti/Label"), Localization::Get("mass_exchange"));
  for (const char* button : {"Window/ButtonLayout/ButtonExchange", "Window/ButtonLayout/ButtonExchangeMulti"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Tap(*screen, button));
    EXPECT_EQ(TopPopupText(), "You need at least 30 gear shards to exchange.");
    EXPECT_TRUE(SentAfterStep(*world).empty());
    ClosePopup();
  }
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

TEST_F(ShardExchangeTest, SingleExchangeShowsItsGearAndTheEmptiedStackClosesTheScreen) {
  UISystemItemDetailShard* screen = Open(30);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonExchange"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(IsExchangeOf(sent[0]));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1) << "a single exchange blocks until its reply";

  // A reply for another stack is counted and shows nothing.
  Reply(kStack + 1, 0);
  Step();
  EXPECT_EQ(screen->exchangeCounter(), 1);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);

  AddGear(90);
  SetAmount(0);
  Reply(kStack, 90);
  Step();
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Gear Received");
  ASSERT_EQ(loot->shown().size(), 1u);
  EXPECT_EQ(loot->shown()[0].mType, MerchType::Gear);
  EXPECT_EQ(loot->shown()[0].mData0, 40101);
  EXPECT_TRUE(screen->closing()) << "the emptied stack closes its detail";
}

TEST_F(ShardExchangeTest, NinetyFiveShardsSendThreeRequestsOnThreeFramesAndOnePopupAfterTheLastReply) {
  UISystemItemDetailShard* screen = Open(95);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonExchangeMulti"));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  // The server empties the stack while the requests go out: the count stays the one fixed
  // at the start.
  SetAmount(35);
  std::vector<size_t> perFrame;
  std::vector<ReceivedFrame> all;
  for (int frame = 0; frame < 6; ++frame) {
    const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
    perFrame.push_back(sent.size());
    all.insert(all.end(), sent.begin(), sent.end());
  }
  ASSERT_EQ(all.size(), 3u);
  for (const ReceivedFrame& frame : all) EXPECT_TRUE(IsExchangeOf(frame));
  for (const size_t n : perFrame) EXPECT_LE(n, 1u) << "one request a frame";

  // Two of three replies: still blocked, no popup. Gear 92 never reaches the inventory.
  AddGear(91);
  AddGear(93);
  SetAmount(5);
  Reply(kStack, 91);
  Reply(kStack, 92);
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  Reply(kStack, 93);
  Step(2);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->shown().size(), 2u) << "the unknown gear is skipped";
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_FALSE(screen->closing()) << "five shards are left";
  EXPECT_EQ(screen->shard().mAmount, 5);
  EXPECT_TRUE(SentAfterStep(*world).empty());
}

TEST_F(ShardExchangeTest, SkinShardsAreOnlyShownUnderTheSkinAndHeroNames) {
  UISystemItemDetailShard* screen = Open(12, MerchType::SkinShard, 101011);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), "Aldric: Summer Festival Shards (Aldric)");
  EXPECT_EQ(TextAt(*screen, "Window/Tips"), Localization::Get("inventory_tips_skin_shard"));
  EXPECT_FALSE(Shown(*screen, "Window/ButtonLayout/ButtonExchange"));
  EXPECT_FALSE(Shown(*screen, "Window/ButtonLayout/ButtonExchangeMulti"));
}

TEST_F(ShardExchangeTest, AStackThePlayerDoesNotHoldOpensNothing) {
  world = &LogInToHub(kAccount);
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemItemDetailShard", "ItemDetailShard", {kStack, 0, 0}));
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemItemDetailShard>(), nullptr);
}

}  // namespace shard_exchange_tests
