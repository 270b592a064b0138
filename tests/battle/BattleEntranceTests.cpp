// The battle entrance through the world connection's dispatch: every tail of 170 and its
// failure form, both forms of 2202 and the chunked replay 178, what each stores in the
// set-up record, the events it raises and the scenes it loads ("Battle", then the mode's
// scene); messages that cannot be read whole, which leave the record as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattleEntrance.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/EventParamsBattleInfo.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/ReplayType.h"
#include "model/TalentInstance.h"
#include "model/ViewFixture.h"
#include "net/NetErrorCode.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "support/BattleStartFrames.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "tables/GearTable.h"
#include "tables/LegionCatalogTable.h"
#include "tables/LegionChapterTable.h"
#include "tables/PawnTable.h"
#include "tables/TeamSynergyTable.h"

namespace {

using Info = BattlePersistentInfo;
using battlewire::AddEnemyTalents;
using battlewire::AddProxies;
using battlewire::AddTalents;
using battlewire::AddTeam;
using battlewire::Hero;
using battlewire::Proxy;
using battlewire::Talent;

constexpr uint16_t kStart = 170;
constexpr uint16_t kReplay = 178;
constexpr uint16_t kLegion = 2202;
// The Legion tests load a chapter row for this id only, so another id such as 3001999 counts as
// unknown there.
constexpr int32_t kLegionChapter = 3001002;

// Each hero starts with its id and its kind. The kinds 1, 2, 3, 1 put three heroes in faction 1 of
// the fixture's pawn table, and the enemy kinds 2, 3, 1, 2 do the same, so both teams qualify for
// synergies.
const std::vector<Hero> kPlayer = {{11, 1, 10}, {12, 2, 11}, {13, 3, 12}, {14, 1, 13}};
const std::vector<Hero> kEnemy = {{21, 2, 30}, {22, 3, 31}, {23, 1, 32}, {24, 2, 33}};
// SetUp writes one scene file for each name, so a mode scene missing here could not be loaded from
// the test's scene folder.
const std::vector<std::string> kModeScenes = {"BattleModeCampaign", "BattleModeArena",    "BattleModeChallenge",
                                              "BattleModeRanging",  "BattleModeGuildWar", "BattleModeLegion",
                                              "BattleModeReplay",   "BattleModeFriendly"};

// The head of a 170 with the standard player team and two talents.
TestFrame StartHead(BattleMode mode, int32_t chapter) {
  // The shared head is the mode as int16, the chapter as int32, the four heroes without a count,
  // then the counted talents. Tests append the mode's tail directly after it, so this order must
  // match what the reader expects.
  TestFrame f(kStart);
  f.I16(static_cast<int16_t>(mode)).I32(chapter);
  AddTeam(f, kPlayer);
  AddTalents(f, {{5, 2}, {6, 3}});
  return f;
}

TestFrame CampaignStart(int32_t chapter, const std::vector<Proxy>& proxies) {
  TestFrame f = StartHead(BattleMode::Campaign, chapter);
  AddProxies(f, proxies);
  return f;
}

// A null team and an empty team both give an empty list. Tests that care about the difference
// compare the pointer with nullptr instead. The entries themselves must not be null, and even the
// dead places of a Legion team are real entries with id 0.
std::vector<int32_t> Ids(const Info::Team* team) {
  std::vector<int32_t> ids;
  if (team)
    for (const auto& m : *team) ids.push_back(m->mPawnInstance.mID);
  return ids;
}

// Null talents give an empty list, as with Ids. Only the kind is compared, so the second number of
// a talent is not checked through this helper.
std::vector<int32_t> Kinds(const Info::Talents* talents) {
  std::vector<int32_t> kinds;
  if (talents)
    for (const auto& t : *talents) kinds.push_back(t.mKind);
  return kinds;
}

std::vector<int32_t> ProxyIds() {
  std::vector<int32_t> ids;
  for (const auto& p : Info::enemyProxyDescList()) ids.push_back(p->mID);
  return ids;
}

// The index in the level is stored with the proxy and can differ from its place in the list: when
// the second of three proxies is dropped, the result is 0, 2 and not 0, 1.
std::vector<int32_t> ProxyIndices() {
  std::vector<int32_t> indices;
  for (const auto& p : Info::enemyProxyDescList()) indices.push_back(p->mIndexInLevel);
  return indices;
}

// What the bus carried.
struct Recorder {
  // Starts and failures are kept in order of arrival, so a test can check both how many were
  // raised and what each one carried.
  std::vector<EventParams::BattleInfo> starts;
  std::vector<std::pair<BattleMode, NetErrorCode>> failures;
  int entrances = 0;
  void OnStart(EventParams::BattleInfo info) { starts.push_back(info); }
  void OnFailed(BattleMode mode, NetErrorCode code) { failures.emplace_back(mode, code); }
  void OnEntrance() { ++entrances; }
};

// Sets up a small world around one live BattleEntrance: an engine stepped by hand, scene files in
// a temporary folder, hooks that write to lists and a recorder on the event bus. Tests deliver
// frames, step the engine and then compare the static record and the lists.
class BattleEntranceTest : public TableFixture {
 protected:
  // A sixteenth of a second is exact in binary, so the steps add up without rounding: three are
  // 0.1875 s and six are 0.375 s.
  static constexpr float kFrame = 1.0f / 16.0f;

  // Component types are registered before the entrance is added, and the tables, hooks and scene
  // root are in place before any message can arrive. The record is static and outlives a test, so
  // it is brought to a known state here as well as in TearDown.
  void SetUp() override {
    TableFixture::SetUp();
    RegisterPlatformComponents();
    RegisterBattleComponents();
    Preferences::OpenInMemory();
    // Heroes of kinds 1 and 2 are of one faction: two of them activate synergy 10, three
    // of them synergy 30.
    PawnTable().Load(
        views::Lines({views::PawnRow{.kind = 1, .faction = 1}.Line(), views::PawnRow{.kind = 2, .faction = 1}.Line(),
                      views::PawnRow{.kind = 3, .faction = 2}.Line()}),
        false);
    // The 950 matches the second column of both synergy rows loaded next.
    GearTable().Load(views::GearRow{.kind = 950, .type = 14}.Line() + "\n", false);
    TeamSynergyTable().Load("10 950 two_of_a_faction\n30 950 three_of_a_faction\n", false);
    Info::Clear();
    // The opponent and the replay type get explicit values besides Clear, so no test starts with
    // those of the test before it.
    Info::SetOpponentID(0);
    Info::SetReplayType(ReplayType::Arena);
    BattleStatics::Clear();
    BattleEntranceHooks::Reset();
    // The fade and the leaving of the castle write to the same list, which lets a test check their
    // order as well as that they happened.
    BattleEntranceHooks::showFade = [this] { mTrace.push_back("fade"); };
    BattleEntranceHooks::exitCastleSession = [this] { mTrace.push_back("exit castle"); };
    // Text and layout are joined into one string, so a single comparison covers both, as in
    // NotExist below.
    BattleEntranceHooks::showPopup = [this](const std::string& text, int32_t layout) {
      mPopups.push_back(text + "/" + std::to_string(layout));
    };

    // Battle gets one root object and the mode scenes have none, which is enough to see which
    // scenes load and in what order.
    std::ofstream(mScenes / "Battle.json") << R"({"roots":[{"name":"BattleMark"}]})";
    for (const auto& name : kModeScenes) std::ofstream(mScenes / (name + ".json")) << R"({"roots":[]})";
    SceneManager::SetSceneRoot(mScenes.path());
    // The listener captures the fixture, so its handle is kept and TearDown removes it before the
    // fixture goes away.
    mListener = SceneManager::AddSceneLoadedListener([this](Scene& s, LoadSceneMode) { mLoaded.push_back(s.name()); });

    Events::Subscribe(EventEnum::BattleStart, mEvents, &Recorder::OnStart);
    Events::Subscribe(EventEnum::BattleStartFailed, mEvents, &Recorder::OnFailed);
    Events::Subscribe(EventEnum::BattleEntrance, mEvents, &Recorder::OnEntrance);

    GameObject* managers = GameObject::Create("Managers");
    // Loading Battle would otherwise take the managers object and its entrance with it, and later
    // messages in the same test would find no handler.
    SceneManager::KeepAcrossScenes(managers);
    mEntrance = managers->AddComponent<BattleEntrance>();
    mEngine.Step(kFrame);  // starts the entrance: its handlers are bound
  }
  // The listener and the hooks hold a pointer to this fixture, so both are released here. Clearing
  // the timers drops a wait that a test left pending, such as a start delivered in its last lines.
  void TearDown() override {
    SceneManager::RemoveListener(mListener);
    SceneManager::SetSceneRoot({});
    BattleEntranceHooks::Reset();
    BattleStatics::Clear();
    TimerEvents::Clear();
    Info::Clear();
    Info::SetOpponentID(0);
    // The guild war case stores guild 55, which must not reach later tests.
    Info::SetOpponentGuild(0);
    LocalPlayer::Clear();
    TableFixture::TearDown();
  }
  // Covers the Legion tables too, although only LegionStartTest fills them, so that fixture needs
  // no override of its own.
  void ResetTables() override {
    LegionChapterTable::Clear();
    LegionCatalogTable::Clear();
    PawnTable().Load("", false);
    GearTable::Clear();
    TeamSynergyTable::Clear();
  }

  // A message that cannot be read must be dealt with inside the dispatch; an exception that gets
  // out fails the test. No frame is stepped here, so what a test sees right after the call was
  // done during the delivery itself.
  void Deliver(const TestFrame& frame) {
    EXPECT_NO_THROW(ServerProxyManager::worldServerProxy().OnReceive(frame.bytes()));
  }
  // Past the fade's wait and the frame in which the scene loads complete.
  void Settle() {
    // Six frames are 0.375 s. Three frames are not enough, as the campaign test shows by finding
    // nothing loaded after 0.1875 s.
    for (int i = 0; i < 6; ++i) mEngine.Step(kFrame);
  }
  // The message on its own: what was seen before it is forgotten.
  void DeliverAnew(const TestFrame& frame) {
    // Only the observations are reset. The set-up record stays as it was, which is what lets
    // rejection tests see that a message left it alone.
    Forget();
    Deliver(frame);
    Settle();
  }
  // The recorder is emptied in place and not replaced, because the bus was given this very object.
  // With a new one in mEvents, later events would go to the old recorder and tests would see none.
  void Forget() {
    mLoaded.clear();
    mTrace.clear();
    mPopups.clear();
    *mEvents = Recorder{};
  }
  // A campaign record of chapter 1001 with one proxy, loaded, as what a rejected
  // message must leave alone.
  void StartPreviousBattle() {
    // Chapter 1001 and proxy 901 appear in none of the rejected messages, which use other chapters
    // such as 1005, so even a partly stored message shows up.
    Deliver(CampaignStart(1001, {{901, 7}}));
    Settle();
    Forget();
  }
  // Many rejected messages carry the same player ids as the kept battle, so it is mainly the
  // chapter and the proxy list that would give a partial write away.
  void ExpectPreviousBattleKept() {
    EXPECT_EQ(Info::mode(), BattleMode::Campaign);
    EXPECT_EQ(Info::chapterKind(), 1001);
    EXPECT_FALSE(Info::empty());
    EXPECT_EQ(ProxyIds(), std::vector<int32_t>{901});
    EXPECT_EQ(Ids(Info::playerTeam()), (std::vector<int32_t>{11, 12, 13, 14}));
  }

  Engine mEngine;
  TempFolder mScenes{"entrance-scenes"};
  int mListener = 0;
  // Scene names in the order their loading completed.
  std::vector<std::string> mLoaded;
  std::vector<std::string> mTrace;
  std::vector<std::string> mPopups;
  // Shared with the event bus, which calls its methods for the three battle events.
  std::shared_ptr<Recorder> mEvents = std::make_shared<Recorder>();
  // Owned by the managers object, not by the fixture. Replay tests use it to ask for the gathered
  // length and state.
  BattleEntrance* mEntrance = nullptr;
};

TEST_F(BattleEntranceTest, ACampaignStartStoresItsProxiesInOrderAndLoadsBattleThenTheModeScene) {
  // The capture has to exist before the delivery, since the enemy count is logged while the
  // message is handled.
  LogCapture log;
  Deliver(CampaignStart(1001, {{501, 7}, {502, 8}, {503, 9}}));

  EXPECT_FALSE(Info::empty());
  EXPECT_EQ(Info::mode(), BattleMode::Campaign);
  EXPECT_EQ(Info::chapterKind(), 1001);
  EXPECT_EQ(Ids(Info::playerTeam()), (std::vector<int32_t>{11, 12, 13, 14}));
  EXPECT_EQ(Kinds(Info::playerTalents()), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(ProxyIds(), (std::vector<int32_t>{501, 502, 503}));
  EXPECT_EQ(ProxyIndices(), (std::vector<int32_t>{0, 1, 2}));
  // A mode with proxies leaves the enemy team null, not empty.
  EXPECT_EQ(Info::enemyTeam(), nullptr);
  EXPECT_TRUE(log.Contains("Enemy Count: 3"));
  ASSERT_EQ(mEvents->starts.size(), 1u);
  EXPECT_EQ(mEvents->starts[0].mode, BattleMode::Campaign);
  EXPECT_EQ(mEvents->starts[0].chapter, 1001);
  // The entrance event and the fade come with the delivery, before any frame has passed; leaving
  // the castle and loading scenes come only after the wait.
  EXPECT_EQ(mEvents->entrances, 1);
  EXPECT_EQ(mTrace, std::vector<std::string>{"fade"});

  // 0.1875 s: still waiting behind the fade.
  for (int i = 0; i < 3; ++i) mEngine.Step(kFrame);
  EXPECT_TRUE(mLoaded.empty());
  Settle();
  EXPECT_EQ(mLoaded, (std::vector<std::string>{"Battle", "BattleModeCampaign"}));
  EXPECT_EQ(mTrace, (std::vector<std::string>{"fade", "exit castle"}));
  EXPECT_NE(SceneManager::GetSceneByName("Battle"), nullptr);
  // The entrance outlives the battle scenes and still answers.
  Deliver(CampaignStart(1002, {}));
  // The record changes at once, so no frames are stepped. The load this starts is still pending
  // when the test ends.
  EXPECT_EQ(Info::chapterKind(), 1002);
}

TEST_F(BattleEntranceTest, ChapterZeroRaisesOnlyTheFailureAndLeavesRecordAndScenes) {
  StartPreviousBattle();
  LogCapture log;
  // With chapter 0 the rest of the message is a single int16 error code in place of teams and a
  // tail. Here 22 arrives as BattleStartGuildChapterEnded, together with the mode that was asked
  // for.
  Deliver(TestFrame(kStart).I16(static_cast<int16_t>(BattleMode::GuildChapter)).I32(0).I16(22));
  Settle();

  ASSERT_EQ(mEvents->failures.size(), 1u);
  EXPECT_EQ(mEvents->failures[0].first, BattleMode::GuildChapter);
  EXPECT_EQ(mEvents->failures[0].second, NetErrorCode::BattleStartGuildChapterEnded);
  EXPECT_TRUE(log.Contains("Failed to start battle, error code: BattleStartGuildChapterEnded"));
  EXPECT_TRUE(mEvents->starts.empty());
  EXPECT_EQ(mEvents->entrances, 0);
  EXPECT_TRUE(mLoaded.empty());
  EXPECT_TRUE(mTrace.empty());
  ExpectPreviousBattleKept();
}

// One loop runs every case: common head, the case's tail, delivery, then the common checks around
// the case's own. A tail read with the wrong width or order would shift the values after it or
// have the message rejected.
TEST_F(BattleEntranceTest, EveryModeTailIsReadWholeAndStoredWhereItBelongs) {
  // The player id 77 ends up in the preference key checked by the Paralogue case.
  LocalPlayer::Setup(77, 1);
  // The Arena tail carries an index, not a player id. Only index 2 is known here, so the expected
  // opponent 902 proves that the index was read and passed on unchanged.
  BattleEntranceHooks::arenaRivalPlayer = [](int32_t index) -> std::optional<int32_t> {
    if (index != 2) return std::nullopt;
    return 902;
  };
  // The index is part of the answer: the tail's 3 gives player 603, and the guild is 55 for any
  // index.
  BattleEntranceHooks::guildWarRival = [](int32_t index) -> std::optional<BattleEntranceHooks::GuildWarRival> {
    return BattleEntranceHooks::GuildWarRival{600 + index, 55};
  };
  std::vector<std::string> mapModeCalls;
  // An empty list on purpose: the record must then hold a skills list that is present but empty,
  // which the Maze case checks with a non-null pointer.
  BattleEntranceHooks::mazeSkills = [] { return BattleEntranceHooks::GearList{}; };
  BattleEntranceHooks::mazePlayerHpPercent = [] { return BattleEntranceHooks::Fractions{1.0f, 0.5f, 0.25f, 0.0f}; };
  // The answer depends on the chapter passed in: 8005 % 10 is 5, so the record must show 0.5.
  BattleEntranceHooks::mazeEnemyHpPercent = [](int32_t chapter) -> std::optional<BattleEntranceHooks::Fractions> {
    return BattleEntranceHooks::Fractions{static_cast<float>(chapter % 10) / 10.0f};
  };
  BattleEntranceHooks::explorePlayerHpPercent = [] { return BattleEntranceHooks::Fractions{0.75f}; };
  // The map modes take over before the record names the battle.
  BattleEntranceHooks::mazeBattleStart = [&] { mapModeCalls.push_back(Info::empty() ? "maze, empty" : "maze"); };
  BattleEntranceHooks::exploreBattleStart = [&] {
    mapModeCalls.push_back(Info::empty() ? "explore, empty" : "explore");
  };

  // The enemy half of a player-versus-player tail. Talents of kind 0 and -3 must be dropped on
  // reading, so that 7 and 8 remain, yet their bytes still have to be consumed for what follows to
  // line up.
  const auto pvp = [](TestFrame& f) {
    AddTeam(f, kEnemy);
    AddEnemyTalents(f, {{7, 1}, {0, 5}, {-3, 1}, {8, 2}});
  };
  // The tail is added after the standard head, and the check runs once the frames have settled.
  struct Case {
    const char* name;
    BattleMode mode;
    std::function<void(TestFrame&)> tail;
    std::function<void()> check;
    std::vector<std::string> scenes;  // empty: none loaded
    bool started = true;              // BattleStart raised and the record set up
  };
  // Modes without a scene of their own expect Battle alone. Maze and Explore expect none, because
  // their hooks take over, yet they still raise the start event.
  const std::vector<Case> cases = {
      {"Xeno",
       BattleMode::Xeno,
       [](TestFrame& f) {
         AddProxies(f, {{1, 7}, {2, 7}});
       },
       [] {
         EXPECT_EQ(ProxyIndices(), (std::vector<int32_t>{0, 1}));
       },
       {"Battle", "BattleModeCampaign"}},
      {"Paralogue",
       BattleMode::Paralogue,
       [](TestFrame& f) {
         AddProxies(f, {{1, 7}});
       },
       [] {
         EXPECT_EQ(ProxyIds(), std::vector<int32_t>{1});
         // The key ends in the local player's id and the value is the chapter, so players on one
         // device keep separate entries.
         EXPECT_EQ(Preferences::GetInt("last_paralogue_chapter_77"), 8005);
       },
       {"Battle", "BattleModeCampaign"}},
      {"ChallengeTower",
       BattleMode::ChallengeTower,
       [](TestFrame& f) {
         AddProxies(f, {{3, 7}});
       },
       [] { EXPECT_EQ(ProxyIds(), std::vector<int32_t>{3}); },
       {"Battle", "BattleModeCampaign"}},
      {"Arena",
       BattleMode::Arena,
       [&](TestFrame& f) {
         pvp(f);
         // This index is looked up through the rival hook, which turns 2 into player 902.
         f.I16(2);
       },
       [] {
         EXPECT_EQ(Ids(Info::enemyTeam()), (std::vector<int32_t>{21, 22, 23, 24}));
         EXPECT_EQ(Kinds(Info::enemyTalents()), (std::vector<int32_t>{7, 8}));
         EXPECT_EQ(Info::opponentID(), 902);
         ASSERT_NE(Info::enemyTeamSynergy(), nullptr) << "player-versus-player enemies keep their synergies";
         EXPECT_TRUE(Info::enemyProxyDescList().empty());
       },
       {"Battle", "BattleModeArena"}},
      {"Challenge",
       BattleMode::Challenge,
       [](TestFrame& f) {
         AddProxies(f, {{4, 7}});
         f.I32(42);
       },
       [] {
         EXPECT_EQ(ProxyIds(), std::vector<int32_t>{4});
         EXPECT_EQ(Info::challengeLevel(), 42);
       },
       {"Battle", "BattleModeChallenge"}},
      {"Ranging",
       BattleMode::Ranging,
       [](TestFrame& f) {
         AddProxies(f, {{601, 7}, {602, 8}});
         // The block is group 9, a count of 2, then the levels 3 and 4. Both proxies must be read
         // to reach it, although only the first is kept as the boss.
         f.I32(9).I16(2).I16(3).I16(4);  // the boss's multi-attribute block, after both
       },
       [] {
         ASSERT_EQ(ProxyIds(), std::vector<int32_t>{601});
         const auto& boss = *Info::enemyProxyDescList().front();
         EXPECT_EQ(boss.mIndexInLevel, 0);
         EXPECT_EQ(boss.mMultiAttributeGroup, 9);
         EXPECT_EQ(boss.mMultiAttributeScaleLevels, (std::vector<int16_t>{3, 4}));
       },
       {"Battle", "BattleModeRanging"}},
      {"GuildChapter",
       BattleMode::GuildChapter,
       [](TestFrame& f) {
         AddProxies(f, {{5, 7}});
         // The value needs more than 32 bits, so reading or storing it in a narrower type would
         // change it.
         f.I64(1234567890123);
       },
       [] { EXPECT_EQ(Info::progression(), 1234567890123); },
       {"Battle", "BattleModeCampaign"}},
      {"GuildWar",
       BattleMode::GuildWar,
       [&](TestFrame& f) {
         pvp(f);
         f.I16(3);
       },
       [] {
         EXPECT_EQ(Kinds(Info::enemyTalents()), (std::vector<int32_t>{7, 8}));
         EXPECT_EQ(Info::opponentID(), 603);
         EXPECT_EQ(Info::opponentGuild(), 55);
         EXPECT_NE(Info::enemyTeamSynergy(), nullptr);
       },
       {"Battle", "BattleModeGuildWar"}},
      {"Friendly",
       BattleMode::Friendly,
       [&](TestFrame& f) {
         // Here the opponent's player id comes directly and before the enemy team, whereas Arena
         // and GuildWar send an index after it.
         f.I32(4242);
         pvp(f);
       },
       [] {
         EXPECT_EQ(Info::opponentID(), 4242);
         EXPECT_NE(Info::enemyTeamSynergy(), nullptr);
         EXPECT_EQ(Ids(Info::enemyTeam()), (std::vector<int32_t>{21, 22, 23, 24}));
         EXPECT_EQ(Kinds(Info::enemyTalents()), (std::vector<int32_t>{7, 8}));
       },
       {"Battle", "BattleModeFriendly"}},
      {"Maze",
       BattleMode::Maze,
       [](TestFrame& f) {
         // A map mode announces its number of enemy heroes, unlike the fixed four of the other
         // teams.
         f.I16(2);
         AddTeam(f, {{31, 1, 5}, {32, 2, 5}});
       },
       [&] {
         EXPECT_EQ(Ids(Info::enemyTeam()), (std::vector<int32_t>{31, 32}));
         EXPECT_EQ(Info::enemyTalents(), nullptr);
         // Heroes of kinds 1 and 2 share a faction and would activate synergy 10, so the null
         // comes from the mode and not from a team without a match.
         EXPECT_EQ(Info::enemyTeamSynergy(), nullptr);
         ASSERT_NE(Info::playerTeamSkills(), nullptr);
         EXPECT_EQ(*Info::playerTeamHpPercents(), (std::vector<float>{1.0f, 0.5f, 0.25f, 0.0f}));
         EXPECT_EQ(*Info::enemyHpPercents(), std::vector<float>{0.5f});
         EXPECT_EQ(mapModeCalls, std::vector<std::string>{"maze, empty"});
       },
       {}},
      {"Explore",
       BattleMode::Explore,
       [](TestFrame& f) {
         f.I16(1);
         AddTeam(f, {{41, 1, 5}});
       },
       [&] {
         EXPECT_EQ(Ids(Info::enemyTeam()), std::vector<int32_t>{41});
         EXPECT_EQ(*Info::playerTeamHpPercents(), std::vector<float>{0.75f});
         EXPECT_EQ(Info::enemyHpPercents(), nullptr);
         EXPECT_EQ(mapModeCalls, std::vector<std::string>{"explore, empty"});
       },
       {}},
      {"TestBattle",
       BattleMode::TestBattle,
       [](TestFrame&) {},
       [] {
         // The player team is stored, but the record still counts as empty because the test modes
         // never finish the set-up.
         EXPECT_TRUE(Info::empty());
         EXPECT_EQ(Ids(Info::playerTeam()), (std::vector<int32_t>{11, 12, 13, 14}));
       },
       {},
       false},
      {"TestChallenge", BattleMode::TestChallenge, [](TestFrame&) {}, [] { EXPECT_TRUE(Info::empty()); }, {}, false},
      {"Legion",
       BattleMode::Legion,
       [](TestFrame&) {},
       [] { EXPECT_EQ(Info::mode(), BattleMode::Legion); },
       {"Battle", "BattleModeLegion"}},
      {"Replay", BattleMode::Replay, [](TestFrame&) {}, [] {}, {"Battle", "BattleModeReplay"}},
      {"Xarena", BattleMode::Xarena, [](TestFrame&) {}, [] { EXPECT_EQ(Info::enemyTeam(), nullptr); }, {"Battle"}},
      {"unknown mode 555", static_cast<BattleMode>(555), [](TestFrame&) {}, [] {}, {"Battle"}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a value left by the case before could satisfy the checks of the next one.
    Info::Clear();
    Forget();
    mapModeCalls.clear();
    // The last digit matters: the Maze hook derives its 0.5 from it.
    constexpr int32_t kChapter = 8005;
    TestFrame f = StartHead(c.mode, kChapter);
    c.tail(f);
    Deliver(f);
    Settle();

    EXPECT_TRUE(mEvents->failures.empty());
    EXPECT_EQ(Ids(Info::playerTeam()), (std::vector<int32_t>{11, 12, 13, 14}));
    c.check();
    EXPECT_EQ(mLoaded, c.scenes);
    if (c.started) {
      EXPECT_FALSE(Info::empty());
      EXPECT_EQ(Info::mode(), c.mode);
      EXPECT_EQ(Info::chapterKind(), kChapter);
      ASSERT_EQ(mEvents->starts.size(), 1u);
      EXPECT_EQ(mEvents->starts[0].mode, c.mode);
      EXPECT_EQ(mEvents->starts[0].chapter, kChapter);
    } else {
      EXPECT_TRUE(mEvents->starts.empty());
      EXPECT_TRUE(mTrace.empty());
    }
  }
}

TEST_F(BattleEntranceTest, AStartThatCannotBeReadWholeIsRejectedAndChangesNothing) {
  struct Case {
    const char* name;
    BattleMode mode;
    std::function<TestFrame()> frame;
  };
  const std::vector<Case> cases = {
      {"talent count beyond the message", BattleMode::Campaign,
       [] {
         TestFrame f(kStart);
         f.I16(0).I32(1005);
         AddTeam(f, kPlayer);
         // Announces 1000 talents but carries just one.
         return f.I16(1000).I32(5).I16(1);
       }},
      {"proxy count beyond the message", BattleMode::Campaign,
       [] {
         TestFrame f = StartHead(BattleMode::Campaign, 1005);
         // Announces 30000 proxies and sends one, so the reader runs out of bytes long before the
         // count is met.
         f.I16(30000);
         battlewire::Add(f, Proxy{1, 7});
         return f;
       }},
      {"a Ranging start without its boss", BattleMode::Ranging,
       [] { return StartHead(BattleMode::Ranging, 1005).I16(0).I32(9).I16(0); }},
      {"a Ranging boss without its block", BattleMode::Ranging,
       [] {
         // The proxy itself is complete. The message ends where the group and its levels should
         // begin.
         TestFrame f = StartHead(BattleMode::Ranging, 1005);
         return AddProxies(f, {{1, 7}});
       }},
      {"a team cut short", BattleMode::Arena,
       [] {
         TestFrame f(kStart);
         // Mode 1 is Arena, and two of the four player heroes follow.
         f.I16(1).I32(1005);
         return AddTeam(f, {{11, 1, 1}, {12, 1, 1}});
       }},
      {"an Arena tail without its rival", BattleMode::Arena,
       [] {
         TestFrame f = StartHead(BattleMode::Arena, 1005);
         AddTeam(f, kEnemy);
         // The enemy team and an empty talent list are whole; only the closing int16 index is
         // absent.
         return AddEnemyTalents(f, {});
       }},
      {"Maze heroes beyond the message", BattleMode::Maze,
       [] {
         TestFrame f = StartHead(BattleMode::Maze, 1005);
         // Three heroes are announced and one is sent.
         f.I16(3);
         return AddTeam(f, {{31, 1, 1}});
       }},
  };
  // Set up once for all cases, so the record must also survive the whole row of rejections.
  StartPreviousBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so a rejection logged earlier cannot stand in for this one.
    LogCapture log;
    DeliverAnew(c.frame());
    EXPECT_TRUE(log.Contains("BattleStart: message rejected"));
    ASSERT_EQ(mEvents->failures.size(), 1u);
    // The mode is read before the place where each message breaks off, so the failure can still
    // name it. The code is the general Failed, as the message carries none.
    EXPECT_EQ(mEvents->failures[0].first, c.mode);
    EXPECT_EQ(mEvents->failures[0].second, NetErrorCode::Failed);
    EXPECT_TRUE(mEvents->starts.empty());
    EXPECT_TRUE(mLoaded.empty());
    EXPECT_TRUE(mTrace.empty());
    ExpectPreviousBattleKept();
  }
}

// ---- Legion

class LegionStartTest : public BattleEntranceTest {
 protected:
  // The base set-up comes first, then the pawn rows are loaded again with base classes, which
  // decide the scale of each hero.
  void SetUp() override {
    BattleEntranceTest::SetUp();
    // The 4 after the chapter id names the catalog loaded below.
    LegionChapterTable().Load(std::to_string(kLegionChapter) + " 4 0 0 0 0 order_key name_key 0\n", false);
    // Catalog 4 scales classes 1 and 2; heroes of kind 3 are of class 3.
    const std::string neutral = " 1 1 1 1 1 1 1 1 1 1 1 0";
    // After the id and key come groups of a class, eleven factors and a closing 0. The first
    // factor is the hitpoint scale: 1.5 for class 1 and 0.5 for class 2. Class 5 is neutral, and
    // class 3 has no group.
    LegionCatalogTable().Load(
        "4 legion_catalog 1 1.5 1 1 1 1 1 1 1 1 1 1 0 2 0.5 1 1 1 1 1 1 1 1 1 1 0 5" + neutral + "\n", false);
    PawnTable().Load(views::Lines({views::PawnRow{.kind = 1, .baseClass = 1}.Line(),
                                   views::PawnRow{.kind = 2, .baseClass = 2}.Line(),
                                   views::PawnRow{.kind = 3, .baseClass = 3}.Line()}),
                     false);
  }

  // The Legion message up to its enemy form, with the given dead flags.
  static TestFrame LegionHead(int32_t chapter, int16_t form, const std::vector<int16_t>& dead) {
    // The order is chapter, player team, talents, four player health fractions, the enemy form,
    // the dead flags and four enemy health fractions. Form 1 is followed by heroes, form 0 by
    // proxies. The caller must give four flags, or everything after them shifts. Hero 14 has kind
    // 99, which has no pawn row.
    TestFrame f(kLegion);
    f.I32(chapter);
    AddTeam(f, {{11, 1, 10}, {12, 2, 10}, {13, 3, 10}, {14, 99, 10}});
    AddTalents(f, {{5, 1}});
    f.F32(1.0f).F32(0.5f).F32(0.25f).F32(0.0f).I16(form);
    for (int16_t d : dead) f.I16(d);
    return f.F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f);
  }
};

TEST_F(LegionStartTest, AHeroTeamLeavesItsDeadAsEmptyPlacesAndScalesThePlayersByClass) {
  TestFrame f = LegionHead(kLegionChapter, 1, {1, 0, 0, 1});
  // All four heroes are sent, the dead ones included. They are read like the others and only then
  // left out.
  AddTeam(f, kEnemy);
  AddEnemyTalents(f, {{0, 1}, {9, 1}});
  Deliver(f);
  Settle();

  EXPECT_EQ(Info::mode(), BattleMode::Legion);
  EXPECT_EQ(Info::chapterKind(), kLegionChapter);
  // The first and last places stay in the team with id 0, so 22 and 23 keep their positions.
  EXPECT_EQ(Ids(Info::enemyTeam()), (std::vector<int32_t>{0, 22, 23, 0}));
  EXPECT_EQ(Info::enemyTeam()->front()->mPawnInstance.mKind, 0);
  EXPECT_EQ(Kinds(Info::enemyTalents()), std::vector<int32_t>{9});
  EXPECT_EQ(*Info::enemyDead(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(*Info::playerTeamHpPercents(), (std::vector<float>{1.0f, 0.5f, 0.25f, 0.0f}));
  EXPECT_EQ(*Info::enemyHpPercents(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(Kinds(Info::playerTalents()), std::vector<int32_t>{5});

  // Classes 1 and 2 are scaled; class 3 is not in the catalog and kind 99 has no row.
  const auto* scales = Info::playerExtraAttributeScale();
  // The scales are indexed below, so a null list or a wrong size has to end the test here.
  ASSERT_NE(scales, nullptr);
  ASSERT_EQ(scales->size(), 4u);
  ASSERT_TRUE((*scales)[0] && (*scales)[1]);
  EXPECT_FLOAT_EQ((*scales)[0]->mHitpoint, 1.5f);
  EXPECT_FLOAT_EQ((*scales)[1]->mHitpoint, 0.5f);
  EXPECT_FALSE((*scales)[2]);
  EXPECT_FALSE((*scales)[3]);

  EXPECT_EQ(mLoaded, (std::vector<std::string>{"Battle", "BattleModeLegion"}));
  // Unlike a Legion start through 170, this message raises no BattleStart event.
  EXPECT_TRUE(mEvents->starts.empty());
}

// Flag 1 is set, so proxy 72 is dropped. Proxy 73 keeps index 2, its place in the message, and
// does not move up to 1. Three proxies under four flags are accepted.
TEST_F(LegionStartTest, AProxyFormSkipsTheDeadByIndex) {
  TestFrame f = LegionHead(kLegionChapter, 0, {0, 1, 0, 0});
  AddProxies(f, {{71, 7}, {72, 7}, {73, 7}});
  Deliver(f);
  Settle();

  EXPECT_EQ(ProxyIds(), (std::vector<int32_t>{71, 73}));
  EXPECT_EQ(ProxyIndices(), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(Info::enemyTeam(), nullptr);
  EXPECT_EQ(mLoaded, (std::vector<std::string>{"Battle", "BattleModeLegion"}));
}

TEST_F(LegionStartTest, AFaultyLegionStartChangesNothing) {
  struct Case {
    const char* name;
    std::function<TestFrame()> frame;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"an unknown chapter",
       [] {
         TestFrame f = LegionHead(3001999, 0, {0, 0, 0, 0});
         return AddProxies(f, {{71, 7}});
       },
       "Cound not start legion battle. Chapter data not found: 3001999"},
      {"five proxies",
       [] {
         // All five proxies are present in full, so it is their number that gets the message
         // rejected, not its length.
         TestFrame f = LegionHead(kLegionChapter, 0, {0, 0, 0, 0});
         return AddProxies(f, {{71, 7}, {72, 7}, {73, 7}, {74, 7}, {75, 7}});
       },
       "LegionBattleStart: message rejected"},
      {"enemy heroes cut short",
       [] {
         TestFrame f = LegionHead(kLegionChapter, 1, {0, 0, 0, 0});
         return AddTeam(f, {{21, 1, 1}});
       },
       "LegionBattleStart: message rejected"},
  };
  StartPreviousBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    DeliverAnew(c.frame());
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(mLoaded.empty());
    // The campaign battle before it set no scales, so a value here would come from the faulty
    // message.
    EXPECT_EQ(Info::playerExtraAttributeScale(), nullptr);
    ExpectPreviousBattleKept();
  }
}

// ---- Replays

class ReplayTest : public BattleEntranceTest {
 protected:
  // Stands in for the recorded part, so a test can tell that reading stopped exactly at the end of
  // the header.
  static constexpr int32_t kRecordedMarker = 0x5eed;

  // The gathered stream: the header of chapter 8000001 and a recorded part that is
  // only a marker.
  static std::vector<uint8_t> Stream() {
    // Only the body of this frame is used, so its id 0 has no meaning.
    TestFrame f(0);
    f.I32(8000001);
    AddTeam(f, kPlayer);
    AddTalents(f, {{5, 1}});
    AddTeam(f, kEnemy);
    AddEnemyTalents(f, {{0, 1}, {6, 2}});
    f.I32(kRecordedMarker);
    return battlewire::Body(f);
  }
  // The first int16 of a replay message is its phase: 0 begins and names the opponent, 1 carries a
  // chunk, 2 ends, and -1 says that there is no replay.
  static TestFrame Begin(int32_t opponent) { return TestFrame(kReplay).I16(0).I32(opponent); }
  // The length field is 16 bits wide, so one chunk holds at most 65535 bytes; a longer span would
  // be sent with a wrapped length.
  static TestFrame Chunk(std::span<const uint8_t> bytes) {
    return TestFrame(kReplay).I16(1).U16(static_cast<uint16_t>(bytes.size())).Raw(bytes);
  }
  static TestFrame End() { return TestFrame(kReplay).I16(2); }
  // The stream in three chunks of uneven length.
  void SendStream(const std::vector<uint8_t>& stream) {
    // The stream must be at least 6000 bytes long, or taking these spans is undefined. The cuts
    // ignore field borders, so the header can only be read after the pieces are joined.
    const std::span<const uint8_t> all(stream);
    Deliver(Chunk(all.first(1000)));
    Deliver(Chunk(all.subspan(1000, 5000)));
    Deliver(Chunk(all.subspan(6000)));
  }
  void ExpectNothingStarted() {
    EXPECT_TRUE(mLoaded.empty());
    ExpectPreviousBattleKept();
  }
  // The popup hook's text and layout in joined form, with layout 1.
  std::string NotExist() const { return Localization::Get("replay_not_exist") + "/1"; }
};

TEST_F(ReplayTest, GatheredChunksStartTheReplayFromAClearedRecord) {
  StartPreviousBattle();
  // The replay message does not carry the type. It is set beforehand and has to survive the
  // clearing of the record.
  Info::SetReplayType(ReplayType::GuildWar);
  Deliver(Begin(4711));
  SendStream(Stream());
  EXPECT_EQ(Info::chapterKind(), 1001) << "nothing is stored before the end";
  Deliver(End());
  Settle();

  EXPECT_EQ(Info::mode(), BattleMode::Replay);
  EXPECT_EQ(Info::chapterKind(), 8000001);
  EXPECT_FALSE(Info::empty());
  EXPECT_FALSE(Info::allowManualUltraControll());
  EXPECT_TRUE(Info::enemyProxyDescList().empty()) << "the previous battle's proxies were cleared";
  EXPECT_EQ(Info::replayType(), ReplayType::GuildWar);
  EXPECT_EQ(Info::opponentID(), 4711);
  EXPECT_EQ(Ids(Info::playerTeam()), (std::vector<int32_t>{11, 12, 13, 14}));
  EXPECT_EQ(Ids(Info::enemyTeam()), (std::vector<int32_t>{21, 22, 23, 24}));
  EXPECT_EQ(Kinds(Info::playerTalents()), std::vector<int32_t>{5});
  EXPECT_EQ(Kinds(Info::enemyTalents()), std::vector<int32_t>{6});
  EXPECT_NE(Info::enemyTeamSynergy(), nullptr);
  const auto stream = Info::GetReplayStream();
  ASSERT_NE(stream, nullptr);
  // The stream is handed on positioned after the header, with only the four bytes of the marker
  // left.
  EXPECT_EQ(stream->Remaining(), 4u);
  EXPECT_EQ(stream->ReadI32(), kRecordedMarker);
  EXPECT_EQ(mLoaded, (std::vector<std::string>{"Battle", "BattleModeReplay"}));
  EXPECT_TRUE(mEvents->starts.empty());
  EXPECT_TRUE(mPopups.empty());
  EXPECT_FALSE(mEntrance->replayGathering());
}

TEST_F(ReplayTest, PhasesOutOfOrderAreIgnoredAndASecondBeginStartsOver) {
  StartPreviousBattle();
  // Three bytes that belong to no replay. Before a begin they must not be stored, and after one
  // they must vanish with the next begin.
  const std::vector<uint8_t> stray = {1, 2, 3};
  Deliver(Chunk(stray));
  Deliver(End());
  // Phase 7 is unknown and is ignored without a popup, unlike phase -1.
  Deliver(TestFrame(kReplay).I16(7));
  Settle();
  ExpectNothingStarted();
  EXPECT_TRUE(mPopups.empty());
  EXPECT_EQ(mEntrance->replayLength(), 0u);

  // Only the chunks after the second begin count.
  Deliver(Begin(1));
  Deliver(Chunk(stray));
  // Without the reset, the three stray bytes would stand before the chapter and shift the entire
  // header.
  Deliver(Begin(2));
  EXPECT_EQ(mEntrance->replayLength(), 0u);
  SendStream(Stream());
  Deliver(End());
  Settle();
  EXPECT_EQ(Info::opponentID(), 2);
  EXPECT_EQ(Info::chapterKind(), 8000001);
  EXPECT_EQ(Info::GetReplayStream()->ReadI32(), kRecordedMarker);
}

TEST_F(ReplayTest, AMissingOversizedOrBrokenReplayShowsReplayNotExist) {
  StartPreviousBattle();
  // No begin is needed: the popup appears during the delivery.
  Deliver(TestFrame(kReplay).I16(-1));
  EXPECT_EQ(mPopups, std::vector<std::string>{NotExist()});
  ExpectNothingStarted();

  // The buffer takes exactly 1 MiB; one byte more abandons the replay.
  Forget();
  Deliver(Begin(3));
  // Sixteen chunks of 65520 bytes make 1048320, and 256 more make 1048576, exactly 1 MiB.
  const std::vector<uint8_t> big(65520, 0);
  for (int i = 0; i < 16; ++i) Deliver(Chunk(big));
  Deliver(Chunk(std::vector<uint8_t>(256, 0)));
  EXPECT_EQ(mEntrance->replayLength(), BattleEntrance::kReplayBufferSize);
  EXPECT_TRUE(mPopups.empty());
  Deliver(Chunk(std::vector<uint8_t>(1, 0)));
  EXPECT_EQ(mPopups, std::vector<std::string>{NotExist()});
  EXPECT_FALSE(mEntrance->replayGathering());
  // The replay has already been abandoned, so this end must not start a battle from what was
  // gathered.
  Deliver(End());
  Settle();
  ExpectNothingStarted();

  struct Case {
    const char* name;
    std::function<void()> send;
  };
  const std::vector<Case> broken = {
      {"a chunk shorter than its length",
       [&] {
         // The chunk claims 100 bytes and carries 10.
         Deliver(TestFrame(kReplay).I16(1).U16(100).Raw(std::vector<uint8_t>(10, 0)));
         Deliver(End());
       }},
      {"a stream without its whole header",
       [&] {
         const std::vector<uint8_t> stream = Stream();
         // The chunk itself is valid, so the fault appears only when the end message has the
         // header read from 3000 bytes.
         Deliver(Chunk(std::span<const uint8_t>(stream).first(3000)));
         Deliver(End());
       }},
  };
  for (const Case& c : broken) {
    SCOPED_TRACE(c.name);
    Forget();
    Deliver(Begin(5));
    c.send();
    Settle();
    // Exactly one popup, although each case sends more than one message.
    EXPECT_EQ(mPopups, std::vector<std::string>{NotExist()});
    EXPECT_FALSE(mEntrance->replayGathering());
    ExpectNothingStarted();
  }
}

}  // namespace
