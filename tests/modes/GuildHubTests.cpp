// The guild hub built from its scene over the sample tables (guild level 3 holds 24
// members; only the master may appoint, the vice master may kick; guild war season 1
// signs up from 1801440000 to 1802044799 and fights until 1803859199), with the guild,
// guild war and brief caches on a world connection to a loopback server: the server
// loads the guild (3101), the war season (4001) and its entries (4007), answers briefs
// (113) and pushes the guild's changes. Server time and the day of service move only
// when the test says.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "guild/UISystemGuild.h"
#include "model/GuildWarParticipant.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildWar.h"
#include "state/LocalPlayer.h"
#include "state/StateComponents.h"
#include "support/TestServer.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "tables/GuildOfficialTable.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemTray.h"

namespace guild_hub_tests {

// Unix seconds. kNow lies before the first sign-up window opens; SetDay also builds its fixed
// fields from it.
constexpr int64_t kNow = 1'766'990'000;
// One moment for each phase of season 1: kSignUp falls inside the sign-up window, kAfterSignUp
// inside the fight, and kAfterAllSeasons 40,801 seconds after the fight's last second.
constexpr int64_t kSignUp = 1'801'500'000, kAfterSignUp = 1'802'100'000, kAfterAllSeasons = 1'803'900'000;
// kToday is only the number handed to SetDay and compared with a member's check-in day. It is not
// worked out from kNow, so the two can be moved separately.
constexpr int32_t kMe = 4711, kGuild = 7, kToday = 20450;
constexpr uint16_t kCheckIn = 3111, kQuit = 3106, kKick = 3108, kChangePosition = 3109, kChapter = 2060,
                   kApplicant = 3105, kWarInfo = 4001, kWarEntries = 4007;
// The three row paths end in a slash, so a row name such as "Member5300/" can be appended
// directly.
const std::string kMembers = "Content_member/Scroll/Viewport/Content/";
const std::string kEvents = "Content_history/Scroll/Viewport/Content/";
const std::string kActivity = "Content_activity/Scroll/Viewport/Content/";

using Screen = UISystemGuild;

// Positions are 1 master, 2 vice master and 3 junior. The default check-in day 0 differs from
// kToday, so such a member counts as not checked in.
struct Member {
  int32_t id;
  int16_t position;
  int32_t checkInDay = 0;
};
// The type picks the text guild_evnt_<type>: 0 founded, 1 joined, 2 left, 3 changed position, 4
// removed. The param matters for type 3, where it is the new position.
struct Event {
  int32_t member;
  int64_t time;
  int16_t type;
  int32_t param = 0;
};

class GuildHubTest : public WorldScreenTest {
 protected:
  GuildHubTest() : WorldScreenTest(kNow) {
    // The expected strings in the tests come from this table, so a changed text here has to be
    // changed there too. The keys 82001 to 82003 are the position names that the official table
    // refers to.
    Localization::Load(
        "guild_check_in=Check in\nguild_checked_in=Checked in\nguild_member_count={0}/{1}\n"
        "guild_evnt_0={0} founded\nguild_evnt_1={0} joined\nguild_evnt_2={0} left\nguild_evnt_3={0} is now {1}\n"
        "guild_evnt_4={0} was removed\n82001=Master\n82002=Vice\n82003=Junior\n"
        "guild_set_Junior=Demote\nguild_set_vice_master=Promote\nguild_change_postion_tips=At most {0}\n"
        "guild_set_guild_master_confirm=Hand over?\nguild_kick_confirm=Remove?\nguild_quit_confirm=Leave?\n"
        "guild_quit_notify=You left\nguild_war_invalid_operation_during_guild_war=Not during the war\n"
        "guild_war_status_0=Opens in {0}\nguild_war_status_1=Sign up {0}\nguild_war_status_2=Fight {0}\n"
        "guild_war_status_3=Not registered\nguild_war_status_unknown=No war\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    LocalPlayer::Setup(kMe, 1);
    AddGuildCaches();
    SetDay(kToday);
  }
  // These caches and the bubble mark are static and outlive the fixture. Without the clearing, an
  // applicant or a war season from one test would show up in the next.
  ~GuildHubTest() override {
    LocalGuildWar::Clear();
    LocalGuild::Clear();
    LocalPlayer::Clear();
    UIStateBubble::SetClean(DirtyMarker::GuildApplication);
  }

  // ---- The server -------------------------------------------------------------------------
  void Push(std::initializer_list<TestFrame> frames) {
    // The lambda lets the helper step this fixture's world, which it cannot do by itself.
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // The guild "Oaks" at level 3 with the members and events listed (the player first).
  void LoadGuild(const std::vector<Member>& members, const std::vector<Event>& events = {}, int32_t warSeason = 0,
                 const std::string& name = "Oaks") {
    // The header is the first listed member with position 1, or 0 when the list has no master.
    const int32_t master = [&] {
      for (const Member& m : members)
        if (m.position == 1) return m.id;
      return 0;
    }();
    std::string list, log;
    // The separator goes before every item but the first, so an empty vector gives "[]" in the
    // message.
    for (const Member& m : members)
      list += (list.empty() ? "" : ", ") +
              ("{mGuild=7 mID=" + std::to_string(m.id) + " mPosition=" + std::to_string(m.position) +
               " mLastCheckinDay=" + std::to_string(m.checkInDay) + "}");
    for (const Event& e : events)
      log += (log.empty() ? "" : ", ") +
             ("{mGuild=7 mMember=" + std::to_string(e.member) + " mTime=" + std::to_string(e.time) +
              " mType=" + std::to_string(e.type) + " mParam0=" + std::to_string(e.param) + "}");
    // The 7 written here and in the lists must stay equal to kGuild, which the binary frames use
    // for the same guild.
    Push({Message("GuildGet", "info={mID=7 mLevel=3 mHeader=" + std::to_string(master) +
                                  " mExp=100 mGuildWarSeason=" + std::to_string(warSeason) + " mName=\"" + name +
                                  "\"} members=[" + list + "] events=[" + log + "]")});
  }
  // A master (the player), a vice master and two juniors.
  void LoadOaks(int16_t myPosition = 1, int32_t myCheckIn = kToday) {
    // 5300 takes whichever top position the player leaves free, so the guild has exactly one
    // master for any viewer.
    const int16_t first = myPosition == 1 ? 2 : 1;
    // Both arms are spelled int16_t because a plain "? 2 : 3" has type int, and brace
    // initialisation refuses to narrow that into the position field.
    LoadGuild(
        {{kMe, myPosition, myCheckIn}, {5300, first}, {5301, myPosition == 2 ? int16_t{2} : int16_t{3}}, {5302, 3}});
  }
  void Brief(int32_t player, const std::string& nickname) {
    Push({Message("AccountBriefLoad", "mServerID=7 mPlayerID=" + std::to_string(player) + " mNickname=\"" + nickname +
                                          "\" mLevel=30 mGuild=7")});
  }
  // Appends the event record that ends a guild change frame: guild, member, time, type, first
  // param, then two unused 64-bit values. The caller writes the fields that come before it, as the
  // kick does with its result and member. The frame is taken by value and moved out, so a
  // temporary can be passed.
  static TestFrame GuildEvent(TestFrame frame, int32_t member, int64_t time, int16_t type, int32_t param = 0) {
    return std::move(frame.I32(kGuild).I32(member).I64(time).I16(type).I32(param).I64(0).I64(0));
  }
  // Guild war season 1 is on, with the members' entries listed.
  void WarSeason(const std::vector<int32_t>& entries) {
    // The season goes out first and then one frame per entry. An empty list therefore means that
    // the season is on and nobody has signed up.
    Push({TestFrame(kWarInfo).I32(1)});
    for (int32_t player : entries) {
      TestFrame frame(kWarEntries);
      frame.U32(0).I16(1).I32(kGuild).I32(player).I32(1).Bool(true).Bool(false).I32(0).I16(0).I32(0);
      // The team block is all zeros, but it takes its length from the model, so the frame keeps
      // its full size if the team layout changes.
      frame.Raw(std::vector<uint8_t>(DataStructure::GuildWarParticipant::kTeamWireSize, 0));
      Push({std::move(frame)});
    }
  }
  static void SetDay(int32_t day) {
    // Only the day varies between calls; the other fields are constants. The handler is called
    // directly on a temporary object, not through the loopback server, so the new day holds as
    // soon as this returns, without a step.
    WireBlob body;
    body.I32(day).I64(kNow + 50400).I32(2922).I32(672).I16(3).I16(1);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // The ids of the requests of the kind sent since the last look, with their first i32.
  std::vector<int32_t> Sent(uint16_t id) {
    std::vector<int32_t> found;
    // One look covers frames of every kind, and those with another id are skipped rather than
    // kept. A test that wants two kinds from the same stretch cannot get them with two calls.
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != id) continue;
      NetReader reader(frame.body());
      // A body shorter than four bytes is recorded as 0, so a request without a leading number
      // still counts as one element.
      found.push_back(frame.body().size() >= 4 ? reader.ReadI32() : 0);
    }
    return found;
  }
  std::vector<std::pair<int32_t, int16_t>> SentPositions() {
    std::vector<std::pair<int32_t, int16_t>> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kChangePosition) continue;
      NetReader reader(frame.body());
      // The member is read in its own statement because C++ does not fix the order in which
      // function arguments are evaluated, and the position follows it in the body.
      const int32_t member = reader.ReadI32();
      found.emplace_back(member, reader.ReadI16());
    }
    return found;
  }

  // ---- The screen -------------------------------------------------------------------------
  Screen* Open() { return OpenScreen<Screen>(); }
  // False means either that the bubble is not out or that the path has no bubble at all. A check
  // for false proves something only if the same path is also seen true, as the check-in, manage
  // and guild war tests do.
  static bool Badge(const UISystem& screen, const std::string& path) {
    const auto* bubble = screen.gameObject().GetComponentAt<UIStateBubble>(path + "/BubbleRoot");
    return bubble && bubble->popOut();
  }
  // The controls a member row shows: "hand-over", "change" and "kick", space-separated.
  static std::string Controls(const Screen& screen, int32_t member) {
    const std::string row = kMembers + "Member" + std::to_string(member) + "/";
    std::string shown;
    // The order of this list fixes the order of the words, so the expected strings must say
    // "hand-over change kick" in that order.
    for (const auto& [button, word] : {std::pair{"buttonSetGuildMaster", "hand-over"},
                                       std::pair{"buttonChangePosition", "change"}, std::pair{"buttonKick", "kick"}})
      if (Shown(screen, row + button)) shown += (shown.empty() ? "" : " ") + std::string(word);
    return shown;
  }
  // The history rows top to bottom: content, and "red" or "blue".
  static std::vector<std::string> HistoryRows(const Screen& screen) {
    std::vector<std::string> rows;
    for (const auto& entry : screen.historyEntries()) {
      const GameObject* row = entry->root();
      const Text* content = row->GetComponentAt<Text>("content");
      const bool red = row->Find("bgRed")->activeSelf(), blue = row->Find("bgBlue")->activeSelf();
      // " both" stands for any state other than exactly one background, including neither, so a
      // row with a wrong background can never match an expected string. A row with no text yet
      // yields just " red" or " blue".
      rows.push_back((content ? content->text() : "?") + (red && !blue ? " red" : !red && blue ? " blue" : " both"));
    }
    return rows;
  }
};

// ---- Information and check-in ---------------------------------------------------------------

TEST_F(GuildHubTest, FirstOpeningShowsTheActivityTabAndTheGuildEscaped) {
  // The name carries a markup tag and a format placeholder, the two things that could be misread
  // when it is put into a label.
  LoadGuild({{kMe, 1, kToday}, {5300, 3}}, {}, 0, "<b>Oak{0}");
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tab(), Screen::Tab::Activity);
  EXPECT_TRUE(Shown(*screen, "Content_activity"));
  EXPECT_FALSE(Shown(*screen, "Content_member"));
  EXPECT_FALSE(Shown(*screen, "Content_history"));
  // The guild has two members, yet no row exists until the Member tab is first shown.
  EXPECT_TRUE(screen->memberEntries().empty());
  // A zero-width space after "<" stops the tag from being read as markup, while "{0}" has to come
  // through unchanged.
  EXPECT_EQ(TextAt(*screen, "top/name"), "<\u200Bb>Oak{0}");
  EXPECT_EQ(TextAt(*screen, "top/memberCount/bg/Value"), "2/24");

  // Another tab and back: the rows are built only for the tab shown.
  ASSERT_TRUE(TapAt(*screen, "TabBar/Member"));
  EXPECT_EQ(screen->tab(), Screen::Tab::Member);
  EXPECT_EQ(screen->memberEntries().size(), 2u);
  EXPECT_FALSE(Shown(*screen, "Content_activity"));
  ASSERT_TRUE(TapAt(*screen, "TabBar/Activity"));
  EXPECT_TRUE(Shown(*screen, "Content_activity"));
  EXPECT_FALSE(Shown(*screen, "Content_member"));
}

TEST_F(GuildHubTest, CheckInTurnsBackOnByItselfWithinASecondOfANewDay) {
  LoadOaks(1, kToday);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  Seconds(0.5f);
  EXPECT_EQ(TextAt(*screen, "top/buttonCheckIn/Text"), "Checked in");
  EXPECT_FALSE(Usable(*screen, "top/buttonCheckIn"));
  EXPECT_FALSE(Badge(*screen, "top/buttonCheckIn"));
  // The tap has to land on the disabled button and still send nothing, so the refusal is tested in
  // the press itself and not only in the look.
  ASSERT_TRUE(TapAt(*screen, "top/buttonCheckIn"));
  EXPECT_TRUE(Sent(kCheckIn).empty());

  // Only the day moves and no guild message follows. The button has to notice by itself that the
  // stored check-in day 20450 is no longer today.
  SetDay(kToday + 1);
  Seconds(1.0f);
  EXPECT_EQ(TextAt(*screen, "top/buttonCheckIn/Text"), "Check in");
  EXPECT_TRUE(Usable(*screen, "top/buttonCheckIn"));
  EXPECT_TRUE(Badge(*screen, "top/buttonCheckIn"));
  ASSERT_TRUE(TapAt(*screen, "top/buttonCheckIn"));
  EXPECT_EQ(Sent(kCheckIn).size(), 1u);

  // The server's answer sets the check-in day to 20451, which equals the new day, so the button
  // goes off again.
  Push({Message("GuildCheckIn", "member=4711 day=" + std::to_string(kToday + 1) + " exp=10 time=1766990000")});
  Seconds(0.5f);
  EXPECT_EQ(TextAt(*screen, "top/buttonCheckIn/Text"), "Checked in");
  EXPECT_FALSE(Usable(*screen, "top/buttonCheckIn"));
  EXPECT_FALSE(Badge(*screen, "top/buttonCheckIn"));
}

TEST_F(GuildHubTest, ManageButtonShowsForOfficersAndLightsOnANewApplicant) {
  LoadOaks(3);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(*screen, "top/layout/buttonManage"));
  // The guild is loaded again while the hub is open, so the button must follow the new position
  // without a reopening.
  LoadOaks(1);
  EXPECT_TRUE(Shown(*screen, "top/layout/buttonManage"));
  // The badge is given time to settle and seen off first, so that lighting up later can only come
  // from the applicant.
  Seconds(0.5f);
  EXPECT_FALSE(Badge(*screen, "top/layout/buttonManage"));
  Push({TestFrame(kApplicant).I32(kGuild).I32(501).I64(kNow)});
  Seconds(0.5f);
  EXPECT_TRUE(Badge(*screen, "top/layout/buttonManage"));
}

// ---- Members --------------------------------------------------------------------------------

TEST_F(GuildHubTest, EachRowShowsTheControlsOfItsPositionAndTheMastersNone) {
  struct Case {
    const char* name;
    int16_t myPosition;
    bool viceMayAppoint;  // a table in which the vice master appoints too
    std::vector<std::pair<int32_t, std::string>> rows;
  };
  // LoadOaks: as master, 5300 is the vice master; otherwise 5300 is the master, and for
  // a vice viewer 5301 is a second vice master.
  const std::vector<Case> cases = {
      {"master", 1, false, {{kMe, ""}, {5300, "hand-over change kick"}, {5302, "change kick"}}},
      {"vice master", 2, false, {{5300, ""}, {5301, "kick"}, {5302, "kick"}}},
      {"vice master who appoints", 2, true, {{5300, ""}, {5301, "hand-over change kick"}, {5302, "change kick"}}},
      {"junior", 3, false, {{5300, ""}, {5301, ""}, {5302, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing in the loop puts the earlier table back, so the order of the cases matters: the vice
    // master who may not appoint has to come before this one. The junior's row is all zeros here,
    // so the last case is not affected.
    if (c.viceMayAppoint)
      GuildOfficialTable().Load("1 82001 1 1 1 1 1 1 1\n2 82002 1 1 1 1 1 1 1\n3 82003 0 0 0 0 0 0 0\n", false);
    LoadOaks(c.myPosition);
    Screen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The tab is switched by a direct call, since these cases are about the rows and not about the
    // tab bar.
    screen->OnTabChange(static_cast<int32_t>(Screen::Tab::Member));
    for (const auto& [member, controls] : c.rows) EXPECT_EQ(Controls(*screen, member), controls) << member;
    // The hub is closed and given 30 steps to go away, so the next case opens a fresh one instead
    // of meeting this one.
    UISystem::CloseAll();
    Step(30);
  }
}

TEST_F(GuildHubTest, HandOverConfirmsOnlyForTheGuildMaster) {
  // The vice master's row allows everything here. Without that the hand-over button would be
  // hidden and its press could not be tested.
  GuildOfficialTable().Load("1 82001 1 1 1 1 1 1 1\n2 82002 1 1 1 1 1 1 1\n3 82003 0 0 0 0 0 0 0\n", false);
  // A vice master who may appoint presses the hand-over of the other vice master.
  LoadOaks(2);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "TabBar/Member"));
  ASSERT_TRUE(Shown(*screen, kMembers + "Member5301/buttonSetGuildMaster"));
  ASSERT_TRUE(TapAt(*screen, kMembers + "Member5301/buttonSetGuildMaster"));
  // A long wait, so that a popup or request that comes late would be caught as well.
  Step(50);
  EXPECT_EQ(PopupText(), "<no popup>");
  EXPECT_TRUE(SentPositions().empty());

  // The master's press asks first, and the answer hands the guild over.
  LoadOaks(1);
  // The same open hub is used. After the reload the player is the master and 5300 the vice master,
  // so the hand-over button is now on the row of 5300.
  ASSERT_TRUE(TapAt(*screen, kMembers + "Member5300/buttonSetGuildMaster"));
  EXPECT_EQ(PopupText(), "Hand over?");
  Step(45);  // the protected OK opens after 4 s
  TapPopup("ButtonOK");
  // Exactly one request goes out, giving 5300 position 1. The client sends none for the player's
  // own step down.
  EXPECT_EQ(SentPositions(), (std::vector<std::pair<int32_t, int16_t>>{{5300, 1}}));
}

TEST_F(GuildHubTest, PromotionGoesAtOnceUnlessTwoViceMastersServe) {
  struct Case {
    const char* name;
    std::vector<Member> members;
    std::vector<std::pair<int32_t, int16_t>> sent;
    std::string popup;
  };
  // With one vice master, promoting 5302 sends {5302, 2} at once. With two serving, nothing is
  // sent and the popup names the limit.
  const std::vector<Case> cases = {
      {"one vice master", {{kMe, 1}, {5300, 2}, {5302, 3}}, {{5302, 2}}, "<no popup>"},
      {"two vice masters", {{kMe, 1}, {5300, 2}, {5301, 2}, {5302, 3}}, {}, "At most 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGuild(c.members);
    Screen* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnTabChange(static_cast<int32_t>(Screen::Tab::Member));
    // The label reads "Promote" in both cases: the limit is not visible on the button and only
    // shows on the press.
    EXPECT_EQ(TextAt(*screen, kMembers + "Member5302/buttonChangePosition/Text"), "Promote");
    ASSERT_TRUE(TapAt(*screen, kMembers + "Member5302/buttonChangePosition"));
    Step();
    EXPECT_EQ(SentPositions(), c.sent);
    EXPECT_EQ(PopupText(), c.popup);
    UISystem::CloseAll();
    Step(30);
  }
}

// ---- History --------------------------------------------------------------------------------

TEST_F(GuildHubTest, HistoryListsEventsNewestFirstWithLeavingOnRedAndKeepsTheCachesOrder) {
  // The times are deliberately out of order. Newest first, the ages run 1000, 2000, 4000, 5000,
  // 9000, which puts the removal of 5302 on top and the founding last. The param 2 of the type 3
  // event becomes "Vice".
  const std::vector<Event> events = {{5300, kNow - 5000, 1},
                                     {5302, kNow - 1000, 4},
                                     {5301, kNow - 9000, 0},
                                     {5301, kNow - 2000, 2},
                                     {5300, kNow - 4000, 3, 2}};
  // 5301 is not in the member list, as one who has left would not be, so the name must come from
  // the brief.
  LoadGuild({{kMe, 1, kToday}, {5300, 2}, {5302, 3}}, events);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "TabBar/History"));
  // The briefs arrive after the rows are built, so each one has to fill rows that already exist;
  // 5300 and 5301 have two rows each.
  Brief(5300, "林小雨");
  Brief(5301, "Bram");
  Brief(5302, "<b>Rook</b> {0}");
  EXPECT_EQ(HistoryRows(*screen),
            (std::vector<std::string>{"<\u200Bb>Rook<\u200B/b> {0} was removed red", "Bram left red",
                                      "林小雨 is now Vice blue", "林小雨 joined blue", "Bram founded blue"}));
  // Sorting for display must not touch the cache, so the events are read back and compared in the
  // order in which they were loaded.
  std::vector<int64_t> times;
  for (const auto& e : LocalGuild::GuildEvents()) times.push_back(e.mTime);
  EXPECT_EQ(times, (std::vector<int64_t>{kNow - 5000, kNow - 1000, kNow - 9000, kNow - 2000, kNow - 4000}));

  // A kick pushed while the tab is open comes on top.
  Push({GuildEvent(TestFrame(kKick).I16(0).I32(5300), 5300, kNow - 10, 4)});
  const std::vector<std::string> rows = HistoryRows(*screen);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows.front(), "林小雨 was removed red");
  // The Member tab was never opened here, and a kick must not cause its rows to be built.
  EXPECT_EQ(screen->memberEntries().size(), 0u);
}

TEST_F(GuildHubTest, AnEventWhoseBriefIsUnknownStaysEmptyUntilTheBriefArrives) {
  LoadGuild({{kMe, 1, kToday}, {5300, 3}}, {{5300, kNow - 100, 1}, {5301, kNow - 50, 2}});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OnTabChange(static_cast<int32_t>(Screen::Tab::History));
  // The colour follows from the event's type alone, so it is right before any name is known; only
  // the text waits for the brief.
  EXPECT_EQ(HistoryRows(*screen), (std::vector<std::string>{" red", " blue"}));
  Brief(5301, "Bram");
  EXPECT_EQ(HistoryRows(*screen), (std::vector<std::string>{"Bram left red", " blue"}));
  // The rows are built again before the other brief comes: the new row takes it.
  screen->Refresh();
  // The row that first waited for 5300 has been replaced. The name must reach its successor, while
  // the brief of 5301, already known, has to fill the rebuilt row without arriving again.
  Brief(5300, "林小雨");
  EXPECT_EQ(HistoryRows(*screen), (std::vector<std::string>{"Bram left red", "林小雨 joined blue"}));
}

// ---- Activities -----------------------------------------------------------------------------

TEST_F(GuildHubTest, GuildWarEntryFollowsTheSeasonAndTheGuildsRegistration) {
  struct Case {
    const char* name;
    int64_t now;
    bool season;         // season 1 is the current one
    int32_t registered;  // the guild's war season
    std::string status;  // the status text's beginning
    bool usable;
    bool badge;
  };
  // The spans count to the last second of the phase: 1802044799 - 1801500000 = 544799 s, which is
  // 6 full days, and 1803859199 - 1802100000 = 1759199 s, which is 20. The badge is wanted only
  // while signing up is both possible and still to be done.
  const std::vector<Case> cases = {
      {"before the season", kNow, false, 0, "Opens in ", false, false},
      {"no season ahead", kAfterAllSeasons, false, 0, "No war", false, false},
      {"sign-up", kSignUp, true, 0, "Sign up 6d", true, true},
      {"sign-up, registered", kSignUp, true, 1, "Sign up 6d", true, false},
      {"after sign-up, registered", kAfterSignUp, true, 1, "Fight 20d", true, false},
      {"after sign-up, not registered", kAfterSignUp, true, 0, "Not registered", false, false},
  };
  const std::string pvp = kActivity + "Template_pvp/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is set before the hub opens, so the first status already belongs to this case. It
    // also runs backwards once, from the second case to the third.
    ServerReplication::RecordServerTime(c.now);
    if (c.season) WarSeason({});
    // The guild counts as registered when its war season equals the current one, so 1 is
    // registered and 0 is not.
    LoadGuild({{kMe, 1, kToday}, {5300, 3}}, {}, c.registered);
    Screen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Seconds(0.5f);
    // rfind with position 0 tests only whether the text starts with the status; the smaller units
    // after it are left open.
    EXPECT_EQ(TextAt(*screen, pvp + "Status/Status").rfind(c.status, 0), 0u) << TextAt(*screen, pvp + "Status/Status");
    EXPECT_EQ(Usable(*screen, pvp + "buttonGOTO"), c.usable);
    EXPECT_EQ(Badge(*screen, pvp + "buttonGOTO"), c.badge);
    UISystem::CloseAll();
    Step(30);
    // The season would otherwise stay in the cache and carry over into the next case.
    LocalGuildWar::Clear();
  }
}

TEST_F(GuildHubTest, GuildWarEntryTurnsOffByItselfWhenSignUpEnds) {
  // Nine seconds before the last sign-up second: 1802044799 - 1802044790 = 9.
  ServerReplication::RecordServerTime(1'802'044'790);
  WarSeason({});
  LoadOaks();
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  const std::string pvp = kActivity + "Template_pvp/";
  EXPECT_EQ(TextAt(*screen, pvp + "Status/Status"), "Sign up 9s");
  EXPECT_TRUE(Usable(*screen, pvp + "buttonGOTO"));
  // The first second after sign-up. No message is sent, so the entry has to see the end by its own
  // regular check. LoadOaks leaves the guild unregistered, hence the closed entry.
  ServerReplication::RecordServerTime(1'802'044'800);
  Seconds(1.0f);
  EXPECT_EQ(TextAt(*screen, pvp + "Status/Status"), "Not registered");
  EXPECT_FALSE(Usable(*screen, pvp + "buttonGOTO"));
}

TEST_F(GuildHubTest, CampaignEntryOpensTheSelectorOnlyOnAYes) {
  LoadOaks();
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The capture must exist before the presses, because the log is the only trace the selector
  // leaves in this test.
  LogCapture log;
  ASSERT_TRUE(TapAt(*screen, kActivity + "Template_pve/buttonGOTO"));
  Step();
  EXPECT_EQ(Sent(kChapter).size(), 1u);

  // The answer 0 is a no: the hub must stay on top with its tab unchanged.
  Push({TestFrame(kChapter).I16(0)});
  Step(3);
  EXPECT_FALSE(log.Contains("UISystemGuildCampaignSelector"));
  EXPECT_EQ(UISystem::GetTopAny(), screen);
  EXPECT_EQ(screen->tab(), Screen::Tab::Activity);
  EXPECT_TRUE(Shown(*screen, "Content_activity"));

  // The selector is not in this build: its opening is asked for and reported.
  Push({TestFrame(kChapter).I16(1)});
  Step(3);
  EXPECT_TRUE(log.Contains("UISystemGuildCampaignSelector is not in this build"));
}

// ---- Leaving --------------------------------------------------------------------------------

TEST_F(GuildHubTest, QuitAndKickAreRefusedDuringTheGuildWar) {
  struct Case {
    const char* name;
    int16_t myPosition;
    bool season;
    std::vector<int32_t> entries;
    int32_t kick;  // 0: the player quits
    std::string popup;
  };
  // A master's quitting is blocked by any member's entry, a junior's only by their own, and a kick
  // only by the entry of the member to be removed.
  const std::vector<Case> cases = {
      {"master quits, a member signed up", 1, true, {5300}, 0, "Not during the war"},
      {"master quits, signed up without a season", 1, false, {5300}, 0, "Leave?"},
      {"junior quits, another signed up", 3, true, {5300}, 0, "Leave?"},
      {"junior quits, signed up", 3, true, {kMe}, 0, "Not during the war"},
      {"master kicks a signed-up member", 1, true, {5302}, 5302, "Not during the war"},
      {"master kicks another", 1, true, {5300}, 5302, "Remove?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerReplication::RecordServerTime(kSignUp);
    if (c.season) WarSeason(c.entries);
    LoadOaks(c.myPosition);
    Screen* screen = Open();
    ASSERT_NE(screen, nullptr);
    if (c.kick != 0) {
      ASSERT_TRUE(TapAt(*screen, "TabBar/Member"));
      ASSERT_TRUE(TapAt(*screen, kMembers + "Member" + std::to_string(c.kick) + "/buttonKick"));
    } else {
      ASSERT_TRUE(TapAt(*screen, "top/layout/buttonQuit"));
    }
    EXPECT_EQ(PopupText(), c.popup);
    // Both popups are answered with OK below. After the question that sends the request; after the
    // refusal it must send nothing.
    const bool asks = c.popup != "Not during the war";
    // Long enough for an OK button that opens late, as in the hand-over test; a tap made too early
    // would send nothing.
    Step(45);
    TapPopup("ButtonOK");
    const uint16_t request = c.kick != 0 ? kKick : kQuit;
    // The braces make a list of one element. For a quit that is {0}, which is also what Sent gives
    // for a request with too short a body.
    EXPECT_EQ(Sent(request), asks ? std::vector<int32_t>{c.kick} : std::vector<int32_t>{});
    UISystem::CloseAll();
    Step(30);
    // The season and the entries sit in different caches, so both are cleared; an entry left
    // behind could block the next case.
    LocalGuildWar::Clear();
    LocalGuild::ClearGuildWarParticipants();
  }
}

TEST_F(GuildHubTest, LeavingWithTheHubOpenReturnsToTheCastleWhenTheNoticeCloses) {
  GameObject* tray = Instantiate(Resources::Load("Prefabs/Castle/SystemTray"), canvas);
  ASSERT_NE(tray, nullptr);
  // The tray needs a few steps to start before it can be found through Instance.
  Step(3);
  ASSERT_NE(UISystemTray::Instance(), nullptr);
  // Starting on Adventure makes the later move to Castle visible.
  UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
  LoadOaks(3);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);

  // The server reports the player's own departure. The guild is gone from the cache at once, while
  // the hub is still open and has to cope without it.
  Push({GuildEvent(TestFrame(kQuit).I32(kMe), kMe, kNow, 2)});
  EXPECT_FALSE(LocalGuild::HasGuild());
  EXPECT_EQ(PopupText(), "You left");
  Step(10);
  EXPECT_EQ(UISystem::Get<Screen>(), screen) << "the hub waits for the notice";
  EXPECT_EQ(UISystemTray::currentActive(), UISystemTray::TrayButton::Adventure);

  TapPopup("ButtonOK");
  Step(20);
  EXPECT_EQ(UISystemTray::currentActive(), UISystemTray::TrayButton::Castle);
  // The hub may already be gone or still be playing out its closing; either counts as left.
  const Screen* left = UISystem::Get<Screen>();
  EXPECT_TRUE(left == nullptr || left->closing());
}

}  // namespace guild_hub_tests
