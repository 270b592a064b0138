// The team entry screen over the sample tables: the enemy line-up of a chapter, team
// edits by tap and drop and the bytes they send, the roster's marks and filters, the
// saved-team selector, and the confirm of each mode with the exact battle start, or a
// popup and nothing sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/screens/UIBattleComponents.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/Defines.h"
#include "core/Events.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TeamInstance.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalTeamStrategy.h"
#include "support/HexText.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/AccountLevelTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WorldConnection.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using Screen = UISystemBattleEntrance2;
using PawnPtr = Screen::PawnPtr;
using Monster = ChapterMonsterTable::Monster;

using test_support::Hex;

// Writes the lowest bytes of value as lowercase hex, least significant byte first, the order the
// frames use. Le(1001, 4) gives "e9030000", since 1001 is 0x3e9. bytes may be at most 4: a fifth
// round would shift a 32-bit value by its full width, which C++ leaves undefined.
std::string Le(uint32_t value, int bytes) {
  std::string out;
  // Two digits and the terminating zero. The mask below keeps each printed value within 0xff, so
  // snprintf never cuts it short.
  char digits[3];
  for (int i = 0; i < bytes; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", (value >> (8 * i)) & 0xFF);
    out += digits;
  }
  return out;
}

// The team update as the server reads it: the team id, then member and loadout of each place.
std::string TeamUpdateHex(const DataStructure::TeamInstance& team) {
  // The first two bytes are the frame's length, 0x26 or 38: two for the length itself, two for the
  // message id 0x56, two for the team id and four places of eight bytes each. A change to the
  // number of places has to change this prefix too.
  std::string hex = "26005600" + Le(static_cast<uint16_t>(team.mID), 2);
  for (size_t i = 0; i < 4; ++i)
    hex += Le(static_cast<uint32_t>(team.mMembers[i]), 4) + Le(static_cast<uint32_t>(team.mLoadouts[i]), 4);
  return hex;
}

// Runs the screen against a local test server. The screen's parameters and hooks, the player cache
// and the tables are static, so the constructor puts them in a known state and the destructor
// empties them again. A test typically fills the roster and team, calls Open, drives the screen,
// and then reads what arrived at the server with NextFrameHex or NothingSent.
class TeamEntryTest : public ScreenTest {
 protected:
  // AuthPipeline is a global setting. Its value is taken before the constructor body runs, so the
  // destructor can put back what was there before the fixture did anything.
  TeamEntryTest() : mPipeline(Defines::AuthPipeline) {
    RegisterUIWidgetsComponents();
    RegisterBattleComponents();
    RegisterUIBattleComponents();
    RegisterBattlePresentationComponents();
    Localization::Load(
        "ok=OK\ncancel=Cancel\nteam_same_pawn=Same hero twice\ncastle_battle_not_enough_pawn=No hero\n"
        "barracks_capacity_overflow=Barracks full\ngear_capacity_overflow=Gear full\n"
        "challenge_tower_victory_hitcap_tip=Tower capped\ndefault_team_name=Team {0}\n");
    LoadSampleTables();
    // The cache's component, as the scenes carry it: the rules read the roster through it.
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    // The cache is emptied before the account fields below are written. Clearing it after them
    // would risk losing the guide step and level that the tests count on.
    LocalPlayer::Clear();
    Screen::ClearOldParams();
    Screen::mazeEncounter = nullptr;
    Screen::exploreEncounter = nullptr;
    Screen::challengeTower = {};
    account().mGuideStep = 99;  // every guide done
    // Level 1 ties the account to levelRow(), which returns the row of level 1. Tests that lower a
    // capacity in that row depend on the player being at this level.
    account().mLevel = 1;
    mClient = &ConnectWorld(mServer);
  }
  ~TeamEntryTest() override {
    IdleWorld();
    // These statics outlive the fixture object. An encounter or tower hook left behind would still
    // answer in the next test, including the cases that expect the hook to be absent.
    Screen::ClearOldParams();
    Screen::mazeEncounter = nullptr;
    Screen::exploreEncounter = nullptr;
    Screen::challengeTower = {};
    Defines::AuthPipeline = mPipeline;
    TimerEvents::Clear();
    LocalPlayer::Clear();
    Table::ClearAll();
  }

  // The cache hands out its account as const. The cast lets a test set guide steps and level in
  // place, so the screen reads the changed values from the same object.
  static DataStructure::AccountInfo& account() {
    return const_cast<DataStructure::AccountInfo&>(*LocalPlayer::accountInfo());
  }
  // A writable reference into the shared table, not a copy. Changing a capacity through it affects
  // all later checks, so the tests that do so keep a copy of the row and write it back.
  static AccountLevelTable::Data& levelRow() { return *AccountLevelTable::Get(1); }

  // Puts a hero into the roster under the next free id and returns the cache's own pointer. Tests
  // compare heroes by that pointer and write its id into team places, where 0 stands for an empty
  // place.
  static PawnPtr AddHero(int32_t kind, int16_t level = 1, int16_t rarity = 1) {
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = kind;
    pi.mRarity = rarity;
    pi.mLevel = level;
    return LocalPlayer::AddPawn(pi);
  }

  // Shows the screen and lets it run until it can be driven. afterShow is called between Show and
  // the first step, so enemy heroes or allowed factions set there are in place when the screen
  // fills itself. The result can be null, which is why callers assert on it first.
  Screen* Open(BattleMode mode, int32_t chapter, int32_t subData = 0,
               const std::function<void()>& afterShow = nullptr) {
    Screen::Show(mode, chapter, subData);
    if (afterShow) afterShow();
    Step(3);
    return UISystem::Get<Screen>();
  }

  // Takes one frame off the connection, in the order the client sent them. A test has to read the
  // frame of each edit, even one it doesn't check, or the next comparison sees the older frame.
  std::string NextFrameHex() { return Hex(mClient->Receive().bytes); }
  // A marker goes out after whatever the client sent: it comes next exactly when nothing came before.
  bool NothingSent() {
    // A bare frame of four bytes: the length 4 and the id 0xFFFF, both low byte first.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    if (!ServerProxyManager::worldServerProxy().Send(kMarker)) return false;
    // If the client did send something, that frame is consumed here and the marker stays queued
    // behind it. After a false result, later reads in the same test are therefore one frame
    // behind.
    return mClient->Receive().id == 0xFFFF;
  }
  // The two bracketed results keep "no popup is open" apart from "a popup without its text field",
  // so a failed comparison tells which one happened. Test cases use "(none)" as the expected value
  // when no popup may appear.
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return "(none)";
    GameObject* field = box->gameObject().Find("Window/TextField");
    return field && field->GetComponent<Text>() ? field->GetComponent<Text>()->text() : "(no text)";
  }
  // The hero kinds 101 to 112 of the sample faction with the most of them.
  static std::vector<int32_t> LargestFactionKinds() {
    // An ordered map makes the choice repeatable: factions are visited by rising number, and the
    // strict comparison below keeps the first of two equally large ones.
    std::map<int32_t, std::vector<int32_t>> byFaction;
    for (int32_t kind = 101; kind <= 112; ++kind)
      if (const auto row = PawnTable::Get(kind)) byFaction[static_cast<int32_t>(row->mFaction)].push_back(kind);
    std::vector<int32_t> kinds;
    for (const auto& [faction, members] : byFaction)
      if (members.size() > kinds.size()) kinds = members;
    return kinds;
  }
  // Finds the card by pointer identity, not by kind, so two heroes of the same kind get their own
  // cards. Returns null when the hero is not listed, for example because a filter hides it.
  static GameObject* RosterEntryOf(Screen& screen, const PawnPtr& pawn) {
    for (const auto& entry : screen.PawnListing()->Entries())
      if (entry->mPawn == pawn) return entry->object();
    return nullptr;
  }

  AuthenticationPipline mPipeline;
  TestServer mServer;
  TestConnection* mClient = nullptr;
};

// PickEnemies keeps all bosses in list order, even beyond four, and then adds other monsters in
// list order while fewer than four are chosen. With boss 3 among 1 to 6, the boss comes first and
// three places remain for 1, 2 and 4, which gives 3, 1, 2, 4.
TEST(TeamEntryEnemies, BossesFirstThenOthersUpToFour) {
  const auto list = [](std::vector<std::pair<int32_t, bool>> monsters) {
    ChapterMonsterTable::MonsterList out;
    for (const auto& [id, boss] : monsters) {
      auto m = std::make_shared<Monster>();
      m->mID = id;
      m->mIsBoss = boss;
      out.push_back(m);
    }
    return out;
  };
  struct Case {
    const char* name;
    ChapterMonsterTable::MonsterList monsters;
    std::vector<int32_t> ids;
  };
  const std::vector<Case> cases = {
      {"five bosses are all kept",
       list({{1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}}),
       {1, 3, 4, 5, 6}},
      {"one boss and six others",
       list({{1, false}, {2, false}, {3, true}, {4, false}, {5, false}, {6, false}}),
       {3, 1, 2, 4}},
      {"no boss, three monsters", list({{1, false}, {2, false}, {3, false}}), {1, 2, 3}},
      {"three bosses take one other", list({{1, false}, {2, true}, {3, false}, {4, true}, {5, true}}), {2, 4, 5, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> ids;
    for (const Monster& m : Screen::PickEnemies(c.monsters)) ids.push_back(m.mID);
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

TEST_F(TeamEntryTest, HubButtonNameOpensTheScreenOnTheChapterLineUp) {
  AddHero(102);
  // The hub opens the screen by its registered name with (mode, chapter, sub-data).
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemBattleEntrance2", "BattleEntrance2",
                                          {static_cast<int32_t>(BattleMode::Campaign), 1001, 0}));
  Step(3);
  Screen* screen = UISystem::Get<Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Screen::mChapter, 1001);
  // Opening the screen also records the chapter in the player cache, so both places have to agree.
  EXPECT_EQ(LocalPlayer::curParalogueChapter(), 1001);
  std::vector<int32_t> kinds;
  // An empty place holds a null pointer and is written as 0, which keeps the list at full length.
  // The expected 0 at the end shows that the chapter's three monsters leave the fourth place
  // empty.
  for (const PawnPtr& p : screen->enemyLineUp()) kinds.push_back(p ? p->kind() : 0);
  EXPECT_EQ(kinds, (std::vector<int32_t>{101, 105, 107, 0}));
  EXPECT_EQ(screen->enemyLineUp()[0]->dispLevel(), 1);
  // The chapter table's shown ratings of its three monsters: 181 + 173 + 178.
  EXPECT_EQ(screen->gameObject().Find("Window/EnemyTeam/RatingBg/Rating")->GetComponent<Text>()->text(), "532");
  EXPECT_TRUE(NothingSent()) << "opening a campaign battle edits nothing";
}

TEST_F(TeamEntryTest, ChapterWithoutMonstersLogsAndShowsNoEnemy) {
  // The capture has to begin before Open, because the message is written while the screen loads
  // its chapter.
  LogCapture log;
  Screen* screen = Open(BattleMode::Campaign, 424242);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(log.Contains("can not find chapter info for chapter 424242"));
  for (const PawnPtr& p : screen->enemyLineUp()) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(screen->gameObject().Find("Window/EnemyTeam/RatingBg/Rating")->GetComponent<Text>()->text(), "0");
}

TEST_F(TeamEntryTest, EnemyHeroesSetRightAfterShowAreTheLineUp) {
  const auto a = std::make_shared<Wrapper::Pawn>(103, 0, int16_t{2}, int16_t{30});
  const std::vector<PawnPtr> given = {a, nullptr};
  Screen* screen = Open(BattleMode::Friendly, 0, 77, [&] { Screen::SetEnemyPawns(given); });
  ASSERT_NE(screen, nullptr);
  // Compares pointers: the line-up holds the very hero that was handed in, not a new one built
  // from its kind and level.
  EXPECT_EQ(screen->enemyLineUp()[0], a);
  EXPECT_EQ(screen->enemyLineUp()[1], nullptr);
  EXPECT_EQ(a->dispLevel(), 30) << "no monster row: the hero's own level";
}

TEST_F(TeamEntryTest, ArenaLineUpComesFromTheEnemyRecords) {
  // Four records, one for each place. Their index decides the position, so the unknown kind at
  // index 2 must leave place 2 empty without moving the others.
  std::vector<DataStructure::PawnBattleInfoAggregation> team(4);
  team[0].mPawnInstance.mKind = 104;
  team[0].mPawnInstance.mLevel = 12;
  team[0].mPawnInstance.mRarity = 3;
  team[2].mPawnInstance.mKind = 999999;  // no hero row: the place stays empty
  Screen* screen = Open(BattleMode::Arena, 0, 2, [&] { Screen::SetEnemyPawns(team, {}); });
  ASSERT_NE(screen, nullptr);
  // Arena records do not pass through the list of ready-made heroes. That list stays empty and the
  // line-up is built from the records themselves.
  EXPECT_TRUE(Screen::mEnemies.empty());
  ASSERT_NE(screen->enemyLineUp()[0], nullptr);
  EXPECT_EQ(screen->enemyLineUp()[0]->kind(), 104);
  EXPECT_EQ(screen->enemyLineUp()[0]->dispLevel(), 12);
  EXPECT_EQ(screen->enemyLineUp()[2], nullptr);
}

// The whole points a listing's cards show, added up; -1 when a hero's card shows none.
int64_t CardsSum(const UIModulePawnListing& listing) {
  int64_t sum = 0;
  for (const auto& entry : listing.Entries()) {
    // An empty place adds nothing to the sum. It must be skipped before the rating is looked up,
    // since a missing rating counts as a failure.
    if (!entry->mPawn) continue;
    const Text* rating = ExtensionFunctions::FindInChildren<Text>(entry->object(), "RatingBg/Rating");
    if (!rating) return -1;
    // Group separators are dropped before parsing, so "1,234" is read as 1234.
    std::string digits;
    for (const char c : rating->text())
      if (c != ',') digits += c;
    // Anything but plain digits, such as a decimal point or a sign, gives -1 here instead of a
    // partly parsed number from stoll. An empty text is caught too, on which stoll would throw.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    sum += std::stoll(digits);
  }
  return sum;
}

// A team's power reads as the sum of what its cards show, with the attribute scales the
// sample server sends: the player's heroes (whose ratings carry fractions) and the enemies
// of every sample chapter (their cards rated from the hero rows, their team from the
// chapter table's shown ratings, which the sample keeps equal).
TEST_F(TeamEntryTest, EveryTeamPowerIsTheSumOfItsCards) {
  // Starts from a copy of the current module and replaces just the rarity scales. The combat
  // module is passed back as it was, because both are set by the same call.
  ServerReplication::PawnModule module = ServerReplication::pawnModule();
  module.mAttributeScalePerRarity = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 2.0f};
  ServerReplication::SetOfflineModules(module, ServerReplication::combatModule());
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  // Uneven levels at rarity 3 make the ratings carry fractions. Rounding the team's total once
  // could then differ from adding up the rounded cards, which is the difference this test is
  // after.
  const std::array<std::pair<int32_t, int16_t>, 4> heroes = {{{101, 7}, {102, 13}, {103, 29}, {104, 41}}};
  for (size_t i = 0; i < heroes.size(); ++i) team.mMembers[i] = AddHero(heroes[i].first, heroes[i].second, 3)->id();
  std::vector<int32_t> chapters;
  for (const auto& [chapter, monsters] : ChapterMonsterTable::GetAll()) {
    chapters.push_back(chapter);
    // Every row, shown or not, rates as the card of its hero does.
    for (const auto& monster : *monsters) {
      // Rates a hero built from the row's kind, rarity and level, and expects the stored rating to
      // match. The enemy total comes from the stored ratings and the cards from heroes like this
      // one, so the sums below can agree only if the rows do.
      const Wrapper::Pawn hero(monster->mPawnkind, 0, monster->GetRarityForMonsterLv(), monster->mLevel);
      EXPECT_EQ(monster->mUIDispPowerRating, PowerRatingHelper::GetShownPowerRatingOf(hero))
          << "chapter " << chapter << " monster " << monster->mID;
    }
  }
  // Without any chapter the loop below would pass without checking anything.
  ASSERT_FALSE(chapters.empty());
  for (const int32_t chapter : chapters) {
    Screen* screen = Open(BattleMode::Campaign, chapter);
    ASSERT_NE(screen, nullptr) << chapter;
    GameObject& root = screen->gameObject();
    const auto* players = root.GetComponentAt<UIModulePawnListing>("Window/PlayerTeam/TeamLayout");
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(root.Find("Window/PlayerTeam/RatingBg/Rating")->GetComponent<Text>()->text(),
              TextFormat::Number(CardsSum(*players), "N0"))
        << "the player's team in chapter " << chapter;
    EXPECT_EQ(root.Find("Window/EnemyTeam/RatingBg/Rating")->GetComponent<Text>()->text(),
              TextFormat::Number(CardsSum(*screen->EnemyListing()), "N0"))
        << "the enemies of chapter " << chapter;
    // Closes the screen and steps on before the next chapter, so that the next Open returns the
    // new screen and not the one that is still leaving.
    UISystem::CloseAll();
    Step(3);
  }
}

TEST_F(TeamEntryTest, TappingRosterHeroesEditsTheTeamAndSendsEachEdit) {
  const PawnPtr a = AddHero(101, 20);
  const PawnPtr b = AddHero(102, 10);
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();

  GameObject* entryA = RosterEntryOf(*screen, a);
  ASSERT_NE(entryA, nullptr);
  TapOn(*entryA);
  // A tap puts the hero into the first empty place. The expected frame is then built from the
  // edited team, so one comparison covers both that an update went out and that it carries the new
  // members.
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{a->id(), 0, 0, 0}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
  TapOn(*RosterEntryOf(*screen, b));
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{a->id(), b->id(), 0, 0}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
  // The listed team member carries the selection mark.
  EXPECT_NE(RosterEntryOf(*screen, a)->Find("SelectedHighlight"), nullptr);

  // A second tap takes the hero out again.
  TapOn(*RosterEntryOf(*screen, a));
  // Removing a hero leaves a gap: b keeps place 1 and does not move up to place 0.
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, b->id(), 0, 0}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
  EXPECT_EQ(RosterEntryOf(*screen, a)->Find("SelectedHighlight"), nullptr);

  // A tap on the team card removes that hero too.
  screen->OnTapTeamPawn(b);
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
}

TEST_F(TeamEntryTest, HeroOfAKindAlreadyInTheTeamIsMarkedAndRefused) {
  const PawnPtr a = AddHero(101, 20);
  const PawnPtr twin = AddHero(101, 5);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  team.mMembers = {a->id(), 0, 0, 0};
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  GameObject* entry = RosterEntryOf(*screen, twin);
  ASSERT_NE(entry, nullptr);
  // The twin shares kind 101 with the member a. Its card is marked and its button disabled before
  // anyone taps it, though the two heroes differ in id and level.
  EXPECT_NE(entry->Find("InvalidHighlight"), nullptr);
  EXPECT_FALSE(entry->GetComponent<Button>()->interactable());

  // A tap that still reaches the screen shows the reason and changes nothing.
  screen->OnTapRosterPawn(twin);
  Step();
  EXPECT_EQ(PopupText(), "Same hero twice");
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{a->id(), 0, 0, 0}));
  EXPECT_TRUE(NothingSent());
}

TEST_F(TeamEntryTest, FullTeamIgnoresARosterTap) {
  std::vector<PawnPtr> heroes;
  for (int32_t kind : {101, 102, 103, 104, 105}) heroes.push_back(AddHero(kind));
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  for (size_t i = 0; i < 4; ++i) team.mMembers[i] = heroes[i]->id();
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  // The fifth hero has a kind of its own, so the refusal comes from the full team and not from the
  // rule against equal kinds.
  screen->OnTapRosterPawn(heroes[4]);
  EXPECT_EQ(team.mMembers[3], heroes[3]->id());
  EXPECT_TRUE(NothingSent());
}

TEST_F(TeamEntryTest, SynergyIconOpensTheViewerWithTheTeamsActiveKinds) {
  // The sample faction with the most heroes fills the team.
  const std::vector<int32_t> kinds = LargestFactionKinds();
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  for (size_t i = 0; i < kinds.size() && i < 4; ++i) team.mMembers[i] = AddHero(kinds[i])->id();
  std::vector<RegisteredScreen::ShowArguments> opened;
  // Replaces the viewer's show function with one that records its arguments. The lambda refers to
  // the local list, so it has to be unregistered before the test ends, which happens right after
  // the click.
  RegisteredScreen::RegisterShow("UISystemTeamSynergyViewer",
                                 [&opened](const RegisteredScreen::ShowArguments& a) { opened.push_back(a); });
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  // The viewer gets the first active kind, so the team must have at least one before the icon is
  // pressed.
  ASSERT_FALSE(screen->playerSynergy().empty());
  screen->gameObject().Find("Window/PlayerTeam/SynergyIcon")->GetComponent<Button>()->onClick().Invoke();
  RegisteredScreen::RegisterShow("UISystemTeamSynergyViewer", nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].value0, screen->playerSynergy()[0]->mKind) << "the kinds, not which side was tapped";
}

// The roster's synergy icon heads the synergy description line: both show only while the
// team has an active synergy (the team's own icon stays for the viewer). The two tab bars,
// whose first tabs read alike, carry their captions.
TEST_F(TeamEntryTest, TheRosterSynergyIconGoesWithItsLineAndTheTabBarsAreCaptioned) {
  const std::vector<int32_t> sameFaction = LargestFactionKinds();
  struct Case {
    const char* name;
    std::vector<int32_t> kinds;
    bool synergy;
  };
  const std::vector<Case> cases{{"one hero", {sameFaction[0]}, false}, {"the largest faction", sameFaction, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
    // The active team lives in the cache and survives closing the screen. Without this reset the
    // second case would start with the hero of the first.
    team.mMembers = {};
    for (size_t i = 0; i < c.kinds.size() && i < 4; ++i) team.mMembers[i] = AddHero(c.kinds[i])->id();
    Screen* screen = Open(BattleMode::Campaign, 1001);
    ASSERT_NE(screen, nullptr);
    // Checks that the chosen heroes really produce the case's synergy state. Otherwise the icon
    // checks below could fail for a reason that has nothing to do with the icon.
    ASSERT_EQ(screen->playerSynergy().empty(), !c.synergy);
    GameObject& root = screen->gameObject();
    EXPECT_EQ(root.Find("Window/Content/SynergyIcon")->activeSelf(), c.synergy);
    EXPECT_EQ(root.Find("Window/Content/AttributeGrid/Template0")->activeSelf(), c.synergy);
    EXPECT_TRUE(root.Find("Window/PlayerTeam/SynergyIcon")->activeSelf());
    EXPECT_EQ(root.GetComponentAt<Text>("Window/Content/ClassCaption")->text(),
              Localization::Get("battle_entrance_filter_class"));
    EXPECT_EQ(root.GetComponentAt<Text>("Window/Content/FactionCaption")->text(),
              Localization::Get("battle_entrance_filter_faction"));
    UISystem::CloseAll();
    Step(3);
  }
}

TEST_F(TeamEntryTest, DropOnAnotherPositionSwapsThemAndSends) {
  const PawnPtr a = AddHero(101);
  const PawnPtr b = AddHero(102);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  team.mMembers = {a->id(), b->id(), 0, 0};
  // The two loadouts differ, so the checks can tell whether each one travels with its hero or
  // stays with the place.
  team.mLoadouts = {11, 12, 0, 0};
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);

  screen->OnDropOnTeamPosition(a, 0);  // its own place: nothing
  EXPECT_TRUE(NothingSent());
  screen->OnDropOnTeamPosition(a, 3);  // an empty place: the two places swap
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, b->id(), 0, a->id()}));
  EXPECT_EQ(team.mLoadouts, (std::array<int32_t, 4>{0, 12, 0, 11}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
  // Place 3 is now taken by a, so b moves from place 1 to place 3 and a goes back to place 1. No
  // hero is lost by dropping onto an occupied place.
  screen->OnDropOnTeamPosition(b, 3);
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, a->id(), 0, b->id()}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
}

TEST_F(TeamEntryTest, TabsAndAllowedFactionsFilterTheRoster) {
  // Sample heroes 101 to 112 span every faction.
  std::vector<PawnPtr> heroes;
  for (int32_t kind = 101; kind <= 112; ++kind) heroes.push_back(AddHero(kind));
  Screen* screen = Open(BattleMode::Campaign, 1001, 0, [] { Screen::SetAllowedFactions({1}); });
  ASSERT_NE(screen, nullptr);
  // Reads the filtered list anew on each call, so the same helper shows the result after every
  // change of tab.
  const auto listed = [&] {
    std::vector<int32_t> factions;
    for (const PawnPtr& p : screen->PawnListing()->filteredList())
      factions.push_back(static_cast<int32_t>(p->data()->mFaction));
    return factions;
  };
  // The loop that follows proves nothing for an empty list, so this has to hold first.
  ASSERT_FALSE(listed().empty());
  for (int32_t f : listed()) EXPECT_EQ(f, 1) << "only Red heroes, even under the all-factions tab";

  // Changing the set alone is not relied on to refresh the roster. The tab call after it applies
  // the new filter.
  Screen::mAllowedFactions.clear();
  screen->OnFactionTab(2);
  ASSERT_FALSE(listed().empty());
  for (int32_t f : listed()) EXPECT_EQ(f, 2);
  // Tab 0 stands for all factions. With the allowed set now empty, every added hero has to be back
  // in the list.
  screen->OnFactionTab(0);
  EXPECT_EQ(listed().size(), heroes.size());

  const int32_t weaponType = heroes[0]->data()->mLockWeaponType;
  // Class tabs are numbered by weapon type, so the type of an existing hero serves directly as the
  // tab to press.
  screen->OnClassTab(weaponType);
  for (const PawnPtr& p : screen->PawnListing()->filteredList()) EXPECT_EQ(p->data()->mLockWeaponType, weaponType);
}

TEST_F(TeamEntryTest, AllowedFactionsLeaveOnlyTheirTabsPressable) {
  Screen* screen = Open(BattleMode::Campaign, 1001, 0, [] { Screen::SetAllowedFactions({1}); });
  ASSERT_NE(screen, nullptr);
  for (int k = 1; k <= 5; ++k) {
    GameObject* tab = screen->gameObject().Find("Window/Content/FactionFilter/Tab" + std::to_string(k));
    ASSERT_NE(tab, nullptr) << k;
    EXPECT_EQ(tab->GetComponent<Button>()->interactable(), k == 1) << k;
  }
}

TEST_F(TeamEntryTest, RosterOrder) {
  // Builds heroes outside the roster, since Compare needs just the two it is given. The first
  // cases give the losing hero the better lower-ranked values: level 20 at rarity 1 still beats
  // level 10 at rarity 5 with three limit breaks.
  const auto hero = [](int32_t kind, int16_t level, int16_t rarity, int16_t limitBreak) {
    auto pi = std::make_shared<DataStructure::PawnInstance>();
    pi->mKind = kind;
    pi->mLevel = level;
    pi->mRarity = rarity;
    pi->mLimitBreakCount = limitBreak;
    return std::make_shared<Wrapper::Pawn>(pi);
  };
  struct Case {
    const char* name;
    PawnPtr first, second;
  };
  const std::vector<Case> cases = {
      {"higher level first", hero(101, 20, 1, 0), hero(101, 10, 5, 3)},
      {"then higher rarity", hero(101, 10, 5, 0), hero(101, 10, 4, 3)},
      {"then more limit breaks", hero(101, 10, 5, 2), hero(101, 10, 5, 1)},
      {"then lower hero kind within a class", hero(101, 10, 5, 1), hero(104, 10, 5, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_LT(Screen::Compare(c.first, c.second), 0) << c.name;
    // The reversed call must give the opposite sign. An order that answers the same both ways
    // would break a sort.
    EXPECT_GT(Screen::Compare(c.second, c.first), 0) << c.name;
  }
}

TEST_F(TeamEntryTest, ConfirmSendsTheBattleStartOfTheMode) {
  AddHero(101);
  struct Case {
    const char* name;
    BattleMode mode;
    int32_t chapter;
    int32_t subData;
    // The expected bytes, spaced for reading; the spaces are removed before the comparison. In the
    // ranging frame 0c00 is the length 12 and e9030000 is chapter 1001. The maze frame ends in
    // 2c010000, encounter 300, and the friendly one in 4d000000, player 77.
    std::string frame;
    // Whether the screen closes by itself on confirm. Among these cases just the maze does; the
    // others leave it open and the loop closes it.
    bool closes = false;
  };
  const std::vector<Case> cases = {
      {"campaign: the active team", BattleMode::Campaign, 1001, 0, "0800 aa00 0000 0000"},
      {"arena: the team and the rival", BattleMode::Arena, 0, 2, "0a00 aa00 0100 0000 0200"},
      {"ranging: chapter and team", BattleMode::Ranging, 1001, 0, "0c00 aa00 0300 e9030000 0000"},
      {"maze: the team and the encounter", BattleMode::Maze, 0, 0, "0c00 aa00 0d00 0000 2c010000", true},
      {"friendly: the team and the rival player", BattleMode::Friendly, 0, 77, "0a00 b400 0000 4d000000"},
  };
  Screen::mazeEncounter = [] { return Screen::Encounter{300, 1}; };
  for (const Case& c : cases) {
    LocalPlayer::activeTeam().mMembers = {LocalPlayer::pawns()[0]->id(), 0, 0, 0};
    Screen* screen = Open(c.mode, c.chapter, c.subData);
    ASSERT_NE(screen, nullptr) << c.name;
    // The confirm may close and destroy the screen, after which the raw pointer must not be used.
    // The reference tests false in that case, so the checks below ask it first.
    const Ref<Screen> ref(screen);
    if (c.mode == BattleMode::Maze) (void)NextFrameHex();  // the team check on entry
    ASSERT_TRUE(Tap("BattleEntrance2/Window/ButtonLayout/ButtonChallenge")) << c.name;
    std::string expected = c.frame;
    std::erase(expected, ' ');
    EXPECT_EQ(NextFrameHex(), expected) << c.name;
    EXPECT_EQ(!ref || ref->closing(), c.closes) << c.name;
    if (Screen* open = ref.Get(); open && !open->closing()) open->Close(0.0f);
    Step(3);
    // Removes any input blocker that is still up after the confirm, so that the tap of the next
    // case reaches its button.
    UISystemInputBlocker::CloseEvery(0.0f);
    Step(2);
  }
}

TEST_F(TeamEntryTest, ConfirmThatCannotStartShowsAPopupAndSendsNothing) {
  struct Case {
    const char* name;
    BattleMode mode;
    // Runs before the screen opens and sets up the one condition that should stop the battle. The
    // loop restores the level row and the tower hooks first, so no case inherits the setup of the
    // one before.
    std::function<void()> arrange;
    std::string popup;  // "(none)": no popup
    bool withCancel = false;
  };
  const auto oneHero = [] { LocalPlayer::activeTeam().mMembers = {LocalPlayer::pawns()[0]->id(), 0, 0, 0}; };
  // Builds the tower hooks with fixed answers. Kind 0 counts as open even when open is false, but
  // the cases run with sub-data 2, which reaches the hooks as the kind and gives the text "Closed,
  // kind 2".
  const auto tower = [](bool open, bool belowCap) {
    Screen::challengeTower = {.isOpenTime = [open](int32_t kind) { return open || kind == 0; },
                              .notOpenTips = [](int32_t kind) { return "Closed, kind " + std::to_string(kind); },
                              .checkLimitVictories = [belowCap](int32_t) { return belowCap; }};
  };
  const std::vector<Case> cases = {
      {"an empty team", BattleMode::Campaign, [] { LocalPlayer::activeTeam().mMembers = {}; }, "No hero"},
      {"a full barracks", BattleMode::Campaign,
       [&] {
         oneHero();
         // With a capacity of 0 the single hero in the roster is already too many.
         levelRow().mBarracksCapacity = 0;
       },
       "Barracks full"},
      {"gear over capacity", BattleMode::Campaign,
       [&] {
         oneHero();
         // No gear is added in this test, so 0 pieces against a capacity of 0 already count as
         // full.
         levelRow().mGearCapacity = 0;
       },
       "Gear full", true},
      {"a tower closed today", BattleMode::ChallengeTower,
       [&] {
         oneHero();
         tower(false, true);
       },
       "Closed, kind 2"},
      {"a tower whose victories are capped", BattleMode::ChallengeTower,
       [&] {
         oneHero();
         tower(true, false);
       },
       "Tower capped"},
      {"a tower this build lacks", BattleMode::ChallengeTower, [&] { oneHero(); }, "(none)"},
      {"a maze battle with no encounter", BattleMode::Maze, [&] { oneHero(); }, "(none)"},
  };
  AddHero(101);
  // A copy of the row, not a reference, so it keeps the original capacities while the cases write
  // to the table.
  const AccountLevelTable::Data saved = levelRow();
  for (const Case& c : cases) {
    levelRow() = saved;
    Screen::challengeTower = {};
    c.arrange();
    Screen* screen = Open(c.mode, 1001, 2);
    ASSERT_NE(screen, nullptr) << c.name;
    if (c.mode == BattleMode::Maze) (void)NextFrameHex();  // the team check on entry
    ASSERT_TRUE(Tap("BattleEntrance2/Window/ButtonLayout/ButtonChallenge")) << c.name;
    Step();
    EXPECT_EQ(PopupText(), c.popup) << c.name;
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      // The gear popup offers a choice and shows Cancel; the other popups here can just be
      // acknowledged. The button is present in each box, so its visibility is checked and not its
      // existence.
      EXPECT_EQ(box->gameObject().Find("Window/ButtonLayout/ButtonCancel")->activeInHierarchy(), c.withCancel)
          << c.name;
      box->Close(0.0f);
    }
    EXPECT_TRUE(NothingSent()) << c.name;
    // A refused confirm keeps the screen open, so the player can correct the team and try again.
    EXPECT_FALSE(screen->closing()) << c.name;
    screen->Close(0.0f);
    UISystemInputBlocker::CloseEvery(0.0f);
    Step(3);
  }
  levelRow() = saved;
}

TEST_F(TeamEntryTest, ChallengeTowerStartsWithTheTowersOwnTeam) {
  const PawnPtr hero = AddHero(101);
  LocalPlayer::activeTeam().mMembers = {hero->id(), 0, 0, 0};
  Screen::challengeTower = {.isOpenTime = [](int32_t) { return true; },
                            .notOpenTips = nullptr,
                            .checkLimitVictories = [](int32_t) { return true; }};
  // Order matters: old parameters are cleared first and the team id is set after that. The other
  // way round the clearing would wipe the id before the screen could use it.
  Screen::ClearOldParams();
  Screen::SetTeamID(212);
  Screen::ShowForChallengeTower(BattleMode::ChallengeTower, 1001, 2);
  Step(3);
  Screen* screen = UISystem::Get<Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->currentTeam()->mID, 212);
  ASSERT_TRUE(Tap("BattleEntrance2/Window/ButtonLayout/ButtonChallenge"));
  // The last two bytes, d400, are 212, the tower's team, and the 0200 before them is tower kind 2.
  // The id of the active team does not appear.
  EXPECT_EQ(NextFrameHex(), "0a00aa0009000200d400");
}

TEST_F(TeamEntryTest, ExploreEntryDropsHeroesTheModeDoesNotAllowBeforeShowingThem) {
  // Both heroes have level 30, so their level can't be what keeps one and drops the other.
  const PawnPtr weak = AddHero(101, 30, 1);
  const PawnPtr strong = AddHero(102, 30, 6);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  team.mMembers = {weak->id(), strong->id(), 0, 0};
  team.mLoadouts = {7, 8, 0, 0};
  Screen* screen = Open(BattleMode::Explore, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, strong->id(), 0, 0}));
  // The loadout of a dropped hero goes with it. The remaining hero keeps both its place and its
  // loadout.
  EXPECT_EQ(team.mLoadouts, (std::array<int32_t, 4>{0, 8, 0, 0}));
  // Dropping a hero is an edit like any other and sends its own update on entry. It has to be read
  // here, before the frame of the confirm.
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
  EXPECT_EQ(screen->PawnListing()->filteredList(), std::vector<PawnPtr>{strong});

  // The confirm names the encounter and closes the screen at once.
  Screen::exploreEncounter = [] { return Screen::Encounter{0x01020304, 0}; };
  const Ref<Screen> ref(screen);
  ASSERT_TRUE(Tap("BattleEntrance2/Window/ButtonLayout/ButtonChallenge"));
  EXPECT_EQ(NextFrameHex(), "0c00aa000c00000004030201");
  EXPECT_TRUE(!ref || ref->closing());
}

TEST_F(TeamEntryTest, TeamSelectorOffersSavedTeamsWithHeroesAndLoadsOne) {
  const PawnPtr a = AddHero(101);
  const PawnPtr b = AddHero(102);
  // The saved order, b before a, is the reverse of the order in which the heroes were added.
  // Loading the team must keep it.
  LocalPlayer::GetOrCreateTeam(3)->mMembers = {b->id(), a->id(), 0, 0};
  LocalPlayer::GetOrCreateTeam(5)->mMembers = {9999, 0, 0, 0};       // no hero of the roster
  (void)LocalPlayer::GetOrCreateTeam(7);                             // empty
  LocalPlayer::GetOrCreateTeam(101)->mMembers = {a->id(), 0, 0, 0};  // a mode's team, not a saved one
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  // Team 3 alone qualifies: team 5 names no hero of the roster, team 7 is empty, and 101 lies
  // outside the range of saved teams.
  EXPECT_EQ(screen->SelectorTeamIDs(), std::vector<int16_t>{3});

  ASSERT_TRUE(Tap("BattleEntrance2/Window/ButtonLayout/ButtonTeamEditing"));
  // The selector takes the place of the main window, so exactly one of the two is active at a
  // time.
  EXPECT_TRUE(screen->gameObject().Find("TeamSelector")->activeSelf());
  EXPECT_FALSE(screen->gameObject().Find("Window")->activeSelf());
  GameObject* row = screen->gameObject().Find("TeamSelector/Content/Scroll/Viewport/Layout/Team3");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Find("Header/Title/Label")->GetComponent<Text>()->text(), "Team 3");

  TapOn(*row);
  EXPECT_EQ(LocalPlayer::activeTeam().mMembers, (std::array<int32_t, 4>{b->id(), a->id(), 0, 0}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(LocalPlayer::activeTeam()));
  // A tenth of a second of game time later the selector closes back to the window.
  Step(2);
  EXPECT_FALSE(screen->gameObject().Find("TeamSelector")->activeSelf());
  EXPECT_TRUE(screen->gameObject().Find("Window")->activeSelf());
  // Team 101 does hold a roster hero, so its id is what stops it from loading.
  screen->OnSelectTeam(101);
  EXPECT_TRUE(NothingSent()) << "only saved teams 1 to 10 can be loaded";
}

TEST_F(TeamEntryTest, CloseEmptiesTheSynergiesAndLeaves) {
  for (int32_t kind : {101, 102}) AddHero(kind);
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("BattleEntrance2/Window/ButtonLayout/ButtonClose"));
  // Checked right after the tap, without a step in between, while the screen is closing but still
  // exists.
  EXPECT_TRUE(screen->closing());
  EXPECT_TRUE(screen->enemySynergy().empty());
  EXPECT_TRUE(screen->playerSynergy().empty());
  EXPECT_TRUE(NothingSent());
}

// Records the guide sub-steps the screen reports as ended.
struct GuideListener {
  // Keeps the sub-steps in the order they were reported, so a step reported twice would show up as
  // an extra entry.
  std::vector<int> ended;
  void OnGuideStepEnd(int subStep) { ended.push_back(subStep); }
};

TEST_F(TeamEntryTest, DuringTheFirstGuidesTapsReportTheStepAndTeamCardsStayPut) {
  const PawnPtr a = AddHero(101);
  const PawnPtr b = AddHero(102);
  auto listener = std::make_shared<GuideListener>();
  const Events::HandlerPtr handler =
      Events::Subscribe(EventEnum::GuideStepEnd, listener, &GuideListener::OnGuideStepEnd);
  account().mGuideStep = 1;
  // The screen reports the current sub-step as ended, so the listener is expected to receive this
  // same number.
  account().mSubGuideStep = 5;
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);

  screen->OnTapRosterPawn(a);
  // During the guide the tap does two things: it ends the sub-step and still edits the team as
  // usual.
  EXPECT_EQ(listener->ended, std::vector<int>{5});
  EXPECT_EQ(team.mMembers[0], a->id());
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
  // Below guide step 2 a hero does not leave the team.
  screen->OnTapTeamPawn(a);
  EXPECT_EQ(team.mMembers[0], a->id());
  EXPECT_TRUE(NothingSent());

  // The guided drag (step 1, sub-step 9) ends its step on the drop.
  screen->OnTapRosterPawn(b);
  (void)NextFrameHex();
  // The account is edited directly to jump to the drag. The earlier reports are cleared as well,
  // since the tap on b may have added its own.
  account().mSubGuideStep = 9;
  listener->ended.clear();
  // The tap put b into place 1, the first one free after a, so this drop moves it to the empty
  // place 2.
  screen->OnDropOnTeamPosition(b, 2);
  EXPECT_EQ(listener->ended, std::vector<int>{9});
  EXPECT_EQ(team.mMembers[2], b->id());
  // The subscription is kept outside the fixture, so it is taken back by hand.
  Events::Unsubscribe(EventEnum::GuideStepEnd, handler);
}

TEST_F(TeamEntryTest, StrategyMarkersShowThePositionsWithAStrategyInUse) {
  const PawnPtr a = AddHero(101);
  LocalPlayer::activeTeam().mMembers = {a->id(), 0, 0, 0};
  const auto setting = LocalTeamStrategy::GetSetting(0);
  // Reads the option of each place, changes just its in-use flag and writes it back, which leaves
  // the other values of the option as they were.
  for (int32_t place : {0, 2}) {
    LocalTeamStrategy::StrategyOption option = setting->GetOptionValue(place);
    option.mInUse = true;
    setting->ApplyOption(place, option);
  }
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    UIModulePawnListing::PawnEntry* entry = screen->TeamListing()->GetEntry(i);
    ASSERT_NE(entry, nullptr) << i;
    shown.push_back(entry->object()->Find("Arrange/StrategyPos")->activeSelf());
  }
  // Place 2 has no hero but still shows its marker: the marker belongs to the position and not to
  // the hero standing there.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
  // The fixture does not reset the strategies, so the test has to. Otherwise the markers would
  // turn up in later tests.
  LocalTeamStrategy::Clear();
}

TEST_F(TeamEntryTest, InventoryPopupsOKOpensTheWorkshopTab) {
  AddHero(101);
  LocalPlayer::activeTeam().mMembers = {LocalPlayer::pawns()[0]->id(), 0, 0, 0};
  const AccountLevelTable::Data saved = levelRow();
  // With a capacity of 0 the confirm stops at the gear popup, the one whose OK leads on to another
  // screen.
  levelRow().mGearCapacity = 0;
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("BattleEntrance2/Window/ButtonLayout/ButtonChallenge"));
  Step();
  // Begins after the popup has appeared, so what it captures comes from the OK tap and not from
  // opening the screen.
  LogCapture log;
  ASSERT_TRUE(Tap("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
  levelRow() = saved;
  // The go-to action of the workshop (barracks, data 18) at its gear tab (1); this test
  // has no navigation tray to carry it out.
  EXPECT_TRUE(log.Contains("action 12 (data 18, 1)")) << "the OK answer goes to the workshop's gear tab";
  // OK answers the popup by going elsewhere. It does not carry on with the battle start that was
  // held back.
  EXPECT_TRUE(NothingSent());
}

TEST_F(TeamEntryTest, DraggingATeamCardOntoAnotherPlaceMovesItThere) {
  const PawnPtr a = AddHero(101);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  team.mMembers = {a->id(), 0, 0, 0};
  Screen* screen = Open(BattleMode::Campaign, 1001);
  ASSERT_NE(screen, nullptr);
  UIModulePawnListing* listing = screen->TeamListing();
  glm::vec2 from{0.0f}, to{0.0f};
  // The points come from the laid-out cards themselves, so the test does not depend on fixed
  // coordinates. Open has already stepped the screen, which the layout needs.
  ASSERT_TRUE(UITestDriver::ScreenCenter(*listing->GetEntry(0)->eventTarget(), from));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*listing->GetEntry(2)->eventTarget(), to));
  // Upward starts the drag; the card is dropped on the third place.
  UITestDriver::PointerDown(from);
  // A short step after each pointer event lets the input be handled one event at a time. Sent all
  // at once, press, move and release might not be taken as a drag.
  engine.Step(0.01f);
  UITestDriver::PointerMove(from + glm::vec2(0.0f, 20.0f));
  engine.Step(0.02f);
  UITestDriver::PointerMove(to);
  engine.Step(0.02f);
  UITestDriver::PointerUp(to);
  engine.Step(0.01f);
  // Place 2 was empty, so the swap leaves place 0 empty. The drag ends in the same result and the
  // same kind of update as a direct call to OnDropOnTeamPosition.
  EXPECT_EQ(team.mMembers, (std::array<int32_t, 4>{0, 0, a->id(), 0}));
  EXPECT_EQ(NextFrameHex(), TeamUpdateHex(team));
}

}  // namespace
