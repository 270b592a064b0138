// The requirement entry screen: the enemies a chapter gives, the requirement section
// (values, colours, the confirm button), the window's height from its sections, paging
// through the saved teams, and confirm: the exact battle start of each mode, the active
// team switched first, and the refusals that send nothing.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/presentation/SynergyGenerator.h"
#include "battle/screens/UISystemBattleEntrance.h"
#include "model/BattleMode.h"
#include "model/GearInstance.h"
#include "model/TeamInstance.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "support/HexText.h"
#include "support/ShownText.h"
#include "support/TestServer.h"
#include "tables/AccountLevelTable.h"
#include "tables/ChapterLevelTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WorldConnection.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnFaction.h"

namespace {

using Entrance = UISystemBattleEntrance;

using test_support::Hex;

// "0800 aa00" reads as "0800aa00": the spaces only group the fields.
std::string Bytes(std::string spaced) {
  // The by-value parameter is a private copy, so every space can be erased in place; "0800 aa00"
  // and the unspaced hex of NextFrame then compare as equal strings.
  std::erase(spaced, ' ');
  return spaced;
}

// The sample hero kinds of a base class and of a faction, read from the hero table.
std::vector<int32_t> KindsWhere(bool (*keep)(const PawnTable::Data&)) {
  std::vector<int32_t> kinds;
  // Both ends are included, and a kind without a row is passed over. The result is in ascending
  // order, so element 0 is the lowest matching kind, and it may be empty, which is why callers
  // check the size before they index it.
  for (int32_t kind = 101; kind <= 112; ++kind)
    if (const auto row = PawnTable::Get(kind); row && keep(*row)) kinds.push_back(kind);
  return kinds;
}

}  // namespace

// Fixture that joins the entry screen to a test server. Requirements and enemies are static on the
// screen's class, and the show handlers and input blocker are registered globally, so the
// constructor sets a known state and the destructor takes it back. Tests drive the screen through
// Show and Step, read it by object path, and read what it sent from mEnd.
class BattleEntranceTest : public ResultScreenTest {
 protected:
  BattleEntranceTest() : mEnd(ConnectWorld(mServer)) {
    SynergyGenerator::Register();
    // The cache's component is what the roster checks of confirm read.
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    // One key=value pair per line. The texts are short and distinct so that the assertions can
    // compare them exactly; "Team {0}" becomes "Team 2" for team id 2.
    Localization::Load(
        "castle_battle_not_enough_pawn=No hero\ngear_capacity_overflow=Gear is full\n"
        "default_team_name=Team {0}\ncancel=Cancel\n");
    // A request may ask for the input to be blocked; this handler does nothing in reply.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    // The handler takes the place of the popup: a show request lands in barracksPopups with its
    // arguments, and the tests read it there.
    RegisteredScreen::RegisterShow("UISystemBarracksFullPopup",
                                   [this](const RegisteredScreen::ShowArguments& a) { barracksPopups.push_back(a); });
    Entrance::ClearRequirements();
    // The account level picks the AccountLevelTable row, whose gear capacity the full-inventory
    // test fills.
    account().mLevel = 1;
  }
  ~BattleEntranceTest() override {
    // The registered handler captures this, so it must go before the fixture does; a later show
    // would otherwise write into a destroyed vector.
    RegisteredScreen::RegisterShow("UISystemBarracksFullPopup", nullptr);
    ServerRequest::SetInputBlocker(nullptr);
    Entrance::ClearRequirements();
    // Show fills the enemy list and some tests replace it, so it is emptied here together with the
    // requirements.
    Entrance::SetEnemyPawns({});
    IdleWorld();
  }

  // A hero of the kind and rarity in the roster; its id.
  static int32_t Hero(int32_t kind, int16_t rarity = 1) {
    // The id comes from LocalPlayer, so repeated calls with the same kind give separate heroes
    // that can stand in different team slots.
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = kind;
    pi.mRarity = rarity;
    pi.mLevel = 1;
    return LocalPlayer::AddPawn(pi)->id();
  }
  static void SetTeam(int32_t id, std::array<int32_t, 4> members) {
    // All four slots are replaced, and a 0 leaves a slot empty. The team is created if the id has
    // none yet.
    LocalPlayer::GetOrCreateTeam(id)->mMembers = members;
  }

  // Opens without requirements. A test that wants some calls Show, then the setters, then Opened,
  // because Show clears the flags and the setters must come after it but before the screen is
  // stepped into view.
  Entrance* Open(BattleMode mode, int32_t chapter, int32_t subData = 0) {
    Entrance::Show(mode, chapter, subData);
    return Opened();
  }
  Entrance* Opened() {
    // Show alone does not give a usable screen; the steps let it open before it is looked up. The
    // result is null if it did not open, so callers assert on it.
    Step(2);
    return UISystem::Get<Entrance>();
  }
  void Close(Entrance* screen) {
    screen->OnButtonClose();
    // Enough steps for the closing to run out, so that the next Show in the same test starts with
    // no earlier instance around.
    Step(40);
  }

  static std::string Label(Entrance& screen, std::string_view path) {
    const Text* text = screen.gameObject().GetComponentAt<Text>(path);
    // The marker text keeps a wrong path apart from a label that is really empty.
    return text ? text->text() : "<missing>";
  }
  static bool Unmet(Entrance& screen, std::string_view path) {
    const Text* text = screen.gameObject().GetComponentAt<Text>(path);
    // A missing text also gives false, so the tests pair this with a Label check on the same path,
    // which fails when the object is not there.
    return text && text->color() == Entrance::kColorUnmet;
  }
  static bool Shown(Entrance& screen, std::string_view path) {
    const GameObject* o = screen.gameObject().Find(path);
    // The state in the hierarchy counts: a child that is active itself still reads as hidden under
    // an inactive parent. A path that does not exist reads as hidden too.
    return o && o->activeInHierarchy();
  }
  static bool ConfirmEnabled(Entrance& screen) {
    const Button* b = screen.gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonChallenge");
    // Reads the interactable state and does not tap. A missing button gives false, like a disabled
    // one.
    return b && b->interactable();
  }
  static float Height(Entrance& screen) {
    return screen.gameObject().GetComponentAt<RectTransform>("Window")->sizeDelta().y;
  }

  // Confirms with a tap on the button, as a player does.
  void Confirm() { ASSERT_TRUE(Tap("BattleEntrance/Window/ButtonLayout/ButtonChallenge")); }
  // The whole frame as hex, header included: two bytes of length, two bytes of message id, then
  // the fields, with the low byte first.
  std::string NextFrame() { return Hex(mEnd.Receive().bytes); }
  // True when nothing was sent since the last frame read: a marker frame sent now is the
  // next one the server gets.
  bool NothingSent() {
    // A bare header: length 4, which counts the header itself, and id 0xFFFF, which none of the
    // expected frames uses.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(ServerProxyManager::worldServerProxy().Send(kMarker));
    // Frames arrive in the order they were sent, so a frame the screen had sent earlier would be
    // received here in place of the marker and its id would differ. This avoids waiting for a
    // timeout to prove silence.
    return mEnd.Receive().id == 0xFFFF;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    // Two different markers: no popup at all, or a popup whose text object is not at the expected
    // path.
    if (!box) return "<no popup>";
    const Text* text = box->gameObject().GetComponentAt<Text>("Window/TextField");
    return text ? text->text() : "<missing>";
  }

  // Must stay declared before mEnd: members are initialised in declaration order, and the
  // constructor passes this server to ConnectWorld to get the connection.
  TestServer mServer;
  // The server's end of the connection; what the screen sends is received here.
  TestConnection& mEnd;
  std::vector<RegisteredScreen::ShowArguments> barracksPopups;
};

TEST_F(BattleEntranceTest, ChapterEnemiesByMode) {
  // Chapter 1002 of the sample tables holds the kinds 102, 106 and 101, in that order.
  const std::vector<int32_t> chapter = {102, 106, 101};
  // The order is compared as well as the content, so the list must follow the chapter's order and
  // not be sorted by kind.
  for (const BattleMode mode : {BattleMode::Campaign, BattleMode::Challenge, BattleMode::Ranging, BattleMode::Xeno,
                                BattleMode::GuildChapter, BattleMode::Paralogue, BattleMode::ChallengeTower})
    EXPECT_EQ(Entrance::EnemyKindsOf(mode, 1002), chapter) << static_cast<int>(mode);
  // These modes take no enemies from a chapter, so the result is empty even though chapter 1002
  // exists.
  for (const BattleMode mode : {BattleMode::Arena, BattleMode::GuildWar, BattleMode::Legion, BattleMode::Explore,
                                BattleMode::Maze, BattleMode::Friendly})
    EXPECT_TRUE(Entrance::EnemyKindsOf(mode, 1002).empty()) << static_cast<int>(mode);

  // Created after the calls above, so the message found below belongs to the unknown chapter.
  LogCapture log;
  EXPECT_TRUE(Entrance::EnemyKindsOf(BattleMode::Campaign, 424242).empty());
  EXPECT_TRUE(log.Contains("can not find chapter info for chapter 424242"));
}

TEST_F(BattleEntranceTest, ShowClearsTheRequirementFlagsAndKeepsTheNumbers) {
  // All three requirements are set before Show, to see which part of them lives through it.
  Entrance::SetClassRequirements({{.mBaseClass = 1, .mRequirement = 2}});
  Entrance::SetRarityRequirements(9);
  Entrance::SetPowerRatingRequirements(300);
  Entrance* screen = Open(BattleMode::Xeno, 1002, 4);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Entrance::chapter(), 1002);
  EXPECT_EQ(Entrance::battleMode(), BattleMode::Xeno);
  EXPECT_EQ(Entrance::subData(), 4);
  EXPECT_EQ(Entrance::enemyPawns(), (std::vector<int32_t>{102, 106, 101}));
  // The flags alone decide whether a requirement applies. The 9 and the 300 checked below are left
  // over in their fields and have no effect while their flags are off.
  EXPECT_FALSE(Entrance::classRequired() || Entrance::rarityRequired() || Entrance::powerRatingRequired());
  EXPECT_TRUE(Entrance::classRequirements().empty());
  EXPECT_EQ(Entrance::rarityRequirement(), 9);
  EXPECT_EQ(Entrance::powerRequirement(), 300);
  Close(screen);
}

TEST_F(BattleEntranceTest, ClassRequirementCountsTheShownHeroesOfTheBaseClass) {
  // A lambda without captures converts to the plain function pointer that KindsWhere takes.
  const std::vector<int32_t> classOne = KindsWhere([](const PawnTable::Data& r) { return r.mBaseClass == 1; });
  const std::vector<int32_t> others = KindsWhere([](const PawnTable::Data& r) { return r.mBaseClass != 1; });
  // The cases need two different heroes of class 1 and one of another class; if the sample table
  // lacks them, the test stops here and does not index past the end.
  ASSERT_GE(classOne.size(), 2u);
  ASSERT_GE(others.size(), 1u);
  const int32_t first = Hero(classOne[0]);
  const int32_t second = Hero(classOne[1]);
  const int32_t other = Hero(others[0]);
  SetTeam(0, {first, other, 0, 0});

  // Base class 1 needs 2; base class 7 has no entry in the scene but still counts.
  struct Case {
    // Pairs of base class and needed count, as in {1, 2} for two heroes of base class 1.
    std::vector<Entrance::PawnClassRequirement> requirements;
    std::array<int32_t, 4> team;
    // Whether the value of Entry_1 is expected in the unmet colour. It concerns class 1 alone,
    // while confirm depends on the whole list.
    bool unmetValue;
    bool confirm;
  };
  // Traced: the first team has one hero of class 1, and 1 < 2 is unmet. The second adds another in
  // slot three, so 2 of 2 is met. The third keeps that team but also asks for one hero of class 7,
  // so confirm stays disabled while the visible entry reads as met.
  for (const Case& c :
       {Case{{{1, 2}}, {first, other, 0, 0}, true, false}, Case{{{1, 2}}, {first, other, second, 0}, false, true},
        Case{{{1, 2}, {7, 1}}, {first, other, second, 0}, false, false}}) {
    // Gives the three cases the trace numbers 10, 11 and 21: ten times the count of requirements,
    // plus one when the third slot is filled.
    SCOPED_TRACE(c.requirements.size() * 10 + static_cast<size_t>(c.team[2] != 0));
    SetTeam(0, c.team);
    Entrance::Show(BattleMode::Campaign, 1002, 0);
    // After Show, which would otherwise empty the list again.
    Entrance::SetClassRequirements(c.requirements);
    Entrance* screen = Opened();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(*screen, "Window/RequirementLayout/ClassReq"));
    EXPECT_FALSE(Shown(*screen, "Window/RequirementLayout/RarityReq"));
    EXPECT_FALSE(Shown(*screen, "Window/RequirementLayout/PowerReq"));
    const std::string entry = "Window/RequirementLayout/ClassReq/ValueSection/Entry_1";
    EXPECT_TRUE(Shown(*screen, entry));
    // Base class 2 is not in the requirements, so its entry stays hidden although the scene has
    // one.
    EXPECT_FALSE(Shown(*screen, "Window/RequirementLayout/ClassReq/ValueSection/Entry_2"));
    // The label is the needed count and does not move with the heroes the team has.
    EXPECT_EQ(Label(*screen, entry + "/Value"), "2");
    EXPECT_EQ(Unmet(*screen, entry + "/Value"), c.unmetValue);
    EXPECT_EQ(ConfirmEnabled(*screen), c.confirm);
    Close(screen);
  }
}

TEST_F(BattleEntranceTest, RarityAndPowerRequirementsAgainstTheShownTeam) {
  // The rarities 4 and 3 add up to 7, the sum that the cases below test from both sides.
  const int32_t a = Hero(101, 4);
  const int32_t b = Hero(102, 3);
  // A member the roster lacks shows empty and adds nothing.
  SetTeam(0, {a, 999999, b, 0});
  // The first opening only measures the team's power, so the thresholds follow the sample tables
  // and need no fixed number here.
  Entrance* probe = Open(BattleMode::Campaign, 1002);
  ASSERT_NE(probe, nullptr);
  const auto power = static_cast<int32_t>(probe->teamPower());
  // A power of 0 would turn the power cases into "no requirement", because 0 means that in the
  // struct below.
  ASSERT_GT(power, 0);
  Close(probe);

  struct Case {
    int32_t rarity;  // 0: no rarity requirement
    int32_t power;   // 0: no power requirement
    bool rarityUnmet, powerUnmet, confirm;
  };
  // Each limit is tested at its edge: rarity 7 against 7 is met and 8 is not; power equal to the
  // team's is met and one more is not. The last case meets power but misses rarity, which is
  // enough to disable confirm.
  for (const Case& c :
       {Case{7, 0, false, false, true}, Case{8, 0, true, false, false}, Case{0, power, false, false, true},
        Case{0, power + 1, false, true, false}, Case{8, power, true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.rarity) + "/" + std::to_string(c.power));
    Entrance::Show(BattleMode::Campaign, 1002, 0);
    // A 0 skips the setter. Show has cleared the flag but kept the number of the previous case, so
    // the section must stay hidden even with an old 8 still stored.
    if (c.rarity) Entrance::SetRarityRequirements(c.rarity);
    if (c.power) Entrance::SetPowerRatingRequirements(c.power);
    Entrance* screen = Opened();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(*screen, "Window/RequirementLayout/RarityReq"), c.rarity != 0);
    EXPECT_EQ(Shown(*screen, "Window/RequirementLayout/PowerReq"), c.power != 0);
    EXPECT_FALSE(Shown(*screen, "Window/RequirementLayout/ClassReq"));
    if (c.rarity) {
      EXPECT_EQ(Label(*screen, "Window/RequirementLayout/RarityReq/ValueSection/Value"), std::to_string(c.rarity));
      EXPECT_EQ(Unmet(*screen, "Window/RequirementLayout/RarityReq/ValueSection/Value"), c.rarityUnmet);
    }
    if (c.power) {
      EXPECT_EQ(Label(*screen, "Window/RequirementLayout/PowerReq/ValueSection/Value"), std::to_string(c.power));
      EXPECT_EQ(Unmet(*screen, "Window/RequirementLayout/PowerReq/ValueSection/Value"), c.powerUnmet);
    }
    EXPECT_EQ(ConfirmEnabled(*screen), c.confirm);
    Close(screen);
  }
}

TEST_F(BattleEntranceTest, WindowHeightGrowsWithEachShownSection) {
  SetTeam(0, {Hero(101), 0, 0, 0});
  const auto levelRow = ChapterLevelTable::Get(1002);
  ASSERT_NE(levelRow, nullptr);
  // The last part of the test relies on this chapter having no level row.
  ASSERT_EQ(ChapterLevelTable::Get(424242), nullptr);

  // Arena: no enemies from a chapter, no level row for chapter 0, no requirement.
  Entrance* screen = Open(BattleMode::Arena, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(*screen, "Window/RequirementLayout"));
  EXPECT_FALSE(Shown(*screen, "Window/EnemyFaction"));
  EXPECT_FALSE(Shown(*screen, "Window/ChapterLevel"));
  // With every optional section hidden, the window has exactly its base height, the starting point
  // for the sum further down.
  EXPECT_FLOAT_EQ(Height(*screen), Entrance::kBaseHeight);
  EXPECT_TRUE(ConfirmEnabled(*screen));
  Close(screen);

  // Enemies of exactly two factions (kinds without a row are passed over) and a level row.
  const std::vector<int32_t> red = KindsWhere([](const PawnTable::Data& r) { return r.mFaction == Faction::Red; });
  const std::vector<int32_t> blue = KindsWhere([](const PawnTable::Data& r) { return r.mFaction == Faction::Blue; });
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(blue.empty());
  Entrance::Show(BattleMode::Campaign, 1002, 0);
  // Replaces the enemies that Show took from chapter 1002. The repeated red kind must not add a
  // second badge.
  Entrance::SetEnemyPawns({red[0], 999999, blue[0], red[0]});
  // Turns the section on. The team's single hero of rarity 1 meets it, and the section takes its
  // height whether it is met or not.
  Entrance::SetRarityRequirements(1);
  screen = Opened();
  ASSERT_NE(screen, nullptr);
  for (int faction = 1; faction <= 5; ++faction) {
    const std::string badge = "Window/EnemyFaction/ValueSection/Icon_" + std::to_string(faction);
    // Badges are numbered by faction: 1 is Red and 3 is Blue, so those two show and 2, 4 and 5
    // stay hidden.
    EXPECT_EQ(Shown(*screen, badge), faction == 1 || faction == 3) << faction;
    const auto* module = screen->gameObject().GetComponentAt<UIModulePawnFaction>(badge);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Faction, faction);
  }
  EXPECT_TRUE(Shown(*screen, "Window/RequirementLayout"));
  EXPECT_TRUE(Shown(*screen, "Window/ChapterLevel"));
  EXPECT_EQ(Label(*screen, "Window/ChapterLevel/Level"), std::to_string(levelRow->mLevel));
  // The level section's height is read from the scene object itself, while the requirement and
  // faction sections use constants of the screen.
  const float levelHeight = screen->gameObject().GetComponentAt<RectTransform>("Window/ChapterLevel")->sizeDelta().y;
  EXPECT_FLOAT_EQ(Height(*screen), Entrance::kBaseHeight + Entrance::kRequirementHeight + Entrance::kFactionHeight +
                                       levelHeight + Entrance::kLevelGap);
  Close(screen);

  // A chapter without monsters and without a level row.
  LogCapture log;
  // Back at the base height after the tall window above, so nothing of the earlier sections may
  // carry over into a new opening.
  screen = Open(BattleMode::Campaign, 424242);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(log.Contains("can not find chapter info for chapter 424242"));
  EXPECT_FALSE(Shown(*screen, "Window/EnemyFaction"));
  EXPECT_FALSE(Shown(*screen, "Window/ChapterLevel"));
  EXPECT_FLOAT_EQ(Height(*screen), Entrance::kBaseHeight);
  Close(screen);
}

TEST_F(BattleEntranceTest, PagesShowTheSavedTeamsOneToTen) {
  const int32_t a = Hero(101);
  const int32_t b = Hero(102);
  SetTeam(0, {a, 0, 0, 0});
  // The hero stands in the second slot, so the check of mMembers[1] also shows that positions are
  // kept and not packed to the front.
  SetTeam(2, {0, b, 0, 0});
  Entrance* screen = Open(BattleMode::Campaign, 1002);
  ASSERT_NE(screen, nullptr);
  UIModulePageTurner* turner = screen->gameObject().GetComponentAt<UIModulePageTurner>("Window/PageTurner");
  ASSERT_NE(turner, nullptr);
  EXPECT_EQ(turner->totalPage(), 10);
  // Page p stands for team p + 1. Team 0 has no page of its own: the turner reads page 0 while the
  // active team is on show.
  EXPECT_EQ(turner->currentPage(), 0);
  EXPECT_EQ(screen->currentTeam()->mID, 0) << "the active team is shown first";
  EXPECT_EQ(screen->teamIDAtFirst(), 0);

  // Page 0 to page 1, which is team 2. Going forward from the opening state therefore passes over
  // team 1.
  turner->ForceNextPage();
  EXPECT_EQ(screen->currentTeam()->mID, 2);
  EXPECT_EQ(Label(*screen, "Window/Header/Title"), "Team 2");
  EXPECT_EQ(screen->currentTeam()->mMembers[1], b);
  // A name the player gave the team is shown as written, never as markup.
  LocalPlayer::GetOrCreateTeam(3)->mName = "<color=red>Mine</color>";
  // Page 2, team 3. The name was set after the screen opened, so the title has to be read when the
  // page turns.
  turner->ForceNextPage();
  EXPECT_EQ(ShownText(screen->gameObject().GetComponentAt<Text>("Window/Header/Title")), "<color=red>Mine</color>");
  // Together with the two calls below, the page goes from 2 to 1 to 0 and then wraps to 9, which
  // is team 10.
  turner->ForcePrevPage();
  // Wrapping back from the first page gives team 10, never an id beyond the presets.
  turner->ForcePrevPage();
  turner->ForcePrevPage();
  EXPECT_EQ(turner->currentPage(), 9);
  EXPECT_EQ(screen->currentTeam()->mID, 10);
  // From page 9 this leads to page 0, now as team 1 and not as the active team 0 shown at the
  // opening.
  screen->OnButtonTeamIndex();
  EXPECT_EQ(screen->currentTeam()->mID, 1);
  EXPECT_EQ(turner->currentPage(), 0);
  Close(screen);
}

TEST_F(BattleEntranceTest, ConfirmSendsTheBattleStartOfTheMode) {
  SetTeam(0, {Hero(101), 0, 0, 0});
  struct Case {
    BattleMode mode;
    int32_t chapter, subData;
    const char* frame;  // empty: nothing is sent
  };
  // Chapter 0x0102 (258) and sub-data 5 where the mode sends them; team 0.
  for (const Case& c : {
           // Every frame starts with its length and id 0xAA (170), then the mode. Challenge has
           // the most fields: 4 header bytes, 2 for the mode, 4 for the chapter, 4 for the
           // sub-data and 2 for the team make 16, or 0x10. Field order differs by mode: Arena
           // sends team 0 then sub-data 5, ChallengeTower sends 5 then 0. The differing values
           // make a swap visible.
           Case{BattleMode::Campaign, 258, 5, "0800 aa00 0000 0000"},
           Case{BattleMode::Arena, 258, 5, "0a00 aa00 0100 0000 0500"},
           Case{BattleMode::Challenge, 258, 5, "1000 aa00 0200 02010000 05000000 0000"},
           Case{BattleMode::Ranging, 258, 5, "0c00 aa00 0300 02010000 0000"},
           Case{BattleMode::Xeno, 258, 5, "0c00 aa00 0400 02010000 0000"},
           Case{BattleMode::GuildChapter, 258, 5, "0800 aa00 0500 0000"},
           Case{BattleMode::GuildWar, 258, 5, "0a00 aa00 0600 0000 0500"},
           Case{BattleMode::Paralogue, 258, 5, "0c00 aa00 0800 02010000 0000"},
           Case{BattleMode::ChallengeTower, 258, 5, "0a00 aa00 0900 0500 0000"},
           Case{BattleMode::Legion, 258, 5, ""},
           Case{BattleMode::Xarena, 258, 5, ""},
           Case{BattleMode::Explore, 258, 5, ""},
       }) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Entrance* screen = Open(c.mode, c.chapter, c.subData);
    ASSERT_NE(screen, nullptr);
    Confirm();
    // An empty string starts with its terminating zero, so testing the first character separates
    // the modes that send from those that do not.
    if (*c.frame) EXPECT_EQ(NextFrame(), Bytes(c.frame));
    else EXPECT_TRUE(NothingSent());
    EXPECT_FALSE(screen->closing()) << "the screen stays open";
    Close(screen);
  }
  // A friendly battle against player 0x01020304.
  Entrance* screen = Open(BattleMode::Friendly, 0, 0x01020304);
  ASSERT_NE(screen, nullptr);
  Confirm();
  EXPECT_EQ(NextFrame(), Bytes("0a00 b400 0000 04030201")) << "BattleFriendly (180): team 0, the rival";
  Close(screen);
}

TEST_F(BattleEntranceTest, ConfirmWithAnotherTeamMakesItActiveThenStartsWithIt) {
  SetTeam(0, {Hero(101), 0, 0, 0});
  const int32_t b = Hero(102);
  SetTeam(1, {0, 0, b, 0});
  Entrance* screen = Open(BattleMode::Campaign, 1002);
  ASSERT_NE(screen, nullptr);
  // The turner is already at page 0, but the screen still shows the active team 0. Turning to that
  // page must nevertheless switch to team 1.
  screen->gameObject().GetComponentAt<UIModulePageTurner>("Window/PageTurner")->TurnToPage(0);
  ASSERT_EQ(screen->currentTeam()->mID, 1);

  Confirm();
  // The order of the two frames is part of the check: the switch has to reach the server before
  // the battle start that names the same team.
  EXPECT_EQ(NextFrame(), Bytes("0600 5800 0100")) << "TeamSetActive (88) for team 1 first";
  EXPECT_EQ(NextFrame(), Bytes("0800 aa00 0000 0100")) << "the battle starts with the team shown";
  // Updated on sending, since the test server gives no answer here. The second confirm below
  // depends on it: without it, another TeamSetActive frame would come first.
  EXPECT_EQ(screen->teamIDAtFirst(), 1);
  // The team is active now: a second confirm only starts the battle.
  Confirm();
  EXPECT_EQ(NextFrame(), Bytes("0800 aa00 0000 0100"));
  Close(screen);
}

TEST_F(BattleEntranceTest, ConfirmRefusalsShowTheirPopupAndSendNothing) {
  // An empty team.
  SetTeam(0, {0, 0, 0, 0});
  Entrance* screen = Open(BattleMode::Campaign, 1002);
  ASSERT_NE(screen, nullptr);
  Confirm();
  // The popup needs a step to open before its text can be read.
  Step();
  EXPECT_EQ(PopupText(), "No hero");
  EXPECT_TRUE(NothingSent());
  // Closed at once so that it does not lie over the screen for the second refusal.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Close(screen);

  // A roster above the barracks' capacity: the tips variant of the barracks popup.
  const auto level = AccountLevelTable::Get(account().mLevel);
  ASSERT_NE(level, nullptr);
  // The team is valid this time, so the roster size is what refuses. The loop below adds heroes
  // until the roster is one above the capacity; they stay outside the team.
  SetTeam(0, {Hero(101), 0, 0, 0});
  while (static_cast<int32_t>(LocalPlayer::pawns().size()) <= LocalPlayer::barrackCapacity()) (void)Hero(102);
  screen = Open(BattleMode::Campaign, 1002);
  ASSERT_NE(screen, nullptr);
  Confirm();
  // Read without a step: the fixture's handler records the request during the tap.
  ASSERT_EQ(barracksPopups.size(), 1u);
  EXPECT_EQ(barracksPopups[0].value0, 1);
  EXPECT_TRUE(NothingSent());
  Close(screen);
}

TEST_F(BattleEntranceTest, ConfirmWithAFullGearInventoryShowsItsTextAndSendsNothing) {
  SetTeam(0, {Hero(101), 0, 0, 0});
  const auto level = AccountLevelTable::Get(account().mLevel);
  ASSERT_NE(level, nullptr);
  // Fills the inventory exactly to the capacity of the account's level, with a separate id for
  // each piece.
  for (int32_t i = 0; i < level->mGearCapacity; ++i) {
    DataStructure::GearInstance gear;
    gear.mID = 1000 + i;
    gear.mKind = 40101;  // a sample weapon
    (void)LocalPlayer::AddGear(gear);
  }
  // Unequipped gear is what counts. Being equal to the capacity is already enough for a refusal;
  // it need not be exceeded.
  ASSERT_EQ(LocalPlayer::AmountOfUnequippedGear(), level->mGearCapacity);
  Entrance* screen = Open(BattleMode::Campaign, 1002);
  ASSERT_NE(screen, nullptr);
  Confirm();
  Step();
  EXPECT_EQ(PopupText(), "Gear is full");
  EXPECT_TRUE(NothingSent());
  Close(screen);
}

TEST_F(BattleEntranceTest, SynergyAndFactionButtonsOpenTheirScreensAndCloseButtonsClose) {
  std::vector<RegisteredScreen::ShowArguments> viewer;
  std::vector<int32_t> catalogue;
  // Both handlers hold references to the vectors above, so they are unregistered at the end of the
  // test, before those vectors go out of scope.
  RegisteredScreen::RegisterShow("UISystemTeamSynergyViewer",
                                 [&viewer](const RegisteredScreen::ShowArguments& a) { viewer.push_back(a); });
  RegisteredScreen::RegisterShow(
      UIModulePawnFaction::kFactionScreen,
      [&catalogue](const RegisteredScreen::ShowArguments& a) { catalogue.push_back(a.value0); });
  // Two heroes of one faction and two of another: the two-plus-two synergy.
  const std::vector<int32_t> red = KindsWhere([](const PawnTable::Data& r) { return r.mFaction == Faction::Red; });
  const std::vector<int32_t> green = KindsWhere([](const PawnTable::Data& r) { return r.mFaction == Faction::Green; });
  ASSERT_GE(red.size(), 2u);
  ASSERT_GE(green.size(), 2u);
  SetTeam(0, {Hero(red[0]), Hero(red[1]), Hero(green[0]), Hero(green[1])});
  // The factions of the four members in slot order, two Red (1) and two Green (2); the table's
  // answer for them is the reference for the screen's own result.
  const std::array<int32_t, 4> factions = {1, 1, 2, 2};
  const auto expected = TeamSynergyTable::GetActiveSynergy(factions);
  ASSERT_FALSE(expected.empty());

  for (const char* closer : {"Background", "Window/ButtonClose", "Window/ButtonLayout/ButtonCancel"}) {
    SCOPED_TRACE(closer);
    // Every pass opens a new screen and taps again, so the size checks need empty vectors.
    viewer.clear();
    catalogue.clear();
    Entrance* screen = Open(BattleMode::Campaign, 1002);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->activeTeamSynergy(), expected);
    ASSERT_TRUE(Tap("BattleEntrance/Window/SynergyIcon"));
    ASSERT_EQ(viewer.size(), 1u);
    // The viewer opens on the first active synergy and is given its kind.
    EXPECT_EQ(viewer[0].value0, expected[0]->mKind);
    ASSERT_TRUE(Tap("BattleEntrance/Window/EnemyFaction/ButtonFaction"));
    EXPECT_EQ(catalogue, (std::vector<int32_t>{0})) << "the catalogue's general view";

    // Runs the button's listeners directly, so it does not matter what lies over the button on
    // screen. The paths are relative to the screen's own object.
    screen->gameObject().GetComponentAt<Button>(closer)->onClick().Invoke();
    // Closing is flagged at once, but the screen stays registered until the steps below have run.
    EXPECT_TRUE(screen->closing());
    Step(40);
    EXPECT_EQ(UISystem::Get<Entrance>(), nullptr);
  }
  RegisteredScreen::RegisterShow("UISystemTeamSynergyViewer", nullptr);
  RegisteredScreen::RegisterShow(UIModulePawnFaction::kFactionScreen, nullptr);
}
