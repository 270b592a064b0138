// The tarot draw after a login against the scripted servers, opened by its go-to action:
// the cost each draw type picks and shows, the draw from its confirmation to the prize
// popup, the record board (escaped names, newest first, pushes), the counts of the
// server's replies checked against their payloads, the hero-card picker and its wish
// update, and the odds panel.

#include <algorithm>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "summon/SummonComponents.h"
#include "summon/UIModuleTarotCardRatioViewer.h"
#include "summon/UISystemTarotCard.h"
#include "summon/UISystemTarotCardReward.h"
#include "support/SampleTables.h"
#include "tables/PawnTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace tarot_card_tests {

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kWishUpdate = 6001;
constexpr uint16_t kDrawReward = 6002;
constexpr uint16_t kRecordLoad = 6004;
constexpr uint16_t kRecordUpdate = 6005;

constexpr const char* kTexts =
    "tarotcard_cost=x{0}\ntarotcard_confirm=Pay {0}?\nnot_enough_summon_gold_resource=Short of gold\n"
    "tarotcard_record_pawn={0} won {1}\ntarotcard_record_merch={0} won {1} x{2}\nmoney_1=Gold\n";

// An account with tarot cards and gold (the sample costs: one draw 1 card or 100 gold,
// ten draws 10 cards or 900 gold).
std::string Account(int tarotCards, int64_t gold) {
  return "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, " + std::to_string(gold) +
         "] mTarotCard=" + std::to_string(tarotCards) + " mGuideStep=5}";
}

// A record board line on the wire: kind, sub id, count, nickname in 17 UTF-16 units.
TestFrame& Record(TestFrame& frame, int32_t kind, int32_t sub, int32_t count, std::u16string nick) {
  frame.I32(kind).I32(sub).I32(count);
  nick.resize(17, u'\0');
  for (char16_t unit : nick) frame.I16(static_cast<int16_t>(unit));
  return frame;
}

class TarotCardTest : public CastleRoadFixture {
 protected:
  TarotCardTest() {
    LoadSampleTables();
    Localization::Parse(kTexts);
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterSummonComponents();
  }
  ~TarotCardTest() override { RegisteredScreen::RegisterShow("UISystemTarotCard", nullptr); }

  // Logs in with the wish set and waits for the hub.
  void LogInWith(const std::string& account, int32_t wish) {
    world = &LogIn(account);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world->Expect(kAlertNotify);
    Deliver(*world, worldProxy, TestFrame(kWishUpdate).I32(wish));
  }
  // Opens the screen by its go-to action and answers its record request with the
  // records frame (an empty list without one).
  UISystemTarotCard* OpenScreen(TestFrame* records = nullptr) {
    EXPECT_TRUE(ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::TaroCard), 0));
    StepUntil([] { return UISystemTarotCard::Current() != nullptr; });
    const std::vector<uint16_t> sent = SentIds();
    EXPECT_EQ(std::ranges::count(sent, kRecordLoad), 1) << "the record list is asked for once";
    TestFrame empty(kRecordLoad);
    empty.I16(0);
    Deliver(*world, worldProxy, records ? *records : empty);
    StepUntil([] { return UISystemTarotCard::Current()->postInitFinish(); });
    return UISystemTarotCard::Current();
  }
  UISystemTarotCard* Open(const std::string& account, int32_t wish, TestFrame* records = nullptr) {
    LogInWith(account, wish);
    return OpenScreen(records);
  }
  // Every frame the client sent up to now, marked off by an alert request of ours.
  std::vector<ReceivedFrame> Sent() {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world->Receive(); frame.id != kAlertNotify; frame = world->Receive())
      frames.push_back(std::move(frame));
    return frames;
  }
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : Sent()) ids.push_back(frame.id);
    return ids;
  }
  // The i32 bodies of the frames of that id sent since the last look.
  std::vector<int32_t> SentI32(uint16_t id) {
    std::vector<int32_t> values;
    for (const ReceivedFrame& frame : Sent()) {
      if (frame.id != id) continue;
      EXPECT_EQ(frame.body().size(), 4u);
      const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
      NetReader reader(body);
      values.push_back(reader.ReadI32());
    }
    return values;
  }
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const UISystem& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  bool Tap(const UISystem& screen, const std::string& path) {
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  bool TapPopup(const char* button) {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return false;
    const bool found = UITestDriver::TapPath(box->gameObject().Path() + "/Window/ButtonLayout/" + button);
    Step();
    return found;
  }
  int LogCount(std::string_view text) const { return static_cast<int>(LogLinesHolding(text).size()); }

  TestConnection* world = nullptr;
};

// ---- Costs ------------------------------------------------------------------------------

TEST_F(TarotCardTest, EachDrawTypeUsesItsFirstAffordableCostAndShowsTheLastInRedWhenNoneIs) {
  UISystemTarotCard* screen = Open(Account(3, 500), 12);
  struct Case {
    int32_t drawType;
    const char* button;
    MerchType type;
    int32_t amount;
    bool affordable;
  };
  // Three tarot cards pay one draw; ten draws want ten cards, else 900 gold: neither.
  const Case cases[] = {{1, "ButtonRoot/ButtonSummon", MerchType::TarotCard, 1, true},
                        {10, "ButtonRoot/ButtonBatchSummon", MerchType::Money1, 900, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const UISystemTarotCard::Cost cost = UISystemTarotCard::GetCost(c.drawType);
    EXPECT_EQ(cost.merch.mType, c.type);
    EXPECT_EQ(cost.merch.mData1, c.amount);
    EXPECT_EQ(cost.affordable, c.affordable);
    Text* label = screen->gameObject().GetComponentAt<Text>(std::string(c.button) + "/Price/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "x" + std::to_string(c.amount));
    EXPECT_EQ(label->color().y < 0.5f, !c.affordable) << "white when affordable, else red";
    EXPECT_FALSE(TextAt(*screen, std::string(c.button) + "/Price/Icon").empty()) << "the cost's sprite tag";
  }
}

// ---- Draws ------------------------------------------------------------------------------

TEST_F(TarotCardTest, AConfirmedDrawSendsItsTypeAndItsReplyPlaysTheEffectThenOpensThePrizePopup) {
  UISystemTarotCard* screen = Open(Account(0, 1000), 12);
  // Without tarot cards the single draw is paid in gold, after the confirmation.
  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonSummon"));
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentI32(kDrawReward), (std::vector<int32_t>{1}));
  EXPECT_EQ(screen->drawType(), 1);

  // The reply: the special card, the hero card 12 and a card the table does not have.
  Deliver(*world, worldProxy, TestFrame(kDrawReward).I32(3).I32(1).I32(12).I32(999));
  ASSERT_EQ(screen->lastPrizes().size(), 2u) << "the unknown card is left out";
  EXPECT_EQ(screen->lastPrizes()[0].mType, MerchType::Money1);
  EXPECT_EQ(screen->lastPrizes()[1].mType, MerchType::Pawn);
  EXPECT_EQ(screen->lastPrizes()[1].mData0, 110);
  EXPECT_TRUE(Shown(*screen, "Effect"));
  Step();
  EXPECT_FALSE(screen->idleEffectsOn()) << "off while the draw plays";
  EXPECT_EQ(UISystem::Get<UISystemTarotCardReward>(), nullptr) << "the effect plays first";

  StepUntil([] { return UISystem::Get<UISystemTarotCardReward>() != nullptr; }, 200);
  EXPECT_FALSE(Shown(*screen, "Effect"));
  UISystemTarotCardReward* popup = UISystem::Get<UISystemTarotCardReward>();
  ASSERT_EQ(UISystemTarotCardReward::prizes().size(), 2u);
  Step(20);
  EXPECT_FALSE(screen->idleEffectsOn()) << "still off while the prizes are shown";
  bool accepted = false;
  UISystemTarotCardReward::OnClickAccept = [&accepted] { accepted = true; };
  ASSERT_TRUE(Tap(*popup, "Window/ButtonLayout/ButtonOK"));
  EXPECT_TRUE(accepted);
  StepUntil([screen] { return screen->idleEffectsOn(); }, 60);
}

TEST_F(TarotCardTest, AnUnaffordableDrawOffersGoldAndNeverReachesTheServer) {
  UISystemTarotCard* screen = Open(Account(0, 50), 12);
  for (const char* button : {"ButtonRoot/ButtonSummon", "ButtonRoot/ButtonBatchSummon"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Tap(*screen, button));
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(TapPopup("ButtonOK"));
    Step(30);
  }
  EXPECT_EQ(LogCount("UISystemPurchaseGoldPopup is not in this build"), 2);
  EXPECT_EQ(std::ranges::count(SentIds(), kDrawReward), 0);
}

// ---- Records ----------------------------------------------------------------------------

TEST_F(TarotCardTest, TheBoardShowsTheNewestFirstWithOtherPlayersNamesEscaped) {
  TestFrame load(kRecordLoad);
  load.I16(3);
  Record(load, 2, 0, 1000, u"Old");
  Record(load, 100, 555, 5, u"Ghost");  // no such hero: an empty line
  Record(load, 100, 109, 5, u"<b>Ann</b>");
  UISystemTarotCard* screen = Open(Account(3, 500), 12, &load);
  ASSERT_EQ(screen->records().size(), 3u);
  EXPECT_EQ(screen->records().front().mNickName, "<b>Ann</b>") << "the last read comes first";
  const std::string board = TextAt(*screen, "ButtonRoot/NotiBoard/Label");
  const std::string first = board.substr(0, board.find('\n'));
  EXPECT_EQ(first.find("<b>"), std::string::npos) << "another player's name opens no tag: " << first;
  EXPECT_NE(first.find("Ann"), std::string::npos);
  EXPECT_TRUE(first.ends_with(" won " + Localization::Get(PawnTable::Get(109)->mNameID))) << first;
  EXPECT_NE(board.find("\n\n"), std::string::npos) << "the unknown hero adds only its line break";
  EXPECT_TRUE(board.ends_with("Old won Gold x1000")) << board;
}

TEST_F(TarotCardTest, APushReplacesTheLastLineOnceTheBoardHoldsFiveAndALongerListKeepsItsLength) {
  struct Case {
    int loaded;
    std::size_t afterSixPushes;
  };
  LogInWith(Account(3, 500), 12);
  for (const Case c : {Case{0, 5}, Case{7, 7}}) {
    SCOPED_TRACE(c.loaded);
    TestFrame load(kRecordLoad);
    load.I16(static_cast<int16_t>(c.loaded));
    for (int i = 0; i < c.loaded; ++i) Record(load, 2, 0, 10, u"L" + std::u16string(1, u'0' + i));
    UISystemTarotCard* screen = OpenScreen(&load);
    for (int i = 1; i <= 6; ++i) {
      TestFrame push(kRecordUpdate);
      Deliver(*world, worldProxy, Record(push, 2, 0, i, u"P" + std::u16string(1, u'0' + i)));
    }
    ASSERT_EQ(screen->records().size(), c.afterSixPushes);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(screen->records()[i].mNickName, "P" + std::to_string(6 - i)) << "newest first";
    screen->Close(0.0f);
    StepUntil([] { return UISystemTarotCard::Current() == nullptr; });
  }
}

// A count beyond what its payload holds: the reply is refused before anything is read
// (the connection drops it as a malformed message) and the screen stays as it was.
TEST_F(TarotCardTest, ADrawReplyWhoseCountItsPayloadCannotHoldOpensNoPrizes) {
  UISystemTarotCard* screen = Open(Account(3, 500), 12);
  TestFrame draw(kDrawReward);
  Deliver(*world, worldProxy, draw.I32(500).I32(1));
  Step(200);
  EXPECT_TRUE(screen->lastPrizes().empty());
  EXPECT_FALSE(Shown(*screen, "Effect")) << "no effect for a refused draw";
  EXPECT_EQ(UISystem::Get<UISystemTarotCardReward>(), nullptr);
  EXPECT_EQ(UISystemTarotCard::Current(), screen);
}

TEST_F(TarotCardTest, ARecordListWhoseCountItsPayloadCannotHoldReadsNoRecord) {
  TestFrame records(kRecordLoad);
  records.I16(2);
  Record(records, 2, 0, 1, u"Ann");
  Record(records, 2, 0, 2, u"Bo");
  UISystemTarotCard* screen = Open(Account(3, 500), 12, &records);
  ASSERT_EQ(screen->records().size(), 2u);
  TestFrame overlong(kRecordLoad);
  overlong.I16(1000);
  Deliver(*world, worldProxy, Record(overlong, 2, 0, 3, u"Dee"));
  Step();
  EXPECT_EQ(screen->records().size(), 2u);
  EXPECT_EQ(screen->records().front().mNickName, "Bo");
  EXPECT_EQ(UISystemTarotCard::Current(), screen);
}

// ---- Picker and odds ----------------------------------------------------------------------

TEST_F(TarotCardTest, ThePickerSendsTheWishOnlyWhenItsSelectionChangedAndFiltersByFaction) {
  UISystemTarotCard* screen = Open(Account(3, 500), 12);
  UISystemTarotCard::PawnViewer* picker = screen->pawnViewer();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->mOrder, (std::vector<int32_t>{11, 12, 13}));
  EXPECT_EQ(picker->mSelectId, 12);
  EXPECT_EQ(screen->boardPawn()->kind(), 110);

  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonSwitchPawn"));
  EXPECT_TRUE(Shown(*screen, "Content"));
  ASSERT_TRUE(Tap(*screen, "Content/Background/ButtonClose"));
  EXPECT_FALSE(Shown(*screen, "Content"));
  EXPECT_TRUE(SentI32(kWishUpdate).empty()) << "nothing changed";

  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonSwitchPawn"));
  picker->OnTapCell(13);
  picker->OnTapCell(13);  // the selected cell: nothing more
  EXPECT_EQ(picker->mSelectId, 13);
  EXPECT_FALSE(picker->mPawnList.at(12)->mSelected);
  EXPECT_TRUE(picker->mPawnList.at(13)->mSelected);
  EXPECT_EQ(screen->boardPawn()->kind(), 112) << "the board shows the selected hero";
  ASSERT_TRUE(Tap(*screen, "Content/Background/ButtonClose"));
  EXPECT_EQ(SentI32(kWishUpdate), (std::vector<int32_t>{13}));

  // A faction tab shows only its heroes' cards; tab 0 all of them.
  const int32_t faction = static_cast<int32_t>(PawnTable::Get(110)->mFaction);
  picker->SetFaction(faction);
  for (int32_t key : picker->mOrder) {
    const auto& cell = *picker->mPawnList.at(key);
    EXPECT_EQ(cell.root->activeSelf(), cell.faction == faction) << key;
  }
  picker->SetFaction(0);
  for (int32_t key : picker->mOrder) EXPECT_TRUE(picker->mPawnList.at(key)->root->activeSelf()) << key;
}

// The board's hero card and a long press on a picker cell show the card's hero in the
// handbook (not in this build: logged), the idle effects off until it is over; the
// release that ends a long press selects nothing.
TEST_F(TarotCardTest, TheBoardsHeroCardAndALongPressShowTheHeroWithTheIdleEffectsOff) {
  UISystemTarotCard* screen = Open(Account(3, 500), 12);
  ASSERT_TRUE(screen->idleEffectsOn());
  ASSERT_TRUE(Tap(*screen, "MerchCardGroup/CardPawn"));
  EXPECT_EQ(LogCount("UISystemPawnHandbookDetail is not in this build"), 1);
  EXPECT_FALSE(screen->idleEffectsOn());
  EXPECT_FALSE(Shown(*screen, "MerchCardGroup/CardSpecial/TarotEffectGold"));
  StepUntil([screen] { return screen->idleEffectsOn(); }, 60);

  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonSwitchPawn"));
  GameObject* cell = screen->pawnViewer()->mPawnList.at(13)->root.Get();
  ASSERT_NE(cell, nullptr);
  glm::vec2 at{};
  ASSERT_TRUE(UITestDriver::ScreenCenter(*cell, at));
  UITestDriver::PointerDown(at);
  Step(45);  // 0.75 s: past the long-press time
  UITestDriver::PointerUp(at);
  Step();
  EXPECT_EQ(LogCount("UISystemPawnHandbookDetail is not in this build"), 2);
  EXPECT_EQ(screen->pawnViewer()->mSelectId, 12) << "a long press is not a tap";
  UITestDriver::TapPoint(at);
  Step();
  EXPECT_EQ(screen->pawnViewer()->mSelectId, 13) << "the next tap selects";
}

// An odds text: a hero card's share as a whole percent, any other up to four decimals
// without trailing zeros.
TEST(TarotRatioTextTest, WholeOrUpToFourDecimalsWithoutTrailingZeros) {
  const struct {
    float ratio;
    bool whole;
    const char* text;
  } cases[] = {{0.02f, true, "2"},       {0.0249f, true, "2"},
               {0.25f, false, "25"},     {20.0f / 93.0f, false, "21.5054"},
               {0.0001f, false, "0.01"}, {0.155f, false, "15.5"}};
  for (const auto& c : cases)
    EXPECT_EQ(UISystemTarotCard::RatioText(c.ratio, c.whole), std::string(c.text) + "<size=85%>%</size>") << c.ratio;
}

TEST_F(TarotCardTest, TheOddsPanelListsOnlyTheWishedHeroCardAndClosesBeforeTheScreen) {
  UISystemTarotCard* screen = Open(Account(3, 500), 12);
  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonRatio"));
  UIModuleTarotCardRatioViewer* viewer = screen->ratioViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->shown());
  std::vector<int32_t> keys;
  for (const auto& entry : viewer->entries()) keys.push_back(entry->mKeyId);
  EXPECT_EQ(keys, (std::vector<int32_t>{1, 12, 21, 22, 23, 24, 25, 26, 27, 28})) << "table order, hero card 12 only";
  auto ratioOf = [&](int32_t key) {
    for (const auto& entry : viewer->entries())
      if (entry->mKeyId == key) return entry->mRatioLabel->text();
    return std::string("<none>");
  };
  // Normal cards: weight over the normal weights summed (10000).
  EXPECT_EQ(ratioOf(1), "0.01<size=85%>%</size>");
  EXPECT_EQ(ratioOf(12), "2<size=85%>%</size>");
  EXPECT_EQ(ratioOf(21), "25<size=85%>%</size>");
  EXPECT_EQ(ratioOf(28), "3<size=85%>%</size>");

  // The list is as tall as its rows, so its scroll view reaches the last one.
  GameObject* layout = screen->gameObject().Find("RewardRatio/Content/Viewport/Layout");
  ASSERT_NE(layout, nullptr);
  const auto* grid = layout->GetComponent<GridLayoutGroup>();
  const float rows = static_cast<float>(keys.size());
  const float lastRowBottom = grid->padding().z + rows * grid->cellSize().y + (rows - 1.0f) * grid->spacing().y;
  EXPECT_GE(layout->GetComponent<RectTransform>()->rect().height, lastRowBottom);

  // The dimmer keeps taps off the screen behind; the panel's own close shuts it.
  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonClose"));
  EXPECT_TRUE(viewer->shown());
  EXPECT_FALSE(screen->closing());
  ASSERT_TRUE(Tap(*screen, "RewardRatio/ButtonClose"));
  EXPECT_FALSE(viewer->shown());
  EXPECT_FALSE(screen->closing()) << "only the panel closed";
  Step(40);
  EXPECT_FALSE(Shown(*screen, "RewardRatio"));

  // The screen's close (also the back key) shuts an open panel first.
  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonRatio"));
  ASSERT_TRUE(viewer->shown());
  screen->OnButtonClose();
  EXPECT_FALSE(viewer->shown());
  EXPECT_FALSE(screen->closing());
  Step(40);
  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonClose"));
  EXPECT_TRUE(screen->closing());
}

// A hero among the prizes: its cell's hero button opens the handbook card of the hero as
// one just obtained, the prize's kind at its rarity.
TEST_F(TarotCardTest, APrizeHerosButtonOpensItsHandbookCardAsJustObtained) {
  RegisterHeroesComponents();
  UISystemTarotCard* screen = Open(Account(0, 1000), 12);
  ASSERT_TRUE(Tap(*screen, "ButtonRoot/ButtonSummon"));
  ASSERT_TRUE(TapPopup("ButtonOK"));
  Deliver(*world, worldProxy, TestFrame(kDrawReward).I32(2).I32(21).I32(12));  // silver, the hero card 12
  StepUntil([] { return UISystem::Get<UISystemTarotCardReward>() != nullptr; }, 200);
  Step(20);
  UISystemTarotCardReward* popup = UISystem::Get<UISystemTarotCardReward>();
  ASSERT_NE(popup, nullptr);
  GameObject* heroButton = nullptr;
  for (Button* button : popup->gameObject().GetComponentsInChildren<Button>(false))
    if (button->gameObject().name() == "ButtonPawn") heroButton = &button->gameObject();
  ASSERT_NE(heroButton, nullptr) << "the hero's cell carries the button";
  // The cells share their name: the tap goes to the button's place on the screen.
  glm::vec2 at;
  ASSERT_TRUE(UITestDriver::ScreenCenter(*heroButton, at));
  UITestDriver::TapPoint(at);
  StepUntil([] { return UISystem::Get<UISystemPawnHandbookDetail>() != nullptr; }, 30);
  ASSERT_NE(UISystem::Get<UISystemPawnHandbookDetail>(), nullptr);
  EXPECT_EQ(UISystemPawnHandbookDetail::mode(), UISystemPawnHandbookDetail::Mode::AddPawn);
  const auto& shown = UISystemPawnHandbookDetail::shownPawn();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->instance().mKind, 110);
  EXPECT_EQ(shown->instance().mRarity, 5);
  EXPECT_EQ(LogCount("no hero handbook screen"), 0);
}

}  // namespace tarot_card_tests
