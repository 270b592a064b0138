// The season screens over the sample tables: the passport's track, highlight, scroll
// position and claims, its currency exchange panel, and the season shop's listing and
// purchases, on a world connection to a loopback server that records what they send.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "mapmode/realm/UIModuleRealmCurrencyExchangePopup.h"
#include "mapmode/realm/UISystemRealmPassport.h"
#include "mapmode/realm/UISystemRealmShop.h"
#include "model/AccountInfo.h"
#include "net/NetPacket.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "state/LocalPlayer.h"
#include "support/WireRecords.h"
#include "tables/MerchantRealmTable.h"
#include "tables/RealmPassportTable.h"

namespace {

using Row = UISystemRealmPassport::Row;

// Fills only the three fields set here and leaves the rest of the table row at its defaults, so a
// merge test can tell the rewards apart by kind alone.
Row Reward(int32_t kind, RealmPassportType type, int32_t requirement) {
  auto row = std::make_shared<RealmPassportTable::Data>();
  row->mKind = kind;
  row->mPassportType = type;
  row->mRequirement = requirement;
  return row;
}

}  // namespace

// Covers the merge without any tables loaded: MergeTracks is static and takes both tracks as
// arguments, so the rows below are its whole input.
TEST(RealmPassportTrackTest, TheTracksMergeByRequirementSharingARowWhereTheyMeet) {
  const auto N = RealmPassportType::Normal;
  const auto P = RealmPassportType::Platinum;
  // Given out of order: each track is sorted before the merge.
  const auto rows = UISystemRealmPassport::MergeTracks({Reward(3, N, 300), Reward(1, N, 100), Reward(2, N, 200)},
                                                       {Reward(102, P, 200), Reward(105, P, 50), Reward(104, P, 400)});
  // One merged row written as plain numbers, so that a reward absent from one track can be
  // compared as 0 instead of as a null pointer.
  struct Expected {
    int32_t requirement, normal, platinum;  // 0: no reward
  };
  // Requirement 200 stands in both tracks, so kinds 2 and 102 share one row and six rewards give
  // five rows. 50 and 400 exist only on the platinum side and leave the normal side empty.
  const std::vector<Expected> expected = {{50, 0, 105}, {100, 1, 0}, {200, 2, 102}, {300, 3, 0}, {400, 0, 104}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].mRequirement, expected[i].requirement);
    EXPECT_EQ(rows[i].mNormalReward ? rows[i].mNormalReward->mKind : 0, expected[i].normal);
    EXPECT_EQ(rows[i].mPlatinumReward ? rows[i].mPlatinumReward->mKind : 0, expected[i].platinum);
  }
  // Holds matches a kind on either side of the row, so 102 and 2 are both found in the shared row.
  EXPECT_TRUE(rows[2].Holds(102));
  EXPECT_TRUE(rows[2].Holds(2));
  EXPECT_FALSE(rows[1].Holds(0));  // a missing reward matches nothing
  EXPECT_TRUE(UISystemRealmPassport::MergeTracks({}, {}).empty());
}

TEST(RealmPassportTrackTest, TheScrollPositionCentresTheHighlightedRowWhereTheContentAllows) {
  struct Case {
    // Sizes of the viewport, one row, the gap between rows and the paddings, all in the same units
    // as the content height worked out below.
    float viewport, row, spacing, top, bottom;
    int count, index;
    // Vertical scroll position, where 1 is the top of the content and 0 the bottom.
    float position;
  };
  // Content of 10 rows of 100 with spacing 10 and paddings 10: 1100 - 10 + 20 = 1110.
  const Case cases[] = {
      {500, 100, 10, 10, 10, 10, 0, 1.0f},  // the first row: clamped to the top
      {500, 100, 10, 10, 10, 10, 9, 0.0f},  // the last: clamped to the bottom
      // Row 5: (250 + 50 + 550 + 10 - 1110) / (500 - 1110) = 250 / 610.
      {500, 100, 10, 10, 10, 10, 5, 250.0f / 610.0f},
      {1110, 100, 10, 10, 10, 10, 5, 1.0f},     // content as tall as the viewport
      {1110.9f, 100, 10, 10, 10, 10, 5, 1.0f},  // within 1 unit
  };
  // The sum given for row 5 leaves the range at the ends, which is why they clamp. Row 0 gives
  // (250 + 50 + 0 + 10 - 1110) / -610, about 1.31, cut to 1; row 9 gives 190 / -610, about -0.31,
  // cut to 0. With equal heights the divisor would be 0, so those cases must give the top instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_NEAR(UISystemRealmPassport::ScrollPosition(c.viewport, c.row, c.spacing, c.top, c.bottom, c.count, c.index),
                c.position, 1e-5f);
  }
}

// Sets up a running season, a participant holding 250 and an account, then lets each test change
// them by feeding server messages. The static helpers call the cache handlers directly and take
// effect at once; SetAccount and Reply go through the loopback connection and have to be pumped
// until the effect shows.
class RealmSeasonScreensTest : public RealmMarkersTest {
 protected:
  // The season that the time-line, the participant and the passport messages must agree on; a
  // total for another season reads as 0 on the passport.
  static constexpr int32_t kSeason = 1;

  // The order matters at the end: SetAccount sends through the loopback client and waits for
  // LocalPlayer to hold the result, so the connection and the LocalPlayer component must exist
  // before it.
  RealmSeasonScreensTest() {
    Localization::Load(
        "realm_passport_season_ended=Season over\nrealm_shop_stock=Stock {0}/{1}\n"
        "realm_credit_not_enough=Short of credit\npurchase_confirm=Spend{0}for {1}?\n"
        "purchase_not_enough_money=Short of {0}\nrealm_passport_currency_exchange_succeed=Exchanged\n"
        "realm_passport_currency_exchange_failed=Not exchanged\npurchase_succeeded=Bought\n");
    // The season began 100 before kNow and ends 3600 after it, so claims are open unless a test
    // moves the end into the past.
    SetSeason(kNow - 100, kNow + 3600);
    SetParticipant(kSeason, 250);
    Connect();
    (void)GameObject::Create("Account")->AddComponent<LocalPlayer>();
    SetAccount(1001, 5, 100);
  }
  // Time-lines and the local player live in static state that outlasts the fixture, so they are
  // cleared here to keep one test's season and account out of the next.
  ~RealmSeasonScreensTest() override {
    Timelines::Clear();
    LocalPlayer::Clear();
  }

  // Replaces the season's time-line through the real handler. The frame's 4 header bytes are cut
  // off because the handler reads the body only. The temporary Timelines object is enough, since
  // what it reads is kept statically.
  static void SetSeason(int64_t start, int64_t end) {
    TestFrame frame(0);
    frame.I16(1).I16(1001).I64(start).I64(end).I32(kSeason);
    const std::vector<uint8_t> bytes = frame.bytes();
    NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
    Timelines().HandleTimelineReplicate(reader);
  }
  // The total is the season currency the passport counts as progress. Calling this again
  // overwrites the earlier total instead of adding to it.
  static void SetParticipant(int32_t season, int32_t total) {
    WireBlob body;
    body.I32(4711).I32(season).I64(kNow - 1000).I16(3).I32(total).I32(0);
    NetReader reader(body.bytes());
    LocalRealm().HandleParticipantLoad(reader);
  }
  // Grants the platinum passport for kSeason. No frame passes through the connection, so an open
  // screen must react within this call.
  static void HoldPlatinum() {
    WireBlob body;
    body.I16(static_cast<int16_t>(RealmPassportType::Platinum)).I32(kSeason);
    NetReader reader(body.bytes());
    LocalRealm().HandlePassportUpdate(reader);
  }
  // Marks one reward kind as claimed this season. It is separate from the answer to a claim, which
  // only carries the kind and a result.
  static void Received(int32_t kind) {
    WireBlob body;
    body.I32(kind).I32(kSeason);
    NetReader reader(body.bytes());
    LocalRealm().HandlePassportRewardUpdate(reader);
  }
  // Sets the number bought of one kind of goods; the shop shows the stock less this number.
  static void Bought(int32_t kind, int32_t count) {
    WireBlob body;
    body.I32(kind).I32(count);
    NetReader reader(body.bytes());
    LocalRealm().HandleMerchantUpdate(reader);
  }
  // The account as the server's PlayerLoad brings it.
  void SetAccount(int32_t chapter, int32_t credit, int64_t gold) {
    DataStructure::AccountInfo account;
    account.mCurrentChapter = chapter;
    account.mRealmCredit = credit;
    account.mMoney[1] = gold;
    NetPacket packet = NetPacket::Create(PlayerMessage::PlayerLoad);
    wire_reflect::Put(packet, account);
    // The header is completed first, then cut off below, because TestFrame writes a header of its
    // own around the body.
    ASSERT_TRUE(packet.UpdateHeader());
    const auto body = packet.Base().subspan(4);
    Reply(TestFrame(static_cast<uint16_t>(PlayerMessage::PlayerLoad)).Raw(body), [=] {
      // Waits for all three values, so the test goes on only when the account just sent is the one
      // loaded.
      const DataStructure::AccountInfo* loaded = LocalPlayer::accountInfo();
      return loaded && loaded->mRealmCredit == credit && loaded->mMoney[1] == gold &&
             loaded->mCurrentChapter == chapter;
    });
  }

  // The bodies of the frames of that id sent since the last look.
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    // Sends a marker through the same connection as the screens' messages and reads up to it.
    // Frames arrive in order, so all sent earlier has been seen by then and an empty result really
    // means nothing was sent. Frames with other ids are read and dropped too, so they can't be
    // asked for afterwards.
    std::vector<std::vector<uint8_t>> bodies;
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    for (ReceivedFrame frame = mClient->Receive(); frame.id != kMarkerId; frame = mClient->Receive())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
  // Reads the first four bytes of a body, which hold the kind or the amount in the messages
  // checked here.
  static int32_t I32At(const std::vector<uint8_t>& body) {
    NetReader reader(body);
    return reader.ReadI32();
  }
  // Plays the server's part: sends the frame, then updates the world connection and steps the
  // scene until the condition holds. The condition should name an effect of the frame, since the
  // frame is not handled until the connection is updated.
  void Reply(TestFrame frame, const std::function<bool()>& until) {
    mClient->Send(frame);
    ASSERT_TRUE(PumpUntil(until, [&] {
      mWorld.Update(0.0f);
      Step();
    }));
  }
  // A missing root or button counts as not interactable, so a false result does not prove that the
  // button exists.
  static bool Interactable(const GameObject* root, const char* path) {
    const Button* button = root ? root->GetComponentAt<Button>(path) : nullptr;
    return button && button->interactable();
  }
};

// ---- Passport -------------------------------------------------------------------------

TEST_F(RealmSeasonScreensTest, ThePassportShowsTheTrackWithTheHighestReachedRowHighlighted) {
  // Claimed before the screen loads, so the first drawing of the track already has to show it.
  Received(1);
  UISystemRealmPassport* passport = LoadScreen<UISystemRealmPassport>(UISystemRealmPassport::kSceneName, 3);
  ASSERT_NE(passport, nullptr);
  const auto& entries = passport->entries();
  ASSERT_EQ(entries.size(), 10u);  // the sample's tracks meet at every requirement
  EXPECT_EQ(TextAt(&passport->gameObject(), "Currency/Amount"), "250");
  EXPECT_EQ(TextAt(entries[0]->root(), "ReceiveSection/Requirement"), "100");
  // 250 reaches 100 and 200: the second row is the highest reached.
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->highLighted(), i == 1) << i;
  // Without the platinum passport its track is covered and never claimable.
  EXPECT_TRUE(Shown(&passport->gameObject(), "RewardSection/Unavailable"));
  // Row 0 is reached, but its normal reward is taken and its platinum one is masked, so nothing is
  // left to claim and the button is off.
  GameObject* first = entries[0]->root();
  EXPECT_TRUE(Shown(first, "Normal/Reward/Received"));  // kind 1 already claimed
  EXPECT_FALSE(Interactable(first, "ReceiveSection/ReceiveButton"));
  EXPECT_TRUE(Shown(first, "Platinum/Mask"));
  GameObject* second = entries[1]->root();
  EXPECT_TRUE(Shown(second, "Normal/BGReceivable"));
  EXPECT_TRUE(Interactable(second, "ReceiveSection/ReceiveButton"));
  EXPECT_TRUE(Shown(second, "ReceiveSection/Icon/Currency"));
  // The third row asks for more than 250, so it shows the lock where reached rows show the
  // currency icon.
  EXPECT_TRUE(Shown(entries[2]->root(), "ReceiveSection/Icon/Lock"));
  EXPECT_FALSE(Interactable(entries[2]->root(), "ReceiveSection/ReceiveButton"));

  // The platinum passport arrives while the passport is open.
  HoldPlatinum();
  // Nothing is stepped between the message and these checks: the open screen refreshes inside the
  // handler's call.
  EXPECT_FALSE(Shown(&passport->gameObject(), "RewardSection/Unavailable"));
  EXPECT_TRUE(Shown(first, "Platinum/BGReceivable"));
  // The normal reward was already claimed, so the platinum one alone switches the button back on.
  EXPECT_TRUE(Interactable(first, "ReceiveSection/ReceiveButton"));
}

TEST_F(RealmSeasonScreensTest, WithNothingReachedNoRowIsHighlightedAndTheTrackStartsAtTheTop) {
  // 50 is below the first requirement of 100, so no row counts as reached.
  SetParticipant(kSeason, 50);
  UISystemRealmPassport* passport = LoadScreen<UISystemRealmPassport>(UISystemRealmPassport::kSceneName, 3);
  ASSERT_NE(passport, nullptr);
  for (const auto& entry : passport->entries()) EXPECT_FALSE(entry->highLighted());
  EXPECT_FLOAT_EQ(passport->scrollPosition(), 1.0f);
  // Another season's total counts as nothing.
  SetParticipant(kSeason + 1, 900);
  passport->RefreshCurrency();
  EXPECT_EQ(TextAt(&passport->gameObject(), "Currency/Amount"), "0");
}

TEST_F(RealmSeasonScreensTest, OneTapClaimsBothTracksOfItsRowAndASecondTapWaitsForTheReplies) {
  // Without the platinum passport the tap would claim the normal reward only, as the timeout test
  // shows with its single message.
  HoldPlatinum();
  UISystemRealmPassport* passport = LoadScreen<UISystemRealmPassport>(UISystemRealmPassport::kSceneName, 3);
  ASSERT_NE(passport, nullptr);
  const std::string button = passport->entries()[1]->root()->Path() + "/ReceiveSection/ReceiveButton";
  ASSERT_TRUE(Tap(button));
  // One message goes out per reward, the normal track's first: kind 2, then kind 102.
  const auto claims = Sent(2112);
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(I32At(claims[0]), 2);
  EXPECT_EQ(I32At(claims[1]), 102);
  EXPECT_EQ(passport->pendingClaims(), 2);

  ASSERT_TRUE(Tap(button));  // refused while the claims wait
  EXPECT_TRUE(Sent(2112).empty());

  // The server records the normal claim and answers both; the platinum one failed.
  Received(2);
  // The answer holds the kind and a result, 1 for success and 0 for failure. Either result ends
  // the wait for that claim, so the count falls from 2 to 1 to 0.
  Reply(TestFrame(2112).I32(2).I16(1), [&] { return passport->pendingClaims() == 1; });
  Reply(TestFrame(2112).I32(102).I16(0), [&] { return passport->pendingClaims() == 0; });
  GameObject* row = passport->entries()[1]->root();
  EXPECT_TRUE(Shown(row, "Normal/Reward/Received"));
  // A failed claim leaves the reward receivable, since only the reward update marks it as
  // received.
  EXPECT_TRUE(Shown(row, "Platinum/BGReceivable"));
  ASSERT_TRUE(Tap(button));  // the platinum reward alone is asked for again
  const auto again = Sent(2112);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(I32At(again[0]), 102);
}

// No answer is ever sent here, so only the passing of time can release the claim and let the same
// reward be asked for again.
TEST_F(RealmSeasonScreensTest, UnansweredClaimsStopHoldingTheButtonsAfterTheTimeout) {
  UISystemRealmPassport* passport = LoadScreen<UISystemRealmPassport>(UISystemRealmPassport::kSceneName, 3);
  ASSERT_NE(passport, nullptr);
  const std::string button = passport->entries()[1]->root()->Path() + "/ReceiveSection/ReceiveButton";
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(Sent(2112).size(), 1u);
  // Runs 1.5 seconds beyond the timeout, so the check does not hang on the exact frame in which
  // the claim expires.
  StepUntil(Time::unscaledTime() + UISystemRealmPassport::kClaimTimeout + 1.5f);
  EXPECT_EQ(passport->pendingClaims(), 0);
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(Sent(2112).size(), 1u);
}

TEST_F(RealmSeasonScreensTest, AfterTheSeasonClaimsAreRefusedAndNothingIsSent) {
  UISystemRealmPassport* passport = LoadScreen<UISystemRealmPassport>(UISystemRealmPassport::kSceneName, 3);
  ASSERT_NE(passport, nullptr);
  const std::string button = passport->entries()[1]->root()->Path() + "/ReceiveSection/ReceiveButton";
  // The end moves to just before kNow while the screen is open, so the claim must check the season
  // at the tap and not only when the rows were drawn.
  SetSeason(kNow - 100, kNow - 1);
  ASSERT_TRUE(Tap(button));  // still interactable: the rows refresh on the next change
  EXPECT_EQ(PopupText(), "Season over");
  EXPECT_TRUE(Sent(2112).empty());
  Timelines::Clear();  // without the time-line the remaining time reads "-"
  StepUntil(Time::unscaledTime() + 1.5f);
  EXPECT_EQ(TextAt(&passport->gameObject(), "RemainTime/Time"), "-");
}

// ---- Currency exchange ------------------------------------------------------------------

TEST_F(RealmSeasonScreensTest, TheExchangeBuysTenSeasonCurrencyForEachGoldBetweenTheSliderEnds) {
  UISystemRealmPassport* passport = LoadScreen<UISystemRealmPassport>(UISystemRealmPassport::kSceneName, 3);
  ASSERT_NE(passport, nullptr);
  GameObject& root = passport->gameObject();
  ASSERT_TRUE(Tap(root.Path() + "/Currency/Exchange"));
  auto* exchange = root.GetComponentAt<UIModuleRealmCurrencyExchangePopup>("ExchangePopup");
  ASSERT_NE(exchange, nullptr);
  EXPECT_TRUE(Shown(&root, "ExchangePopup"));
  // The slider counts gold and the label shows what it buys: 1 gold gives 10. The maximum of 20000
  // therefore stands for 2000 gold.
  EXPECT_EQ(TextAt(&root, "ExchangePopup/Window/Slider/Value/Number"), "10");
  EXPECT_EQ(TextAt(&root, "ExchangePopup/Window/Slider/Value/Max"), "/20000");
  EXPECT_EQ(TextAt(&root, "ExchangePopup/Window/Slider/ButtonAdd/Label"), "+10");
  ASSERT_TRUE(Tap(root.Path() + "/ExchangePopup/Window/Slider/ButtonAdd"));
  EXPECT_EQ(exchange->cost(), 2);
  EXPECT_EQ(TextAt(&root, "ExchangePopup/Window/Cost/Value"), "<sprite name=\"money_1\"> 2");
  // 5000 gold is above the slider's end and is held at 2000, which shows as 20000.
  exchange->SetCost(5000);
  EXPECT_EQ(TextAt(&root, "ExchangePopup/Window/Slider/Value/Number"), "20000");
  // A position between two steps becomes whole gold: 7.4 gives 7.
  root.GetComponentAt<Slider>("ExchangePopup/Window/Slider/Slider")->SetValue(7.4f);
  EXPECT_EQ(exchange->cost(), 7);
  EXPECT_EQ(UIModuleRealmCurrencyExchangePopup::GetAmount(1), 10);

  ASSERT_TRUE(Tap(root.Path() + "/ExchangePopup/Window/ButtonLayout/ButtonOK"));
  const auto sent = Sent(2120);
  ASSERT_EQ(sent.size(), 1u);
  // The message carries the gold spent, 7, not the 70 season currency it buys.
  EXPECT_EQ(I32At(sent[0]), 7);
  SetParticipant(kSeason, 320);  // the server's new total, then its answer
  Reply(TestFrame(2120).I16(1), [] { return Popup() != nullptr; });
  EXPECT_EQ(PopupText(), "Exchanged");
  // 250 + 70 = 320, which also reaches the third row and moves the highlight there.
  EXPECT_EQ(TextAt(&root, "Currency/Amount"), "320");
  EXPECT_TRUE(passport->entries()[2]->highLighted());
  EXPECT_TRUE(Shown(&root, "ExchangePopup"));  // the panel stays open
  // The message is closed first so that the next PopupText reads the refusal and not this one.
  TapPopup("ButtonOK");

  // The account still holds 100 gold, as no new account was loaded after the exchange. 101 is
  // within the slider's range, so the refusal comes from the player's gold and not from the
  // slider.
  exchange->SetCost(101);  // more gold than the player holds
  ASSERT_TRUE(Tap(root.Path() + "/ExchangePopup/Window/ButtonLayout/ButtonOK"));
  EXPECT_EQ(PopupText(), "Short of <sprite name=\"money_1\">");
  EXPECT_TRUE(Sent(2120).empty());
  TapPopup("ButtonOK");

  ASSERT_TRUE(Tap(root.Path() + "/ExchangePopup/Window/ButtonClose"));
  // Gives the panel a few frames to finish closing before it is checked.
  Step(8);
  EXPECT_FALSE(Shown(&root, "ExchangePopup"));
  ASSERT_TRUE(Tap(root.Path() + "/Currency/Exchange"));
  EXPECT_EQ(exchange->cost(), 101);  // the slider keeps its value between openings
}

// ---- Shop -----------------------------------------------------------------------------

TEST_F(RealmSeasonScreensTest, TheShopListsTheGoodsOfTheChapterWithTheirStock) {
  // Sample goods 1 and 2 are offered from chapter 1001, goods 3 from 1005.
  std::vector<int32_t> kinds;
  for (const auto& row : UISystemRealmShop::OfferedAt(1001)) kinds.push_back(row->mKind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(UISystemRealmShop::OfferedAt(1005).size(), 3u);
  EXPECT_TRUE(UISystemRealmShop::OfferedAt(0).empty());

  Bought(2, 6);  // the server counted more than the stock
  UISystemRealmShop* shop = LoadScreen<UISystemRealmShop>(UISystemRealmShop::kSceneName, 3);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->entries().size(), 2u);
  // This label shows the player's credit, 5 from the fixture's account, not the stock of any
  // goods.
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/Stock/Label"), "5");
  GameObject* first = shop->entries()[0]->root();
  GameObject* second = shop->entries()[1]->root();
  EXPECT_EQ(TextAt(first, "Stock"), "Stock 10/10");
  EXPECT_EQ(TextAt(first, "Price/Value"), "<sprite name=\"realm_credit\"> 20");
  // The price of 20 exceeds the 5 credit held, yet the button is on: it follows the stock, and
  // credit is checked only on the tap.
  EXPECT_TRUE(Interactable(first, "ButtonTrade"));
  // 5 in stock less 6 bought is shown as -1, not raised to 0, and any stock below 1 must switch
  // the button off.
  EXPECT_EQ(TextAt(second, "Stock"), "Stock -1/5");
  EXPECT_FALSE(Interactable(second, "ButtonTrade"));
}

// A credit of 30 lies between the two prices, so one account meets both the refusal and the
// confirmation.
TEST_F(RealmSeasonScreensTest, BuyingAsksFirstAndRefusesWhatTheCreditDoesNotCover) {
  SetAccount(1001, 30, 0);
  UISystemRealmShop* shop = LoadScreen<UISystemRealmShop>(UISystemRealmShop::kSceneName, 3);
  ASSERT_NE(shop, nullptr);
  GameObject* cheap = shop->entries()[0]->root();   // 20 credit
  GameObject* costly = shop->entries()[1]->root();  // 60 credit
  ASSERT_TRUE(Tap(costly->Path() + "/ButtonTrade"));
  EXPECT_EQ(PopupText(), "Short of credit");
  // A refusal only informs, so it has no cancel button; the confirmation below has one.
  EXPECT_FALSE(PopupHasCancel());
  TapPopup("ButtonOK");

  ASSERT_TRUE(Tap(cheap->Path() + "/ButtonTrade"));
  EXPECT_TRUE(PopupHasCancel());
  // The purchase_confirm text has no spaces around {0}, so those found here come with the price
  // itself.
  EXPECT_NE(PopupText().find(" <sprite name=\"realm_credit\"> 20 "), std::string::npos);
  TapPopup("ButtonCancel");
  EXPECT_TRUE(Sent(1041).empty());
  ASSERT_TRUE(Tap(cheap->Path() + "/ButtonTrade"));
  TapPopup("ButtonOK");
  const auto trades = Sent(1041);
  ASSERT_EQ(trades.size(), 1u);
  // The trade message starts with the kind of the goods, here 1.
  EXPECT_EQ(I32At(trades[0]), 1);

  // The new stock and credit arrive before the answer, which has an empty body and only reports
  // success. 10 bought of 10 leaves 0, and 30 - 20 leaves 10 credit.
  Bought(1, 10);
  SetAccount(1001, 10, 0);
  Reply(TestFrame(1041), [] { return Popup() != nullptr; });
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_EQ(TextAt(cheap, "Stock"), "Stock 0/10");
  EXPECT_FALSE(Interactable(cheap, "ButtonTrade"));
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/Stock/Label"), "10");
}
