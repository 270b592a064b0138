// The limit-break and awakening screens after a login against the scripted servers, over
// the sample tables: the prices with their badge places and the point gain, the fodder
// picker's rules, the request bytes of a normal and an express limit break with its VIP
// gating, confirmation and gold check, the awakening's level, limit-break and rarity
// conditions and costs, the replies' refreshes, and a withheld reply ending cleanly.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "heroes/advancement/UISystemPawnLimitBreak.h"
#include "heroes/advancement/UISystemPawnLimitBreakPointAllocator.h"
#include "heroes/advancement/UISystemPawnUpgrade.h"
#include "login/AdvancementFixture.h"
#include "model/AccountInfo.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/ExpressAwakeningTable.h"
#include "tables/ExpressLimitBreakTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace limit_break_tests {

// A request and its reply share the id. The reply names the hero, and for an awakening the tier
// reached as well.
constexpr uint16_t kLimitBreak = 57;
constexpr uint16_t kAwaken = 3029;
// Enough for hero 21's next limit break (50000 silver against 40000, 100 and 50 badges against 80
// and 40), but short of the 100000 silver of an awakening, so the awakening tests set their own
// silver.
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[50000, 500] mBadges=[100, 50, 0] mGuideStep=5}";
// Hero 21 broke its limit three times (step 4 next: 3 points, 40000 silver, 80 and 40
// badges); 22 is its copy, 23 a copy of another rarity, 24 another kind, 25 at the limit.
// Heroes 31 to 33 stand at tier 1 (tier 2 needs rarity 3, level 40, two limit breaks,
// 100000 silver and 40 badges of kind 1).
constexpr const char* kRoster =
    "{mID=21 mKind=101 mRarity=5 mLevel=30 mLimitBreakCount=3 mLimitBreakPoints=[2, 0, 0, 0]}, "
    "{mID=22 mKind=101 mRarity=5 mLevel=1}, {mID=23 mKind=101 mRarity=4 mLevel=1}, "
    "{mID=24 mKind=104 mRarity=5 mLevel=1}, {mID=25 mKind=101 mRarity=5 mLevel=1 mLimitBreakCount=10}, "
    "{mID=31 mKind=101 mRarity=3 mLevel=40 mLimitBreakCount=1 mAwakeningTier=1}, "
    "{mID=32 mKind=101 mRarity=3 mLevel=40 mLimitBreakCount=2 mAwakeningTier=1}, "
    "{mID=33 mKind=101 mRarity=2 mLevel=39 mLimitBreakCount=2 mAwakeningTier=1}";
// Only the texts the assertions read. The currency and rarity names are looked up separately and
// put into the others, so "Short of {0}" with money_1 gives "Short of Gold".
constexpr const char* kTexts =
    "limit_break_gain=Gain {0}\nlimit_break_limit=At the limit\nlimit_break_express_confirm=Break for {0}?\n"
    "limit_break_timeout=No answer\npawn_invalid_rarity=Wrong rarity\npurchase_not_enough_money=Short of {0}\n"
    "money_1=Gold\nawakening_tier=Tier {0}\nawakening_break_limit=Breaks {0}\nawakening_rarity=Rarity {0}\n"
    "pawn_filter_rarity_3=Rare\nawakening_express_confirm=Awaken for {0}?\nawakening_timeout=No awakening answer\n";

// Copies the body out as a vector, so that it can be compared with a literal list of bytes.
std::vector<uint8_t> Body(const ReceivedFrame& frame) { return {frame.body().begin(), frame.body().end()}; }

// Shared by the limit-break and awakening tests. A test enters the hub, sets balances through
// account() where the defaults don't suit, opens a screen for a hero and then compares its texts
// and the frames it sends.
class LimitBreakTest : public AdvancementFixture {
 protected:
  LimitBreakTest() : AdvancementFixture(kTexts) {
    // The VIP cache, as the client's network object carries it.
    GameObject* vip = GameObject::Create("Vip");
    // Without this the object would go with its scene when the next one is loaded, and the VIP
    // message would find no cache to fill.
    SceneManager::KeepAcrossScenes(vip);
    (void)vip->AddComponent<LocalVip>();
    // Shortage messages are collected here and open no popup box, so tests read them from the list
    // and not from TopPopupText().
    MerchHelper::SetMessageBox([this](const std::string& text) { shortages.push_back(text); });
  }
  // The message box callback holds this fixture's pointer, so it has to be taken back before the
  // fixture is gone. The VIP cache is cleared so that a privilege from one test doesn't reach the
  // next.
  ~LimitBreakTest() override {
    MerchHelper::SetMessageBox(nullptr);
    LocalVip::Clear();
  }

  // With vip set, the privilege rows are loaded and a level 5 account is delivered before the
  // heroes. Without it no VIP message is sent and the express buttons stay hidden.
  TestConnection& EnterHub(bool vip = false) {
    TestConnection& world = LogInToHub(kAccount);
    // VIP level 5 grants both express privileges (the sample table grants them nowhere).
    if (vip) VipPrivilegeTable().Load("5 101 0 1 0\n5 102 0 1 0\n", true);
    if (vip)
      Deliver(world, worldProxy,
              FindServerMessage("VipLoad")->encode(ParseWireValue("{level=5 point=0 privileges=[]}")));
    DeliverList(world, "PawnLoad", kRoster);
    // Checks the starting point in both directions: the privilege is there when asked for and
    // absent otherwise, so a hidden express button further on has a known cause.
    EXPECT_EQ(LocalVip::IsPrivilegeUseable(VipPrivilegeType::ExpressPawnLimitBreak, 0, 0), vip);
    return world;
  }
  // The type string must name the same screen as S: the string opens the scene, while S supplies
  // the scene name and finds the finished screen. Null comes back if it never appears, which
  // callers check.
  template <class S>
  S* Open(const char* type, int32_t pawnID) {
    EXPECT_TRUE(RegisteredScreen::OpenScene(type, S::kSceneName, {pawnID, 0, 0}));
    StepUntil([] { return UISystem::Get<S>() != nullptr; });
    Step(3);
    return UISystem::Get<S>();
  }
  UISystemPawnLimitBreak* OpenLimitBreak(int32_t id) {
    return Open<UISystemPawnLimitBreak>("UISystemPawnLimitBreak", id);
  }
  UISystemPawnUpgrade* OpenAwakening(int32_t id) { return Open<UISystemPawnUpgrade>("UISystemPawnUpgrade", id); }
  // A path without a button counts as not interactable, the same as one that is switched off.
  static bool Interactable(const UISystem& screen, const std::string& path) {
    Button* button = screen.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  // Gives write access to the live account. No server message goes with such a write, so a screen
  // that is already open isn't told of it; tests set balances before opening, or before a tap that
  // checks them.
  static DataStructure::AccountInfo& account() {
    return const_cast<DataStructure::AccountInfo&>(*LocalPlayer::accountInfo());
  }
  // An unknown kind gives grade 0. The tests that look up a price by grade require it to be above
  // zero before going on.
  static int32_t Grade(int32_t kind) { return PawnTable::Get(kind) ? PawnTable::Get(kind)->mGrade : 0; }
  // Takes the fields without the outer braces. This message names them without the leading m that
  // the roster records use.
  void UpdateHero(TestConnection& world, const std::string& fields) {
    Deliver(world, worldProxy, FindServerMessage("PawnUpdate")->encode(ParseWireValue("{" + fields + "}")));
  }
  // The texts of the shortage boxes the price checks asked for.
  std::vector<std::string> shortages;
  // Closes the newest popup box.
  void ClosePopup() {
    // Does nothing when no box is open. The steps afterwards let the closing finish before the
    // next tap.
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step(2);
  }
};

// ---- Limit break ------------------------------------------------------------------------

TEST_F(LimitBreakTest, ALimitBreakTakesACopyOfTheHeroSendsItAndRefreshesFromTheRoster) {
  TestConnection& world = EnterHub();
  UISystemPawnLimitBreak* screen = OpenLimitBreak(21);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/LimitBreak"), "+3");
  EXPECT_EQ(screen->leftPoint(), 4) << "2 + 2 + 2 earned, 2 spent";
  // Three breaks are done, so the costs are those of step 4.
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Money"), "<sprite name=\"money_0\"> 40,000");
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge0"), "<sprite name=\"badge_0\"> 80");
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge1"), "<sprite name=\"badge_1\"> 40");
  EXPECT_EQ(TextAt(*screen, "Operation/InStock/Badge1"), "<sprite name=\"badge_1\"> 50");
  EXPECT_EQ(TextAt(*screen, "Operation/PointGain"), "Gain 3");
  // Silver, badge 0 and badge 1 are all covered: 50000 for 40000, 100 for 80 and 50 for 40. The
  // button still stays off until a copy is chosen, so the two conditions are separate.
  EXPECT_TRUE(screen->affordable());
  EXPECT_FALSE(Interactable(*screen, "Operation/ButtonLimitBreak")) << "no fodder yet";
  EXPECT_FALSE(Shown(*screen, "Operation/ButtonExpress")) << "no VIP privilege";

  // The picker lists the other heroes of the kind; only the same rarity may be picked.
  ASSERT_TRUE(Tap(*screen, "Operation/Fodder"));
  Step(2);
  UISystemPawnSelector* picker = UISystem::Get<UISystemPawnSelector>();
  ASSERT_NE(picker, nullptr);
  // Ids are sorted before comparing because the picker's order is not what this test is about.
  std::vector<int32_t> listed;
  for (const auto& p : picker->listing()->filteredList()) listed.push_back(p->id());
  std::sort(listed.begin(), listed.end());
  // Everyone of kind 101 except hero 21 itself, who can't be his own fodder. Hero 24 is missing
  // because his kind is 104.
  EXPECT_EQ(listed, (std::vector<int32_t>{22, 23, 25, 31, 32, 33}));
  std::vector<int32_t> invalid;
  for (const auto& p : picker->invalidEntries()) invalid.push_back(p->id());
  std::sort(invalid.begin(), invalid.end());
  // Hero 21 has rarity 5, the others here 4, 3, 3 and 2. Hero 25 is not among them: his rarity
  // matches, and having reached the limit himself doesn't stop him from being used up.
  EXPECT_EQ(invalid, (std::vector<int32_t>{23, 31, 32, 33})) << "another rarity";
  // The picker is closed and the choice handed straight to the screen's callback, which leaves the
  // picker's own tapping out of this test.
  picker->Close(0.0f);
  screen->PawnSelectorCallback({LocalPlayer::GetPawn(22)});
  Step();
  EXPECT_TRUE(Interactable(*screen, "Operation/ButtonLimitBreak"));

  ASSERT_TRUE(Tap(*screen, "Operation/ButtonLimitBreak"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kLimitBreak);
  // A zero byte for a normal limit break, then hero 21 and fodder 22 as four-byte ids, low byte
  // first.
  EXPECT_EQ(Body(sent[0]), (std::vector<uint8_t>{0, 21, 0, 0, 0, 22, 0, 0, 0}));

  // The server raises the hero and removes the copy, then answers.
  UpdateHero(world,
             "id=21 rarity=5 level=30 experience=0 limitBreakCount=4 limitBreakPoints=[2, 0, 0, 0] awakeningTier=0");
  Deliver(world, worldProxy, FindServerMessage("PawnRemove")->encode(ParseWireValue("{id=22}")));
  // The roster changes come first and the reply last, because the reply is what makes the screen
  // refresh from the roster. Sent the other way round, it would read three breaks and the copy
  // still there.
  Deliver(world, worldProxy, TestFrame(kLimitBreak).I32(21));
  EXPECT_EQ(screen->fodder(), nullptr);
  EXPECT_TRUE(screen->effectPlaying());
  // The texts are compared only once the effect has ended.
  StepUntil([&] { return !screen->effectPlaying(); });
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/LimitBreak"), "+4");
  // The fourth break adds 3 points: 2 + 2 + 2 + 3 = 9 earned, less 2 spent.
  EXPECT_EQ(screen->leftPoint(), 7);
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Money"), "<sprite name=\"money_0\"> 50,000") << "step 5's price";
  EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge1"), "<sprite name=\"badge_1\"> 50");
  EXPECT_FALSE(Interactable(*screen, "Operation/ButtonLimitBreak")) << "the slot is empty again";
}

// The two cases sit on either side of the edge: holding exactly the price is enough, one less of
// silver and of badges is not.
TEST_F(LimitBreakTest, ShortCurrenciesTurnRedAndAHeroAtTheLimitOffersNothing) {
  (void)EnterHub(true);
  struct Case {
    int64_t silver;
    int32_t badge1;
    bool affordable;
    const char* money;
    const char* badge;
  };
  const Case cases[] = {
      {40000, 40, true, "<sprite name=\"money_0\"> 40,000", "<sprite name=\"badge_1\"> 40"},
      {39999, 39, false, "<sprite name=\"money_0\"> <color=#F03020>40,000</color>",
       "<sprite name=\"badge_1\"><color=#F03020> 40</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silver);
    // Written before the screen opens, so that its first refresh already sees the balance.
    account().mMoney[0] = c.silver;
    account().mBadges[1] = c.badge1;
    UISystemPawnLimitBreak* screen = OpenLimitBreak(21);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->affordable(), c.affordable);
    EXPECT_EQ(TextAt(*screen, "Operation/Cost/Money"), c.money);
    EXPECT_EQ(TextAt(*screen, "Operation/Cost/Badge1"), c.badge);
    // With a matching copy in the slot, only the currencies are left to decide the button.
    screen->PawnSelectorCallback({LocalPlayer::GetPawn(22)});
    EXPECT_EQ(Interactable(*screen, "Operation/ButtonLimitBreak"), c.affordable);
    // Confirming an empty selection empties the slot again.
    screen->PawnSelectorCallback({});
    EXPECT_FALSE(Interactable(*screen, "Operation/ButtonLimitBreak"));
    // Closed within the loop so that the next pass waits for a new screen and doesn't find this
    // one, which was built for the previous balance.
    screen->Close(0.0f);
    Step(2);
  }

  // At 10 breaks: the prices of step 10, the limit text, both buttons off.
  UISystemPawnLimitBreak* capped = OpenLimitBreak(25);
  // The account still holds the 39999 silver of the last case, which is why the 100,000 is red as
  // well.
  ASSERT_NE(capped, nullptr);
  EXPECT_EQ(TextAt(*capped, "Operation/Cost/Money"), "<sprite name=\"money_0\"> <color=#F03020>100,000</color>");
  EXPECT_EQ(TextAt(*capped, "Operation/PointGain"), "At the limit");
  // A valid copy is handed over so that an empty slot can't be the reason for the disabled button.
  capped->PawnSelectorCallback({LocalPlayer::GetPawn(22)});
  EXPECT_FALSE(Interactable(*capped, "Operation/ButtonLimitBreak"));
  // The privilege keeps the express button visible at the limit; only pressing it is ruled out.
  EXPECT_TRUE(Shown(*capped, "Operation/ButtonExpress"));
  EXPECT_FALSE(Interactable(*capped, "Operation/ButtonExpress"));
}

TEST_F(LimitBreakTest, TheExpressLimitBreakAsksThenChecksTheGoldAndSendsNoFodder) {
  TestConnection& world = EnterHub(true);
  // The price goes by the hero's grade and the step to be taken: three breaks done, so step 4.
  const int32_t price = ExpressLimitBreakTable::GetPrice(Grade(101), 4);
  // A price of zero would leave nothing to be short of and make the refusal below meaningless.
  ASSERT_GT(price, 0);
  UISystemPawnLimitBreak* screen = OpenLimitBreak(21);
  ASSERT_NE(screen, nullptr);
  screen->PawnSelectorCallback({LocalPlayer::GetPawn(22)});
  ASSERT_TRUE(Shown(*screen, "Operation/ButtonExpress"));
  // Uses the screen's own tag helper, so the text follows the table's price and the tag's markup.
  const std::string confirm = "Break for " + UIHelper::GetResourceTagRichText(MerchType::Money1, 0, price) + "?";

  // Short of gold: the confirmation, then the shortage popup, and nothing sent.
  account().mMoney[1] = price - 1;
  ASSERT_TRUE(Tap(*screen, "Operation/ButtonExpress"));
  EXPECT_EQ(TopPopupText(), confirm);
  TapPopupOK();
  // The whole list is compared, so exactly one shortage message may have come up by now.
  EXPECT_EQ(shortages, std::vector<std::string>{"Short of Gold"});
  EXPECT_TRUE(SentAfterStep(world).empty());

  // Holding exactly the price must pass. The screen opened earlier isn't refreshed in between, so
  // the check has to read the account at the time of the tap.
  account().mMoney[1] = price;
  ASSERT_TRUE(Tap(*screen, "Operation/ButtonExpress"));
  TapPopupOK();
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kLimitBreak);
  // The leading 1 marks the express break. Hero 22 is still in the slot, yet the fodder id goes
  // out as zero, so he isn't used up.
  EXPECT_EQ(Body(sent[0]), (std::vector<uint8_t>{1, 21, 0, 0, 0, 0, 0, 0, 0})) << "express: no fodder";

  // A reply for another hero changes nothing on the screen.
  Deliver(world, worldProxy, TestFrame(kLimitBreak).I32(99));
  // The screen is showing hero 21 and its own request is still unanswered. A reply naming 99 must
  // neither start the effect nor empty the slot.
  EXPECT_FALSE(screen->effectPlaying());
  EXPECT_EQ(screen->fodder(), LocalPlayer::GetPawn(22));
}

TEST_F(LimitBreakTest, AWithheldLimitBreakReplyTimesOutAndFreesTheScreen) {
  TestConnection& world = EnterHub();
  UISystemPawnLimitBreak* screen = OpenLimitBreak(21);
  ASSERT_NE(screen, nullptr);
  screen->PawnSelectorCallback({LocalPlayer::GetPawn(22)});
  ASSERT_TRUE(Tap(*screen, "Operation/ButtonLimitBreak"));
  ASSERT_EQ(Ids(SentAfterStep(world)), std::vector<uint16_t>{kLimitBreak});
  EXPECT_TRUE(screen->awaitingReply());
  // The handler is called directly and not through a tap, so what is tested is the screen's own
  // refusal while a reply is pending, whatever happens to taps in the meantime.
  screen->OnButtonLimitBreak();
  EXPECT_TRUE(SentAfterStep(world).empty()) << "one request at a time";

  StepUntil([&] { return TopPopupText() == "No answer"; }, 2000);
  // The wait is already over when the popup appears, not only after it has been closed.
  EXPECT_FALSE(screen->awaitingReply());
  ClosePopup();
  // The chosen copy survived the time-out, otherwise the button would be off and nothing would be
  // sent.
  ASSERT_TRUE(Tap(*screen, "Operation/ButtonLimitBreak"));
  EXPECT_EQ(Ids(SentAfterStep(world)), std::vector<uint16_t>{kLimitBreak}) << "taps reach the screen again";
}

TEST_F(LimitBreakTest, ThePointButtonOpensTheAllocatorForTheHero) {
  (void)EnterHub();
  UISystemPawnLimitBreak* screen = OpenLimitBreak(21);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "GeneralInfo/ButtonPointAlloc"));
  StepUntil([] { return UISystem::Get<UISystemPawnLimitBreakPointAllocator>() != nullptr; });
  // The allocator must be given the id of the hero shown, not merely be opened.
  EXPECT_EQ(UISystemPawnLimitBreakPointAllocator::pawnID(), 21);
}

// ---- Awakening --------------------------------------------------------------------------

TEST_F(LimitBreakTest, AwakeningConditionsDecideTheButtonsAndUnmetOnesAreStruckThrough) {
  (void)EnterHub(true);
  // Each case sets a hero and a silver balance and states whether both buttons can be pressed and
  // how the limit-break condition is written.
  struct Case {
    int32_t id;
    int64_t silver;
    bool awaken;
    bool express;
    const char* breaks;
  };
  // Silver is tried at 99999, one below the price of 100000. That stops only the normal awakening:
  // the express one needs the tier's conditions, not its items.
  const Case cases[] = {
      // One break of the two: struck through; nothing can be pressed.
      {31, 200000, false, false, "<s><color=#ff0000ff>Breaks 2</color></s>"},
      // Level and breaks exactly at the tier's, the items held.
      {32, 200000, true, true, "<color=#2B740FFF>Breaks 2</color>"},
      // Conditions met, the silver short: express only.
      {32, 99999, false, true, "<color=#2B740FFF>Breaks 2</color>"},
      // Rarity 2 and level 39 fall short.
      {33, 200000, false, false, "<color=#2B740FFF>Breaks 2</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " with " + std::to_string(c.silver));
    // The balance has to be in place before opening, as the panel works out its buttons from it.
    account().mMoney[0] = c.silver;
    UISystemPawnUpgrade* screen = OpenAwakening(c.id);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(*screen, "AwakeningRoot/Tier"), "Tier 2");
    // The heroes stand at tier 1, whose level limit is 40; the tier 2 on offer would raise it to
    // 60.
    EXPECT_EQ(TextAt(*screen, "AwakeningRoot/LevelLimit/Original"), "40");
    EXPECT_EQ(TextAt(*screen, "AwakeningRoot/LevelLimit/Target"), "60");
    // Every condition is marked on its own. Hero 33 fails on rarity and level, yet his two breaks
    // still show as met.
    EXPECT_EQ(TextAt(*screen, "AwakeningRoot/Conditions/RequireLimitBreak"), c.breaks);
    EXPECT_EQ(screen->canAwaken(), c.awaken);
    EXPECT_EQ(Interactable(*screen, "AwakeningRoot/ButtonLayout/ButtonAwaken"), c.awaken);
    EXPECT_EQ(Interactable(*screen, "AwakeningRoot/ButtonLayout/ButtonExpress"), c.express);
    screen->Close(0.0f);
    Step(2);
  }
  // Hero 33 is opened once more for the rarity line, where his 2 is below the 3 required. The
  // silver is still the 200000 of the last case.
  UISystemPawnUpgrade* screen = OpenAwakening(33);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "AwakeningRoot/Conditions/RequireRarity"), "<s><color=#ff0000ff>Rarity Rare</color></s>");
  // Level 39 is shown plain, being one short of the limit of 40; a hero at the limit gets a
  // coloured number.
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/Level"), "39");
  // The two costs, silver and badges of kind 1, each held against needed.
  EXPECT_EQ(TextAt(*screen, "AwakeningRoot/ItemLayout/Item0/RequireNumber"), "200000/100000");
  EXPECT_EQ(TextAt(*screen, "AwakeningRoot/ItemLayout/Item1/RequireNumber"), "50/40");
  // One badge below the 40 needed. The screen is closed and opened again because this write
  // doesn't reach an open one.
  account().mBadges[1] = 39;
  screen->Close(0.0f);
  Step(2);
  // Hero 32 meets all the conditions and has silver to spare, so only the missing badge can keep
  // him from awakening.
  screen = OpenAwakening(32);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "AwakeningRoot/ItemLayout/Item1/RequireNumber"), "<color=#F03020>39</color>/40");
  EXPECT_FALSE(screen->canAwaken());
}

TEST_F(LimitBreakTest, AnAwakeningIsSentItsReplyRefreshesThePanelAndAWithheldOneTimesOut) {
  TestConnection& world = EnterHub();
  // The account's default of 50000 silver wouldn't cover the 100000 that tier 2 costs.
  account().mMoney[0] = 200000;
  UISystemPawnUpgrade* screen = OpenAwakening(32);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "GeneralInfo/Level"), "<color=#29AA41FF>40</color>") << "at its soft cap";
  EXPECT_FALSE(Shown(*screen, "AwakeningRoot/ButtonLayout/ButtonExpress")) << "no VIP privilege";
  ASSERT_TRUE(Tap(*screen, "AwakeningRoot/ButtonLayout/ButtonAwaken"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kAwaken);
  // A zero byte for a normal awakening, then the hero's id in four bytes. No fodder is named,
  // unlike in a limit break.
  EXPECT_EQ(Body(sent[0]), (std::vector<uint8_t>{0, 32, 0, 0, 0}));

  // No reply: the popup, and the button free again.
  StepUntil([&] { return TopPopupText() == "No awakening answer"; }, 2000);
  EXPECT_FALSE(screen->awaitingReply());
  ClosePopup();
  ASSERT_TRUE(Tap(*screen, "AwakeningRoot/ButtonLayout/ButtonAwaken"));
  // This second request is left open, and the update and reply below answer it.
  ASSERT_EQ(Ids(SentAfterStep(world)), std::vector<uint16_t>{kAwaken});

  UpdateHero(world,
             "id=32 rarity=3 level=40 experience=0 limitBreakCount=2 limitBreakPoints=[0, 0, 0, 0] awakeningTier=2");
  // The reply carries the hero and the tier reached, and comes after the roster update so that the
  // panel refreshes from the new tier.
  Deliver(world, worldProxy, TestFrame(kAwaken).I32(32).I16(2));
  EXPECT_FALSE(LogLinesHolding("pawn 32 awaken to tier 2").empty());
  EXPECT_TRUE(screen->effectPlaying());
  StepUntil([&] { return !screen->effectPlaying(); });
  // The panel shows the next tier to reach: with tier 2 done it moves on to tier 3, and the old
  // target of 60 becomes the current level limit.
  EXPECT_EQ(TextAt(*screen, "AwakeningRoot/Tier"), "Tier 3");
  EXPECT_EQ(TextAt(*screen, "AwakeningRoot/LevelLimit/Original"), "60");
  EXPECT_FALSE(Interactable(*screen, "AwakeningRoot/ButtonLayout/ButtonAwaken")) << "level 40 is below tier 3's 60";
}

TEST_F(LimitBreakTest, TheExpressAwakeningIsOfferedWithThePrivilegeAndChecksTheGold) {
  TestConnection& world = EnterHub(true);
  // Looked up by grade and by the tier to be reached, which is 2 for a hero at tier 1.
  const int32_t price = ExpressAwakeningTable::GetPrice(Grade(101), 2);
  ASSERT_GT(price, 0);
  // No silver at all, to show that an express awakening is paid in gold alone.
  account().mMoney[0] = 0;
  account().mMoney[1] = price - 1;
  UISystemPawnUpgrade* screen = OpenAwakening(32);
  ASSERT_NE(screen, nullptr);
  // The button can be pressed although one gold is missing: the gold is checked only after the
  // confirmation, so the player sees the price first.
  ASSERT_TRUE(Interactable(*screen, "AwakeningRoot/ButtonLayout/ButtonExpress"));
  ASSERT_TRUE(Tap(*screen, "AwakeningRoot/ButtonLayout/ButtonExpress"));
  EXPECT_EQ(TopPopupText(), "Awaken for " + UIHelper::GetResourceTagRichText(MerchType::Money1, 0, price) + "?");
  TapPopupOK();
  EXPECT_EQ(shortages, std::vector<std::string>{"Short of Gold"});
  EXPECT_TRUE(SentAfterStep(world).empty());

  // Exactly the price is enough, and the same open screen accepts it after the earlier refusal.
  account().mMoney[1] = price;
  ASSERT_TRUE(Tap(*screen, "AwakeningRoot/ButtonLayout/ButtonExpress"));
  TapPopupOK();
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  // The leading 1 marks the express awakening; the rest is the hero's id, as in the normal
  // request.
  EXPECT_EQ(Body(sent[0]), (std::vector<uint8_t>{1, 32, 0, 0, 0}));
}

}  // namespace limit_break_tests
