// The Xarena match result: how a decided match opens it (over its last battle, or after
// a fade when the match ended on an empty team), the header and score over game time,
// each round's row with both teams, the rank change, and the quit button.

#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/CastleDestination.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeXarena.h"
#include "battle/screens/UISystemBattleResultMultiTeam.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalXarena.h"
#include "support/ShownText.h"
#include "support/TestServer.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/GrayoutHelper.h"
#include "ui/framework/UISystemFade.h"

namespace {

using MatchScreen = UISystemBattleResultMultiTeam;
using DataStructure::MultiTeamBattlePawnData;

std::string MatchText(UISystem& screen, std::string_view path) {
  const Text* text = screen.gameObject().GetComponentAt<Text>(path);
  return text ? text->text() : "<missing>";
}

bool MatchShows(UISystem& screen, std::string_view path) {
  const GameObject* o = screen.gameObject().Find(path);
  return o && o->activeSelf();
}

// A slot without the helper reads as not grey, so an EXPECT_FALSE also passes for a wrong path;
// the tests pair it with slots that must be grey.
bool SlotGrey(UISystem& screen, std::string_view path) {
  const GrayoutHelper* grey = screen.gameObject().GetComponentAt<GrayoutHelper>(path);
  return grey && grey->Gray();
}

// An Xarena round whose battle stays where it is.
class HeldXarena : public BattleModeXarena {
 public:
  // Nothing is spawned and Update does nothing, so a state change seen in a test comes from the
  // match-end handling and not from the round playing on.
  void SpawnPlayerPawns() override {}

 protected:
  void Update() override {}
};

}  // namespace

// Prepares an own name and an opponent with id 42, then opens the screen through Open with chosen
// results, teams and round. The participant data and the name source are static and have to be in
// place before the screen reads them.
class MultiTeamResultTest : public ResultScreenTest {
 protected:
  MultiTeamResultTest() {
    Localization::Load(
        "xarena_score=Score {0} : {1}\nxarena_rank_up_1=First rank {0}\nxarena_rank_up=Up {0}\n"
        "xarena_result_win=Win\nxarena_result_lose=Lose\nresult_return=Return\nbattle_result_victory=Victory\n"
        "battle_result_defeat=Defeat\n");
    account().mNickname = "Tessa";
    LocalXarena::Clear();
    // The opponent's name contains markup on purpose, to show that it is displayed literally. Any
    // other id gets an empty name.
    LocalXarena::nicknameSource = [](int32_t player) {
      return player == 42 ? std::string("<b>Rival</b>") : std::string();
    };
    DataStructure::XarenaAggregation self;
    DataStructure::XarenaAggregation target;
    target.mParticipantInfo.mID = 42;
    LocalXarena::SetParticipantInfo(self, target);
  }
  ~MultiTeamResultTest() override {
    // The source and the match data are static and outlive the fixture, so they are reset for the
    // tests that follow.
    LocalXarena::nicknameSource = {};
    LocalXarena::Clear();
  }

  // One recorded pawn: the side (1 the player's), the slot and whether it lived.
  MultiTeamBattlePawnData Entry(int32_t side, int32_t slot, bool alive) {
    MultiTeamBattlePawnData entry;
    // Unit ids count up from 1, so no two entries of a test share one, even with the same slot on
    // both sides.
    entry.mBattleInfo = {++mNextUnit, side, slot};
    entry.mPawn = AddHero(101 + slot);
    entry.mState->mAlive = alive ? 1 : 0;
    return entry;
  }

  MatchScreen* Open(std::vector<BattleResult> results, const MatchScreen::RoundTeams& teams, int32_t round) {
    // The round counts from 0 and names the last one played: 2 for a match of three rounds, 1 for
    // a match decided in two. It has to be set before Show, since it decides which rows are shown
    // and counted.
    BattlePersistentInfo::SetRound(round);
    MatchScreen::Show(results, teams);
    Step(2);
    return UISystem::Get<MatchScreen>();
  }

  int32_t mNextUnit = 0;
};

TEST_F(MultiTeamResultTest, TwoWinsOfThreeShowTheVictoryHeaderAndTheScore) {
  MatchScreen::RoundTeams teams;
  // Only the first round gets a team list. The other two stay without a value, which the screen
  // has to treat as empty teams.
  teams[0].emplace();
  teams[0]->push_back(Entry(1, 0, true));
  teams[0]->push_back(Entry(1, 2, false));
  teams[0]->push_back(Entry(2, 1, true));
  MatchScreen* screen = Open({BattleResult::Victory, BattleResult::Defeat, BattleResult::Victory}, teams, 2);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->additiveScene(), MatchScreen::kScene);
  EXPECT_EQ(MatchText(*screen, "Window/Main/Layout/Total/Label"), "Score 2 : 1");
  EXPECT_FALSE(MatchShows(*screen, "Window/Victory/Header")) << "the header waits for startDelay";
  Step(29);  // 1.8 s
  EXPECT_TRUE(MatchShows(*screen, "Window/Victory/Header"));
  EXPECT_FALSE(MatchShows(*screen, "Window/Defeat/Header"));
  // The banner words are read once, though the screen puts all its captions into words first.
  EXPECT_EQ(MatchText(*screen, "Window/Victory/Header/Caption"), "Victory");
  EXPECT_EQ(MatchText(*screen, "Window/Defeat/Header/Caption"), "Defeat");

  // The rows in the scene count from 1 while the teams and results count from 0, so Round_1 shows
  // teams[0].
  const std::string round1 = "Window/Main/Layout/Round_1/";
  EXPECT_EQ(MatchText(*screen, round1 + "MyName"), "Tessa");
  const Text* target = screen->gameObject().GetComponentAt<Text>(round1 + "TargetName");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(ShownText(target), "<b>Rival</b>") << "another player's name shows its tags as written";
  EXPECT_EQ(MatchText(*screen, round1 + "MyVictory"), "Win");
  EXPECT_TRUE(MatchShows(*screen, round1 + "MyVictory"));
  EXPECT_FALSE(MatchShows(*screen, round1 + "MyDefeat"));
  EXPECT_TRUE(MatchShows(*screen, round1 + "TargetDefeat"));
  EXPECT_FALSE(MatchShows(*screen, round1 + "TargetVictory"));
  // The second round was lost, so the victory mark stands on the opponent's side.
  EXPECT_TRUE(MatchShows(*screen, "Window/Main/Layout/Round_2/TargetVictory"));

  // Slot 0 lived; slot 1 has no hero; slot 2 fell; the opponent's slot 1 lived.
  const std::string mine = round1 + "MyTeam/";
  EXPECT_FALSE(SlotGrey(*screen, mine + "Pawn (0)"));
  EXPECT_TRUE(SlotGrey(*screen, mine + "Pawn (1)"));
  EXPECT_TRUE(SlotGrey(*screen, mine + "Pawn (2)"));
  EXPECT_FALSE(SlotGrey(*screen, round1 + "TargetTeam/Pawn (1)"));
  // Only slot 1 was recorded for side 2, so its slot 0 has no hero and is grey like a fallen one.
  EXPECT_TRUE(SlotGrey(*screen, round1 + "TargetTeam/Pawn (0)"));
  // Round 2 has no team list: every slot empty and grey.
  for (const char* side : {"MyTeam", "TargetTeam"})
    for (int slot = 0; slot < MatchScreen::kSlots; ++slot)
      EXPECT_TRUE(SlotGrey(*screen,
                           std::string("Window/Main/Layout/Round_2/") + side + "/Pawn (" + std::to_string(slot) + ")"));
}

// The censorship filter masks its phrases where it acts (Simplified Chinese).
TEST_F(MultiTeamResultTest, PlayerNamesPassTheCensorshipFilter) {
  // The phrase is five letters long and comes out as five asterisks, while the tags around it stay
  // as they are.
  CensorshipTable().Load("1\tRival\n", false);
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  MatchScreen* screen = Open({BattleResult::Victory, BattleResult::Victory}, {}, 1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ShownText(screen->gameObject().GetComponentAt<Text>("Window/Main/Layout/Round_2/TargetName")),
            "<b>*****</b>");
  EXPECT_EQ(MatchText(*screen, "Window/Main/Layout/Round_2/MyName"), "Tessa");
  // The language and the table are global, so both are put back for later tests.
  Localization::SetLanguage(SystemLanguage::English);
  CensorshipTable::Clear();
}

TEST_F(MultiTeamResultTest, AMatchDecidedInTwoRoundsHidesAndDoesNotCountTheThird) {
  // The third result is a victory that lies beyond round 1. Counting it would give 1 : 2 instead
  // of 0 : 2.
  MatchScreen* screen = Open({BattleResult::Defeat, BattleResult::Defeat, BattleResult::Victory}, {}, 1);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(MatchShows(*screen, "Window/Main/Layout/Round_2"));
  EXPECT_FALSE(MatchShows(*screen, "Window/Main/Layout/Round_3"));
  EXPECT_EQ(MatchText(*screen, "Window/Main/Layout/Total/Label"), "Score 0 : 2");
  Step(29);
  EXPECT_TRUE(MatchShows(*screen, "Window/Defeat/Header"));
}

TEST_F(MultiTeamResultTest, ResultsAndTeamsOutsideTheMatchReadAsLostAndEmpty) {
  MatchScreen::RoundTeams teams;
  // An empty list is still a list: GetTeam gives a pointer for this round and null for round 0,
  // which has no value, and for indexes outside the match.
  teams[1].emplace();
  MatchScreen::Show(std::vector<BattleResult>{BattleResult::Victory}, teams);
  Step(2);
  EXPECT_EQ(MatchScreen::GetResult(0), BattleResult::Victory);
  EXPECT_EQ(MatchScreen::GetResult(1), BattleResult::Defeat) << "a result the match did not send";
  EXPECT_EQ(MatchScreen::GetResult(-1), BattleResult::Defeat);
  EXPECT_EQ(MatchScreen::GetResult(3), BattleResult::Defeat);
  EXPECT_EQ(MatchScreen::GetTeam(0), nullptr);
  ASSERT_NE(MatchScreen::GetTeam(1), nullptr);
  EXPECT_EQ(MatchScreen::GetTeam(3), nullptr);
}

TEST_F(MultiTeamResultTest, TheRankLabelShowsAFirstRankOrARiseOnly) {
  struct Case {
    const char* name;
    // Rank 0 stands for no rank, and a smaller number is better, so going from 40 to 37 is a rise
    // of 3.
    int32_t last, now;
    bool shown;
    const char* text;
  };
  const Case cases[] = {
      {"first match reaching rank 37", 0, 37, true, "First rank 37"},
      {"first match without a rank", 0, 0, false, nullptr},
      {"from 40 to 37", 40, 37, true, "Up 3"},
      {"from 37 to 40", 37, 40, false, nullptr},
      {"unchanged", 37, 37, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: SetLastRank takes over the rank current at that moment, so the old rank
    // goes in first and the new one after it.
    LocalXarena::SetRank(c.last);
    LocalXarena::SetLastRank();
    LocalXarena::SetRank(c.now);
    MatchScreen* screen = Open({BattleResult::Victory, BattleResult::Victory}, {}, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(MatchShows(*screen, "Window/Main/Layout/RankUp"), c.shown);
    // The text is compared only where the label is shown; for a hidden label the case has none.
    if (c.text) {
      EXPECT_EQ(MatchText(*screen, "Window/Main/Layout/RankUp"), c.text);
    }
    screen->Close(0.0f);
    Step(2);
  }
}

TEST_F(MultiTeamResultTest, QuitLeavesForTheXarenaScreenAtOnce) {
  MatchScreen* screen = Open({BattleResult::Victory, BattleResult::Victory}, {}, 1);
  ASSERT_NE(screen, nullptr);
  // Pressed two frames after opening, before the header has appeared, so this button does not wait
  // for the display to finish.
  screen->OnButtonQuit();
  EXPECT_EQ(castleLoads, std::vector<int32_t>{static_cast<int32_t>(CastleDestination::Xarena)});
}

// The Xarena mode hands a decided match to the screen: over its running battle at once,
// or, with no battle running (the match ended on an empty team), 0.5 s after a fade.
TEST_F(MultiTeamResultTest, TheXarenaModeOpensTheScreenForADecidedMatch) {
  BattleModeXarena::ClearStaticData();
  (void)GameObject::Create("Caches")->AddComponent<LocalXarena>();
  // The mode's handler is installed by hand, so the server frame below reaches OnBattleEnd.
  LocalXarena::battleEndHandler = &BattleModeXarena::OnBattleEnd;
  LocalXarena::SetRank(40);
  LocalXarena::SetLastRank();
  auto* round = GameObject::Create("Battle")->AddComponent<HeldXarena>();
  Step(1);
  // The server's answer to the match report (3477): the new rank 37, then the result.
  ServerProxyManager::worldServerProxy().OnReceive(
      TestFrame(static_cast<uint16_t>(PlayerMessage::XarenaBattleEnd)).I32(37).I32(1).bytes());
  Step(2);
  MatchScreen* shown = UISystem::Get<MatchScreen>();
  ASSERT_NE(shown, nullptr) << "shown over the running round at once";
  // The running round is moved on to its end countdown as part of handing over the match.
  EXPECT_EQ(round->state(), BattleState::EndCountdown);
  EXPECT_EQ(MatchText(*shown, "Window/Main/Layout/RankUp"), "Up 3");
  LocalXarena::battleEndHandler = {};
  UISystem::Get<MatchScreen>()->Close(0.0f);
  // Destroyed immediately, so no battle is running when the match end is reported a second time.
  GameObject::DestroyImmediate(&round->gameObject());
  Step(2);

  // Called directly, as the handler was removed above. With no battle, this takes the path through
  // the fade.
  BattleModeXarena::OnBattleEnd();
  Step(1);
  EXPECT_EQ(UISystem::Get<MatchScreen>(), nullptr);
  Step(6);  // 0.375 s
  EXPECT_EQ(UISystem::Get<MatchScreen>(), nullptr);
  // Seven frames so far are 0.4375 s, short of the 0.5 s delay; three more make 0.625 s and pass
  // it.
  Step(3);
  EXPECT_NE(UISystem::Get<MatchScreen>(), nullptr);
  UISystemFade* veil = UISystem::Get<UISystemFade>();
  ASSERT_NE(veil, nullptr) << "the fade went up first";
  EXPECT_FALSE(veil->closing());
  // 1.5 s after the screen was asked for (its scene completes a frame or two later).
  Step(20);
  EXPECT_FALSE(veil->closing()) << "the veil stays over the screen";
  // 30 frames, 1.875 s, have gone by since the match end, and the veil is due after 0.5 + 1.5 = 2
  // s, or 32 frames. Five more reach 35 and leave room for the scene to complete.
  Step(5);
  EXPECT_TRUE(veil->closing());
}
