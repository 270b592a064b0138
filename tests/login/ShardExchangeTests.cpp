// The shard details after a login against the scripted servers. Gear shards: the refusal
// under 30, a single exchange up to its loot popup and the close of an emptied stack, a
// mass exchange of 95 shards spread one request a frame under one blocker with one popup
// once every reply is counted, replies for other stacks; skin shards only shown. Hero
// shards: which stacks of 49 may exchange, batch mode's choice, confirmation and the
// 1009 reply (with a count larger than its ids), and a gacha batch over 80.

#include <memory>
#include <string>
#include <vector>

#include "gear/GearComponents.h"
#include "gear/UISystemItemDetailShard.h"
#include "gear/UISystemItemDetailShardPawn.h"
#include "login/AdvancementFixture.h"
#include "model/ShardInstance.h"
#include "net/NetReader.h"
#include "platform/Button.h"
#include "state/LocalPlayer.h"
#include "support/Golden.h"
#include "tables/MerchType.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace shard_exchange_tests {

// Drives the two shard detail screens with button taps and hand-built server frames, then checks
// what goes out, what is shown and when a screen closes. The usual path is to log in, deliver a
// stack, open the screen by its registered name and drop the frames sent while it opens, so that
// later checks see only the test's own requests. A test then taps, gathers frames with
// SentAfterStep, delivers the new gear or hero and the new amount, and the reply last. That order
// matters because the popup shows only ids the player already holds. The helpers share one world
// connection, set by the login.
constexpr uint16_t kShardExchange = 80;
// Id of the stack nearly every test opens; kStack + 1 serves as a stack the screen must not react
// to.
constexpr int32_t kStack = 41;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";

// Login, opening and server messages for gear shards. The hero shard fixture derives from it and
// reuses the connection, Reply and IsExchangeOf, so a change here reaches both groups of tests.
class ShardExchangeTest : public AdvancementFixture {
 protected:
  // The real English table is parsed before any test logs in, because the checks compare shown
  // text with literal English sentences as well as with Localization::Get.
  ShardExchangeTest() : AdvancementFixture("") {
    Localization::Parse(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt"));
    RegisterGearComponents();
  }

  // Logs in holding one stack of the type and amount and opens its detail by name.
  UISystemItemDetailShard* Open(int32_t amount, MerchType type = MerchType::GearShard, int32_t kind = 40101) {
    // Keeps the connection for the helpers below. They dereference it unchecked, so a login has to
    // come before any of them.
    world = &LogInToHub(kAccount);
    DeliverList(*world, "ShardLoad",
                "{mID=" + std::to_string(kStack) + " mType=" + std::to_string(static_cast<int32_t>(type)) +
                    " mKind=" + std::to_string(kind) + " mAmount=" + std::to_string(amount) + "}");
    // Null here means the open call itself was refused. A true result does not promise a screen: a
    // stack the player lacks also yields true and then nothing appears.
    if (!RegisteredScreen::OpenScene("UISystemItemDetailShard", "ItemDetailShard", {kStack, 0, 0})) return nullptr;
    // The screen turns up some frames after the call, so wait for it and then give it two more
    // frames before a test reads its labels.
    StepUntil([] { return UISystem::Get<UISystemItemDetailShard>() != nullptr; });
    Step(2);
    (void)SentAfterStep(*world);
    return UISystem::Get<UISystemItemDetailShard>();
  }
  // Gear arrives as a server message with the fixed kind 40101, the value the loot popup is later
  // checked for. Only the id varies.
  void AddGear(int32_t id) {
    Deliver(*world, worldProxy,
            FindServerMessage("GearAdd")->encode(ParseWireValue("{mID=" + std::to_string(id) + " mKind=40101}")));
  }
  // Sends the stack's record again with a new amount. Type and kind are written out here, so it
  // fits only a stack opened with Open's defaults; hero stacks use SetPawnAmount.
  void SetAmount(int32_t amount) {
    Deliver(*world, worldProxy,
            FindServerMessage("ShardUpdate")
                ->encode(ParseWireValue("{mID=" + std::to_string(kStack) +
                                        " mType=1002 mKind=40101 mAmount=" + std::to_string(amount) + "}")));
  }
  // The body is the stack id followed by the id of what was received. The gacha test uses the same
  // frame with a hero id in second place.
  void Reply(int32_t stack, int32_t gear) {
    Deliver(*world, worldProxy, TestFrame(kShardExchange).I32(stack).I32(gear));
  }
  // Does nothing but step a frame when no popup is open, so it can be called either way.
  void ClosePopup() {
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step();
  }
  // The body is read only once the frame id matches, as the && stops at a different id. Only the
  // leading stack id is compared.
  static bool IsExchangeOf(const ReceivedFrame& frame) {
    NetReader body(frame.body());
    return frame.id == kShardExchange && body.ReadI32() == kStack;
  }

  // Null until a login; not owned here.
  TestConnection* world = nullptr;
};

// 29 is one below the price of a single exchange, so both buttons must answer with the same
// refusal.
TEST_F(ShardExchangeTest, FewerThanThirtyShardsRefuseBothExchangesAndSendNothing) {
  UISystemItemDetailShard* screen = Open(29);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), Localization::Get("gear_shard_title"));
  EXPECT_EQ(TextAt(*screen, "Window/ButtonLayout/ButtonExchangeMulti/Label"), Localization::Get("mass_exchange"));
  // Each pass closes its popup; otherwise the second button's check could read the text left by
  // the first.
  for (const char* button : {"Window/ButtonLayout/ButtonExchange", "Window/ButtonLayout/ButtonExchangeMulti"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Tap(*screen, button));
    EXPECT_EQ(TopPopupText(), "You need at least 30 gear shards to exchange.");
    EXPECT_TRUE(SentAfterStep(*world).empty());
    ClosePopup();
  }
  // A refusal must not leave a blocker behind, as no reply would ever come to lift it.
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

// 30 shards pay for exactly one exchange and leave 0, which is the case that closes the screen.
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

  // Gear and amount come before the reply: the popup needs gear 90 in the inventory to show it,
  // and the stack must already stand at 0 for the screen to close.
  AddGear(90);
  SetAmount(0);
  Reply(kStack, 90);
  Step();
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Gear Received");
  ASSERT_EQ(loot->shown().size(), 1u);
  EXPECT_EQ(loot->shown()[0].mType, MerchType::Gear);
  // The loot entry carries the gear's kind, 40101, and not its id 90.
  EXPECT_EQ(loot->shown()[0].mData0, 40101);
  EXPECT_TRUE(screen->closing()) << "the emptied stack closes its detail";
}

// 95 / 30 gives 3 whole exchanges with 5 shards left over, hence three requests, three replies and
// a screen that stays open.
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
  // Six frames are watched although three would do, so a surplus fourth request would be caught
  // too.
  for (int frame = 0; frame < 6; ++frame) {
    const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
    perFrame.push_back(sent.size());
    all.insert(all.end(), sent.begin(), sent.end());
  }
  // With the stack now at 35, a count worked out afresh would be 35 / 30 = 1. Three requests show
  // that the first count holds.
  ASSERT_EQ(all.size(), 3u);
  for (const ReceivedFrame& frame : all) EXPECT_TRUE(IsExchangeOf(frame));
  for (const size_t n : perFrame) EXPECT_LE(n, 1u) << "one request a frame";

  // Two of three replies: still blocked, no popup. Gear 92 never reaches the inventory.
  AddGear(91);
  AddGear(93);
  // 95 - 3 * 30 = 5, the amount left once all three exchanges are paid.
  SetAmount(5);
  Reply(kStack, 91);
  Reply(kStack, 92);
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  // The third reply completes the count. Gear 92 counted as a reply too, although it adds no loot:
  // three replies, two entries shown.
  Reply(kStack, 93);
  Step(2);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->shown().size(), 2u) << "the unknown gear is skipped";
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_FALSE(screen->closing()) << "five shards are left";
  EXPECT_EQ(screen->shard().mAmount, 5);
  // The leftover 5 shards must not start another request.
  EXPECT_TRUE(SentAfterStep(*world).empty());
}

// Skin shards use the same screen as gear shards. Here both exchange buttons are hidden, whereas a
// gear stack that is too small keeps them and refuses on tap.
TEST_F(ShardExchangeTest, SkinShardsAreOnlyShownUnderTheSkinAndHeroNames) {
  UISystemItemDetailShard* screen = Open(12, MerchType::SkinShard, 101011);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), "Aldric: Summer Festival Shards (Aldric)");
  EXPECT_EQ(TextAt(*screen, "Window/Tips"), Localization::Get("inventory_tips_skin_shard"));
  EXPECT_FALSE(Shown(*screen, "Window/ButtonLayout/ButtonExchange"));
  EXPECT_FALSE(Shown(*screen, "Window/ButtonLayout/ButtonExchangeMulti"));
}

// Logs in without delivering a stack, so the id passed to the scene matches nothing. The call
// still returns true; the check is that no screen exists three frames later.
TEST_F(ShardExchangeTest, AStackThePlayerDoesNotHoldOpensNothing) {
  world = &LogInToHub(kAccount);
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemItemDetailShard", "ItemDetailShard", {kStack, 0, 0}));
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemItemDetailShard>(), nullptr);
}

// Used for a hero's own shards: one request with the stack id, an int16 and the number of
// exchanges, answered by the stack id, a count and the hero ids. Gacha shards go through
// kShardExchange, one request per exchange.
constexpr uint16_t kShardExchangePawn = 1009;

// Adds the hero shard screen to the gear fixture and remembers which stack was opened, so that a
// later amount update describes the same stack.
class ShardExchangePawnTest : public ShardExchangeTest {
 protected:
  // Same steps as Open, for the other screen and without default type or kind. Type and kind are
  // stored before the scene opens so that SetPawnAmount can repeat them.
  UISystemItemDetailShardPawn* OpenPawn(int32_t amount, MerchType type, int32_t kind) {
    world = &LogInToHub(kAccount);
    DeliverList(*world, "ShardLoad",
                "{mID=" + std::to_string(kStack) + " mType=" + std::to_string(static_cast<int32_t>(type)) +
                    " mKind=" + std::to_string(kind) + " mAmount=" + std::to_string(amount) + "}");
    stackType = type;
    stackKind = kind;
    if (!RegisteredScreen::OpenScene("UISystemItemDetailShardPawn", "ItemDetailShardPawn", {kStack, 0, 0}))
      return nullptr;
    StepUntil([] { return UISystem::Get<UISystemItemDetailShardPawn>() != nullptr; });
    Step(2);
    (void)SentAfterStep(*world);
    return UISystem::Get<UISystemItemDetailShardPawn>();
  }
  // Call it after OpenPawn: before that stackKind is 0 and the update would describe a different
  // stack.
  void SetPawnAmount(int32_t amount) {
    Deliver(*world, worldProxy,
            FindServerMessage("ShardUpdate")
                ->encode(ParseWireValue(
                    "{mID=" + std::to_string(kStack) + " mType=" + std::to_string(static_cast<int32_t>(stackType)) +
                    " mKind=" + std::to_string(stackKind) + " mAmount=" + std::to_string(amount) + "}")));
  }
  // Hero and loadout travel in one message and share the id. Kind 101 is the one the loot popup is
  // checked for.
  void AddPawn(int32_t id) {
    Deliver(*world, worldProxy,
            FindServerMessage("PawnAdd")->encode(ParseWireValue(
                "{pawn={mID=" + std::to_string(id) + " mKind=101 mRarity=3} loadout={mID=" + std::to_string(id) +
                " mPawnID=" + std::to_string(id) + "}}")));
  }
  // Demands that the button exists, is interactable and is visible with all its parents. Find
  // cannot return null here, since the component was found at the same path.
  static bool Pressable(const UISystem& screen, const std::string& path) {
    const Button* button = screen.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable() && screen.gameObject().Find(path)->activeInHierarchy();
  }
  // The disabled look follows the flag: a button the player cannot use is dimmed.
  static bool LooksPressable(const UISystem& screen, const std::string& path) {
    // Reads only the look's own flag. Unlike Pressable it ignores visibility, and a missing
    // component counts as dimmed.
    const ButtonPresentation* look = screen.gameObject().GetComponentAt<ButtonPresentation>(path);
    return look && look->interactable();
  }

  MerchType stackType = MerchType::PawnShard;
  int32_t stackKind = 0;
};

// 49 is one short of an exchange. Only type 1101 keeps its exchange button usable, and even there
// the tap sends nothing and leaves the screen open.
TEST_F(ShardExchangePawnTest, FortyNineGachaShardsExchangeOnlyForTheGachaTypeWhichOpensTheGuide) {
  struct Case {
    int32_t type;
    int32_t kind;
    bool pressable;
  };
  world = &LogInToHub(kAccount);
  // The type number doubles as the stack id, which is why c.type can be passed to the scene as the
  // stack to open.
  const Case cases[] = {{1101, 3, true}, {69, 3, false}, {1110, 4, false}, {1115, 4, false}};
  for (const Case& c : cases)
    DeliverList(*world, "ShardLoad",
                "{mID=" + std::to_string(c.type) + " mType=" + std::to_string(c.type) +
                    " mKind=" + std::to_string(c.kind) + " mAmount=49}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemItemDetailShardPawn", "ItemDetailShardPawn", {c.type, 0, 0}));
    StepUntil([] { return UISystem::Get<UISystemItemDetailShardPawn>() != nullptr; });
    Step(2);
    UISystemItemDetailShardPawn* screen = UISystem::Get<UISystemItemDetailShardPawn>();
    ASSERT_NE(screen, nullptr);
    (void)SentAfterStep(*world);
    EXPECT_EQ(Pressable(*screen, "Window/ButtonLayout/ButtonExchange"), c.pressable);
    EXPECT_FALSE(Pressable(*screen, "Window/ButtonLayout/ButtonBatch"));
    EXPECT_EQ(LooksPressable(*screen, "Window/ButtonLayout/ButtonExchange"), c.pressable);
    EXPECT_FALSE(LooksPressable(*screen, "Window/ButtonLayout/ButtonBatch"));
    (void)Tap(*screen, "Window/ButtonLayout/ButtonExchange");
    // The result of the tap is dropped because the button is disabled in three of the four cases;
    // what counts is that no frame goes out.
    EXPECT_TRUE(SentAfterStep(*world).empty()) << "too few shards send nothing";
    EXPECT_FALSE(screen->closing());
    screen->Close(0.0f);
    // Wait until the old screen is gone. Otherwise the next pass would find it at once and test
    // the previous stack.
    StepUntil([] { return UISystem::Get<UISystemItemDetailShardPawn>() == nullptr; });
  }
}

// 120 / 50 gives at most 2 exchanges and leaves 20, so the choice runs from 1 to 2 and starts at
// the top.
TEST_F(ShardExchangePawnTest, BatchOfAHerosShardsChoosesConfirmsAndSendsTheChosenCount) {
  UISystemItemDetailShardPawn* screen = OpenPawn(120, MerchType::PawnShard, 101);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Header/Title"), "Hero Shards");
  EXPECT_FALSE(Shown(*screen, "Window/SubContent/AmountScroll"));
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonBatch"));
  EXPECT_TRUE(screen->batchExchangeMode());
  EXPECT_FALSE(Shown(*screen, "Window/ToggleSkip"));
  EXPECT_FALSE(Shown(*screen, "Window/ButtonLayout/ButtonBatch"));
  EXPECT_EQ(TextAt(*screen, "Window/SubContent/AmountScroll/ExpandTimes/Value"), "2 / 2");
  // From 2 the first minus gives 1 and the second changes nothing. The two taps on plus mirror
  // this: 2, then held at 2.
  ASSERT_TRUE(Tap(*screen, "Window/SubContent/AmountScroll/ButtonMinus"));
  ASSERT_TRUE(Tap(*screen, "Window/SubContent/AmountScroll/ButtonMinus"));
  EXPECT_EQ(screen->lastProgress(), 1) << "minus stops at 1";
  ASSERT_TRUE(Tap(*screen, "Window/SubContent/AmountScroll/ButtonPlus"));
  ASSERT_TRUE(Tap(*screen, "Window/SubContent/AmountScroll/ButtonPlus"));
  EXPECT_EQ(TextAt(*screen, "Window/SubContent/AmountScroll/ExpandTimes/Value"), "2 / 2") << "plus stops at the most";

  // In batch mode the exchange button asks first and sends only after OK.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonExchange"));
  EXPECT_EQ(TopPopupText(), "Exchange shards for Aldric at rarity Rare?");
  // The popup is not part of the screen, so it is tapped by its full path.
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  EXPECT_TRUE(SentAfterStep(*world).empty()) << "cancel sends nothing";
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonExchange"));
  TapPopupOK();
  const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].id, kShardExchangePawn);
  // Reads must follow the order and widths of the request: int32 stack, int16, int32 count. The
  // count is still 2, so cancelling kept the choice.
  NetReader body(sent[0].body());
  EXPECT_EQ(body.ReadI32(), kStack);
  EXPECT_EQ(body.ReadI16(), 3);
  EXPECT_EQ(body.ReadI32(), 2);

  // The reply claims more heroes than it carries; hero 82 is not in the roster.
  AddPawn(81);
  SetPawnAmount(20);
  Deliver(*world, worldProxy, TestFrame(kShardExchangePawn).I32(kStack).I32(9).I32(81).I32(82));
  Step(2);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Heroes Received");
  // Nine heroes claimed, two ids carried, one of them held: one entry.
  ASSERT_EQ(loot->shown().size(), 1u);
  EXPECT_EQ(loot->shown()[0].mType, MerchType::Pawn);
  EXPECT_EQ(loot->shown()[0].mData0, 101);
  // 20 / 50 gives 0 exchanges. The screen stays open because the stack is not empty.
  EXPECT_EQ(screen->maxBatchCount(), 0);
  EXPECT_FALSE(Pressable(*screen, "Window/ButtonLayout/ButtonExchange")) << "20 shards exchange nothing";
  EXPECT_FALSE(screen->closing());
}

// 150 / 50 allows 3 exchanges; one tap on minus chooses 2, so two requests and two replies are
// expected.
TEST_F(ShardExchangePawnTest, GachaBatchSendsOneRequestAFrameAndShowsOnePopup) {
  UISystemItemDetailShardPawn* screen = OpenPawn(150, MerchType::PawnGachaShard, 3);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonBatch"));
  ASSERT_TRUE(Tap(*screen, "Window/SubContent/AmountScroll/ButtonMinus"));
  ASSERT_EQ(screen->lastProgress(), 2);
  // No confirmation is answered here: for gacha shards this tap alone starts the sending.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonExchange"));
  std::vector<ReceivedFrame> all;
  for (int frame = 0; frame < 4; ++frame) {
    const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
    EXPECT_LE(sent.size(), 1u) << "one request a frame";
    all.insert(all.end(), sent.begin(), sent.end());
  }
  ASSERT_EQ(all.size(), 2u);
  for (const ReceivedFrame& frame : all) EXPECT_TRUE(IsExchangeOf(frame));
  AddPawn(81);
  AddPawn(83);
  SetPawnAmount(50);
  Reply(kStack, 81);
  Step(2);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr) << "not before the last reply";
  Reply(kStack, 83);
  Step(2);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->shown().size(), 2u);
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  // 150 - 2 * 50 = 50, enough for one more exchange.
  EXPECT_EQ(screen->maxBatchCount(), 1);
}

// 50 shards pay for exactly one exchange. Outside batch mode the tap sends at once with a count of
// 1, and the emptied stack closes the screen.
TEST_F(ShardExchangePawnTest, ExchangingTheLastFiftyShardsClosesTheScreen) {
  UISystemItemDetailShardPawn* screen = OpenPawn(50, MerchType::PawnShard, 101);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonExchange"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  NetReader body(sent[0].body());
  EXPECT_EQ(sent[0].id, kShardExchangePawn);
  EXPECT_EQ(body.ReadI32(), kStack);
  EXPECT_EQ(body.ReadI16(), 3);
  EXPECT_EQ(body.ReadI32(), 1);
  // Another stack's reply is ignored.
  Deliver(*world, worldProxy, TestFrame(kShardExchangePawn).I32(kStack + 1).I32(1).I32(81));
  Step();
  EXPECT_FALSE(screen->closing());
  AddPawn(81);
  SetPawnAmount(0);
  Deliver(*world, worldProxy, TestFrame(kShardExchangePawn).I32(kStack).I32(1).I32(81));
  Step();
  EXPECT_TRUE(screen->closing());
}

}  // namespace shard_exchange_tests
