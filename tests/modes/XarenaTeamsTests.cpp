// The Xarena's three-team sides: edits under the one-hero-one-team rule, the roster's
// marks, the defence copy restored by team id, the prepare order, the rival-teams and
// match-start replies read whole, and the match set up from a started one.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeHooks.h"
#include "model/BattleMode.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/WireBlob.h"
#include "modes/xarena/UIModuleXarenaAttackSetting.h"
#include "modes/xarena/UIModuleXarenaDefenseSetting.h"
#include "modes/xarena/UIModuleXarenaPrepare.h"
#include "modes/xarena/XarenaComponents.h"
#include "modes/xarena/XarenaMatchStart.h"
#include "modes/xarena/XarenaTeamSet.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalXarena.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

using Mark = XarenaTeamSet::Mark;
using Outcome = XarenaTeamSet::Outcome;

// The two sides use disjoint team ids, so an edit of one leaves the members of the other alone. A
// position in these arrays is the team index the tests pass to the set: index 1 of kDefense is
// team 202.
constexpr XarenaTeamSet::Ids kDefense{201, 202, 203};
constexpr XarenaTeamSet::Ids kAttack{204, 205, 206};

// Every test gets an emptied LocalPlayer with a roster of six heroes. The sets under test are
// given team ids only and edit the teams held by LocalPlayer, so the tests prepare teams with
// SetTeam and read results back with Members instead of asking the set.
class XarenaTeamsTest : public ScreenTest {
 protected:
  XarenaTeamsTest() {
    LoadSampleTables();
    Localization::Load("xarena_pawn_duplicate=Already chosen\nteam_same_pawn=Same hero\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    // The player state is static and shared between tests. It has to be emptied before the heroes
    // are added below, or the call would remove them again.
    LocalPlayer::Clear();
    // Heroes 1 and 2 are of kind 101, 3 of 102, 4 of 103, 5 of 104, 6 of 105.
    for (auto [id, kind] : {std::pair{1, 101}, {2, 101}, {3, 102}, {4, 103}, {5, 104}, {6, 105}}) {
      DataStructure::PawnInstance pi;
      pi.mID = id;
      pi.mKind = kind;
      pi.mLevel = 10;
      pi.mRarity = 3;
      (void)LocalPlayer::AddPawn(pi);
    }
  }
  ~XarenaTeamsTest() override { LocalPlayer::Clear(); }

  // Dereferences the lookup unchecked, so the id has to be one of the six added in the
  // constructor.
  static Wrapper::Pawn& Hero(int32_t id) { return *LocalPlayer::GetPawn(id); }
  // Writes the members straight into the team, past the one-hero-one-team rule, which lets a test
  // build states that taps would refuse. Loadouts are not touched.
  static void SetTeam(int32_t id, std::array<int32_t, 4> members) {
    LocalPlayer::GetOrCreateTeam(id)->mMembers = members;
  }
  static std::array<int32_t, 4> Members(int32_t id) { return LocalPlayer::GetOrCreateTeam(id)->mMembers; }
};

TEST_F(XarenaTeamsTest, RosterTapsPlaceOnlyHeroesNoTeamOfTheSideHolds) {
  SetTeam(201, {3, 0, 0, 0});
  SetTeam(202, {0, 0, 0, 0});
  SetTeam(203, {4, 5, 6, 0});
  XarenaTeamSet defense(kDefense);
  struct Case {
    const char* what;
    int32_t team, hero;
    Outcome outcome;
    const char* notice;
  };
  // The cases run in order on one set and depend on each other: the first places hero 1 in team
  // 202, and the next two are refused because of it. Hero 2 is refused although it stands nowhere,
  // since it shares kind 101 with hero 1. Hero 3 is refused because team 201 holds it.
  const Case cases[] = {
      {"a free hero takes the first free position", 1, 1, Outcome::Placed, ""},
      {"the same hero again", 0, 1, Outcome::Refused, "Already chosen"},
      {"another hero of a kind already placed", 0, 2, Outcome::Refused, "Already chosen"},
      {"a hero of another team", 1, 3, Outcome::Refused, "Already chosen"},
  };
  for (const Case& c : cases) {
    const auto result = defense.TapRoster(c.team, Hero(c.hero));
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(result.notice, c.notice) << c.what;
  }
  // Only the first case may have changed the team; the refused taps leave no trace.
  EXPECT_EQ(Members(202), (std::array<int32_t, 4>{1, 0, 0, 0}));

  // A full team ignores the tap, even for a hero that would be refused.
  SetTeam(202, {1, 4, 5, 6});
  // Heroes 4, 5 and 6 now stand in team 202, so team 203 is emptied to keep each of them in one
  // team.
  SetTeam(203, {0, 0, 0, 0});
  // Hero 3 is in team 201 and hero 2 shares a kind with hero 1, so both would be refused if there
  // were room. Getting Nothing and an empty notice shows that a full team takes precedence over
  // the duplicate rule.
  EXPECT_EQ(defense.TapRoster(1, Hero(3)).outcome, Outcome::Nothing);
  EXPECT_EQ(defense.TapRoster(1, Hero(2)).notice, "");

  // The attack side is another set: a defender may attack too.
  XarenaTeamSet attack(kAttack);
  EXPECT_EQ(attack.TapRoster(0, Hero(3)).outcome, Outcome::Placed);
  EXPECT_EQ(Members(204)[0], 3);
}

TEST_F(XarenaTeamsTest, MemberTapsAndDropsEditOnlyTheShownTeam) {
  SetTeam(204, {1, 3, 0, 4});
  // Loadouts run parallel to the members: the value at a position belongs to the hero at that
  // position, and the empty position 2 has 0.
  LocalPlayer::GetOrCreateTeam(204)->mLoadouts = {11, 13, 0, 14};
  XarenaTeamSet attack(kAttack);
  // The arguments are team index, hero id and target slot. Hero 3 stands in slot 1, so this drop
  // would change nothing and reports false.
  EXPECT_FALSE(attack.Drop(0, 3, 1)) << "its own slot";
  EXPECT_FALSE(attack.Drop(1, 3, 0)) << "not in that team";
  // Slots run from 0 to 3.
  EXPECT_FALSE(attack.Drop(0, 3, 4)) << "no such slot";
  // Slot 2 is empty, so hero 3 moves from slot 1 to slot 2 and leaves 0 behind. Its loadout 13 has
  // to move along, or the hero would end up with the loadout of another slot.
  EXPECT_TRUE(attack.Drop(0, 3, 2));
  EXPECT_EQ(Members(204), (std::array<int32_t, 4>{1, 0, 3, 4}));
  EXPECT_EQ(LocalPlayer::GetOrCreateTeam(204)->mLoadouts, (std::array<int32_t, 4>{11, 0, 13, 14}));

  // Hero 1 is in team 204, index 0. Tapped while index 1 is named, it is not found there and
  // nothing is removed.
  EXPECT_FALSE(attack.TapMember(1, 1));
  EXPECT_TRUE(attack.TapMember(0, 1));
  EXPECT_EQ(Members(204), (std::array<int32_t, 4>{0, 0, 3, 4}));
  // Removing a member clears its loadout too, so the next hero in that slot does not inherit 11.
  EXPECT_EQ(LocalPlayer::GetOrCreateTeam(204)->mLoadouts[0], 0);
}

TEST_F(XarenaTeamsTest, RosterMarksShowDutyPerTeamAndTakenKindsOnlyWhereAsked) {
  SetTeam(204, {1, 0, 0, 0});
  SetTeam(205, {0, 0, 0, 0});
  SetTeam(206, {2, 0, 0, 0});
  XarenaTeamSet attack(kAttack);
  // One mark per team, in team order. Team 204 holds hero 1 itself, giving OnDuty; team 206 holds
  // hero 2 of the same kind 101, giving Invalid. With the flag false, as in the next check, the
  // shared kind goes unmarked while OnDuty stays.
  EXPECT_EQ(attack.MarksFor(Hero(1), true), (std::array{Mark::OnDuty, Mark::None, Mark::Invalid}));
  EXPECT_EQ(attack.MarksFor(Hero(1), false), (std::array{Mark::OnDuty, Mark::None, Mark::None}));
  EXPECT_EQ(attack.MarksFor(Hero(3), true), (std::array{Mark::None, Mark::None, Mark::None}));
}

TEST_F(XarenaTeamsTest, AttackNeedsOneOwnedHeroInAnyTeam) {
  SetTeam(204, {0, 0, 0, 0});
  SetTeam(205, {99, 0, 0, 0});  // a hero the roster no longer holds
  SetTeam(206, {0, 0, 0, 0});
  XarenaTeamSet attack(kAttack);
  // A nonzero member id is not enough: 99 has no hero in the roster and does not count.
  EXPECT_FALSE(attack.AnyOwnedMember());
  SetTeam(206, {0, 0, 0, 5});
  EXPECT_TRUE(attack.AnyOwnedMember());
  EXPECT_GT(attack.Power(2), 0.0f);
  // The unknown hero 99 adds nothing, so the power of team 205 is exactly zero.
  EXPECT_EQ(attack.Power(1), 0.0f);
}

TEST_F(XarenaTeamsTest, SnapshotFindsChangesAndRestoresByTeamId) {
  SetTeam(201, {1, 3, 0, 0});
  SetTeam(202, {4, 0, 0, 0});
  SetTeam(203, {0, 0, 0, 0});
  XarenaTeamSet defense(kDefense);
  XarenaTeamSnapshot snapshot;
  // The copy has to be taken before the edits below, as it is what they are compared with and put
  // back to.
  snapshot.Take(defense);
  SetTeam(202, {4, 5, 0, 0});  // a hero placed where the copy is empty
  SetTeam(201, {3, 1, 0, 0});  // swapped
  // Positions count, not just who is in the team: {1, 3} turned into {3, 1} is a change.
  EXPECT_TRUE(snapshot.Changed(*defense.Team(0)));
  EXPECT_TRUE(snapshot.Changed(*defense.Team(1)));
  EXPECT_FALSE(snapshot.Changed(*defense.Team(2)));

  // The server reorders the teams: positions no longer match, ids still do.
  defense.SetIds({203, 201, 202});
  // Team(0) is now 203, whose copy was taken at position 2. Restoring by position would put the
  // heroes of 201 into it.
  for (int n = 0; n < 3; ++n) snapshot.Restore(*defense.Team(n));
  EXPECT_EQ(Members(201), (std::array<int32_t, 4>{1, 3, 0, 0}));
  EXPECT_EQ(Members(202), (std::array<int32_t, 4>{4, 0, 0, 0}));
  EXPECT_EQ(Members(203), (std::array<int32_t, 4>{0, 0, 0, 0}));

  DataStructure::TeamInstance stranger;
  stranger.mID = 77;
  stranger.mMembers = {6, 0, 0, 0};
  // A team the snapshot has no copy of counts as changed, yet Restore does nothing to it, so
  // callers can't take Changed as a promise that there is something to restore.
  EXPECT_TRUE(snapshot.Changed(stranger));
  snapshot.Restore(stranger);
  EXPECT_EQ(stranger.mMembers[0], 6) << "a team without a copy is left alone";
}

TEST_F(XarenaTeamsTest, PrepareOrderMovesRowsAndReportsOnlyARealChange) {
  EXPECT_FALSE(XarenaTeamOrder::CanMoveUp(0));
  EXPECT_FALSE(XarenaTeamOrder::CanMoveDown(2));
  XarenaTeamOrder order(kDefense);
  EXPECT_FALSE(order.MoveUp(0));
  EXPECT_FALSE(order.MoveDown(2));
  // Row 0 moves down, giving 202, 201, 203; moving row 1 up then swaps the same pair back. Changed
  // compares the order with the starting one and does not count moves.
  EXPECT_TRUE(order.MoveDown(0));
  EXPECT_TRUE(order.MoveUp(1));
  EXPECT_FALSE(order.Changed()) << "moved and back";
  // From 201, 202, 203 the first move gives 201, 203, 202 and the second gives 203, 201, 202.
  EXPECT_TRUE(order.MoveUp(2));
  EXPECT_TRUE(order.MoveUp(1));
  // Changed yields the new order or nothing, so it is asserted before being dereferenced.
  ASSERT_TRUE(order.Changed());
  EXPECT_EQ(*order.Changed(), (XarenaTeamSet::Ids{203, 201, 202}));
}

// Writes one pawn record: id and kind fill the first 8 bytes, and zeros pad it to kWireSize, so
// the reader finds the next field where it expects it. An id and kind of 0 stand for an empty
// slot.
void WritePawn(WireBlob& body, int32_t id, int32_t kind) {
  body.I32(id).I32(kind);
  for (size_t i = 8; i < DataStructure::PawnInstance::kWireSize; ++i) body.U8(0);
}

TEST_F(XarenaTeamsTest, RivalTeamsReplyIsReadWholeOrRefused) {
  // The reply is a result, then for each of the three teams its power followed by four pawn
  // records.
  WireBlob whole;
  whole.I32(0);
  for (int n = 0; n < 3; ++n) {
    whole.I32(1000 * (n + 1));
    // The fourth slot of each team is empty. Elsewhere the id is 10 * n + m + 1, so team 2, slot 1
    // holds id 22 of kind 102, as checked below.
    for (int m = 0; m < 4; ++m) WritePawn(whole, m == 3 ? 0 : 10 * n + m + 1, m == 3 ? 0 : 101 + m);
  }
  NetReader reader(whole.bytes());
  const auto teams = XarenaParticipantTeams::Read(reader);
  ASSERT_TRUE(teams);
  EXPECT_EQ(teams->powers, (std::array<int32_t, 3>{1000, 2000, 3000}));
  EXPECT_EQ(teams->teams[2][1].mID, 22);
  EXPECT_EQ(teams->teams[2][1].mKind, 102);

  // A negative result comes without any teams and still reads successfully. Having a value
  // therefore does not mean having teams; the caller has to look at result first.
  WireBlob changed;
  changed.I32(-1);
  NetReader changedReader(changed.bytes());
  const auto refused = XarenaParticipantTeams::Read(changedReader);
  ASSERT_TRUE(refused);
  EXPECT_LT(refused->result, 0);

  // One byte short is enough to yield no value at all rather than partly filled teams.
  std::vector<uint8_t> cut(whole.bytes().begin(), whole.bytes().end() - 1);
  NetReader cutReader(cut);
  EXPECT_FALSE(XarenaParticipantTeams::Read(cutReader));

  // Code 0 announces a full reply, so ending after the second integer makes it unreadable. A
  // nonzero code, such as 26 below, is complete on its own.
  WireBlob startCut;
  startCut.I32(0).I32(9001);
  NetReader startReader(startCut.bytes());
  EXPECT_FALSE(XarenaBattleStartReply::Read(startReader));
  WireBlob startRefused;
  startRefused.I32(26);
  NetReader refusedReader(startRefused.bytes());
  const auto start = XarenaBattleStartReply::Read(refusedReader);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->error, 26);
}

TEST_F(XarenaTeamsTest, StartedMatchSetsUpBothSidesAndGoesOnToRoundOne) {
  int rounds = 0;
  BattleModeHooks::xarenaGoonBattle = [&rounds] { ++rounds; };
  XarenaBattleStartReply reply;
  // Begin is given a reply built in memory, so this covers the setup alone, without reading or
  // network.
  reply.chapter = 0;
  reply.target.mParticipantInfo.mID = 4711;
  reply.target.mTeams[0][0].mPawnInstance = {.mID = 31, .mKind = 103};
  reply.self.mTeams[0][2].mPawnInstance = {.mID = 5, .mKind = 104};
  XarenaMatchStart::Begin(reply);
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Xarena);
  EXPECT_EQ(BattlePersistentInfo::opponentID(), 4711);
  EXPECT_EQ(LocalXarena::BattleParticipantTarget().mParticipantInfo.mID, 4711);
  // The player's team is looked at only once the round has been started.
  ASSERT_TRUE(BattlePersistentInfo::StartNextRound());
  ASSERT_NE(BattlePersistentInfo::playerTeam(), nullptr);
  // The team keeps all four slots, with null for an empty one. Hero 5 was given in slot 2 of the
  // reply's own side and has to stay at index 2, not slide to the front.
  ASSERT_EQ(BattlePersistentInfo::playerTeam()->size(), 4u);
  EXPECT_EQ((*BattlePersistentInfo::playerTeam())[0], nullptr);
  ASSERT_NE((*BattlePersistentInfo::playerTeam())[2], nullptr);
  EXPECT_EQ((*BattlePersistentInfo::playerTeam())[2]->mPawnInstance.mID, 5);
  // The hook is static and refers to the local rounds, so it is emptied while that variable still
  // exists.
  BattleModeHooks::xarenaGoonBattle = nullptr;
  BattlePersistentInfo::Clear();
}

// The attack setting on a bare object with its wait overlay, on the world connection to
// a loopback server; game time moves only when the test steps it.
class XarenaAttackFlowTest : public XarenaTeamsTest {
 protected:
  // Ids of the frames the panel sends, compared with what the test server received.
  static constexpr uint16_t kTeamUpdate = 86, kGetTeams = 3473, kBattleStart = 3476, kReserve = 3487;

  XarenaAttackFlowTest() {
    Clock::Install(mClock);
    Localization::Load(
        "xarena_battle_wait_label=Wait {0}\nxarena_target_changed=Rival changed\nxarena_challenge_times_out=No "
        "tickets\nxarena_empty_team=No heroes\nserver_disconnect=Lost\nxarena_pawn_duplicate=Already chosen\n");
    LocalXarena::Clear();
    GiveTickets(3);
    GameObject* panel = GameObject::Create("AttackSetting", canvas);
    // The nested calls build WaitBattleStart/Title/Label under the panel, innermost argument
    // first. The panel writes its countdown to that Label, which the tests read through mLabel.
    GameObject* label =
        GameObject::Create("Label", GameObject::Create("Title", GameObject::Create("WaitBattleStart", panel)));
    mLabel = label->AddComponent<Text>();
    mPanel = panel->AddComponent<UIModuleXarenaAttackSetting>();
    mRival.mID = 4711;
    mRival.mRank = 12;
  }
  void SetUp() override { test_support::ConnectWorld(mServer, mWorld, mClient); }
  ~XarenaAttackFlowTest() override {
    // mWorld refers to a proxy that all tests share. It is disconnected and updated once here,
    // while mServer still exists, since members are destroyed only after this body.
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    LocalXarena::Clear();
    BattleModeHooks::xarenaGoonBattle = nullptr;
    // Puts the system clock back, so later tests do not run on this fixture's fake one.
    Clock::InstallSystem();
  }

  // The player's record with the purchases of today that make up the tickets.
  static void GiveTickets(int16_t purchases) {
    // Every field is fixed except the purchase count, which is followed by the current day of
    // service so that it counts as today's. The nine ids at the end are the attack teams, the
    // defence teams and three zeros.
    WireBlob body;
    body.I16(1).I32(30).I32(0).I32(0).I64(0).I16(0).I32(0).I16(purchases).I32(ServerReplication::dayOfService());
    body.I16(0).I16(1);
    for (int32_t id : {204, 205, 206, 201, 202, 203, 0, 0, 0}) body.I32(id);
    NetReader reader(body.bytes());
    LocalXarena().HandleXarenaLoad(reader);
  }
  // Each call takes the frames received since the previous one, in order. Calling it and ignoring
  // the result therefore discards what was sent so far.
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) ids.push_back(frame.id);
    return ids;
  }
  // Moves the clock in one jump, then runs frames to cover the same span. The cast truncates, so
  // one more frame is added to avoid falling short.
  void Advance(double seconds) {
    mClock->Advance(seconds);
    Step(static_cast<int>(seconds / kFrame) + 1);
  }
  // Hands a reply consisting of a code alone directly to the given handler, without going through
  // the connection.
  static void Reply(UIModuleXarenaAttackSetting& panel, void (UIModuleXarenaAttackSetting::*handler)(NetReader&),
                    int32_t code) {
    WireBlob body;
    body.I32(code);
    NetReader reader(body.bytes());
    (panel.*handler)(reader);
  }
  // Returns a marker when there is no popup, so a missing box can't be mistaken for an empty text.
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  UIModuleXarenaAttackSetting* mPanel = nullptr;
  Text* mLabel = nullptr;
  DataStructure::XarenaParticipant mRival;
};

TEST_F(XarenaAttackFlowTest, OneHeroInTheLastTeamStartsAfterFiveCountedSeconds) {
  SetTeam(204, {0, 0, 0, 0});
  SetTeam(205, {0, 0, 0, 0});
  // Only the last team has a hero, and not in its first slot: one hero anywhere on the side is
  // enough to attack.
  SetTeam(206, {0, 0, 5, 0});
  mPanel->Show(mRival);
  Step(1);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kGetTeams}));
  EXPECT_TRUE(mPanel->waitingForTeams());

  // The tap is ignored while the rival's teams are awaited; the same tap works after the reply
  // below is handled.
  mPanel->OnButtonAttack();
  EXPECT_TRUE(SentIds().empty()) << "no attack before the rival's teams arrived";
  WireBlob teams;
  teams.I32(0);
  for (int n = 0; n < 3; ++n) {
    teams.I32(900 + n);
    for (int m = 0; m < 4; ++m) WritePawn(teams, m + 1, 101 + m);
  }
  NetReader reader(teams.bytes());
  mPanel->HandleXarenaGetParticipantTeams(reader);
  EXPECT_EQ(mPanel->targetBattlePowers()[2], 902);

  mPanel->OnButtonAttack();
  Step(1);
  // Attack first sends a reservation alone. The start request has to wait for its reply and for
  // the countdown.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kReserve}));
  Reply(*mPanel, &UIModuleXarenaAttackSetting::HandleXarenaBattleReserve, 0);
  // Each label is checked before its second passes, so nothing may be sent while "Wait 5" is still
  // shown. The fifth Advance completes the count and lets the start request go.
  for (const char* label : {"Wait 1", "Wait 2", "Wait 3", "Wait 4", "Wait 5"}) {
    EXPECT_EQ(mLabel->text(), label);
    EXPECT_TRUE(SentIds().empty()) << label;
    Advance(1.0);
  }
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kBattleStart}));

  int rounds = 0;
  BattleModeHooks::xarenaGoonBattle = [&rounds] { ++rounds; };
  WireBlob start;
  start.I32(0).I32(0);
  // Two whole participant records follow the two integers; with fewer bytes the reply would be
  // unreadable and no round would begin.
  for (size_t i = 0; i < 2 * DataStructure::XarenaAggregation::kWireSize; ++i) start.U8(0);
  NetReader startReader(start.bytes());
  mPanel->HandleXarenaBattleStart(startReader);
  EXPECT_EQ(rounds, 1);
  Advance(1.0);
  EXPECT_FALSE(mPanel->starting());
}

TEST_F(XarenaAttackFlowTest, RefusalsStopTheAttemptWithTheirText) {
  SetTeam(204, {5, 0, 0, 0});
  mRival.mID = 0;  // a bot: no request
  mPanel->Show(mRival);
  Step(1);
  EXPECT_TRUE(SentIds().empty());

  // Rival disabled while reserving: no start request follows.
  mPanel->OnButtonAttack();
  Step(1);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kReserve}));
  Reply(*mPanel, &UIModuleXarenaAttackSetting::HandleXarenaBattleReserve, 26);
  EXPECT_EQ(PopupText(), "Rival changed(1)");
  // Six seconds outlast the five-second countdown, so a start request that was still pending would
  // have shown up.
  Advance(6.0);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_FALSE(mPanel->starting());

  // No reservation reply: the wait gives up with the disconnect text.
  mPanel->OnButtonAttack();
  Step(1);
  (void)SentIds();
  // The first five seconds cover the countdown, the next fifteen the wait for a reply that never
  // comes. Without a reservation no start request is sent either.
  Advance(5.0);
  Advance(15.0);
  EXPECT_EQ(PopupText(), "Lost");
  EXPECT_TRUE(SentIds().empty());

  SetTeam(204, {0, 0, 0, 0});
  SetTeam(205, {0, 0, 0, 0});
  SetTeam(206, {0, 0, 0, 0});
  mPanel->OnButtonAttack();
  EXPECT_EQ(PopupText(), "No heroes");
  // The teams are still empty here, yet the text changes from "No heroes" to "No tickets": tickets
  // are checked before teams.
  GiveTickets(0);
  mPanel->OnButtonAttack();
  EXPECT_EQ(PopupText(), "No tickets");
  Step(1);
  EXPECT_TRUE(SentIds().empty());
}

// A start reply that no attempt waits for (the wait gave up, or none was asked for) sets
// nothing up; an attempt cut short by hiding the panel leaves the button usable.
TEST_F(XarenaAttackFlowTest, StrayStartRepliesAndHiddenPanelsLeaveNoAttemptBehind) {
  SetTeam(204, {5, 0, 0, 0});
  mRival.mID = 0;  // a bot: no request
  mPanel->Show(mRival);
  int rounds = 0;
  BattleModeHooks::xarenaGoonBattle = [&rounds] { ++rounds; };
  // Delivers a complete, successful start reply, so only the lack of a waiting attempt can be the
  // reason it is dropped.
  const auto deliverStart = [this] {
    WireBlob start;
    start.I32(0).I32(1001);
    for (size_t i = 0; i < 2 * DataStructure::XarenaAggregation::kWireSize; ++i) start.U8(0);
    NetReader reader(start.bytes());
    mPanel->HandleXarenaBattleStart(reader);
  };
  deliverStart();
  EXPECT_EQ(rounds, 0) << "no attempt was made";

  // The start request goes, its reply does not come: the wait gives up, the late reply
  // is dropped.
  mPanel->OnButtonAttack();
  Step(1);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kReserve}));
  Reply(*mPanel, &UIModuleXarenaAttackSetting::HandleXarenaBattleReserve, 0);
  Advance(5.0);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kBattleStart}));
  Advance(15.0);
  EXPECT_EQ(PopupText(), "Lost");
  EXPECT_FALSE(mPanel->starting());
  deliverStart();
  EXPECT_EQ(rounds, 0) << "given up on";

  // Hidden mid-wait: the routine stops; shown again, the overlay is gone and Attack
  // reserves again.
  mPanel->OnButtonAttack();
  Step(1);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kReserve}));
  Advance(2.0);
  // Deactivating the panel two seconds into the countdown stops the routine for good; activating
  // it again does not resume it.
  mPanel->gameObject().SetActive(false);
  mPanel->gameObject().SetActive(true);
  EXPECT_FALSE(mPanel->starting());
  EXPECT_FALSE(mLabel->gameObject().activeInHierarchy());
  // Longer than the three seconds the stopped countdown had left.
  Advance(5.0);
  EXPECT_TRUE(SentIds().empty()) << "the stopped attempt sends no start";
  mPanel->OnButtonAttack();
  Step(1);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kReserve}));
}

TEST_F(XarenaAttackFlowTest, DefenceSaveSendsOnlyChangedTeamsAndReturnPutsThemBack) {
  SetTeam(201, {1, 0, 0, 0});
  SetTeam(202, {3, 0, 0, 0});
  SetTeam(203, {0, 0, 0, 0});
  auto* panel = GameObject::Create("DefenseSetting", canvas)->AddComponent<UIModuleXarenaDefenseSetting>();
  // Entering the screen marks the state that Save compares with and Return goes back to, so each
  // part of this test begins with it.
  panel->TransitionIn();
  panel->OnButtonSave();
  Step(1);
  EXPECT_TRUE(SentIds().empty()) << "nothing edited";

  panel->TransitionIn();
  panel->OnButtonTeam(1);
  panel->OnTapRosterPawn(LocalPlayer::GetPawn(4));
  // Refused with the popup, and team 202 keeps just the hero 4 added before it.
  panel->OnTapRosterPawn(LocalPlayer::GetPawn(2));  // kind of hero 1, in team 201
  EXPECT_EQ(PopupText(), "Already chosen");
  EXPECT_EQ(Members(202), (std::array<int32_t, 4>{3, 4, 0, 0}));
  panel->OnButtonSave();
  Step(1);
  // One team update for team 202, the only one edited, and then the closing 3483 message. Teams
  // 201 and 203 are not sent.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kTeamUpdate, 3483}));

  // Entering again after the save makes {3, 4} the state to return to, not the {3} from the start
  // of the test.
  panel->TransitionIn();
  panel->OnTapTeamPawn(LocalPlayer::GetPawn(3));
  panel->OnButtonTeam(2);
  panel->OnTapRosterPawn(LocalPlayer::GetPawn(6));
  panel->OnButtonReturn();
  Step(1);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(Members(202), (std::array<int32_t, 4>{3, 4, 0, 0}));
  EXPECT_EQ(Members(203), (std::array<int32_t, 4>{0, 0, 0, 0}));
}

TEST_F(XarenaAttackFlowTest, PrepareSendsTheOrderOnlyWhenItChanged) {
  auto* prepare = GameObject::Create("Prepare", canvas)->AddComponent<UIModuleXarenaPrepare>();
  prepare->Show(1);
  // The second move undoes the first, so OK finds the order unchanged and sends nothing.
  prepare->OnMoveDown(0);
  prepare->OnMoveUp(1);
  prepare->OnButtonOK();
  Step(1);
  EXPECT_TRUE(SentIds().empty());

  Advance(1.0);
  prepare->Show(1);
  prepare->OnMoveUp(0);  // not offered
  // The screen starts from the attack ids in the player's record, 204, 205, 206; moving row 1 down
  // swaps the last two.
  prepare->OnMoveDown(1);
  EXPECT_EQ(prepare->shownOrder(), (XarenaTeamSet::Ids{204, 206, 205}));
  prepare->OnButtonOK();
  Step(1);
  // The frame is received directly because SentIds keeps only the ids, and the body is needed
  // here: a 1 followed by the team ids in their new order.
  const ReceivedFrame frame = mClient->Receive();
  ASSERT_EQ(frame.id, 3485);
  NetReader body(frame.body());
  EXPECT_EQ(body.ReadI32(), 1);
  EXPECT_EQ(body.ReadI32(), 204);
  EXPECT_EQ(body.ReadI32(), 206);
  EXPECT_EQ(body.ReadI32(), 205);
}

}  // namespace
