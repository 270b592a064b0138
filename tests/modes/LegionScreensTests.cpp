// The Legion entrance's countdown and preparation, the season map's notice and battle
// refusals, and the chapter layout's numbering and focus, over the sample tables with the
// Legion cache fed through its handlers and the server clock in the test's hands (no
// bundles: the screens bear the missing banner and map).

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LegionScreenFixture.h"
#include "core/Localization.h"
#include "modes/legion/LegionChapterLayout.h"
#include "modes/legion/LegionChapterNode.h"
#include "modes/legion/LegionComponents.h"
#include "modes/legion/UISystemLegionEntrance.h"
#include "modes/legion/UISystemLegionMain.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "support/WireRecords.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace legion_screens_tests {

// Unix seconds. The season began 200,000 seconds before kNow and ends 600,000 after it, so with
// the default schedule the tests start inside a running season.
constexpr int64_t kNow = 1767000000;
constexpr int64_t kStart = 1766800000;
constexpr int64_t kEnd = 1767600000;

TEST(LegionEntranceTimeTest, TheCountdownTurnsToColonsWithinADayAndTheBattleOpensAfterTheStart) {
  // The texts are static, so the test clears what an earlier one loaded and clears its own again
  // at the end. It needs no fixture, because both functions under test take the time as an
  // argument.
  Localization::Reset();
  Localization::Load("span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s");
  // 86399 is 23 * 3600 + 59 * 60 + 59, the last value written with colons. One second more is a
  // full day and takes the form with units, "1d".
  EXPECT_EQ(UISystemLegionEntrance::CountdownText(86399), "23:59:59");
  EXPECT_EQ(UISystemLegionEntrance::CountdownText(86400), StringHelper::TimeSpanString(86400));
  EXPECT_EQ(UISystemLegionEntrance::CountdownText(86400), "1d");
  EXPECT_EQ(UISystemLegionEntrance::CountdownText(0), "00:00:00");

  const DataStructure::LegionSchedule season{.mCatalog = 1, .mStartTime = kStart, .mEndTime = kEnd};
  struct Case {
    int64_t now;
    const char* notice;
    int64_t countdown;
    bool battle;
    bool ended;
  };
  // The cases sit on both sides of each limit. The start second itself still counts down to the
  // start, with 0 left and the battle shut; one second later 799,999 seconds remain and the battle
  // is open. The end second still belongs to the season, and the one after it does not.
  const Case cases[] = {
      {kStart - 5, "legion_start_countdown", 5, false, false},
      {kStart, "legion_start_countdown", 0, false, false},
      {kStart + 1, "legion_end_countdown", kEnd - kStart - 1, true, false},
      {kEnd, "legion_end_countdown", 0, true, false},
      {kEnd + 1, "", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    const auto view = UISystemLegionEntrance::TimeAt(c.now, season);
    EXPECT_EQ(view.noticeKey, c.notice);
    // Once the season has ended no countdown is shown, so its value is not checked.
    if (!c.ended) {
      EXPECT_EQ(view.countdown, c.countdown);
    }
    EXPECT_EQ(view.battleEnabled, c.battle);
    EXPECT_EQ(view.ended, c.ended);
  }
  Localization::Reset();
}

// Holds the clock, the player and the Legion cache for the layout tests and the screen tests
// alike. The tests put the cache into a state through the Set helpers, which go through the
// cache's own handlers, then open a screen and step it. Time stands where the test puts it, so the
// countdowns come out the same on each run. The player, cache, clock and input blocker are global,
// and the destructor puts them back.
class LegionScreensTest : public ScreenTest {
 protected:
  LegionScreensTest() {
    // mClock is made by its member initializer, which runs before this body, so it can be
    // installed here. The fixture clock and the server clock start from the same second.
    StartLegionScreens(
        mClock, kNow,
        "legion_closed=Closed\nlegion_ended=Ended\nserver_disconnect=Lost\nlegion_pawn_in_team_dead=Fallen\n"
        "legion_empty_battle_team=Empty\nlegion_end_countdown=Ends in\nlegion_start_countdown=Starts in");
    LocalPlayer::Clear();
    // The player id must match the one in the participant record that SetTeam delivers, 4711.
    LocalPlayer::Setup(4711, 7);
    LocalLegion::ClearAll();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    mLegion = GameObject::Create("Caches")->AddComponent<LocalLegion>();
    Step();
  }
  ~LegionScreensTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    LocalLegion::ClearAll();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    // Puts the system clock back in place of the fake one, so that later tests do not run on a
    // clock that stands still.
    Clock::InstallSystem();
  }

  // The body, written from its field list, handed to the cache's handler.
  template <class Body>
  void Deliver(void (LocalLegion::*handler)(NetReader&), const Body& body) {
    // The packet is used only to lay out the fields. Its id does not matter, since the reader
    // starts four bytes in, behind the length and the id, where the handler expects the body to
    // begin.
    NetPacket packet = NetPacket::Create(PlayerMessage::Nothing);
    wire_reflect::Put(packet, body);
    ASSERT_TRUE(packet.UpdateHeader());
    NetReader reader(packet.Base().subspan(4));
    (mLegion->*handler)(reader);
  }
  // The tests use state 2 for an open season and state 0 for a closed one. The times default to
  // the season around kNow.
  void SetSchedule(int16_t state, int64_t start = kStart, int64_t end = kEnd) {
    Deliver(&LocalLegion::HandleTimeQuery,
            TranscriptBody::LegionTimeQuery{state, {.mCatalog = 1, .mStartTime = start, .mEndTime = end}});
  }
  // Each call adds to what the cache holds: the focus test sends 3001001 and later 3001002 alone,
  // and both then count as completed.
  void SetCompleted(const std::vector<int32_t>& chapters) {
    TranscriptBody::RecordLoad<DataStructure::LegionChapterRecord> load;
    for (int32_t chapter : chapters) load.records.push_back({.mChapter = chapter, .mCompleted = true});
    Deliver(&LocalLegion::HandleChapterLoad, load);
  }
  // Heroes 11 and 12 of the sample kinds 101 and 104 in the first two slots.
  void SetTeam(bool secondFallen) {
    // The heroes are delivered before the participant record, which names them by id as the active
    // team. Only the second can be marked dead, which is enough for the map to refuse the whole
    // team.
    TranscriptBody::RecordLoad<DataStructure::LegionPawn> heroes;
    heroes.records.resize(2);
    heroes.records[0].mInstance = {.mID = 11, .mKind = 101, .mRarity = 3, .mLevel = 20};
    heroes.records[1].mInstance = {.mID = 12, .mKind = 104, .mRarity = 2, .mLevel = 12};
    heroes.records[1].mDead = secondFallen;
    Deliver(&LocalLegion::HandlePawnLoad, heroes);
    Deliver(
        &LocalLegion::HandleParticipantLoad,
        DataStructure::LegionParticipant{.mPlayer = 4711, .mCoins = 860, .mEndTime = kEnd, .mActivePawns = {11, 12}});
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  // Accepts a null screen, and the placeholder carries the path, so a failed comparison says which
  // label was not found.
  static std::string TextAt(const UISystem* screen, const std::string& path) {
    const Text* text = screen ? screen->gameObject().GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }

  // Clock ticks count from an earlier origin than Unix time, so kNow is turned into ticks and
  // added to the ticks of the Unix epoch.
  std::shared_ptr<FakeClock> mClock =
      std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kNow * DateTime::kTicksPerSecond, 0);
  LocalLegion* mLegion = nullptr;
};

// ---- The chapter layout ----------------------------------------------------------------

class LegionChapterLayoutTest : public LegionScreensTest {
 protected:
  // A map's "Routine": four nodes of catalog 1 with a landmark (no node) after the first.
  LegionChapterLayout* BuildLayout() {
    // Hangs the object under the fixture's canvas, and gives each node its focus, icons and button
    // before the node component is added, so they are there when it comes.
    GameObject* routine = GameObject::Create("Routine", canvas);
    auto addNode = [routine](const std::string& name) {
      GameObject* object = GameObject::Create(name, routine);
      GameObject::Create("Focus", object);
      (void)GameObject::Create("Complete", object)->AddComponent<Image>();
      (void)GameObject::Create("Incomplete", object)->AddComponent<Image>();
      (void)GameObject::Create("Locked", object)->AddComponent<Image>();
      (void)GameObject::Create("Button", object)->AddComponent<Button>();
      return object->AddComponent<LegionChapterNode>();
    };
    addNode("First");
    GameObject::Create("Landmark", routine);
    addNode("Second");
    addNode("Third");
    addNode("Fourth");
    // The layout is added after its children, and Init then numbers those that carry a node. For
    // catalog 1 the first becomes 3001001.
    LegionChapterLayout* layout = routine->AddComponent<LegionChapterLayout>();
    layout->Init(1);
    return layout;
  }
  static std::vector<int32_t> Interactable(const LegionChapterLayout& layout) {
    std::vector<int32_t> open;
    for (const auto& [chapter, node] : layout.nodes())
      if (node->interactable()) open.push_back(chapter);
    return open;
  }
  static std::vector<int32_t> Locked(const LegionChapterLayout& layout) {
    std::vector<int32_t> locked;
    for (const auto& [chapter, node] : layout.nodes())
      if (node->locked()) locked.push_back(chapter);
    return locked;
  }
  // Looks at whether the image is enabled and not at whether its object is active. The icon must
  // exist under the node, as the result is used without a check.
  static bool IconShown(const LegionChapterNode& node, const char* icon) {
    return node.gameObject().GetComponentAt<Image>(icon)->enabled();
  }
  static std::vector<int32_t> Focused(const LegionChapterLayout& layout) {
    std::vector<int32_t> focused;
    for (const auto& [chapter, node] : layout.nodes())
      if (node->focused()) focused.push_back(chapter);
    return focused;
  }
};

TEST_F(LegionChapterLayoutTest, NodesAreNumberedInChildOrderSkippingChildrenWithoutANode) {
  SetSchedule(2);
  LegionChapterLayout* layout = BuildLayout();
  // The routine has five children, but the landmark carries no node and is left out of the count.
  ASSERT_EQ(layout->nodes().size(), 4u);
  EXPECT_EQ(layout->node(3001001)->gameObject().name(), "First");
  EXPECT_EQ(layout->node(3001002)->gameObject().name(), "Second") << "the landmark takes no number";
  EXPECT_EQ(layout->node(3001004)->gameObject().name(), "Fourth");
  // Called with another catalog on purpose: had the nodes been numbered again, First would no
  // longer be 3001001.
  layout->Init(2);
  EXPECT_EQ(layout->node(3001001)->chapterKind(), 3001001) << "a second Init changes nothing";
}

TEST_F(LegionChapterLayoutTest, TheFocusIsOnTheLowestOpenChapterAndMovesOnWhenItIsCompleted) {
  SetSchedule(2);
  // Completing the first chapter opens the second, whose prerequisite it is; the third and fourth
  // still wait for theirs.
  SetCompleted({3001001});
  LegionChapterLayout* layout = BuildLayout();
  layout->Refresh();
  EXPECT_EQ(layout->focusedChapter(), 3001002);
  EXPECT_EQ(Focused(*layout), std::vector<int32_t>{3001002});
  EXPECT_EQ(Interactable(*layout), std::vector<int32_t>{3001002});
  EXPECT_TRUE(layout->node(3001001)->complete());
  EXPECT_FALSE(layout->node(3001002)->complete());
  // Chapters whose prerequisite is not cleared look locked: the locked look in place of
  // the incomplete icon, which only the open chapter keeps.
  EXPECT_EQ(Locked(*layout), (std::vector<int32_t>{3001003, 3001004}));
  // The three flags stand for the icons Complete, Incomplete and Locked, in that order. Exactly
  // one is set for each chapter, so the looks must exclude one another.
  for (const auto& [chapter, icons] : std::vector<std::pair<int32_t, std::array<bool, 3>>>{
           {3001001, {true, false, false}}, {3001002, {false, true, false}}, {3001003, {false, false, true}}}) {
    const LegionChapterNode& node = *layout->node(chapter);
    EXPECT_EQ(IconShown(node, "Complete"), icons[0]) << chapter;
    EXPECT_EQ(IconShown(node, "Incomplete"), icons[1]) << chapter;
    EXPECT_EQ(IconShown(node, "Locked"), icons[2]) << chapter;
  }

  // A tap on the focused node changes nothing; the focused chapter completed moves on.
  layout->node(3001002)->gameObject().GetComponentAt<Button>("Button")->onClick().Invoke();
  EXPECT_EQ(Focused(*layout), std::vector<int32_t>{3001002});
  // Names only the newly completed chapter. If the delivery replaced the earlier records, 3001001
  // would be open again and would take the focus as the lowest.
  SetCompleted({3001002});
  layout->Refresh();
  EXPECT_EQ(layout->focusedChapter(), 3001003);
  EXPECT_EQ(Focused(*layout), std::vector<int32_t>{3001003});
  EXPECT_EQ(Interactable(*layout), std::vector<int32_t>{3001003});
  EXPECT_EQ(Locked(*layout), std::vector<int32_t>{3001004}) << "the next chapter opens";
}

TEST_F(LegionChapterLayoutTest, WithEveryChapterCompletedNothingIsOpenAndNothingFocused) {
  SetSchedule(2);
  // Six chapters are completed although the layout has only four nodes, so no chapter of the list
  // is left to take the focus.
  SetCompleted({3001001, 3001002, 3001003, 3001004, 3001005, 3001006});
  LegionChapterLayout* layout = BuildLayout();
  layout->Refresh();
  // 0 stands for no focus; it is no chapter's number.
  EXPECT_EQ(layout->focusedChapter(), 0);
  EXPECT_TRUE(Focused(*layout).empty());
  EXPECT_TRUE(Interactable(*layout).empty());
  for (const auto& [chapter, node] : layout->nodes()) EXPECT_TRUE(node->complete()) << chapter;
  EXPECT_TRUE(Locked(*layout).empty()) << "a completed chapter is never locked";
}

// ---- The entrance and the map ----------------------------------------------------------

TEST_F(LegionScreensTest, AClosedModeIsAskedAgainAndTheAnswerStillClosedSaysSo) {
  // No schedule has been delivered yet, so the entrance opens and waits. The answer is handed to
  // the cache only after the check that it is not prepared.
  UISystemLegionEntrance::Show();
  Step(3);
  UISystemLegionEntrance* entrance = UISystem::Get<UISystemLegionEntrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_FALSE(entrance->prepared()) << "the preparation waits for the schedule";
  SetSchedule(0);
  Step(5);
  EXPECT_TRUE(entrance->prepared());
  EXPECT_EQ(PopupText(), "Closed");
}

TEST_F(LegionScreensTest, ASilentServerEndsTheWaitForTheScheduleWithANotice) {
  UISystemLegionEntrance::Show();
  Step(3);
  ASSERT_NE(UISystem::Get<UISystemLegionEntrance>(), nullptr);
  // Nothing is delivered here. The time passed must be longer than the entrance is ready to wait,
  // or it would still be open at the next check.
  StepUntil(20.0f);
  EXPECT_EQ(UISystem::Get<UISystemLegionEntrance>(), nullptr) << "the entrance goes";
  EXPECT_EQ(PopupText(), "Lost");
}

TEST_F(LegionScreensTest, TheEntranceCountsToTheEndAndShowsTheCatalogsBuffsByClass) {
  SetSchedule(2);
  UISystemLegionEntrance::Show();
  Step(5);
  UISystemLegionEntrance* entrance = UISystem::Get<UISystemLegionEntrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_TRUE(entrance->prepared()) << "a running season needs no question";
  EXPECT_EQ(TextAt(entrance, "TimeSection/Notice"), "Ends in");
  // 600,000 seconds are 6 days, 22 hours and 40 minutes, more than a day, so the countdown takes
  // the form with units and not the one with colons.
  EXPECT_EQ(TextAt(entrance, "TimeSection/Countdown"), StringHelper::TimeSpanString(kEnd - kNow));
  // Catalog 1 scales three classes, each with lines up and down.
  EXPECT_GE(entrance->buffEntries().size(), 6u);
}

TEST_F(LegionScreensTest, TheMapRefusesAFallenTeamAndAnEndedSeasonAndNeverCountsBelowZero) {
  SetSchedule(2);
  SetTeam(true);
  UISystemLegionMain::Show(1);
  Step(5);
  UISystemLegionMain* map = UISystem::Get<UISystemLegionMain>();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Tap(map->gameObject().Path() + "/BottomPanel/BattleButton"));
  Step(2);
  EXPECT_EQ(PopupText(), "Fallen");
  // The first notice is closed before the second tap, or its text could be read again below.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(2);

  // Moves the clock 60 seconds past the end of the season while the map stays open. The plain
  // difference would be -60, and the label has to stop at zero.
  mClock->Advance(static_cast<double>(kEnd - kNow + 60));
  Step(10);
  EXPECT_EQ(TextAt(map, "NoticeBanner/TimeSection/Time"), "00:00:00");
  ASSERT_TRUE(Tap(map->gameObject().Path() + "/BottomPanel/BattleButton"));
  Step(2);
  // The team still has its fallen hero, yet the answer is now "Ended": the end of the season is
  // looked at before the state of the team.
  EXPECT_EQ(PopupText(), "Ended");
}

TEST_F(LegionScreensTest, ACompletedCatalogShowsTheNoticeInPlaceOfTheTimeAndRefusesBattle) {
  SetSchedule(2);
  // Covers the whole catalog; with one chapter left out the map would have something to fight for
  // and would keep its countdown.
  SetCompleted({3001001, 3001002, 3001003, 3001004, 3001005, 3001006});
  UISystemLegionMain::Show(1);
  Step(5);
  UISystemLegionMain* map = UISystem::Get<UISystemLegionMain>();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->gameObject().Find("NoticeBanner/Complete")->activeSelf());
  EXPECT_FALSE(map->gameObject().Find("NoticeBanner/TimeSection")->activeSelf());
  EXPECT_FALSE(map->gameObject().GetComponentAt<Button>("BottomPanel/BattleButton")->interactable());
  // No heroes or participant were delivered in this test, so the team slots are empty and the map
  // must cope with that.
  EXPECT_EQ(TextAt(map, "BottomPanel/PowerRating"), "0") << "an empty team has no power";
}

}  // namespace legion_screens_tests
