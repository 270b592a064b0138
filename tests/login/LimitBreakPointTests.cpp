// The limit-break point allocator after a login against the scripted servers: points
// spread by taps and holds up to what is left, the allocation request and its closing
// reply, and the paid reset with the values read again while the pending points stay.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "heroes/HeroesComponents.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"
#include "hub/UISystemCastle.h"
#include "login/AdvancementFixture.h"
#include "login/CastleRoadFixture.h"
#include "model/PawnHelper.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/FakeClock.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "support/SampleTables.h"
#include "tables/AttributeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

namespace limit_break_point_tests {

// Each id serves both directions: the client's request carries it, and the server answers under
// the same id with an empty body.
constexpr uint16_t kAllocate = 58;
constexpr uint16_t kReallocate = 59;
constexpr uint16_t kServerConfigurationLoad = 167;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";
// Hero 21 broke its limit four times (2 + 2 + 2 + 3 = 9 points) and spent 3 of them; hero 22 never did.
constexpr const char* kRoster =
    "{mID=21 mKind=101 mRarity=6 mLevel=40 mLimitBreakCount=4 mLimitBreakPoints=[2, 0, 1, 0]}, "
    "{mID=22 mKind=104 mRarity=3 mLevel=10}";
// Only the texts the assertions compare are set, each with {0} where the screen puts its value, so
// six points left reads "Left 6".
constexpr const char* kTexts =
    "limit_break_point_remain=Left {0}\nlimit_break_point_reset_not_eligible=Nothing to take back\n"
    "limit_break_point_reset_confirm=Take back for {0}?\n";

// Each test calls EnterHub first and Open second, because the screen takes its points and its
// reset price from what the server has already delivered.
class LimitBreakPointTest : public AdvancementFixture {
 protected:
  LimitBreakPointTest() : AdvancementFixture(kTexts) {}

  // The configuration goes out ahead of the heroes, and both arrive before a screen is opened. The
  // returned connection is the one later replies are delivered on and sent frames are read from.
  TestConnection& EnterHub() {
    TestConnection& world = LogInToHub(kAccount);
    DeliverResetPrice(world, 1, 200);
    Deliver(world, worldProxy,
            FindServerMessage("PawnLoad")->encode(ParseWireValue(std::string("{records=[") + kRoster + "]}")));
    return world;
  }
  // The server's hero rules with the reset's money type and price; the rest zero.
  void DeliverResetPrice(TestConnection& world, int16_t moneyType, int32_t price) {
    std::vector<uint8_t> body = EmptyConfiguration();
    // A player module is read from a zeroed buffer only to learn its length on the wire: 4096 less
    // what the reader has left is where the next module starts. Measuring it keeps the offset
    // right when the player module gains or loses a field.
    std::vector<uint8_t> zeros(4096, 0);
    NetReader player(zeros);
    ServerConfiguration::PlayerModule module;
    module.Read(player);
    const size_t at = zeros.size() - player.Remaining() + 7 * 4;  // past the seven conversion factors
    // Values are written low byte first: money type 1 becomes 1, 0 and price 200 becomes 200, 0,
    // 0, 0 directly after it.
    body[at] = static_cast<uint8_t>(moneyType);
    body[at + 1] = static_cast<uint8_t>(moneyType >> 8);
    for (int i = 0; i < 4; ++i) body[at + 2 + i] = static_cast<uint8_t>(price >> (8 * i));
    Deliver(world, worldProxy, TestFrame(kServerConfigurationLoad).Raw(body));
    // Proves that the computed offset hit the intended field. A failed ASSERT leaves only this
    // helper, so the calling test still runs on.
    ASSERT_EQ(ServerReplication::pawnModule().mLimitBreakPointResetPrice, price);
  }
  // Returns null when the screen never appears, so callers check the pointer before using it. The
  // checks in here are EXPECTs because ASSERT needs a function returning void.
  UISystemPawnLimitBreakPointAllocator* Open(int32_t pawnID) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemPawnLimitBreakPointAllocator",
                                            UISystemPawnLimitBreakPointAllocator::kSceneName, {pawnID, 0, 0}));
    StepUntil([] { return UISystem::Get<UISystemPawnLimitBreakPointAllocator>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemPawnLimitBreakPointAllocator>();
  }
  // Entry(1, "Operator/ButtonInc") gives "Window/Operation/Attribute1/Operator/ButtonInc". The
  // index follows the order of mLimitBreakPoints.
  static std::string Entry(int index, const std::string& rest) {
    return "Window/Operation/Attribute" + std::to_string(index) + "/" + rest;
  }
  // Holds an entry's button down for the given frames of 1/60 s.
  void Hold(const UISystem& screen, const std::string& path, int frames) {
    // The path must exist, as the found object is dereferenced. If it has no place on the screen
    // the helper returns before pressing, so no pointer stays down.
    glm::vec2 at;
    ASSERT_TRUE(UITestDriver::ScreenCenter(*screen.gameObject().Find(path), at));
    UITestDriver::PointerDown(at);
    Step(frames);
    UITestDriver::PointerUp(at);
    Step();
  }
};

TEST_F(LimitBreakPointTest, PointsSpreadUpToWhatIsLeftAndConfirmSendsThem) {
  TestConnection& world = EnterHub();
  UISystemPawnLimitBreakPointAllocator* screen = Open(21);
  ASSERT_NE(screen, nullptr);
  // Four breaks earned 9 points and 2 + 0 + 1 + 0 are spent, which leaves 6.
  EXPECT_EQ(screen->remainingPoints(), 6);
  EXPECT_EQ(TextAt(*screen, "Window/ButtonLayout/Confirm/Remain/Label"), "Left 6");
  // The title shows the points already spent on the attribute before anything is pending, here the
  // 2 from the roster.
  const std::string vitality = TextAt(*screen, Entry(0, "Title/Number"));
  EXPECT_NE(vitality.find("(<color=#E57F2AFF>+2</color>)"), std::string::npos) << vitality;
  EXPECT_EQ(TextAt(*screen, Entry(0, "Desc")), PawnHelper::GetAttributeDesc(AttributeType::Vitality));

  // Taps step once; decrement stops at zero.
  ASSERT_TRUE(Tap(*screen, Entry(1, "Operator/ButtonInc")));
  ASSERT_TRUE(Tap(*screen, Entry(1, "Operator/ButtonInc")));
  ASSERT_TRUE(Tap(*screen, Entry(3, "Operator/ButtonDec")));
  // The two taps on entry 1 both count, while the decrement on entry 3 had nothing to take and
  // must not go to -1 or raise the points left.
  EXPECT_EQ(screen->pendingPoints(1), 2);
  EXPECT_EQ(screen->pendingPoints(3), 0);
  EXPECT_EQ(TextAt(*screen, Entry(1, "Operator/Label")), "2");
  // Pending points show in the title at once: this attribute had none spent, so +2 is made of the
  // two taps alone.
  EXPECT_NE(TextAt(*screen, Entry(1, "Title/Number")).find("+2</color>"), std::string::npos);
  EXPECT_EQ(screen->remainingPoints(), 4);

  // A long hold on wisdom takes what is left and no more.
  Hold(*screen, Entry(3, "Operator/ButtonInc"), 5 * 60);
  // Two of the six points are pending on entry 1, so the hold can add four, however many repeats
  // fit into its 300 frames.
  EXPECT_EQ(screen->pendingPoints(3), 4);
  EXPECT_EQ(screen->remainingPoints(), 0);
  // The tap still lands on the button. What is refused is the point, because none is left.
  ASSERT_TRUE(Tap(*screen, Entry(0, "Operator/ButtonInc")));
  EXPECT_EQ(screen->pendingPoints(0), 0);
  ASSERT_TRUE(Tap(*screen, Entry(3, "Operator/ButtonDec")));
  // Giving one back leaves 2 + 3 = 5 of the 6 points placed, so the confirmation below also covers
  // a spread that is not complete.
  EXPECT_EQ(screen->pendingPoints(3), 3);

  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/Confirm/ButtonConfirm"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kAllocate);
  // Hero id 21 in four bytes, then four 16-bit counts: 0, 2, 0, 3. These are the pending points
  // only; totals with the spent ones would read 2, 2, 1, 3.
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()),
            (std::vector<uint8_t>{21, 0, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0}));
  // Sending alone doesn't close the screen; the server's answer does.
  EXPECT_FALSE(screen->closing());
  Deliver(world, worldProxy, TestFrame(kAllocate));
  EXPECT_TRUE(screen->closing());
}

TEST_F(LimitBreakPointTest, NothingPendingClosesAndAHeroWithoutBreaksGetsNoPoints) {
  TestConnection& world = EnterHub();
  UISystemPawnLimitBreakPointAllocator* screen = Open(22);
  ASSERT_NE(screen, nullptr);
  // The roster gives hero 22 no break count, so nothing was earned and the increment below has
  // nothing to place.
  EXPECT_EQ(screen->remainingPoints(), 0);
  ASSERT_TRUE(Tap(*screen, Entry(2, "Operator/ButtonInc")));
  EXPECT_EQ(screen->pendingPoints(2), 0);

  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/Reset/ButtonReset"));
  // With no point spent the reset stops at this message, ahead of any price question.
  EXPECT_EQ(TopPopupText(), "Nothing to take back");
  // The box is closed and a frame stepped so that it no longer stands over the confirm button
  // tapped next.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step();

  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/Confirm/ButtonConfirm"));
  // With nothing pending there is no request and so no reply to wait for: the screen closes on the
  // tap itself.
  EXPECT_TRUE(screen->closing());
  EXPECT_TRUE(SentAfterStep(world).empty());
}

TEST_F(LimitBreakPointTest, ResetAsksWithThePriceThenReadsTheHeroAgainKeepingPendingPoints) {
  TestConnection& world = EnterHub();
  UISystemPawnLimitBreakPointAllocator* screen = Open(21);
  ASSERT_NE(screen, nullptr);
  // Built with the same helper as the screen's label, so the test depends on money type 1 and
  // amount 200 and not on the tag's markup.
  const std::string price = UIHelper::MoneyTagString(1, 200, false, false);
  EXPECT_EQ(TextAt(*screen, "Window/ButtonLayout/Reset/Price"), price);
  // One point is left pending on purpose, to see whether it outlives the reset.
  ASSERT_TRUE(Tap(*screen, Entry(0, "Operator/ButtonInc")));

  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/Reset/ButtonReset"));
  EXPECT_EQ(TopPopupText(), "Take back for " + price + "?");
  TapPopupOK();
  Step();
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kReallocate);
  // The request names only the hero; the price shown to the player is not part of it.
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()), (std::vector<uint8_t>{21, 0, 0, 0}));

  // The server takes the points back, then answers.
  Deliver(world, worldProxy,
          FindServerMessage("PawnUpdate")
              ->encode(ParseWireValue("{id=21 rarity=6 level=40 experience=0 limitBreakCount=4 limitBreakPoints=[0, 0, "
                                      "0, 0] awakeningTier=0}")));
  // The reply carries no values, so the hero's update has to come before it: the roster must
  // already hold the zeroed points when the screen reads it again.
  Deliver(world, worldProxy, TestFrame(kReallocate));
  EXPECT_EQ(screen->pendingPoints(0), 1);
  // All 9 earned points are free again and the one pending is still taken off: 9 - 0 - 1 = 8.
  EXPECT_EQ(screen->remainingPoints(), 8);
  EXPECT_NE(TextAt(*screen, Entry(0, "Title/Number")).find("+1</color>"), std::string::npos);
  EXPECT_FALSE(screen->closing());
}

}  // namespace limit_break_point_tests
