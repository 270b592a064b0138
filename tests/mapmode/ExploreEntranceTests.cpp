// The Explore entrance built from its scene over the sample tables, on a world connection
// to a loopback server that records what it sends: the save sync and the wait for the
// season's time-line in its preparation (each given up after its limit), the season line
// before, during and after the season, participation that only the opening can open, the
// load reply and its refusal, and the castle's return after a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExploreObjectsFrames.h"
#include "MapEntranceBeginFixture.h"
#include "RealmMarkersFixture.h"
#include "core/Events.h"
#include "hub/CastleSession.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/UISystemExploreEntrance.h"
#include "model/PawnInstance.h"
#include "net/NetReader.h"
#include "net/Timelines.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "state/LocalExplore.h"
#include "state/LocalPlayerTestAccess.h"
#include "ui/framework/RegisteredScreen.h"

namespace explore_entrance_tests {

// Two paths feed the entrance here. Saves and time-lines are handed straight to the static caches'
// handlers, so those tests need no connection, while the requests the entrance sends and the load
// replies travel over the loopback connection opened by Connect(). Each id serves both directions:
// it is counted among the sent messages and also heads the frame that answers them. Because the
// caches outlive a test, the fixture clears them on both sides, and a test seeds the time-line
// before it opens the entrance unless the wait itself is under test.
constexpr uint16_t kExploreSaveUpdate = 7001;
constexpr uint16_t kExploreLoadBattle = 7002;

// The save in zone 3 with its season from start to end.
void DeliverSave(int64_t start, int64_t end) {
  // The last two fields carry the season's bounds, the only part that varies between tests; the
  // rest is one fixed valid save. The handler replaces the cached save, so a later call can move
  // the season while an entrance is open.
  explore_frames::Deliver(&LocalExplore::HandleSaveUpdate, TestFrame(kExploreSaveUpdate)
                                                               .I32(9)
                                                               .I32(1)
                                                               .I32(1)
                                                               .I32(2)
                                                               .I32(3)
                                                               .I32(0)
                                                               .I32(3)
                                                               .I32(5)
                                                               .I32(0)
                                                               .I32(0)
                                                               .I64(start)
                                                               .I64(end));
}

// The season's time-line (RealmExplorePeriod) as the server replicates it.
void LoadTimeline(int64_t start, int64_t end) {
  WireBlob body;
  // One record: the leading 1 is the count, followed by the type, the start and the end.
  body.I16(1).I16(static_cast<int16_t>(TimelineType::RealmExplorePeriod)).I64(start).I64(end).I32(1);
  NetReader reader(body.bytes());
  // A throwaway instance is enough, because what the handler stores is shared by the class and
  // stays until Timelines::Clear().
  Timelines timelines;
  timelines.HandleTimelineReplicate(reader);
}

class ExploreEntranceTest : public RealmMarkersTest {
 protected:
  // Everything is cleared before use as well as after, so a season or save left by another suite
  // cannot decide whether participation opens.
  ExploreEntranceTest() {
    RegisterExploreModeComponents();
    LocalExplore::ClearAll();
    Timelines::Clear();
    // The tests compare with these texts. "Ends in {0}" takes the remaining time, which is why the
    // status is matched by its beginning only.
    Localization::Load(
        "ok=OK\ncancel=Cancel\nexplore_duration=Ends in {0}\nexplore_postseason=Over\n"
        "explore_entrance_season_ended=Season ended\nexplore_entrance_timeout=No answer\n"
        "explore_entrance_no_season=No season\nexplore_load_refused=Refused\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mLevel = 1;
    LocalPlayerTestAccess::account().mRefreshTicketTimeStamp = kNow + 3600;
    // Saved here and put back in the destructor, so screens registered for these tests do not
    // remain for later suites.
    mSavedShows = RegisteredScreen::SaveShows();
  }
  ~ExploreEntranceTest() override {
    RegisteredScreen::RestoreShows(mSavedShows);
    // Drops the opener that a test may have installed through the mode's hooks; it would otherwise
    // outlive this fixture.
    LocalExplore::SetEntranceOpener(nullptr);
    LocalExplore::ClearAll();
    Timelines::Clear();
    LocalPlayer::Clear();
  }

  // The tests that go as far as asking for a run add a hero first; those that look only at the
  // season do without.
  static void AddHero() {
    DataStructure::PawnInstance pawn;
    pawn.mID = LocalPlayer::NextPawnID();
    pawn.mKind = 101;
    pawn.mRarity = 5;
    pawn.mLevel = 1;
    (void)LocalPlayer::AddPawn(pawn);
  }

  // The scene, stepped until its start sequence is over, the server answering the
  // preparation's sync with the save given.
  UISystemExploreEntrance* OpenEntrance(int64_t start, int64_t end) {
    (void)SceneManager::LoadScene("ExploreEntrance", LoadSceneMode::Additive);
    // The preparation has to be running before the save arrives, since the save answers its sync.
    // The time-line must already be loaded, or the 30 frames below end with the entrance still
    // waiting and the expectation fails.
    Step(5);
    DeliverSave(start, end);
    Step(30);
    UISystemExploreEntrance* entrance = UISystem::Get<UISystemExploreEntrance>();
    // A function that returns a value cannot use ASSERT, so a failed opening may return null and
    // each caller asserts the pointer itself.
    EXPECT_TRUE(entrance && entrance->postInitFinish());
    return entrance;
  }
  static void Close(UISystemExploreEntrance* entrance) {
    // Null is accepted so that a loop can close whatever its case left open, including nothing.
    if (entrance) Object::DestroyImmediate(&entrance->gameObject());
  }
  static bool ParticipateOpen(const UISystemExploreEntrance* entrance) {
    return Interactable(entrance, "ButtonLayout/ButtonParticipate");
  }
  static std::string Status(const UISystemExploreEntrance* entrance) {
    return TextAt(&entrance->gameObject(), "Status");
  }

  RegisteredScreen::SavedShows mSavedShows;
};

// ---- Preparation -------------------------------------------------------------------------

TEST_F(ExploreEntranceTest, ThePreparationSyncsTheSaveAndShowsOnlyOnceTheSeasonsTimelineIsKnown) {
  Connect();
  SceneManager::LoadScene("ExploreEntrance", LoadSceneMode::Additive);
  Step(5);
  UISystemExploreEntrance* entrance = UISystem::Get<UISystemExploreEntrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(Count(SentIds(), kExploreSaveUpdate), 1);
  // With the save answered, the missing time-line is the only thing that can still hold the
  // preparation back.
  DeliverSave(kNow - 100, kNow + 7200);
  // Stops two seconds short of the limit, so neither the notice nor the end of the preparation may
  // have come yet.
  Advance(UISystemExploreEntrance::timelineWaitLimit - 2.0);
  EXPECT_FALSE(entrance->postInitFinish()) << "the time-line is looked up again every frame";
  EXPECT_EQ(Popup(), nullptr);
  LoadTimeline(kNow - 100, kNow + 3600);
  Step(30);
  EXPECT_TRUE(entrance->postInitFinish());
  EXPECT_FALSE(entrance->timelineWaitGaveUp());
  EXPECT_TRUE(ParticipateOpen(entrance));
  EXPECT_TRUE(Shown(&entrance->gameObject(), "ButtonGuide")) << "Explore keeps the guide button";
}

TEST_F(ExploreEntranceTest, WithoutTheTimelineTheWaitEndsAfterTenSecondsWithANoticeAndNothingCanStart) {
  Connect();
  SceneManager::LoadScene("ExploreEntrance", LoadSceneMode::Additive);
  Step(5);
  DeliverSave(kNow - 100, kNow + 7200);
  UISystemExploreEntrance* entrance = UISystem::Get<UISystemExploreEntrance>();
  ASSERT_NE(entrance, nullptr);
  // One second past the limit. The save's season is still running, so the lock checked below comes
  // from the missing time-line alone.
  Advance(UISystemExploreEntrance::timelineWaitLimit + 1.0);
  EXPECT_TRUE(entrance->timelineWaitGaveUp());
  EXPECT_EQ(PopupText(), "No season");
  (void)TapPopup("ButtonOK");
  Step(30);
  EXPECT_TRUE(entrance->postInitFinish()) << "the player is not held behind the blocker";
  EXPECT_FALSE(ParticipateOpen(entrance));
}

// ---- The season line and participation -----------------------------------------------

TEST_F(ExploreEntranceTest, TheSeasonLineAndParticipationBeforeDuringAndAfterTheSeason) {
  // The time-line and the save each have their own season end, and the cases set them apart: the
  // status follows the save, while the button also needs a running time-line.
  struct Case {
    const char* name;
    int64_t timelineEnd;
    int64_t saveStart, saveEnd;
    const char* status;
    bool open;
  };
  const Case cases[] = {
      {"during the season", kNow + 3600, kNow - 100, kNow + 7200, "Ends in ", true},
      // The save's line is the one shown; the ended time-line locks participation.
      {"the time-line over, the save's season running", kNow - 10, kNow - 100, kNow + 7200, "Ends in ", false},
      {"after the season", kNow - 10, kNow - 7200, kNow - 100, "Over", false},
      // A save whose season has not begun shows time left; the tap refuses it.
      {"before the save's season", kNow + 3600, kNow + 600, kNow + 7200, "Ends in ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's season, so each opening sees just the one loaded next.
    Timelines::Clear();
    LoadTimeline(kNow - 1000, c.timelineEnd);
    UISystemExploreEntrance* entrance = OpenEntrance(c.saveStart, c.saveEnd);
    ASSERT_NE(entrance, nullptr);
    // Two seconds cross none of the bounds in the table, the nearest still ahead being kNow + 600,
    // so the expected state holds throughout.
    Advance(2.0);
    // rfind with position 0 matches only at the very start, so 0 means the status begins with the
    // expected text.
    EXPECT_EQ(Status(entrance).rfind(c.status, 0), 0u) << Status(entrance);
    EXPECT_EQ(ParticipateOpen(entrance), c.open);
    Close(entrance);
    // Lets a frame pass after the destruction before the next case loads the scene and looks the
    // entrance up by type.
    Step(1);
  }
}

TEST_F(ExploreEntranceTest, ASaveSeasonEndingWhileOpenLocksParticipationForThisOpeningOnly) {
  // The time-line runs a day longer than the save, so the lock seen below can only come from the
  // save's end at kNow + 3.
  LoadTimeline(kNow - 1000, kNow + 86400);
  UISystemExploreEntrance* entrance = OpenEntrance(kNow - 100, kNow + 3);
  ASSERT_NE(entrance, nullptr);
  EXPECT_TRUE(ParticipateOpen(entrance));
  // Carries the clock from before kNow + 3 to after it while the entrance stays open.
  Advance(4.0);
  EXPECT_EQ(Status(entrance), "Over");
  EXPECT_FALSE(ParticipateOpen(entrance));
  // A later save extending the season does not open it again here...
  DeliverSave(kNow - 100, kNow + 86400);
  Advance(3.0);
  EXPECT_EQ(Status(entrance).rfind("Ends in ", 0), 0u);
  EXPECT_FALSE(ParticipateOpen(entrance));
  Close(entrance);
  Step(1);
  // ...a new opening does, from the time-line.
  entrance = OpenEntrance(kNow - 100, kNow + 86400);
  ASSERT_NE(entrance, nullptr);
  EXPECT_TRUE(ParticipateOpen(entrance));
}

// ---- Participate and the load reply ------------------------------------------------------

// The run's base scene stands empty here: the entrance's part ends where it loads.
class ExploreEntranceBeginTest : public MapEntranceBeginTest<ExploreEntranceTest> {
 protected:
  ExploreEntranceBeginTest() : MapEntranceBeginTest("ExploreEntrance", "ExploreBase") {}
  void PumpUntilBegun() {
    // A failed ASSERT leaves only this helper, not the test that called it, so callers still check
    // RunsBegun() afterwards.
    ASSERT_TRUE(PumpUntil([this] { return RunsBegun() > 0; },
                          [this] {
                            // Lets the connection handle what has arrived without adding time of
                            // its own; the frame that follows lets the entrance act on it.
                            mWorld.Update(0.0f);
                            Step();
                          }));
  }
};

TEST_F(ExploreEntranceBeginTest, ParticipateRefusesASeasonNotBegunAndOtherwiseAsksForTheRun) {
  Connect();
  AddHero();
  LoadTimeline(kNow - 1000, kNow + 86400);
  // The save's season starts 600 s from now while the time-line already runs, so the button is
  // open and the refusal has to come from the tap.
  UISystemExploreEntrance* entrance = OpenEntrance(kNow + 600, kNow + 7200);
  ASSERT_NE(entrance, nullptr);
  (void)SentIds();
  // Reading the sent ids just before this tap empties the record, so the preparation's own save
  // sync is not counted below.
  ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonLayout/ButtonParticipate"));
  Step(2);
  EXPECT_EQ(PopupText(), "Season ended");
  EXPECT_EQ(Count(SentIds(), kExploreLoadBattle), 0);
  (void)TapPopup("ButtonOK");

  // Moves the season's start into the past on the same open entrance; the next tap has to judge
  // the new save.
  DeliverSave(kNow - 100, kNow + 7200);
  // Forgets earlier blocks, so the exact comparison below sees only what this tap waits for.
  mBlockedUntil.clear();
  ASSERT_TRUE(Tap(entrance->gameObject().Path() + "/ButtonLayout/ButtonParticipate"));
  Step(2);
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_EQ(Count(sent, kExploreSaveUpdate), 0) << "the save was current";
  EXPECT_EQ(Count(sent, kExploreLoadBattle), 1);
  EXPECT_EQ(mBlockedUntil, std::vector<PlayerMessage>{PlayerMessage::ExploreLoadBattle});
  EXPECT_TRUE(entrance->loadPending());
}

TEST_F(ExploreEntranceBeginTest, ARefusedLoadLeavesTheEntranceOpenAndAGrantedOneBeginsTheRun) {
  Connect();
  AddHero();
  LoadTimeline(kNow - 1000, kNow + 86400);
  UISystemExploreEntrance* entrance = OpenEntrance(kNow - 100, kNow + 7200);
  ASSERT_NE(entrance, nullptr);
  // Calls the button's handler directly; whether the button can be tapped is covered by the test
  // above.
  entrance->OnButtonParticipate();
  Step(2);
  // Any code other than 0 would do for a refusal as far as this test checks; 0 is the grant sent
  // further down.
  mClient->Send(TestFrame(kExploreLoadBattle).I32(3));
  // The reply crosses a real loopback connection, so its arrival is not tied to a fixed number of
  // frames and the test pumps until the notice shows.
  ASSERT_TRUE(PumpUntil([] { return PopupText() == "Refused"; },
                        [this] {
                          mWorld.Update(0.0f);
                          Step();
                        }));
  // The pending flag must fall with the refusal, as the second attempt below starts from the same
  // entrance.
  EXPECT_FALSE(entrance->loadPending());
  EXPECT_EQ(RunsBegun(), 0);
  (void)TapPopup("ButtonOK");
  ASSERT_EQ(UISystem::Get<UISystemExploreEntrance>(), entrance) << "the entrance stays";

  entrance->OnButtonParticipate();
  Step(2);
  // The sent ids have not been read since the first attempt, so the count is 2: the refused
  // request and this one.
  EXPECT_EQ(Count(SentIds(), kExploreLoadBattle), 2);
  mClient->Send(TestFrame(kExploreLoadBattle).I32(0));
  PumpUntilBegun();
  EXPECT_EQ(RunsBegun(), 1);
}

// ---- The castle's return -----------------------------------------------------------------

TEST_F(ExploreEntranceTest, TheCastleReopensTheEntranceOnlyAfterAnExploreRunWithNowhereElseToGo) {
  // The hooks must be in place before the event is raised, since they are what makes the castle's
  // start reopen the entrance.
  InstallExploreModeHooks();
  LoadTimeline(kNow - 1000, kNow + 86400);
  using From = CastleSession::FromSessionType;
  using To = CastleSession::ToDestinationType;
  struct Case {
    From from;
    To to;
    bool opens;
  };
  // The cases vary one condition at a time: the wrong origin twice, then the right origin with
  // another destination, and last the only pair that opens.
  for (const Case& c : {Case{From::Battle, To::Nothing, false}, Case{From::Maze, To::Nothing, false},
                        Case{From::Explore, static_cast<To>(2), false}, Case{From::Explore, To::Nothing, true}}) {
    SCOPED_TRACE(static_cast<int>(c.from));
    Events::Invoke(EventEnum::CastleSessionStart, c.from, c.to);
    Step(5);
    // No save is delivered here, so the entrance may still be preparing; the test asks only
    // whether it exists.
    UISystemExploreEntrance* entrance = UISystem::Get<UISystemExploreEntrance>();
    EXPECT_EQ(entrance != nullptr, c.opens);
    Close(entrance);
    Step(1);
  }
}

}  // namespace explore_entrance_tests
