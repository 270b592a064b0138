// The Ranging boss screen built from its scene over the sample tables, on a world
// connection to a loopback server that records what the screen sends, with the device's
// clock in a zone far from the server's: the catalog and countdown of the week, the
// attempts left, the sweep's lock tip, the sweep and recharge roads with their frames,
// and the boss models that load while the player flips through the catalogs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "core/ABM.h"
#include "model/AccountInfo.h"
#include "model/WireBlob.h"
#include "modes/ranging/RangingComponents.h"
#include "modes/ranging/UISystemRanging.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/AppFolders.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/RenderTexture.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalCampaignTestAccess.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/ConfigurationBody.h"
#include "support/SampleTables.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/VipLevel.h"
#include "support/WorldLink.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/RangingTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace ranging_screen_tests {

using WeekDays = UISystemRanging::WeekDays;
// Each row is one catalog and its three cells are week days, 0 being Sunday. Days 1 to 6 open one
// catalog each, while day 0 stands in all three rows, so it is the day on which the choice between
// several open catalogs shows.
constexpr WeekDays kSampleWeek = {{{1, 4, 0}, {2, 5, 0}, {3, 6, 0}}};
constexpr int32_t kToday = 20450;
constexpr uint16_t kUseTicket = 1008;
constexpr uint16_t kRecharge = 156;
// 2026-01-01 02:00 UTC: 10:00 of that day in the server's zone, 21:00 of the day before
// on a device five hours behind UTC.
constexpr int64_t kServerNow = 1767232800;
// 10:00 as 36000 seconds into the server's day, which leaves 50400 seconds, or 14 hours, to its
// midnight. The countdowns below start from that remainder.
constexpr int64_t kServerSecondsOfDay = 10 * 3600;

// Puts shared state (clock, server time, tables, account, week) into a known condition before each
// test and takes it down afterwards. The defaults are VIP 3, week day 4 and the sample week, so a
// screen opened without further setup starts on catalog 0, open today, and only a chapter record
// is needed to unlock the sweep. Tests that look at traffic must call Connect() first.
class RangingScreenTest : public ScreenTest {
 protected:
  RangingScreenTest() {
    // The fake clock goes in before the server time is recorded, so that both start from the same
    // instant and a later Advance() moves the server time the screen counts from.
    Clock::Install(mClock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kServerNow);
    RegisterUIWidgetsComponents();
    RegisterRangingComponents();
    LoadSampleTables();
    // Short texts let the tests compare whole labels. Each {0} is filled by the screen, so "Sweep
    // at VIP {0}" is expected as "Sweep at VIP 3".
    Localization::Load(
        "ranging_catalog_0=Grove\nranging_catalog_1=Hold\nranging_catalog_2=Spire\n"
        "weekday_0=Sun\nweekday_1=Mon\nweekday_2=Tue\nweekday_3=Wed\nweekday_4=Thu\nweekday_5=Fri\nweekday_6=Sat\n"
        "ranging_availability=Open {0}\nranging_end_cooldown=Ends {0}\nranging_begin_cooldown=Starts {0}\n"
        "ranging_remain_daily=Left {0}\nraing_use_ticket_lock_tips=Sweep at VIP {0}\n"
        "ranging_no_attempt_left=No attempts\nranging_recharge_confirm=Buy for {0}?\n"
        "ranging_recharge_remain=Buys left {0}\nranging_recharge_vip_limit=VIP limit\n"
        "purchase_not_enough_money=Short of money\nuse_battle_ticket_inapplicable_para=Not cleared\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    LocalPlayer::Clear();
    LocalPlayer::Setup(4711, 7);
    SetVip(3);
    SetCalendar(4);
    SetWeek(kSampleWeek);
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    // Stands in for the real gold purchase screen and only counts its openings. The lambda holds
    // this fixture's address, so the destructor has to unregister it before the fixture is gone.
    RegisteredScreen::RegisterShow("UISystemPurchaseGoldPopup",
                                   [this](const RegisteredScreen::ShowArguments&) { ++mGoldPurchaseOpened; });
  }
  ~RangingScreenTest() override {
    RegisteredScreen::RegisterShow("UISystemPurchaseGoldPopup", nullptr);
    ServerRequest::SetInputBlocker(nullptr);
    // Tests that never connected have a null client and nothing to disconnect. The world proxy is
    // shared by the whole process, so it gets two updates after the disconnect instead of leaving
    // that work to the next test.
    if (mClient) {
      ServerProxyManager::DisconnectWithWorldServer();
      mWorld.Update(0.0f);
      mWorld.Update(0.0f);
    }
    LocalCampaignTestAccess::chapterRecords().clear();
    LocalVip::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  static DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }
  static void SetVip(int32_t level) { test_support::SetVipLevel(level); }
  // Feeds the day sync through the real handler. In order: the service day, the instant that day
  // ends, the week and month counts, the week day and the day of the month. 50400 seconds after
  // 10:00 is the server's midnight.
  static void SetCalendar(int16_t weekDay, int32_t dayOfService = kToday) {
    WireBlob body;
    body.I32(dayOfService).I64(kServerNow + 50400).I32(2922).I32(672).I16(weekDay).I16(1);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // Writes the week into an otherwise empty configuration message, so the screen gets it by the
  // same load as in play. The assertions need a function returning void, and a failed one leaves
  // only this helper, not the test that called it.
  static void SetWeek(const WeekDays& days) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    // The position of the first week day cell is looked up by its effect on the parsed
    // configuration, so the test does not depend on a fixed offset when fields before it change.
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mRangingModule.mRangingWeekDay[0][0] == 1; });
    ASSERT_LT(at, body.size());
    WireBlob week;
    for (const auto& row : days)
      for (int32_t day : row) week.I32(day);
    // Overwrites nine i32 values, 36 bytes, in place. The message keeps its length, so everything
    // after the week still parses where it did.
    std::copy(week.bytes().begin(), week.bytes().end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
    // Reading all nine cells back proves that the whole grid landed in row order, where the lookup
    // above only vouches for the first cell.
    ASSERT_EQ(ServerReplication::rangingModule().mRangingWeekDay, days);
  }
  // The count is attempts already used and the recharges are attempts bought. Both matter only
  // while the stored day is today. This writes the account directly and does not redraw an open
  // screen.
  static void SetAttempts(int32_t day, int16_t count, int16_t recharges) {
    account().mRangingLastParticipateDay = day;
    account().mRangingDailyCount = count;
    account().mRangingDailyRechargeCount = recharges;
  }
  // Marks the chapter as completed, rather than removing it: a record carrying its own chapter id
  // is what unlocks the sweep in the tests below.
  static void ClearChapter(int32_t chapter) { LocalCampaignTestAccess::chapterRecords()[chapter].mChapter = chapter; }

  // Returns a value, so it can only use a non-fatal check. Callers assert on the result themselves
  // before using it.
  UISystemRanging* Open() {
    UISystemRanging::Show();
    Step(5);
    UISystemRanging* screen = UISystem::Get<UISystemRanging>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // A missing screen or label yields a marker with the path in it, so a failed comparison names
  // what was not found instead of crashing.
  static std::string TextOf(const UISystemRanging* screen, const char* path) {
    const Text* text = screen ? screen->gameObject().GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no " + std::string(path) + ">";
  }
  // Looks at the whole parent chain, so an object inside a hidden popup counts as hidden. An
  // absent object also gives false, so a false result does not tell the two apart.
  static bool Shown(const UISystemRanging* screen, const char* path) {
    const GameObject* object = screen ? screen->gameObject().Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }
  static bool Interactable(const UISystemRanging* screen, const char* path) {
    const Button* button = screen ? screen->gameObject().GetComponentAt<Button>(path) : nullptr;
    return button && button->interactable();
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  // The path is relative to the screen, which must not be null. The steps afterwards let the tap
  // take effect before the caller checks anything.
  bool TapIn(const UISystemRanging* screen, const std::string& path) {
    const bool found = Tap(screen->gameObject().Path() + "/" + path);
    Step(3);
    return found;
  }

  void Connect() { test_support::ConnectWorld(mServer, mWorld, mClient); }
  // Each call hands over the frames that arrived since the previous one, so tests call it once
  // after opening to drop the opening traffic. It dereferences the client and therefore needs
  // Connect() first.
  std::vector<ReceivedFrame> Sent() { return test_support::SentSinceLastLook(mWorld, *mClient); }

  // Starts at the server's instant expressed in ticks, with the zone given in minutes: -300 is
  // five hours behind UTC. Member initializers run before the constructor's body, which installs
  // this clock.
  std::shared_ptr<FakeClock> mClock =
      std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kServerNow * DateTime::kTicksPerSecond, -300);
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  int mGoldPurchaseOpened = 0;
};

// The week's cases: the first catalog, whether it is open, the end of today's run of open
// days or the next open day round the week, and the countdown at 10:00.
TEST(RangingCalendarTest, CatalogScheduleAndCountdownOverTheWeek) {
  const WeekDays runOfThree = {{{1, 2, 3}, {2, 5, 0}, {3, 6, 0}}};
  // Catalog 0 is open on days 5, 6 and 0, a run that crosses the end of the week and whose cells
  // are not in running order. Catalog 1 has the same days in running order, and both must give the
  // same end.
  const WeekDays wrapping = {{{0, 5, 6}, {5, 6, 0}, {3, 3, 3}}};
  // An open catalog counts to the end of its last day, a closed one to the start of its next. Day
  // 1 with a run to day 3 is two days ahead plus today's, 3 * 86400 - 36000 = 223200 seconds;
  // closed on day 3 until day 5 is 2 * 86400 - 36000 = 136800.
  const int64_t s = kServerSecondsOfDay, day = UISystemRanging::kSecondsPerDay;
  // week, week day, first catalog, catalog looked at, open, end or next day, countdown
  const std::tuple<const char*, WeekDays, int32_t, int32_t, int32_t, bool, int32_t, int64_t> cases[] = {
      {"day 4 opens catalog 0 for the day", kSampleWeek, 4, 0, 0, true, 4, day - s},
      {"day 0: the last catalog listing it", kSampleWeek, 0, 2, 2, true, 0, day - s},
      {"a run of open days ends on its last", runOfThree, 1, 0, 0, true, 3, 3 * day - s},
      {"closed: the next open day ahead", runOfThree, 3, 2, 1, false, 5, 2 * day - s},
      {"closed on day 6: day 0, one day ahead", runOfThree, 6, 2, 1, false, 0, day - s},
      {"closed on day 5: day 1, round the week", runOfThree, 5, 1, 0, false, 1, 3 * day - s},
      {"a run past day 6 in row order", wrapping, 5, 1, 1, true, 0, 3 * day - s},
      {"a run past day 6 out of row order", wrapping, 5, 1, 0, true, 0, 3 * day - s},
      {"a day listed thrice is one day", wrapping, 3, 2, 2, true, 3, day - s},
  };
  // The schedule functions are static and take the week as an argument, so the table runs without
  // a screen or a server.
  for (const auto& [what, week, weekDay, first, catalog, open, endOrNext, span] : cases) {
    EXPECT_EQ(UISystemRanging::FirstCatalog(week, weekDay), first) << what;
    const UISystemRanging::Schedule schedule = UISystemRanging::ScheduleOf(week, catalog, weekDay);
    EXPECT_EQ(schedule.available, open) << what;
    EXPECT_EQ(schedule.endOrNextWeekday, endOrNext) << what;
    EXPECT_EQ(UISystemRanging::CooldownSpan(schedule, weekDay, s), span) << what;
  }
  // Days that are no week day never open a catalog, and a catalog without any has no countdown.
  const WeekDays broken = {{{-1, 7, 99}, {-1, 7, 99}, {-1, 7, 99}}};
  const UISystemRanging::Schedule none = UISystemRanging::ScheduleOf(broken, 0, 3);
  EXPECT_FALSE(none.available);
  EXPECT_EQ(none.endOrNextWeekday, -1);
  // A negative span is the sign for "no countdown", which goes with the -1 for the day. The first
  // catalog still falls back to 0, so there is a valid one to show.
  EXPECT_LT(UISystemRanging::CooldownSpan(none, 3, s), 0);
  EXPECT_EQ(UISystemRanging::FirstCatalog(broken, 3), 0);
}

// Three attempts a day plus the bought ones, less the used ones, and not below zero: 3 + 3 - 5
// leaves 1, and 3 + 1 - 9 gives 0. Counts stored on another day are ignored, so yesterday's 5 and
// 3 give a full 3.
TEST(RangingCalendarTest, AttemptsLeftCountOnlyTheStoredDay) {
  DataStructure::AccountInfo account;
  // stored day, attempts, recharges, attempts left today
  const std::tuple<int32_t, int16_t, int16_t, int32_t> cases[] = {
      {kToday, 5, 3, 1}, {kToday - 1, 5, 3, 3}, {kToday, 0, 0, 3}, {kToday, 2, 0, 1}, {kToday, 9, 1, 0}};
  for (const auto& [day, count, recharges, left] : cases) {
    account.mRangingLastParticipateDay = day;
    account.mRangingDailyCount = count;
    account.mRangingDailyRechargeCount = recharges;
    EXPECT_EQ(UISystemRanging::RemainTimes(&account, kToday), left) << day << " " << count << " " << recharges;
  }
  // Without an account the daily three are assumed.
  EXPECT_EQ(UISystemRanging::RemainTimes(nullptr, kToday), 3);
}

// Every count and time is the server's: the device's zone (five hours behind UTC, on the
// day before the server's) changes nothing.
TEST_F(RangingScreenTest, TheWeekAndTheCountdownAreTheServerZonesOnADeviceElsewhere) {
  // Confirms that the device really is in the other zone; otherwise the checks below would pass
  // without proving anything.
  ASSERT_EQ(Clock::ZoneOffsetMinutesNow(), -300);
  EXPECT_EQ(UISystemRanging::ServerSecondsOfDay(ServerReplication::serverTime()), kServerSecondsOfDay);
  // Day 3 is listed by catalog 2 alone, and the label names its days in row order: 3, 6, 0 gives
  // Wed/Sat/Sun. From 10:00 to midnight are the 14 hours.
  SetCalendar(3);
  UISystemRanging* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->curCatalog(), 2);
  EXPECT_TRUE(screen->curCatalogAvailable());
  EXPECT_EQ(TextOf(screen, "Caption"), "Spire");
  EXPECT_EQ(TextOf(screen, "Weekdays"), "Open Wed/Sat/Sun");
  EXPECT_EQ(TextOf(screen, "Cooldown"), "Ends 14h");

  // Catalog 1 (days 2, 5, 0) is closed on day 3: red, until the start of day 5.
  ASSERT_TRUE(TapIn(screen, "ButtonPrev"));
  EXPECT_EQ(screen->curCatalog(), 1);
  EXPECT_FALSE(screen->curCatalogAvailable());
  // Day 5 is two days ahead, so 48 hours less the 10 already gone today give 38, shown as 1d14h.
  EXPECT_EQ(screen->endOrNextWeekday(), 5);
  EXPECT_EQ(TextOf(screen, "Cooldown"), "<color=#ff0000>Starts 1d14h</color>");
  EXPECT_FALSE(Interactable(screen, "ButtonLayout/ButtonChallenge"));
  EXPECT_FALSE(Interactable(screen, "ButtonLayout/ButtonUseTicket"));

  // The countdown follows the server clock on the screen's ticks.
  mClock->Advance(3600.0);
  Step(12);
  EXPECT_EQ(TextOf(screen, "Cooldown"), "<color=#ff0000>Starts 1d13h</color>");

  // Prev and Next wrap round the three catalogs.
  ASSERT_TRUE(TapIn(screen, "ButtonPrev"));
  ASSERT_TRUE(TapIn(screen, "ButtonPrev"));
  EXPECT_EQ(screen->curCatalog(), 2);
  ASSERT_TRUE(TapIn(screen, "ButtonNext"));
  EXPECT_EQ(screen->curCatalog(), 0);
  EXPECT_EQ(TextOf(screen, "Weekdays"), "Open Mon/Thu/Sun");
}

TEST_F(RangingScreenTest, AttemptsLeftAndTheButtonsTheyAllow) {
  // Six attempts are allowed today, three daily and three bought, and five are used.
  SetAttempts(kToday, 5, 3);
  UISystemRanging* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->remainTimes(), 1);
  EXPECT_EQ(TextOf(screen, "Remains/Count"), "Left 1");
  EXPECT_TRUE(Interactable(screen, "ButtonLayout/ButtonChallenge"));
  // The reward grid shows the catalog's display rewards.
  const auto row = RangingTable::GetByCatalog(0);
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->mDisplayMerches.empty());

  // The last attempt used: Challenge refuses with its message.
  SetAttempts(kToday, 6, 3);
  ASSERT_TRUE(TapIn(screen, "ButtonLayout/ButtonChallenge"));
  EXPECT_EQ(PopupText(), "No attempts");
}

TEST_F(RangingScreenTest, WithoutTheSweepPrivilegeTheLockTipNamesTheLowestVipLevelThatGrantsIt) {
  // With the chapter completed, the VIP level is the only thing left that can lock the sweep.
  ClearChapter(2000001);
  SetVip(1);
  UISystemRanging* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UISystemRanging::WipingUnlockLevel(), 3);
  EXPECT_TRUE(Shown(screen, "UseTicketLockTips"));
  EXPECT_EQ(TextOf(screen, "UseTicketLockTips"), "Sweep at VIP 3");
  EXPECT_FALSE(Interactable(screen, "ButtonLayout/ButtonUseTicket"));
  EXPECT_TRUE(Interactable(screen, "ButtonLayout/ButtonChallenge"));
  // The old screen has to be gone before the next Open(), so that the second half looks at one
  // built with the new VIP level.
  UISystem::CloseAll();
  Step(30);

  SetVip(3);
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(screen, "UseTicketLockTips"));
  EXPECT_TRUE(Interactable(screen, "ButtonLayout/ButtonUseTicket"));
}

// A catalog whose boss row or monster list is missing has no boss: nothing to show,
// and neither the challenge nor the sweep goes anywhere.
TEST_F(RangingScreenTest, ACatalogWithoutItsBossShowsNoneAndStartsNothing) {
  Connect();
  // The chapter is completed and the default VIP level grants the sweep, so the missing boss is
  // the only reason for a locked button.
  ClearChapter(2000001);
  const std::pair<const char*, void (*)()> losses[] = {{"no boss rows", [] { RangingTable::Clear(); }},
                                                       {"no monster lists", [] { ChapterMonsterTable::Clear(); }}};
  for (const auto& [what, lose] : losses) {
    // Reloading first restores what the previous round cleared, so each round lacks one table
    // only.
    LoadSampleTables();
    lose();
    UISystemRanging* screen = Open();
    ASSERT_NE(screen, nullptr) << what;
    (void)Sent();
    EXPECT_TRUE(screen->skills().empty()) << what;
    EXPECT_FALSE(Interactable(screen, "ButtonLayout/ButtonChallenge")) << what;
    EXPECT_FALSE(Interactable(screen, "ButtonLayout/ButtonUseTicket")) << what;
    // Called directly because the buttons are locked and a tap would not get through. The handlers
    // must refuse by themselves, without a popup or a frame.
    screen->OnButtonChallenge();
    screen->OnButtonUseTicket();
    Step(5);
    EXPECT_TRUE(screen->bossViewer()->activeSelf()) << what << ": the screen stays in";
    EXPECT_FALSE(Shown(screen, "UseTicketPopup")) << what;
    EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << what;
    EXPECT_TRUE(Sent().empty()) << what;
    UISystem::CloseAll();
    Step(30);
  }
}

// Each reward is three i32 values: type, a second value and the amount. The five here are money
// 30, a hero, money 20, the same hero and 4 of type 21. The money merges into the first entry as
// 50, while the two equal heroes keep an entry each, which leaves four.
TEST(RangingTicketLootTest, RewardsOfOneKindAreAddedAndHeroesStayApart) {
  WireBlob body;
  body.I16(5).I32(2).I32(0).I32(30).I32(100).I32(104).I32(1).I32(2).I32(0).I32(20).I32(100).I32(104).I32(1);
  body.I32(21).I32(0).I32(4);
  NetReader reader(body.bytes());
  const std::vector<MerchInfo> loot = UISystemBattleTicketResult::ReadTicketLoot(reader);
  ASSERT_EQ(loot.size(), 4u);
  EXPECT_EQ(loot[0].mType, MerchType::Money1);
  EXPECT_EQ(loot[0].mData1, 50);
  EXPECT_EQ(loot[1].mType, MerchType::Pawn);
  EXPECT_EQ(loot[2].mType, MerchType::Pawn);
  EXPECT_EQ(loot[3].mData1, 4);

  // A count beyond the bytes is refused before anything is read.
  WireBlob overlong;
  // Claims 400 rewards but carries 12 bytes after the count, enough for exactly one.
  overlong.I16(400).I32(2).I32(0).I32(30);
  NetReader shortReader(overlong.bytes());
  EXPECT_THROW((void)UISystemBattleTicketResult::ReadTicketLoot(shortReader), NetReadPastEnd);
}

TEST_F(RangingScreenTest, TheSweepSendsTheRangingModeAndTheChapterAndRefusesWhatItCannotSweep) {
  Connect();
  UISystemRanging* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)Sent();

  // Not cleared yet: the button is locked, and a tap through the screen's call refuses.
  screen->OnButtonUseTicket();
  Step(3);
  EXPECT_EQ(PopupText(), "Not cleared");
  UISystem::CloseAll();
  Step(30);

  // The record is added between two openings, so the second screen is built with the chapter
  // completed and its button unlocked.
  ClearChapter(2000001);
  screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Interactable(screen, "ButtonLayout/ButtonUseTicket"));
  ASSERT_TRUE(TapIn(screen, "ButtonLayout/ButtonUseTicket"));
  EXPECT_TRUE(Shown(screen, "UseTicketPopup"));
  // The server here only records, so no result has come and the popup must show zeros rather than
  // texts left over from the scene.
  EXPECT_EQ(TextOf(screen, "UseTicketPopup/Window/TotalDamage"), "0");
  EXPECT_EQ(TextOf(screen, "UseTicketPopup/Window/DropBox/Number"), "x0");
  ASSERT_TRUE(TapIn(screen, "UseTicketPopup/Window/ButtonLayout/ButtonOK"));
  // One tap must give one frame. Its six bytes are little-endian: 03 00 for the mode, then
  // 2000001, which is 0x1E8481, as 81 84 1E 00.
  const std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kUseTicket);
  // i16 mode 3, i32 chapter 2000001.
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()),
            (std::vector<uint8_t>{0x03, 0x00, 0x81, 0x84, 0x1E, 0x00}));
  Step(12);
  EXPECT_FALSE(Shown(screen, "UseTicketPopup")) << "the popup leaves a second after its OK";
}

TEST_F(RangingScreenTest, ARechargeIsRefusedAtTheVipLimitAndWithoutTheMoneyNothingIsSent) {
  Connect();
  SetVip(0);  // one purchase a day
  // The first balance stays at 5000 while the second goes from 30, too little, to 80, enough. That
  // shows the second one pays for the recharge.
  account().mMoney = {5000, 30};
  UISystemRanging* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)Sent();

  ASSERT_TRUE(TapIn(screen, "Remains/ButtonRecharge"));
  ASSERT_TRUE(Shown(screen, "RechargePopup"));
  EXPECT_EQ(TextOf(screen, "RechargePopup/Window/Remain"), "Buys left 1");
  ASSERT_TRUE(TapIn(screen, "RechargePopup/Window/ButtonLayout/ButtonOK"));
  EXPECT_EQ(PopupText(), "Short of money");
  EXPECT_TRUE(Sent().empty()) << "nothing is bought without the money";
  // The message has to be out of the way before the recharge button is tapped again.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(15);

  account().mMoney = {5000, 80};
  ASSERT_TRUE(TapIn(screen, "Remains/ButtonRecharge"));
  ASSERT_TRUE(TapIn(screen, "RechargePopup/Window/ButtonLayout/ButtonOK"));
  std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kRecharge);
  EXPECT_TRUE(sent[0].body().empty());
  // The reply refreshes the attempts from the account the push has kept current.
  SetAttempts(kToday, 0, 1);
  mClient->SendBytes(TestFrame(kRecharge).bytes());
  // A frame sent over a socket arrives after an unknown number of rounds, so this repeats a
  // network update and a screen step until the label changes, instead of counting steps.
  EXPECT_TRUE(PumpUntil([&] { return TextOf(screen, "Remains/Count") == "Left 4"; },
                        [&] {
                          mWorld.Update(0.0f);
                          Step();
                        }));
  Step(15);

  // Today's purchase made: the limit's message, whose OK leads to the gold purchase.
  ASSERT_TRUE(TapIn(screen, "Remains/ButtonRecharge"));
  EXPECT_FALSE(Shown(screen, "RechargePopup"));
  EXPECT_EQ(PopupText(), "VIP limit");
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Tap(box->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step(5);
  EXPECT_EQ(mGoldPurchaseOpened, 1);
  EXPECT_TRUE(Sent().empty());
}

// The boss models come from the sample bundles, one per catalog: flipping on while one
// loads puts each on its own catalog's pedestal, shown only with its catalog.
class RangingBossModelTest : public RangingScreenTest {
 protected:
  // The base fixture is already set up at this point. These registrations add the components that
  // the boss models from the bundles need.
  RangingBossModelTest() {
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
  }
  test_support::SampleStreamingAssets mAssets{"ranging-models"};
};

TEST_F(RangingBossModelTest, ModelsAskedForWhileFlippingLandOnTheirOwnCatalogs) {
  // Opened by hand with two steps instead of Open()'s five, so that the first model is still
  // loading when the flipping starts.
  UISystemRanging::Show();
  Step(2);
  UISystemRanging* screen = UISystem::Get<UISystemRanging>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->curCatalog(), 0);
  EXPECT_EQ(screen->bossModel(0), nullptr) << "the model is still on its way";
  screen->OnButtonNext();
  screen->OnButtonNext();
  // Loading takes an unknown number of steps, so the wait ends as soon as all three models are
  // there. It is capped at 200, after which the assertions report the one that is missing.
  for (int i = 0; i < 200 && !(screen->bossModel(0) && screen->bossModel(1) && screen->bossModel(2)); ++i) Step();
  ASSERT_NE(screen->bossModel(0), nullptr);
  ASSERT_NE(screen->bossModel(1), nullptr);
  ASSERT_NE(screen->bossModel(2), nullptr);
  GameObject* viewer = screen->bossViewer();
  ASSERT_NE(viewer, nullptr);
  // Two steps forward from catalog 0 end on 2, so only that model and its background may be
  // active, although all three have loaded.
  for (int32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(screen->bossModel(c)->parent(), viewer->Find("PortraitRig/Pedestal_" + std::to_string(c))) << c;
    EXPECT_EQ(screen->bossModel(c)->activeSelf(), c == 2) << c;
    EXPECT_EQ(screen->bossModel(c)->layer(), 12) << c;
    EXPECT_EQ(screen->gameObject().Find("Background/BossBackground_" + std::to_string(c))->activeSelf(), c == 2) << c;
  }
  // Kept to compare addresses after flipping round to catalog 0: the same object must come back,
  // not a second copy.
  GameObject* first = screen->bossModel(0);
  screen->OnButtonNext();
  Step();
  EXPECT_TRUE(screen->bossModel(0)->activeSelf());
  EXPECT_FALSE(screen->bossModel(2)->activeSelf());
  EXPECT_EQ(screen->bossModel(0), first) << "a catalog's model is made once";
  ASSERT_NE(screen->renderTarget(), nullptr);
  EXPECT_EQ(screen->renderTarget()->depth(), 16);

  // The viewer goes with the screen.
  const Ref<GameObject> rig(viewer);
  screen->OnButtonReturn();
  Step(30);
  EXPECT_EQ(rig.Get(), nullptr);
}

}  // namespace ranging_screen_tests
