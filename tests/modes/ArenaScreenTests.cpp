// The Arena screen and its entrance page: the preparation's requests in their order, the
// choice of the first page, the check-in, the season mismatch, the waits that give up
// after 15 s, the entrance's states and the castle's return to the Arena.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaScreenFixture.h"
#include "battle/BattlePersistentInfo.h"
#include "model/BattleMode.h"
#include "model/ReplayType.h"
#include "modes/arena/UIModuleArenaEntrance.h"
#include "net/StringHelper.h"
#include "platform/Image.h"
#include "tables/ArenaTierTable.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/widgets/UISystemTray.h"

namespace arena_screen_tests {

// ---- Preparation -------------------------------------------------------------------------

TEST_F(ArenaScreenTest, ThePreparationAsksInItsOrderAndOpensOnceTheParticipantRecordCame) {
  // The fixture's constructor cleared both caches, so the preparation finds neither rivals nor a
  // season state and has to ask for both.
  UISystemArena* arena = Begin();
  ASSERT_NE(arena, nullptr);
  // Nothing is known yet: the three lists together, then the season state.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kArenaTopPlayerReplicate, kArenaDefenseLoad, kArenaLoad, kArenaSync}));
  // The preparation holds one input blocker from its start until the first page is up; the count
  // falls back to 0 only at the end of this test.
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  DeliverSync();
  // SentIds drains the connection, so each later look sees only what was sent since the one
  // before. The small 0.05 s frames place the next request in time: 1 + 5 frames make 0.3 s, in
  // which nothing may go out.
  Step(1, 0.05f);  // the sync's wait sees the state current
  Step(5, 0.05f);
  EXPECT_TRUE(SentIds().empty()) << "0.3 s of game time before the participant";
  // Two more frames bring the total to 0.4 s, so the participant request has to fall between 0.3 s
  // and 0.4 s after the sync.
  Step(2, 0.05f);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kArenaParticipantReplicate}));
  // The request alone does not finish the preparation: with no record delivered, further frames
  // must leave it unfinished.
  Step(5);
  EXPECT_FALSE(arena->postInitFinish()) << "waiting for the participant record";
  DeliverParticipant();
  Step(5);
  EXPECT_TRUE(arena->postInitFinish());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_TRUE(Shown(arena, "Entrance"));
  EXPECT_FALSE(Shown(arena, "Challenge"));
  for (const char* popup : {"Rewards", "Leaderboard", "DefenseRecord"}) EXPECT_FALSE(Shown(arena, popup)) << popup;
}

TEST_F(ArenaScreenTest, HeldRivalsAndACurrentSeasonAreNotAskedForAgain) {
  // Both replies are in the cache before the screen loads. That drops the rivals' and the season's
  // requests, while the other two lists are asked for at every preparation shown here.
  DeliverSync();
  DeliverRivalsEnd();
  ASSERT_NE(Begin(), nullptr);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kArenaTopPlayerReplicate, kArenaDefenseLoad}));
  Step(4);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kArenaParticipantReplicate}));
}

TEST_F(ArenaScreenTest, TheFirstPageIsTheAskedOneOnlyWhileTheSeasonStateIsCurrent) {
  struct Case {
    bool toChallenge, toRecord, outdatedAtOpening;
    bool challenge, record;
  };
  // The first three cases keep the state current and get the page asked for; the last two ask for
  // the challenge page and the records but end on the plain entrance, because the state has run
  // out by then.
  for (const Case& c : {Case{false, false, false, false, false}, Case{true, false, false, true, false},
                        Case{false, true, false, false, true}, Case{true, false, true, false, false},
                        Case{false, true, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.toChallenge << c.toRecord << c.outdatedAtOpening);
    // The cache outlives the screen, so the round before would otherwise leave its state and
    // rivals behind. The sync's target counts from the present server time: after the fourth case
    // has moved the clock 2 s, kNow + 1 would already be past when the fifth begins.
    LocalArena::Clear();
    // A state current for a second only is outdated again when the participant comes.
    DeliverSync(1, ServerReplication::serverTime() + (c.outdatedAtOpening ? 1 : 3600));
    DeliverRivalsEnd();
    UISystemArena* arena = Begin(c.toChallenge, c.toRecord);
    ASSERT_NE(arena, nullptr);
    Step(4);
    // The clock moves only after the four frames that take the preparation past its season check.
    // 2 s outruns the 1 s target, so the state turns outdated while the participant record is
    // awaited.
    if (c.outdatedAtOpening) mClock->Advance(2.0);
    DeliverParticipant();
    Step(5);
    ASSERT_TRUE(arena->postInitFinish());
    EXPECT_EQ(Shown(arena, "Challenge"), c.challenge);
    // The defence records open over the entrance and do not replace it, so the third case shows
    // both.
    EXPECT_EQ(Shown(arena, "Entrance"), !c.challenge);
    EXPECT_EQ(Shown(arena, "DefenseRecord"), c.record);
    // The screen has to be gone before the next round, whose Begin looks the Arena screen up again
    // by its type.
    Object::DestroyImmediate(&arena->gameObject());
    Step(1);
    (void)SentIds();
  }
}

// ---- Waits that give up -----------------------------------------------------------------

TEST_F(ArenaScreenTest, AParticipantRecordThatNeverComesClosesTheScreenAfterFifteenSeconds) {
  DeliverSync(1, kNow + 86400);
  DeliverRivalsEnd();
  UISystemArena* arena = Begin();
  ASSERT_NE(arena, nullptr);
  // Stops five frames short of the limit to show that neither the notice nor the release comes
  // early.
  Step(static_cast<int>(UISystemArena::waitLimit / kFrame) - 5);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  // Runs to ten frames past the limit. The margin is needed because the wait for the record starts
  // some frames after the screen itself.
  Step(15);
  EXPECT_EQ(PopupText(), "Lost");
  EXPECT_TRUE(arena->closing());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0) << "the player is not held";
}

TEST_F(ArenaScreenTest, ASeasonStateThatNeverComesEndsLocalArenasWaitWithOneNotice) {
  UISystemArena* arena = Begin();
  ASSERT_NE(arena, nullptr);
  // No sync is ever delivered, so it is the cache's own wait that runs out here, before the screen
  // has reached its participant request.
  Step(static_cast<int>(LocalArena::replyWaitLimit / kFrame) + 5);
  EXPECT_EQ(PopupText(), "Lost");
  Step(2);
  // A closing screen is not counted as open. With the Arena closing, as the next check demands,
  // the expected size is 1: the notice alone. A second notice would make it 2.
  EXPECT_EQ(UISystem::OpenScreens().size(), 1u + (arena->closing() ? 0u : 1u)) << "one notice, nothing else";
  EXPECT_TRUE(arena->closing());
  EXPECT_EQ(Count(SentIds(), kArenaParticipantReplicate), 0) << "nothing asked on a stale season";
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

// The login's own sync has nobody waiting on it: unanswered, it ends without a notice.
TEST_F(ArenaScreenTest, TheLoginsUnansweredSeasonSyncEndsWithoutANotice) {
  LocalArena::Clear();
  // A session start from 1 is the login's; it sends the season sync without an Arena screen being
  // open.
  LocalArena::OnCastleSessionStart(1, 0);
  Step(static_cast<int>(LocalArena::replyWaitLimit / kFrame) + 5);
  EXPECT_EQ(Popup(), nullptr);
  // Exactly one sync over the whole wait: running out of time does not make the cache ask again.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{kArenaSync});
}

TEST_F(ArenaScreenTest, AScreenGoneWhileItWaitsLeavesNoBlockerBehind) {
  // The two rounds cover the two waits that hold a blocker: the preparation's, and the check-in's
  // for its participation reply.
  for (bool checkingIn : {false, true}) {
    SCOPED_TRACE(checkingIn);
    UISystemArena* arena = checkingIn ? CheckInUnjoined() : Begin();
    ASSERT_NE(arena, nullptr);
    // Without a blocker held at this point, the zero after the destruction would prove nothing.
    ASSERT_EQ(UISystemInputBlocker::openCount(), 1);
    // The object is destroyed outright instead of being closed, so the blocker has to be released
    // by the screen's end and not by a reply or a time limit.
    Object::DestroyImmediate(&arena->gameObject());
    Step(1);
    EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
    (void)SentIds();
  }
}

// ---- Check-in and the season mismatch ----------------------------------------------------

TEST_F(ArenaScreenTest, ACheckInJoinsANewSeasonWithoutWaitingForTheRivals) {
  // The rivals' reply is held back. The screen still opens, so the preparation itself does not
  // depend on it.
  UISystemArena* arena = Open(false, false, false);
  ASSERT_NE(arena, nullptr);
  (void)SentIds();
  // The account's season becomes 2 while the synced one is 3, which makes the check-in send a
  // participation first.
  Account().mArenaSeason = kSeason - 1;
  ASSERT_TRUE(Tap("Canvas/Arena/Entrance/ButtonLayout/ButtonChallenge"));
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kArenaParticipate}));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  // Until the reply comes the entrance stays in place, however many frames pass.
  Step(3);
  EXPECT_FALSE(Shown(arena, "Challenge"));
  ReplyParticipate(*arena);
  Step(2);
  EXPECT_TRUE(Shown(arena, "Challenge")) << "the rivals are not loaded and not waited for";
  EXPECT_FALSE(Shown(arena, "Entrance"));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

TEST_F(ArenaScreenTest, ACheckInInTheJoinedSeasonWaitsForTheRivalsOnly) {
  UISystemArena* arena = Open(false, false, false);
  ASSERT_NE(arena, nullptr);
  (void)SentIds();
  // The account's season equals the synced one, 3, so there is nothing to join and the only thing
  // missing is the rivals' list.
  arena->CheckIn();
  Step(3);
  EXPECT_EQ(Count(SentIds(), kArenaParticipate), 0);
  EXPECT_FALSE(Shown(arena, "Challenge"));
  // A body holding just the end mark is enough: an empty list of rivals counts as loaded and lets
  // the waiting check-in go on.
  DeliverRivalsEnd();
  Step(2);
  EXPECT_TRUE(Shown(arena, "Challenge"));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

TEST_F(ArenaScreenTest, AParticipationReplyThatNeverComesFreesTheInputAfterFifteenSeconds) {
  UISystemArena* arena = CheckInUnjoined();
  ASSERT_NE(arena, nullptr);
  // The same limit as for the participant record but with another outcome: there the screen
  // closes, here only the check-in is given up and the player can try again from the entrance.
  Step(static_cast<int>(UISystemArena::waitLimit / kFrame) + 5);
  EXPECT_EQ(PopupText(), "Lost");
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_FALSE(arena->closing()) << "the entrance stays";
  EXPECT_TRUE(Shown(arena, "Entrance"));
}

TEST_F(ArenaScreenTest, TheSeasonMismatchNoticeClosesTheTeamEntryAndTheBlockerThenChecksInAgain) {
  UISystemArena* arena = CheckInUnjoined();
  ASSERT_NE(arena, nullptr);
  // This look also drains the first participation, so the count of 1 after the notice can only be
  // the second check-in's.
  ASSERT_EQ(Count(SentIds(), kArenaParticipate), 1);
  BattleEntranceStandIn();
  // The mismatch arrives while the check-in still holds its blocker. The blocker must go before
  // the notice shows, or the tap on its button below would be held back.
  SendSeasonMismatch(*arena);
  Step(3);
  EXPECT_EQ(PopupText(), "Season changed");
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0) << "no blocker above the notice";
  ASSERT_NE(Popup(), nullptr);
  UISystemPopupBox* box = Popup();
  ASSERT_TRUE(Tap(box->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  EXPECT_TRUE(box->closing()) << "the notice takes the tap";
  Step(3);
  EXPECT_EQ(RegisteredScreen::FindOpen("UISystemBattleEntrance2"), nullptr) << "the team entry closed";
  // The account's season is still 0, so the repeated check-in has to send the participation once
  // more.
  EXPECT_EQ(Count(SentIds(), kArenaParticipate), 1) << "the check-in ran again";
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1) << "one blocker: the new check-in's";
  ReplyParticipate(*arena);
  Step(2);
  EXPECT_TRUE(Shown(arena, "Challenge"));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

// ---- The entrance page -------------------------------------------------------------------

TEST_F(ArenaScreenTest, TheEntranceShowsTheSeasonPointsTierAndCountdown) {
  UISystemArena* arena = Open();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(TextAt(arena, "Entrance/Season"), "Season 3");
  EXPECT_FALSE(Shown(arena, "Entrance/Season/PostSeason"));
  EXPECT_EQ(TextAt(arena, "Entrance/Info/Points/Right/Label"), "1520");
  EXPECT_EQ(TextAt(arena, "Entrance/Tier/FlavorText"), "Gold flavour");
  // Only the beginning of the text is compared, as the rest depends on the time left.
  EXPECT_EQ(TextAt(arena, "Entrance/Info/Span").rfind("Ends in ", 0), 0u) << TextAt(arena, "Entrance/Info/Span");
  EXPECT_TRUE(Interactable(arena, "Entrance/ButtonLayout/ButtonChallenge"));
  EXPECT_TRUE(Interactable(arena, "Entrance/ButtonLayout/ButtonLeaderboard"));
  EXPECT_FALSE(Shown(arena, "Entrance/ButtonGuide"));
  const Image* emblem = arena->gameObject().GetComponentAt<Image>("Entrance/Tier/Tier");
  ASSERT_NE(emblem, nullptr);
  EXPECT_EQ(emblem->sprite(), "UI/Arena/Tier_4");
  // The countdown follows server time on its own.
  const std::string before = TextAt(arena, "Entrance/Info/Span");
  // 120 s stays well inside the 3600 s that Open's sync grants, so the state is still current and
  // the text changes by the clock alone.
  Advance(120.0);
  EXPECT_NE(TextAt(arena, "Entrance/Info/Span"), before);
}

TEST_F(ArenaScreenTest, AClosedArenaCountsToItsOpeningNeverBelowZeroAndLocksChallengeAndLeaderboard) {
  struct Case {
    int64_t next;
    int64_t span;
  };
  // The first target lies 90 s ahead and is shown as it is; the second lies 500 s back, where the
  // plain difference of -500 must be shown as 0.
  for (const Case& c : {Case{kNow + 90, 90}, Case{kNow - 500, 0}}) {
    SCOPED_TRACE(c.span);
    LocalArena::Clear();
    DeliverRivalsEnd();
    UISystemArena* arena = Begin();
    ASSERT_NE(arena, nullptr);
    // State 0 is the closed Arena. The sync comes after Begin because the cleared cache makes the
    // preparation ask for it.
    DeliverSync(0, c.next);
    Step(4);
    DeliverParticipant();
    Step(5);
    if (c.next < kNow) {
      // A past target keeps the state outdated: its sync gives up and the screen closes,
      // so the page is looked at on its own.
      UIModuleArenaEntrance* page = arena->entrance();
      ASSERT_NE(page, nullptr);
      page->TransitionInWithoutAnimation();
    }
    EXPECT_TRUE(Shown(arena, "Entrance/Season/PostSeason"));
    // Stepping frames does not move server time, so the span is still exactly 90. The expected
    // text uses the shared formatter, which leaves the number as the thing under test.
    EXPECT_EQ(TextAt(arena, "Entrance/Info/Span"), "Opens in " + StringHelper::TimeSpanString(c.span));
    EXPECT_FALSE(Interactable(arena, "Entrance/ButtonLayout/ButtonChallenge"));
    EXPECT_FALSE(Interactable(arena, "Entrance/ButtonLayout/ButtonLeaderboard"));
    EXPECT_TRUE(Interactable(arena, "Entrance/ButtonLayout/ButtonShop"));
    Object::DestroyImmediate(&arena->gameObject());
    Step(1);
    (void)SentIds();
  }
}

TEST_F(ArenaScreenTest, ThePipsFollowTheTierRowAndAMissingRowShowsNone) {
  const auto row = ArenaTierTable::Get(4);
  ASSERT_NE(row, nullptr);
  // The cases rewrite the sub-tier count in the loaded table row itself, which the page reads, so
  // the original value is kept to be put back after the loop.
  const int16_t savedSubTiers = row->mSubTiers;
  struct Case {
    int16_t tier, subTiers, subTier;
    int pips, filled;
    bool points;
  };
  // The row's count gives the number of pips and the account's sub-tier how many are filled: a
  // count of 3 with sub-tier 2 gives three pips, two of them filled. Tier 12 has no row, so a
  // sub-tier of 1 draws nothing.
  for (const Case& c :
       {Case{4, 3, 2, 3, 2, true}, Case{4, 3, 3, 3, 3, true}, Case{4, 0, 0, 0, 0, true}, Case{12, 3, 1, 0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.tier << " " << c.subTiers << " " << c.subTier);
    row->mSubTiers = c.subTiers;
    Account().mArenaTier = c.tier;
    Account().mArenaSubTier = c.subTier;
    // A tier outside the table is also a season the account has not joined.
    Account().mArenaSeason = c.points ? kSeason : 0;
    UISystemArena* arena = Open();
    ASSERT_NE(arena, nullptr);
    UIModuleArenaEntrance* page = arena->entrance();
    ASSERT_NE(page, nullptr);
    int filled = 0;
    for (const Ref<GameObject>& pip : page->subTierEntries()) {
      ASSERT_TRUE(pip.Get());
      const Image* fill = pip->GetComponentAt<Image>("Fill");
      // An unfilled pip is still an entry of the list; only its fill image is switched off.
      filled += fill && fill->enabled() ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(page->subTierEntries().size()), c.pips);
    EXPECT_EQ(filled, c.filled);
    // Open delivers 1520 points in every case, so the dash of the last one comes from the
    // account's state and not from a missing record.
    EXPECT_EQ(TextAt(arena, "Entrance/Info/Points/Right/Label"), c.points ? "1520" : "-");
    if (c.tier == 12) {
      EXPECT_EQ(TextAt(arena, "Entrance/Tier/FlavorText"), "");
    }
    Object::DestroyImmediate(&arena->gameObject());
    Step(1);
    (void)SentIds();
  }
  row->mSubTiers = savedSubTiers;
}

TEST_F(ArenaScreenTest, TheEntranceButtonsOpenTheirScreensAndAnEmptyDefenceSendsNothing) {
  UISystemArena* arena = Open();
  ASSERT_NE(arena, nullptr);
  (void)SentIds();
  ASSERT_TRUE(Tap("Canvas/Arena/Entrance/ButtonLayoutTop/ButtonDefenseTeam"));
  ASSERT_TRUE(Tap("Canvas/Arena/Entrance/ButtonLayout/ButtonShop"));
  // The fixture's show handlers only note the name and first value of what is asked for, so no
  // screen covers the Arena here. 101 is the same team that SetDefenseTeam fills.
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemTeamSettings:101", "UISystemMerchant:1"}));
  ASSERT_TRUE(Tap("Canvas/Arena/Entrance/ButtonLayoutTop/ButtonRecord"));
  EXPECT_TRUE(Shown(arena, "DefenseRecord"));
  // The records cover the entrance until they are closed.
  ASSERT_TRUE(Tap("Canvas/Arena/DefenseRecord/Window/ButtonClose"));
  // Gives the records' window time to close, so that the next tap reaches the entrance beneath it.
  Step(8);
  // Four zeros are a defence team without members. The check-in is refused before it starts: a
  // notice, no frame sent and no check-in left pending.
  SetDefenseTeam({0, 0, 0, 0});
  ASSERT_TRUE(Tap("Canvas/Arena/Entrance/ButtonLayout/ButtonChallenge"));
  Step(2);
  EXPECT_EQ(PopupText(), "No defence");
  EXPECT_TRUE(SentIds().empty());
  EXPECT_FALSE(arena->checkingIn());
}

TEST_F(ArenaScreenTest, TheLeaderboardButtonFetchesTheWindowFirstAndOpensThePanelOnItsReply) {
  UISystemArena* arena = Open();
  ASSERT_NE(arena, nullptr);
  (void)SentIds();
  ASSERT_TRUE(Tap("Canvas/Arena/Entrance/ButtonLayout/ButtonLeaderboard"));
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kArenaLeaderboardReplicate}));
  Step(3);
  EXPECT_FALSE(Shown(arena, "Leaderboard"));
  WireBlob body;
  // A lone zero is the whole reply; the panel waits for the answer to arrive, not for entries in
  // it.
  body.I16(0);
  NetReader reader(body.bytes());
  mArena->HandleArenaLeaderboardReplicate(reader);
  Step(3);
  EXPECT_TRUE(Shown(arena, "Leaderboard"));
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

TEST_F(ArenaScreenTest, TheEntranceShowsTheRecordAsItIsWhenAScreenAboveCloses) {
  UISystemArena* arena = Open();
  ASSERT_NE(arena, nullptr);
  BattleEntranceStandIn();
  DeliverParticipant(1600);
  // The new record is in the cache, but the covered page keeps its old label until it is
  // uncovered.
  EXPECT_EQ(TextAt(arena, "Entrance/Info/Points/Right/Label"), "1520");
  UISystem* above = RegisteredScreen::FindOpen("UISystemBattleEntrance2");
  ASSERT_NE(above, nullptr);
  // Closing the screen above is what makes the entrance read the record again; nothing further is
  // delivered in between.
  above->Close(0.0f);
  Step(3);
  EXPECT_EQ(TextAt(arena, "Entrance/Info/Points/Right/Label"), "1600");
}

// ---- The castle's return -----------------------------------------------------------------

TEST_F(ArenaScreenTest, TheCastleReopensTheArenaOnlyAfterItsOwnBattleOrADefenceReplay) {
  InstallArenaHooks();
  struct Case {
    int32_t from, toDest;
    BattleMode mode;
    ReplayType replay;
    bool opens, challenge, record;
  };
  constexpr int32_t kLogin = 1, kBattle = 2;
  const ReplayType other = static_cast<ReplayType>(1);
  // The Arena opens only on a return from battle with destination 0: the Arena's own battle leads
  // to the challenge page, a replay of Arena type to the defence records. Another replay type,
  // another destination or a login opens nothing, even with the Arena as the stored mode.
  for (const Case& c : {Case{kBattle, 0, BattleMode::Arena, ReplayType::Arena, true, true, false},
                        Case{kBattle, 0, BattleMode::Replay, ReplayType::Arena, true, false, true},
                        Case{kBattle, 0, BattleMode::Replay, other, false, false, false},
                        Case{kBattle, 1, BattleMode::Arena, ReplayType::Arena, false, false, false},
                        Case{kLogin, 0, BattleMode::Arena, ReplayType::Arena, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.toDest << " " << static_cast<int>(c.mode));
    LocalArena::Clear();
    // A return from battle starts with a current season, so any sync it sent would show up below;
    // the login case keeps the cleared cache.
    if (c.from != kLogin) DeliverSync();
    BattlePersistentInfo::SetBattleInfo(c.mode, 0);
    BattlePersistentInfo::SetReplayType(c.replay);
    // The tray starts on the castle tab, so finding Adventure active later proves that the return
    // switched it.
    UISystemTray::StoreTab(UISystemTray::TrayButton::Castle);
    LocalArena::OnCastleSessionStart(c.from, c.toDest);
    Step(2);
    UISystemArena* arena = UISystemArena::Get();
    EXPECT_EQ(arena != nullptr, c.opens);
    if (c.opens) {
      // Both directions are static and outlast a screen, so each opening case checks the one it
      // wants as well as the one that must be off.
      EXPECT_EQ(UISystemArena::directToChallengePage(), c.challenge);
      EXPECT_EQ(UISystemArena::directToDefenseRecord(), c.record);
      EXPECT_EQ(UISystemTray::currentActive(), UISystemTray::TrayButton::Adventure);
    }
    if (arena) Object::DestroyImmediate(&arena->gameObject());
    Step(1);
    // From the login the season is synchronised; a return to elsewhere asks for nothing.
    const std::vector<uint16_t> sent = SentIds();
    if (c.from == kLogin) {
      EXPECT_EQ(sent, std::vector<uint16_t>{kArenaSync});
    } else if (!c.opens) {
      // The opening cases are left out of this check, as the screen's own preparation sends
      // requests there.
      EXPECT_TRUE(sent.empty());
    }
  }
}

}  // namespace arena_screen_tests
