// The summon hall's side panels after a login against the scripted servers: the rate
// viewer (qualities, pity streaks, halves to even, the faction notice), the faction
// switch (free, paid with gold, refused), and the appointment helper and selector
// (chance steps, faction filter, the choice sent only when it changed).

#include <algorithm>
#include <string>
#include <vector>

#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "login/SummonScreensFixture.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/FakeClock.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "summon/SummonComponents.h"
#include "summon/UIModuleSummonAppointHelper.h"
#include "summon/UIModuleSummonAppointSelector.h"
#include "summon/UIModuleSummonRateViewer.h"
#include "summon/UIModuleSummonSwitchViewer.h"
#include "summon/UISystemSummon.h"
#include "support/SampleTables.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace summon_appoint_tests {

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kFactionUpdate = 6051;
constexpr uint16_t kFactionSwitch = 6052;
constexpr uint16_t kAppointUpdate = 6072;
constexpr uint16_t kAppointSetPawn = 6073;
constexpr int64_t kNow = 1767000000;  // the server time the login delivers

constexpr const char* kTexts =
    "summon_pawn_by_quality={0} hero\npawn_quality_1=Common\npawn_quality_2=Rare\npawn_quality_3=Epic\n"
    "summon_rate_notice={0}|{1}|{2}\nfaction_title_1=Red\nfaction_title_2=Green\nfaction_title_3=Blue\n"
    "summon_switch_notice1=Pay {0} for {1}?\nnot_enough_summon_gold_resource=Short of gold\n"
    "appoint_help_statuslabel=Count {0}\n";

// A normal pool 7 whose rarities 1, 3 and 5 weigh 500, 375 and 125 of 1000, rarity 5
// lucky (+10% a streak, up to 3), and a faction pool 9 with the same weights.
constexpr const char* kPools =
    "7 31001 0 0 0 0 0 0 0 1 1 0 0 summon_pool_1 prefab/summon 5 0.1 3 125 875 1 101 0 500 0 375 0 125 0 0 0 0 0\n"
    "9 31001 0 5 0 0 0 0 0 1 1 0 0 summon_pool_faction prefab/summon 5 0.1 3 125 875 1 101 0 500 0 375 0 125 0 0 0 0 "
    "0\n"
    "20000 31003 0 9 0 0 0 0 0 30 1 0 0 summon_pool_20000 prefab/summon 5 0.0 0 0 0 1 103 0 0 0 0 40 0 0 0 0 0 0";

std::string Account(int chapter, int64_t gold) {
  return "{mCreateDay=-10 mCurrentChapter=" + std::to_string(chapter) +
         " mLevel=30 mLastFreePullTime=" + std::to_string(kNow + 3600) + " mMoney=[5000, " + std::to_string(gold) +
         "] mSummon=[9, 0] mGuideStep=5}";
}

// The faction record: current period, chosen faction, end of the period and the
// unlocked factions (their ids).
TestFrame Faction(int32_t init, int32_t select, int64_t end, std::vector<int> unlocked) {
  TestFrame frame(kFactionUpdate);
  frame.I32(4711).I32(init).I32(select).I64(end);
  for (int i = 0; i < 8; ++i) frame.U8(std::ranges::find(unlocked, i) != unlocked.end() ? '1' : '0');
  return frame;
}

// An appointment record: pool, appointed hero, used and total chances, rarity count.
TestFrame Appointment(int32_t pool, int32_t hero, int16_t used, int16_t total, int16_t rarityCount) {
  TestFrame frame(kAppointUpdate);
  frame.I32(pool).I32(hero).I16(used).I16(total).I16(rarityCount).I64(kNow);
  return frame;
}

class SummonPanelTest : public SummonScreensFixture {
 protected:
  SummonPanelTest() : SummonScreensFixture(kTexts) {}
  ~SummonPanelTest() override {
    RegisteredScreen::RegisterShow("UISystemSummon", nullptr);
    UISystemSummon::SetDisplaySpecificPool(0);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  UISystemSummon* OpenHall(const std::string& account, int32_t pool) {
    world = &LogIn(account);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world->Expect(kAlertNotify);
    SummonPoolTable table;
    table.Load(kPools, false);
    EXPECT_TRUE(ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::Summon), pool));
    StepUntil([] {
      UISystemSummon* hall = UISystem::Get<UISystemSummon>();
      return hall && hall->LoadFinish();
    });
    (void)Sent();
    hall = UISystem::Get<UISystemSummon>();
    return hall;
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
  // The i32 fields of each request of the id sent since the last look.
  std::vector<std::vector<int32_t>> SentOf(uint16_t id) {
    std::vector<std::vector<int32_t>> requests;
    for (const ReceivedFrame& frame : Sent()) {
      if (frame.id != id) continue;
      const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
      NetReader reader(body);
      std::vector<int32_t> fields;
      while (reader.Remaining() >= 4) fields.push_back(reader.ReadI32());
      requests.push_back(fields);
    }
    return requests;
  }
  void Deliver(const TestFrame& frame) { CastleRoadFixture::Deliver(*world, worldProxy, frame); }
  std::string TextAt(const std::string& path) const {
    Text* text = hall->gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  bool Shown(const std::string& path) const {
    GameObject* object = hall->gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  bool Tap(const std::string& path, int frames = 4) {
    const bool found = UITestDriver::TapPath(hall->gameObject().Path() + "/" + path);
    Step(frames);
    return found;
  }
  bool TapPopup(const char* button) {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return false;
    const bool found = UITestDriver::TapPath(box->gameObject().Path() + "/Window/ButtonLayout/" + button);
    Step(4);
    return found;
  }
  std::string PopupText() const {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return "<no popup>";
    std::string shown;
    for (const char* path : {"Window/TextField", "Window/Text"})
      if (Text* text = box->gameObject().GetComponentAt<Text>(path)) shown += text->text();
    return shown;
  }
  template <class T>
  T* Panel(const char* name) const {
    return hall->gameObject().GetComponentAt<T>(name);
  }

  TestConnection* world = nullptr;
  UISystemSummon* hall = nullptr;
};

// ---- Rate viewer ------------------------------------------------------------------------

TEST_F(SummonPanelTest, RatesShowQualitiesOneToThreeRaisedByTheStreakUpToItsMaximumWithHalvesToEven) {
  ASSERT_NE(OpenHall(Account(1002, 500), 7), nullptr);
  ASSERT_EQ(hall->currentPoolIndex(), 7);
  const std::string rows = "RateViewer/Window/RarityRate/RarityRates/";
  auto rates = [&] {
    // Child 0 is the top quality.
    return TextAt(rows + "Quality1/Rate") + " " + TextAt(rows + "Quality2/Rate") + " " + TextAt(rows + "Quality3/Rate");
  };
  struct Case {
    int32_t streak;
    const char* shown;  // qualities 1, 2, 3 (rarities 1, 3, 5)
  };
  // Streak 0: the plain weights (37.5 -> 38 and 12.5 -> 12, halves to even). Streak 2:
  // rarity 5 up by 20%, the 25 weight gained taken off the rest. Streak 3 and beyond: the
  // raise stops at +30%, and the 37.5 weight gained rounds to 38.
  const Case cases[] = {{0, "50 38 12"}, {2, "49 36 15"}, {3, "48 36 16"}, {40, "48 36 16"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    Deliver(TestFrame(31).I32(7).I32(c.streak).I64(0).I64(kNow + 3600).I32(0));
    ASSERT_TRUE(Tap("SummonPoolViewer/ButtonViewRate"));
    ASSERT_TRUE(Shown("RateViewer/Window"));
    std::string expected;
    for (const char* p = c.shown; *p; ++p)
      expected += *p == ' ' ? std::string("<size=85%>%</size> ") : std::string(1, *p);
    EXPECT_EQ(rates(), expected + "<size=85%>%</size>");
    ASSERT_TRUE(Tap("RateViewer/Window/ButtonClose", 6));
    EXPECT_FALSE(Shown("RateViewer")) << "deactivated 0.5 s after closing";
  }
  EXPECT_EQ(TextAt(rows + "Quality1/Desc"), "Common hero");
  EXPECT_EQ(TextAt(rows + "Quality3/Desc"), "Epic hero");
  Text* top = hall->gameObject().GetComponentAt<Text>(rows + "Quality3/Rate");
  EXPECT_TRUE(top->color() == UIModuleSummonRateViewer::RarityColor[2]) << "the top quality in its colour";
  EXPECT_FALSE(Shown("RateViewer/Window/FactionLabel")) << "an ordinary pool has no notice";
  const float shrunk = hall->gameObject().GetComponentAt<RectTransform>("RateViewer/Window")->sizeDelta().y;

  // A pool kind without a table row leaves every label as it was.
  auto* viewer = Panel<UIModuleSummonRateViewer>("RateViewer");
  viewer->SetViewPool(12345);
  viewer->TransitionIn();
  EXPECT_EQ(rates(), "48<size=85%>%</size> 36<size=85%>%</size> 16<size=85%>%</size>");

  // The faction pool: the notice of the period, counting down, with the next faction
  // (Blue -> Red, Red -> Green); the window back to its full height.
  viewer->TransitionOut();
  Step(6);
  Deliver(Faction(3, 3, kNow + 3661, {}));
  hall->SetPoolKind(9);
  ASSERT_TRUE(Tap("SummonPoolViewer/ButtonViewRate"));
  EXPECT_EQ(TextAt("RateViewer/Window/FactionLabel"), "Blue|01:01:01|Red");
  EXPECT_GT(hall->gameObject().GetComponentAt<RectTransform>("RateViewer/Window")->sizeDelta().y, shrunk);
  ServerReplication::RecordServerTime(kNow + 61);
  Step(11);
  EXPECT_EQ(TextAt("RateViewer/Window/FactionLabel"), "Blue|01:00:00|Red") << "the hall's tick counts down";
  Deliver(Faction(1, 1, kNow + 100, {}));
  Step(11);
  EXPECT_EQ(TextAt("RateViewer/Window/FactionLabel"), "Red|00:00:39|Green");
  // The period over: the notice keeps its last text.
  ServerReplication::RecordServerTime(kNow + 100);
  Step(11);
  EXPECT_EQ(TextAt("RateViewer/Window/FactionLabel"), "Red|00:00:39|Green");
}

// ---- Faction switch ---------------------------------------------------------------------

TEST_F(SummonPanelTest, FactionCellsSwitchFreeWhenUnlockedForFiveHundredGoldWhenLockedAndNeverWhenChosen) {
  ASSERT_NE(OpenHall(Account(1002, 500), 9), nullptr);
  // Green chosen, Red unlocked, Blue locked; Blue has no sprites of its own.
  Deliver(Faction(1, 2, kNow + 3600, {1}));
  auto* viewer = Panel<UIModuleSummonSwitchViewer>("SwitchViewer");
  std::erase_if(viewer->FactionSprites, [](const auto& entry) { return entry.FactionId == 3; });
  ASSERT_TRUE(Tap("SummonPoolViewer/ButtonSwitch"));
  const std::string group = "SwitchViewer/Window/FactionGroup/";
  auto sprite = [&](const std::string& path) {
    return hall->gameObject().GetComponentAt<Image>(group + path)->sprite();
  };
  EXPECT_EQ(sprite("Faction1/Normal/ImgPawn"), "UI/Faction/Red");
  EXPECT_EQ(sprite("Faction2/Select/ImgPawn"), "UI/Faction/Green");
  EXPECT_EQ(sprite("Faction3/Normal/ImgPawn"), "UI/Faction/Red") << "the first entry stands in";
  EXPECT_FALSE(Shown(group + "Template"));
  EXPECT_TRUE(Shown(group + "Faction2/Select"));
  EXPECT_FALSE(Shown(group + "Faction2/Normal"));
  EXPECT_EQ(TextAt(group + "Faction2/Select/Time/Label"), "01:00:00");
  for (int faction : {1, 3}) {
    SCOPED_TRACE(faction);
    const bool locked = faction == 3;
    const std::string cell = group + "Faction" + std::to_string(faction) + "/Normal";
    EXPECT_TRUE(Shown(cell));
    EXPECT_EQ(Shown(cell + "/Price"), locked);
    EXPECT_EQ(Shown(cell + "/Time"), !locked);
    EXPECT_EQ(hall->gameObject().GetComponentAt<Image>(cell)->hasCustomMaterial(), locked) << "locked is grey";
  }
  EXPECT_EQ(TextAt(group + "Faction3/Normal/Price/Label"), "<sprite name=money_1> 500");

  // The chosen faction ignores taps, even though its state character is not '1'.
  ASSERT_TRUE(Tap(group + "Faction2/Select"));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  // An unlocked faction switches at once.
  ASSERT_TRUE(Tap(group + "Faction1/Normal"));
  EXPECT_EQ(SentOf(kFactionSwitch), (std::vector<std::vector<int32_t>>{{1}}));
  // The answer (with no new record yet) lifts the input block and changes nothing.
  Deliver(TestFrame(kFactionSwitch));
  EXPECT_TRUE(Shown(group + "Faction2/Select"));
  // A locked one with exactly 500 gold: a confirmation first, the switch on its OK.
  ASSERT_TRUE(Tap(group + "Faction3/Normal"));
  EXPECT_EQ(PopupText(), "Pay 500 for Blue?");
  EXPECT_TRUE(SentOf(kFactionSwitch).empty());
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(SentOf(kFactionSwitch), (std::vector<std::vector<int32_t>>{{3}}));
  Deliver(TestFrame(kFactionSwitch));
  // With 499 the gold purchase is offered instead, and nothing is sent.
  Deliver(TestFrame(18).I16(1).I64(499).I64(0));
  ASSERT_TRUE(Tap(group + "Faction3/Normal"));
  EXPECT_EQ(PopupText(), "Short of gold");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_TRUE(SentOf(kFactionSwitch).empty());
  EXPECT_FALSE(LogLinesHolding("UISystemPurchaseGoldPopup").empty()) << "the gold purchase is offered";

  // The server's update, then the switch's answer: the cells follow the new record.
  Deliver(Faction(1, 3, kNow + 3600, {1, 3}));
  EXPECT_TRUE(Shown(group + "Faction2/Select")) << "only the answer refreshes the cells";
  Deliver(TestFrame(kFactionSwitch));
  EXPECT_TRUE(Shown(group + "Faction3/Select"));
  EXPECT_TRUE(Shown(group + "Faction2/Normal/Price"));
  ASSERT_TRUE(Tap("SwitchViewer/Window/ButtonClose", 6));
  EXPECT_FALSE(Shown("SwitchViewer"));
}

// ---- Appointment ------------------------------------------------------------------------

TEST_F(SummonPanelTest, TheHelperListsTheThreeStepsAndMarksTheStepOfTheRarityCount) {
  ASSERT_NE(OpenHall(Account(1002, 500), 20000), nullptr);
  struct Case {
    int32_t pool;
    int16_t rarityCount;
    int current;
  };
  // No appointment pool on the record marks step 0 whatever the count.
  const Case cases[] = {{20000, 9, 0}, {20000, 10, 1}, {20000, 19, 1}, {20000, 20, 2}, {20000, 300, 2}, {0, 25, 0}};
  auto* helper = Panel<UIModuleSummonAppointHelper>("AppointHelper");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rarityCount);
    Deliver(Appointment(c.pool, 109, 0, 3, c.rarityCount));
    ASSERT_TRUE(Tap("SummonPoolViewer/ButtonAppointQuality/AppointHelp/ChanceCount"));
    ASSERT_EQ(helper->entries().size(), 3u) << "rebuilt, not added to";
    for (int step = 0; step < 3; ++step) {
      const UIModuleSummonAppointHelper::ChanceEntry& entry = helper->entries()[static_cast<size_t>(step)];
      EXPECT_EQ(entry.mCurrent, step == c.current) << step;
      EXPECT_EQ(entry.mRateDesc->text(), std::to_string(step * 10));
      EXPECT_EQ(entry.mRateNum->text(), std::to_string(step + 1));
    }
    EXPECT_EQ(TextAt("AppointHelper/Window/Caption2/CurStatus/Label"), "Count " + std::to_string(c.rarityCount));
    ASSERT_TRUE(Tap("AppointHelper/Window/ButtonLayout/ButtonCancel", 6));
    EXPECT_FALSE(Shown("AppointHelper"));
  }
  // The merge feature is locked at this chapter: its lock message, the panel stays.
  ASSERT_TRUE(Tap("SummonPoolViewer/ButtonAppointQuality/AppointHelp/ChanceCount"));
  ASSERT_TRUE(Tap("AppointHelper/Window/ButtonLayout/ButtonOK", 6));
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_TRUE(Shown("AppointHelper/Window"));
  EXPECT_TRUE(LogLinesHolding("action 30").empty());
}

TEST_F(SummonPanelTest, TheSelectorFiltersByFactionAndSendsTheChoiceOnlyWhenItChanged) {
  ASSERT_NE(OpenHall(Account(1002, 500), 20000), nullptr);
  Deliver(Appointment(20000, 109, 1, 3, 10));
  const std::string select = "SummonPoolViewer/ButtonAppointQuality/Template";
  ASSERT_TRUE(Tap(select));
  auto* selector = Panel<UIModuleSummonAppointSelector>("AppointSelector");
  ASSERT_NE(selector->viewer(), nullptr);
  EXPECT_EQ(TextAt("AppointSelector/Window/Title/CountLabel"), "2/3");
  EXPECT_EQ(selector->selectedPawnKind(), 109) << "starts from the appointed hero";
  const auto& cells = selector->viewer()->cells();
  ASSERT_EQ(cells.size(), 3u) << "every appointable hero, keyed by row";
  for (const auto& [key, cell] : cells) EXPECT_FALSE(cell->selected()) << "no cell highlighted at first";

  // OK on the appointed hero: nothing sent, the panel closes 0.3 s later all the same.
  ASSERT_TRUE(Tap("AppointSelector/Window/ButtonLayout/ButtonOK", 2));
  EXPECT_TRUE(Shown("AppointSelector"));
  Step(8);
  EXPECT_FALSE(Shown("AppointSelector"));
  EXPECT_TRUE(SentOf(kAppointSetPawn).empty());

  // The tab of hero 110's faction hides the others; choosing 110 brings every cell back
  // under the "all" tab, 110 still highlighted.
  ASSERT_TRUE(Tap(select));
  const int faction = static_cast<int>(PawnTable::Get(110)->mFaction);
  const std::string content = "AppointSelector/Window/AppointContent/";
  ASSERT_TRUE(Tap(content + "FactionFilter/Tab" + std::to_string(faction)));
  EXPECT_EQ(selector->viewer()->filteredFaction(), faction);
  for (const auto& [key, cell] : cells)
    EXPECT_EQ(cell->shown(), static_cast<int>(PawnTable::Get(cell->pawnKind())->mFaction) == faction) << key;
  ASSERT_TRUE(Tap(content + "Scroll/Viewport/Layout/Cell2"));
  EXPECT_EQ(selector->viewer()->filteredFaction(), 0);
  for (const auto& [key, cell] : cells) {
    EXPECT_TRUE(cell->shown()) << key;
    EXPECT_EQ(cell->selected(), key == 2) << key;
  }
  EXPECT_TRUE(Shown(content + "Scroll/Viewport/Layout/Cell2/HighlightTemplate"));
  EXPECT_EQ(selector->selectedPawnKind(), 110);
  // Another cell moves the highlight.
  ASSERT_TRUE(Tap(content + "Scroll/Viewport/Layout/Cell3"));
  EXPECT_FALSE(cells.at(2)->selected());
  ASSERT_TRUE(Tap(content + "Scroll/Viewport/Layout/Cell2"));
  ASSERT_TRUE(Tap("AppointSelector/Window/ButtonLayout/ButtonOK", 12));
  EXPECT_EQ(SentOf(kAppointSetPawn), (std::vector<std::vector<int32_t>>{{20000, 2, 110}}));
  EXPECT_FALSE(Shown("AppointSelector"));
  Deliver(TestFrame(kAppointSetPawn));  // the answer lifts the input block

  // The choice stays for the next opening; more chances used than granted show 0 left.
  Deliver(Appointment(20000, 109, 5, 3, 10));
  ASSERT_TRUE(Tap(select));
  EXPECT_EQ(TextAt("AppointSelector/Window/Title/CountLabel"), "0/3");
  EXPECT_EQ(selector->selectedPawnKind(), 110);
  EXPECT_TRUE(cells.at(2)->selected());
}

}  // namespace summon_appoint_tests
