// The Xarena challenge, target info and defence record rules: replies read with their
// counts checked, one rival per rank, ticket prices by day of service, a participant's
// defence order, and the defence record marks; the panels over their templates; and the
// one handler of the participant-teams reply that the attack setting and the target info
// share, over a loopback connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ArenaScreenFixture.h"
#include "modes/xarena/UIModuleXarenaAttackSetting.h"
#include "modes/xarena/UIModuleXarenaChallenge.h"
#include "modes/xarena/UIModuleXarenaDefenseRecord.h"
#include "modes/xarena/UIModuleXarenaTargetInfo.h"
#include "modes/xarena/XarenaChallengeRules.h"
#include "modes/xarena/XarenaComponents.h"
#include "modes/xarena/XarenaRivalTeams.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "state/AccountBriefCache.h"
#include "state/BriefTestWire.h"
#include "state/LocalXarena.h"
#include "support/ConfigurationBody.h"
#include "support/TestServer.h"

namespace {

namespace rules = XarenaChallengeRules;
using DataStructure::XarenaParticipant;

TestFrame& AddParticipant(TestFrame& f, int32_t id, int32_t rank, int16_t def0 = 0, int16_t def1 = 0,
                          int16_t def2 = 0) {
  f.I32(1).I32(id).I32(rank).I16(def0).I16(def1).I16(def2).I32(100).I32(200).I32(300).I32(0).I64(0).I64(0).I64(0);
  return f;
}

// The body of a frame, without its length and identifier.
std::vector<uint8_t> Body(const TestFrame& f) {
  const std::vector<uint8_t> all = f.bytes();
  return {all.begin() + 4, all.end()};
}

// Reads a frame's body with one of the rules' readers.
template <class Read>
auto ReadFrame(const TestFrame& f, Read read) {
  const std::vector<uint8_t> body = Body(f);
  NetReader reader(body);
  return read(reader);
}

std::vector<int32_t> Ranks(const std::vector<XarenaParticipant>& list) {
  std::vector<int32_t> ranks;
  for (const XarenaParticipant& p : list) ranks.push_back(p.mRank);
  return ranks;
}

XarenaParticipant AtRank(int32_t rank) {
  XarenaParticipant p;
  p.mRank = rank;
  return p;
}

TEST(XarenaChallengeRules, RivalReplyIsReadWholeOrRefused) {
  TestFrame ok(3474);
  ok.I32(0).I32(2);
  AddParticipant(ok, 7, 12);
  AddParticipant(ok, 0, 3);
  const std::vector<uint8_t> body = Body(ok);
  NetReader reader(body);
  const auto reply = rules::ReadRivals(reader);
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->refused);
  EXPECT_EQ(Ranks(reply->rivals), (std::vector<int32_t>{12, 3}));
  EXPECT_EQ(reply->rivals[0].mID, 7);
  EXPECT_EQ(reply->rivals[0].mBattlePower[2], 300);

  const auto no = ReadFrame(TestFrame(3474).I32(-1), rules::ReadRivals);
  ASSERT_TRUE(no);
  EXPECT_TRUE(no->refused);
}

TEST(XarenaChallengeRules, RivalCountBeyondTheBodyOrNegativeIsRejected) {
  for (int32_t count : {3, -1, 0x7fffffff}) {
    TestFrame f(3474);
    f.I32(0).I32(count);
    AddParticipant(f, 7, 12);
    const std::vector<uint8_t> body = Body(f);
    NetReader reader(body);
    EXPECT_FALSE(rules::ReadRivals(reader)) << count;
  }
}

TEST(XarenaChallengeRules, RivalsKeepOneRecordPerRankInRankOrder) {
  struct Case {
    std::vector<int32_t> in;
    std::vector<int32_t> kept;
  };
  const Case cases[] = {
      {{7, 3, 0, 3}, {3, 7}},                          // rank 0 dropped, one of the two 3s
      {{9, 8, 7, 6, 5, 4, 3}, {3, 4, 5, 6, 7, 8, 9}},  // the panel shows the first five
      {{2, 2, 2}, {2}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<XarenaParticipant> in;
    for (int32_t r : c.in) in.push_back(AtRank(r));
    EXPECT_EQ(Ranks(rules::DistinctRanks(in)), c.kept);
  }
}

TEST(XarenaChallengeRules, TicketPurchaseFollowsTodaysCountAndMoney) {
  struct Case {
    int32_t lastDay;
    int16_t purchases;
    int64_t money;
    rules::PurchaseStep step;
    int32_t price;
  };
  constexpr int32_t today = 40;
  const Case cases[] = {
      {today, 0, 1000, rules::PurchaseStep::Confirm, 50},
      {today, 2, 1000, rules::PurchaseStep::Confirm, 150},
      {today, 4, 1000, rules::PurchaseStep::Confirm, 250},
      {today, 5, 1000, rules::PurchaseStep::LimitReached, 0},
      {today - 1, 5, 1000, rules::PurchaseStep::Confirm, 50},  // a new day starts at the first price
      {today + 1, 7, 1000, rules::PurchaseStep::LimitReached, 0},
      {today, 1, 99, rules::PurchaseStep::NotEnoughMoney, 100},
      {today, 1, 100, rules::PurchaseStep::Confirm, 100},
      {today, -3, 1000, rules::PurchaseStep::Confirm, 50},  // a negative count reads as none
  };
  for (const Case& c : cases) {
    DataStructure::XarenaPlayerInfo info;
    info.mLastTicketPurchaseDay = c.lastDay;
    info.mTicketPurchaseTimes = c.purchases;
    const auto d = rules::DecidePurchase(info, today, c.money);
    EXPECT_EQ(d.step, c.step) << c.lastDay << " " << c.purchases << " " << c.money;
    if (c.step != rules::PurchaseStep::LimitReached) {
      EXPECT_EQ(d.price, c.price) << c.purchases;
    }
  }
}

TEST(XarenaTargetInfoRules, DefenceOrderPicksTheListShownInEachRow) {
  XarenaParticipant p;
  p.mDefenseTeams = {203, 201, 202};
  EXPECT_EQ(rules::ListForRow(p, 0), 2);
  EXPECT_EQ(rules::ListForRow(p, 1), 0);
  EXPECT_EQ(rules::ListForRow(p, 2), 1);

  XarenaParticipant defaults;
  rules::FillDefaultOrder(defaults);
  EXPECT_EQ(defaults.mDefenseTeams, (std::array<int16_t, 3>{201, 202, 203}));
  EXPECT_EQ(rules::ListForRow(defaults, 1), 1);

  // An id outside the three never indexes past them.
  XarenaParticipant bad;
  bad.mDefenseTeams = {204, -5, 201};
  EXPECT_EQ(rules::ListForRow(bad, 0), 0);
  EXPECT_EQ(rules::ListForRow(bad, 1), 1);
  EXPECT_EQ(rules::ListForRow(bad, 2), 0);
  EXPECT_EQ(rules::ListForRow(bad, 7), 0);
}

TEST(XarenaDefenseRecordRules, NewestFirstAndTheMarkOfEachResult) {
  std::vector<DataStructure::XarenaDefense> records(3);
  records[0].mTime = 10;
  records[1].mTime = 30;
  records[2].mTime = 20;
  const auto sorted = rules::NewestFirst(records);
  EXPECT_EQ(sorted[0].mTime, 30);
  EXPECT_EQ(sorted[2].mTime, 10);

  const std::pair<int16_t, bool> held[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  for (const auto& [result, expected] : held) {
    DataStructure::XarenaDefense r;
    r.mResult = result;
    EXPECT_EQ(rules::DefenceHeld(r), expected) << result;
  }
}

// ---- The panels over their templates ------------------------------------------------------

class XarenaPanelsTest : public ArenaScreenTest {
 protected:
  XarenaPanelsTest() {
    RegisterXarenaComponents();
    (void)GameObject::Create("XarenaCache")->AddComponent<LocalXarena>();
    LocalXarena::Clear();
    Localization::Load(
        "guild_status_0=Online\nguild_status_1={0} s\nguild_status_2={0} min\nguild_status_3={0} h\n"
        "guild_status_4={0} d\nxarena_result_win=Win\nxarena_result_lose=Lose\n");
  }
  ~XarenaPanelsTest() override { LocalXarena::Clear(); }

  // Records as the server sends them (XarenaGetDefenseRecord): challenger, result, time.
  void DeliverRecords(const std::vector<std::tuple<int32_t, int16_t, int64_t>>& records) {
    WireBlob body;
    body.I16(static_cast<int16_t>(records.size()));
    for (const auto& [challenger, result, time] : records)
      body.I32(1).I32(0).I32(4711).I32(challenger).I16(result).I32(1).I64(time).I64(0);
    NetReader reader(body.bytes());
    LocalXarena().HandleXarenaGetDefenseRecord(reader);
  }
};

TEST_F(XarenaPanelsTest, DefenceRecordsFillFiftyRowsARefreshNewestFirst) {
  auto& panel = Build<UIModuleXarenaDefenseRecord>("Prefabs/Xarena/DefenseRecord");
  panel.TransitionIn();
  Step(2);
  EXPECT_EQ(panel.rowCount(), 0u);
  EXPECT_TRUE(Shown(panel, "Window/Placeholder"));

  std::vector<std::tuple<int32_t, int16_t, int64_t>> records;
  for (int i = 0; i < 60; ++i) records.emplace_back(9000 + i, int16_t{1}, kNow - 60 * ((i * 37) % 60 + 1));
  DeliverRecords(records);
  panel.Refresh();
  ASSERT_EQ(panel.rowCount(), 50u);
  for (std::size_t i = 0; i < 50; ++i)
    EXPECT_EQ(panel.row(i)->record().mTime, kNow - 60 * static_cast<int64_t>(i + 1)) << i;
  EXPECT_FALSE(Shown(panel, "Window/Placeholder"));
  panel.Refresh();
  ASSERT_EQ(panel.rowCount(), 60u);
  EXPECT_EQ(panel.row(59)->record().mTime, kNow - 3600);
}

TEST_F(XarenaPanelsTest, DefenceRowMarksAndTimeSince) {
  DeliverRecords({{9001, 3, kNow - 90}, {9002, 0, kNow - 40 * 86400}, {9003, 2, 0}});
  auto& panel = Build<UIModuleXarenaDefenseRecord>("Prefabs/Xarena/DefenseRecord");
  panel.TransitionIn();
  Step(2);
  ASSERT_EQ(panel.rowCount(), 3u);
  struct Row {
    bool win;
    std::string time;
  };
  const Row expected[] = {{false, "1 min"}, {true, "30 d"}, {false, "Online"}};  // Draw shows the lose mark
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* row = panel.row(i)->root();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find("Win")->activeSelf(), expected[i].win) << i;
    EXPECT_EQ(row->Find("Lose")->activeSelf(), !expected[i].win) << i;
    EXPECT_EQ(row->GetComponentAt<Text>("TimeStamp")->text(), expected[i].time) << i;
  }
  // The time since follows the clock while the panel is shown.
  Advance(60.0);
  EXPECT_EQ(panel.row(0)->root()->GetComponentAt<Text>("TimeStamp")->text(), "2 min");
}

// The server's Xarena rules: two free tickets a day, rivals every 30 s.
void ConfigureXarena() {
  std::vector<uint8_t> body = test_support::EmptyConfiguration();
  const std::size_t free = test_support::ConfigurationOffset(
      body, [](const ServerConfiguration& c) { return c.mXarenaModule.mFreeChallengeTimesPerDay == 1; });
  const std::size_t interval = test_support::ConfigurationOffset(
      body, [](const ServerConfiguration& c) { return c.mXarenaModule.mGetRivalsInterval == 1; });
  ASSERT_LT(interval, body.size());
  body[free] = 2;
  body[interval] = 30;
  NetReader reader(body);
  ServerReplication().HandleServerConfigurationLoad(reader);
}

TEST_F(XarenaPanelsTest, RivalsAskedOnFirstOpeningKeptWithinTheCooldownOneRowPerRank) {
  ConfigureXarena();
  Localization::Load("xarena_refresh=Refresh\nxarena_refresh_cooldown=Refresh ({0}s)\nxarena_tickets_num={0}/{1}\n");
  auto& panel = Build<UIModuleXarenaChallenge>("Prefabs/Xarena/Challenge");
  (void)SentIds();
  panel.TransitionIn();
  Step(2);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{3474}));
  // The first tick of the opening is the first one-second step.
  EXPECT_EQ(panel.cooldownLeft(), 29);

  TestFrame reply(3474);
  reply.I32(0).I32(4);
  AddParticipant(reply, 0, 7);
  AddParticipant(reply, 0, 3);
  AddParticipant(reply, 0, 0);
  AddParticipant(reply, 0, 3);
  const std::vector<uint8_t> body = Body(reply);
  NetReader reader(body);
  panel.HandleXarenaGetRivals(reader);
  EXPECT_EQ(Ranks(panel.rivals()), (std::vector<int32_t>{3, 7}));
  EXPECT_TRUE(Shown(panel, "Window/Content/Scroll/Viewport/Content/Rival1"));
  EXPECT_TRUE(Shown(panel, "Window/Content/Scroll/Viewport/Content/Rival2"));
  EXPECT_FALSE(Shown(panel, "Window/Content/Scroll/Viewport/Content/Rival3"));

  // Five seconds of ticks count the cool-down down; the ticket text shows the day's.
  for (int i = 0; i < 5; ++i) panel.Tick(1.01f);
  EXPECT_EQ(panel.cooldownLeft(), 24);
  EXPECT_EQ(TextAt(panel, "Window/ButtonRefresh/Label"), "Refresh (24s)");
  EXPECT_EQ(TextAt(panel, "Window/Tickets/Number"), "2/2");

  panel.TransitionOut();
  Step(8);
  panel.TransitionIn();
  Step(2);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(Ranks(panel.rivals()), (std::vector<int32_t>{3, 7}));
}

// A participant-teams reply: team n has power 1000 * (n + 1) and the heroes kinds[n].
TestFrame TeamsFrame(const std::array<std::array<int32_t, 4>, 3>& kinds, int32_t power = 1000) {
  TestFrame f(3473);
  f.I32(0);
  for (int n = 0; n < 3; ++n) {
    f.I32(power * (n + 1));
    for (int32_t kind : kinds[static_cast<std::size_t>(n)]) {
      std::vector<uint8_t> hero(DataStructure::PawnInstance::kWireSize, 0);
      hero[0] = 1;  // id
      hero[4] = static_cast<uint8_t>(kind);
      hero[6] = 0;
      f.Raw(hero);
    }
  }
  return f;
}
std::vector<uint8_t> TeamsReply(const std::array<std::array<int32_t, 4>, 3>& kinds) { return Body(TeamsFrame(kinds)); }

TEST_F(XarenaPanelsTest, TargetInfoShowsTheTeamsInTheParticipantsOrder) {
  struct Case {
    std::array<int16_t, 3> order;
    std::array<int32_t, 3> firstKindByRow;
    std::array<int16_t, 3> orderAfter;
  };
  const Case cases[] = {
      {{203, 201, 202}, {105, 101, 103}, {203, 201, 202}},
      {{0, 0, 0}, {101, 103, 105}, {201, 202, 203}},
  };
  for (const Case& c : cases) {
    TestFrame top(3471);
    top.I16(2);
    AddParticipant(top, 0, 1);
    AddParticipant(top, 5005, 2, c.order[0], c.order[1], c.order[2]);
    const std::vector<uint8_t> topBody = Body(top);
    NetReader topReader(topBody);
    LocalXarena().HandleXarenaTopParticipantLoad(topReader);

    auto& panel = Build<UIModuleXarenaTargetInfo>("Prefabs/Xarena/TargetInfo");
    (void)SentIds();
    panel.SetTarget(2);
    panel.TransitionIn();
    Step(2);
    // The header's brief is asked for too.
    const std::vector<uint16_t> sent = SentIds();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), uint16_t{3473}), 1);
    // The rows wait for the reply.
    EXPECT_EQ(panel.team(0)->shownKind(0), 0);

    const std::vector<uint8_t> body = TeamsReply({{{101, 102, 0, 0}, {103, 104, 0, 0}, {105, 106, 0, 0}}});
    NetReader reader(body);
    panel.HandleXarenaGetParticipantTeams(reader);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(panel.team(k)->shownKind(0), c.firstKindByRow[static_cast<std::size_t>(k)]) << k;
      EXPECT_EQ(panel.team(k)->shownKind(2), 0) << k;
      // The powers stand in the order of the reply.
      EXPECT_EQ(TextAt(panel, "Window/Teams/Team" + std::to_string(k + 1) + "/RatingBg/Rating"),
                std::to_string(k + 1) + ",000");
    }
    ASSERT_TRUE(panel.participant());
    EXPECT_EQ(panel.participant()->mDefenseTeams, c.orderAfter);

    // A failed reply changes nothing.
    ReadFrame(TestFrame(3473).I32(-1), [&](NetReader& r) { panel.HandleXarenaGetParticipantTeams(r); });
    EXPECT_EQ(panel.team(0)->shownKind(0), c.firstKindByRow[0]);
    Object::DestroyImmediate(&panel.gameObject());
  }
}

// ---- One handler of the participant-teams reply for both panels that ask ---------------

class XarenaRivalTeamsTest : public XarenaPanelsTest {
 protected:
  XarenaRivalTeamsTest() {
    XarenaRivalTeams::Clear();
    TestFrame top(3471);
    top.I16(2);
    AddParticipant(top, 5005, 1);
    AddParticipant(top, 5006, 2);
    const std::vector<uint8_t> body = Body(top);
    NetReader reader(body);
    LocalXarena().HandleXarenaTopParticipantLoad(reader);
  }
  ~XarenaRivalTeamsTest() override { XarenaRivalTeams::Clear(); }

  UIModuleXarenaAttackSetting& AttackSetting() {
    GameObject* panel = GameObject::Create("AttackSetting", canvas);
    (void)GameObject::Create("Label", GameObject::Create("Title", GameObject::Create("WaitBattleStart", panel)))
        ->AddComponent<Text>();
    return *panel->AddComponent<UIModuleXarenaAttackSetting>();
  }
  // The server's replies, in order, over the connection; back once all were handled.
  void Answer(std::initializer_list<int32_t> powers) {
    for (int32_t power : powers) mClient->Send(TeamsFrame({{{power / 10, 0, 0, 0}, {}, {}}}, power));
    ASSERT_TRUE(PumpUntil([] { return XarenaRivalTeams::Waiting() == 0; }, [this] { mWorld.Update(0.0f); }));
    for (int i = 0; i < 3; ++i) mWorld.Update(0.0f);
  }
  static int32_t Power(const UIModuleXarenaTargetInfo& panel) { return panel.battlePowers()[0]; }
};

TEST_F(XarenaRivalTeamsTest, EachPanelGetsTheReplyToItsOwnAsk) {
  auto& info = Build<UIModuleXarenaTargetInfo>("Prefabs/Xarena/TargetInfo");
  auto& attack = AttackSetting();
  (void)SentIds();
  info.SetTarget(1);
  DataStructure::XarenaParticipant rival;
  rival.mID = 4711;
  rival.mRank = 12;
  attack.Show(rival);
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_EQ(Count(sent, 3473), 2);

  Answer({100, 200});
  EXPECT_EQ(Power(info), 100);
  EXPECT_EQ(info.team(0)->shownKind(0), 10);
  EXPECT_EQ(attack.targetBattlePowers()[0], 200);
  EXPECT_FALSE(attack.waitingForTeams());

  // The other way round: the attack setting asks first.
  attack.Show(rival);
  info.SetTarget(2);
  Answer({300, 400});
  EXPECT_EQ(attack.targetBattlePowers()[0], 300);
  EXPECT_EQ(Power(info), 400);
}

TEST_F(XarenaRivalTeamsTest, StaleOrphanAndUnaskedRepliesReachNobody) {
  auto& info = Build<UIModuleXarenaTargetInfo>("Prefabs/Xarena/TargetInfo");
  auto& gone = Build<UIModuleXarenaTargetInfo>("Prefabs/Xarena/TargetInfo");
  // Asked for one participant, then for another before the first reply: only the
  // newest reply is shown, the older one would name the wrong participant's teams.
  info.SetTarget(1);
  gone.SetTarget(1);
  info.SetTarget(2);
  EXPECT_EQ(XarenaRivalTeams::Waiting(), 3u);
  Object::DestroyImmediate(&gone.gameObject());
  mClient->Send(TeamsFrame({{{10, 0, 0, 0}, {}, {}}}, 100));
  ASSERT_TRUE(PumpUntil([] { return XarenaRivalTeams::Waiting() == 2; }, [this] { mWorld.Update(0.0f); }));
  EXPECT_EQ(Power(info), 0) << "the superseded ask's reply";
  Answer({200, 300});  // the gone panel's reply, then the newest ask's
  EXPECT_EQ(Power(info), 300);

  // Asked again for the same participant: the newest reply stands.
  info.SetTarget(2);
  info.SetTarget(2);
  Answer({400, 500});
  EXPECT_EQ(Power(info), 500);

  // A reply with no ask waiting is dropped; the next ask still gets its own.
  LogCapture log;
  mClient->Send(TeamsFrame({{{60, 0, 0, 0}, {}, {}}}, 600));
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("nobody asked for"); }, [this] { mWorld.Update(0.0f); }));
  EXPECT_EQ(Power(info), 500);
  info.SetTarget(1);
  Answer({700});
  EXPECT_EQ(Power(info), 700);
}

// A request left unanswered when the connection went is answered by no server: the
// first reply on the new connection goes to the ask made over it.
TEST_F(XarenaRivalTeamsTest, AsksOfAnEarlierConnectionAreForgotten) {
  auto& attack = AttackSetting();
  auto& info = Build<UIModuleXarenaTargetInfo>("Prefabs/Xarena/TargetInfo");
  DataStructure::XarenaParticipant rival;
  rival.mID = 4711;
  rival.mRank = 12;
  attack.Show(rival);
  ServerProxyManager::DisconnectWithWorldServer();
  mWorld.Update(0.0f);
  ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
  mClient = &mServer.Accept();
  ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
  mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
  info.SetTarget(1);
  Answer({300});
  EXPECT_EQ(Power(info), 300);
  EXPECT_EQ(attack.targetBattlePowers()[0], 0);
}

TEST_F(XarenaRivalTeamsTest, AnotherParticipantEmptiesTheRowsAndALateBriefDrawsNothingOverABot) {
  (void)GameObject::Create("Briefs")->AddComponent<AccountBriefCache>();
  AccountBriefCache::Clear();
  auto& info = Build<UIModuleXarenaTargetInfo>("Prefabs/Xarena/TargetInfo");
  info.SetTarget(1);
  Answer({100});
  ASSERT_EQ(info.team(0)->shownKind(0), 10);
  // The same participant again: the rows stay until the new reply.
  info.SetTarget(1);
  EXPECT_EQ(info.team(0)->shownKind(0), 10);
  Answer({200});

  // Another participant: emptied at once, and a failed reply leaves them empty rather
  // than showing the teams of the one before under the new header.
  info.SetTarget(2);
  EXPECT_EQ(info.team(0)->shownKind(0), 0);
  EXPECT_EQ(TextAt(info, "Window/Teams/Team1/RatingBg/Rating"), "");
  mClient->Send(TestFrame(3473).I32(-1));
  ASSERT_TRUE(PumpUntil([] { return XarenaRivalTeams::Waiting() == 0; }, [this] { mWorld.Update(0.0f); }));
  EXPECT_EQ(info.team(0)->shownKind(0), 0);

  // The bot of rank 3 over the header; the brief asked for the participant before comes
  // late and draws nothing over it.
  info.SetTarget(3);
  const std::string bot = TextAt(info, "Window/Header/Nickname");
  EXPECT_FALSE(Shown(info, "Window/Header/Status"));
  EXPECT_NE(info.team(0)->shownKind(0), 0) << "the bot's teams come from the tables";
  mClient->Send(wire::Brief(5006, "Late"));
  ASSERT_TRUE(PumpUntil([] { return AccountBriefCache::GetBrief(5006) != nullptr; }, [this] { mWorld.Update(0.0f); }));
  EXPECT_EQ(TextAt(info, "Window/Header/Nickname"), bot);
  EXPECT_NE(bot, "Late");
  AccountBriefCache::Clear();
}

}  // namespace
