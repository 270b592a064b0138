// The challenge tower's floor screen built from its scene over the sample tables and the
// sample bundles, with the tower record set as a 5018 sets it: the floors built in
// batches as the list reaches its end, the next floor's enemies as models in one texture
// given back on closing, the climb after a victory in its order, the way back towards
// the team entry after a defeat, and a faction tower at its victory limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/screens/UIBattleComponents.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "model/WireBlob.h"
#include "modes/tower/ChallengeTowerFloors.h"
#include "modes/tower/TowerComponents.h"
#include "modes/tower/UISystemChallengeTower.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/ChallengeTowerSystem.h"
#include "support/SampleTables.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace challenge_tower_screen_tests {

using Tower = UISystemChallengeTower;

class ChallengeTowerScreenTest : public ScreenTest {
 protected:
  ChallengeTowerScreenTest() {
    ServerReplication::Reset();
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
    RegisterUIWidgetsComponents();
    RegisterUIBattleComponents();
    RegisterTowerComponents();
    LoadSampleTables();
    Localization::Load(
        "challenge_tower_title_0=Main\nchallenge_tower_title_1=Flame\nchallenge_tower_level_title=Floor {0}\n"
        "challenge_tower_passed=Cleared\nchallenge_tower_challenge=Fight\nlevel_expression_1=Lv.{0}\n"
        "challenge_tower_victory_limit_tips=Left {0}/{1}\n"
        "challenge_tower_victory_hitcap_tip=No more victories today\nok=OK\ncancel=Cancel\n");
    mTower = GameObject::Create("Player")->AddComponent<ChallengeTowerSystem>();
    UISystemBattleEntrance2::ClearOldParams();
    UISystemBattleEntrance2::mChapter = 0;
  }
  ~ChallengeTowerScreenTest() override {
    UISystemBattleEntrance2::ClearOldParams();
    ChallengeTowerSystem::Clear();
    ServerReplication::Reset();
  }

  void SetFloors(const std::array<int32_t, 5>& floors, const std::array<int32_t, 5>& victories = {}) {
    WireBlob body;
    for (const int32_t floor : floors) body.I32(floor);
    body.I64(0);
    for (const int32_t count : victories) body.I32(count);
    NetReader reader(body.bytes());
    mTower->HandlePlayerChallengeTowerDataLoad(reader);
  }
  Tower* Open(int16_t kind, bool openEntrance, int32_t passedFloor) {
    mShownAt = Time::time();
    Tower::ShowFloors(kind, openEntrance, passedFloor);
    // The scene loads, the screen opens and the list's nudge (up 5 units and back) ends.
    Step(4);
    Tower* screen = UISystem::Get<Tower>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  static std::vector<int32_t> Built(const Tower& screen) {
    std::vector<int32_t> floors;
    for (const auto& [floor, entry] : screen.entries()) floors.push_back(floor);
    std::reverse(floors.begin(), floors.end());
    return floors;
  }
  static std::vector<int32_t> Range(int32_t top, int32_t bottom) {
    std::vector<int32_t> out;
    for (int32_t f = top; f >= bottom; --f) out.push_back(f);
    return out;
  }
  static bool Shown(const Tower::Entry* entry, const char* path) {
    const GameObject* object = entry && entry->root() ? entry->root()->Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }
  static std::string TextAt(const Tower::Entry* entry, const char* path) {
    const Text* text = entry && entry->root() ? entry->root()->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<none>";
  }
  // The first time (scaled seconds since the engine began) the animator under the path
  // was given the trigger; negative when it never was.
  static double TriggerTime(const std::string& pathPart, const std::string& trigger) {
    for (const AnimatorRecord& record : Animator::Records())
      if (record.call == "SetTrigger" && record.detail == trigger && record.target.find(pathPart) != std::string::npos)
        return record.time;
    return -1.0;
  }
  void ScrollToEnd(Tower& screen) {
    ScrollRect* scroll = screen.gameObject().GetComponentAt<ScrollRect>("Towers");
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(0.0f);
  }

  ChallengeTowerSystem* mTower = nullptr;
  double mShownAt = 0.0;
};

// Floor 20 cleared: 23 down to 15 at once with 21 current, 16 and below passed, the list
// one floor down; at the list's end the next nine come, then, no sooner than 0.3 s after
// them, the rest down to floor 1.
TEST_F(ChallengeTowerScreenTest, FloorsComeInBatchesOfNineAsTheListReachesItsEnd) {
  SetFloors({20, 0, 0, 0, 0});
  Tower* screen = Open(0, false, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Built(*screen), Range(23, 15));
  EXPECT_EQ(screen->currentChallengeFloor(), 21);
  EXPECT_FLOAT_EQ(screen->contentOffset(), 405.0f);
  const Tower::Entry* next = screen->entry(21);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->root()->name(), "Tower_21");
  EXPECT_TRUE(Shown(next, "ButtonChallenge"));
  EXPECT_FALSE(Shown(next, "Passed"));
  EXPECT_FALSE(Shown(next, "Effect_Fog")) << "the next floor is out of the fog";
  EXPECT_TRUE(Shown(screen->entry(22), "Effect_Fog"));
  EXPECT_EQ(TextAt(next, "Title/Text"), "Floor 21");
  EXPECT_TRUE(Shown(screen->entry(20), "Passed"));
  EXPECT_FALSE(Shown(screen->entry(20), "ButtonChallenge"));
  EXPECT_EQ(screen->gameObject().GetComponentAt<Text>("Title")->text(), "Main");
  EXPECT_FALSE(screen->gameObject().Find("VictoriesLimitTips")->activeSelf()) << "the main tower has no limit";

  ScrollToEnd(*screen);
  Step(1, 0.1f);
  EXPECT_EQ(Built(*screen), Range(23, 6));
  ScrollToEnd(*screen);
  Step(2, 0.1f);
  EXPECT_EQ(Built(*screen), Range(23, 6)) << "at most one batch per 0.3 s";
  Step(2, 0.1f);
  EXPECT_EQ(Built(*screen), Range(23, 1));
  EXPECT_EQ(screen->loadedMinFloor(), 1);
}

// Going out records the fogs 0.2 s later and hides them with the torches; coming in shows
// them as recorded. Coming back in before the record (a team entry that never opened)
// leaves them as they are rather than hiding them all.
TEST_F(ChallengeTowerScreenTest, FogsComeBackAsTheyWereRecordedWhenTheScreenGoesOut) {
  SetFloors({20, 0, 0, 0, 0});
  Tower* screen = Open(0, false, 0);
  ASSERT_NE(screen, nullptr);
  UISystem& base = *screen;
  base.TransitionOut();
  Step(1, 0.1f);
  base.TransitionIn();
  Step(3, 0.1f);
  EXPECT_TRUE(Shown(screen->entry(22), "Effect_Fog")) << "in before the record: nothing hidden";
  EXPECT_TRUE(Shown(screen->entry(22), "BG/BGComponent/Effect_Torch_Left"));

  base.TransitionOut();
  Step(3, 0.1f);
  EXPECT_FALSE(Shown(screen->entry(22), "Effect_Fog"));
  EXPECT_FALSE(Shown(screen->entry(21), "BG/BGComponent/Effect_Torch_Right"));
  base.TransitionIn();
  Step();
  EXPECT_TRUE(Shown(screen->entry(22), "Effect_Fog")) << "back as recorded";
  EXPECT_FALSE(Shown(screen->entry(21), "Effect_Fog")) << "the next floor stays out of the fog";
  EXPECT_TRUE(Shown(screen->entry(21), "BG/BGComponent/Effect_Torch_Right"));
}

// A new player sees floors 3 to 1 with floor 1 current, the list not moved.
TEST_F(ChallengeTowerScreenTest, ANewPlayerSeesThreeFloorsWithTheFirstCurrent) {
  Tower* screen = Open(0, false, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Built(*screen), Range(3, 1));
  EXPECT_TRUE(Shown(screen->entry(1), "ButtonChallenge"));
  EXPECT_FLOAT_EQ(screen->contentOffset(), 0.0f);
}

// The next floor's monsters stand as models on a stage of their own, on layer 26 that
// only its camera films, into one 900 x 400 texture shown on the floor; each has its
// faction and level below. Closing releases the one texture and destroys the stage.
class ChallengeTowerEnemiesTest : public ChallengeTowerScreenTest {
 protected:
  test_support::SampleStreamingAssets mAssets{"tower-enemies"};
};

TEST_F(ChallengeTowerEnemiesTest, TheNextFloorsEnemiesLoadIntoOneTextureThatClosingGivesBack) {
  SetFloors({20, 0, 0, 0, 0});
  const uint64_t made = RenderTexture::createdCount(), released = RenderTexture::releasedCount();
  Tower* screen = Open(0, false, 0);
  ASSERT_NE(screen, nullptr);
  for (int i = 0; i < 300; ++i) {
    const auto& pawns = screen->displayPawns();
    if (pawns.size() == 4 && std::all_of(pawns.begin(), pawns.end(),
                                         [](const auto& p) { return p->state() == Tower::DisplayPawn::State::Loaded; }))
      break;
    Step();
  }
  ASSERT_EQ(screen->displayPawns().size(), 4u);
  for (const auto& pawn : screen->displayPawns()) {
    EXPECT_EQ(pawn->state(), Tower::DisplayPawn::State::Loaded);
    ASSERT_NE(pawn->model(), nullptr);
    EXPECT_EQ(pawn->model()->gameObject().layer(), Tower::kDisplayLayer);
  }
  const Tower::Entry* next = screen->entry(21);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next->stage(), nullptr);
  EXPECT_EQ(next->stage()->layer(), Tower::kDisplayLayer);
  ASSERT_NE(next->enemyCamera(), nullptr);
  EXPECT_EQ(next->enemyCamera()->cullingMask(), 1 << Tower::kDisplayLayer);
  ASSERT_NE(next->renderTexture(), nullptr);
  EXPECT_EQ(next->renderTexture()->width(), 900);
  EXPECT_EQ(next->renderTexture()->height(), 400);
  EXPECT_EQ(next->enemyCamera()->targetTexture(), next->renderTexture());
  EXPECT_EQ(next->root()->GetComponentAt<RawImage>("EnemyImages")->renderTexture(), next->renderTexture());
  EXPECT_EQ(screen->entry(22)->renderTexture(), nullptr) << "only the next floor renders";
  // Floor 21's monsters: heroes 110, 101, 104, 107 at level 23.
  const std::vector<GameObject*> descs = next->root()->FindAll("Desc");
  ASSERT_EQ(descs.size(), 4u);
  for (GameObject* desc : descs) {
    EXPECT_TRUE(desc->activeInHierarchy());
    EXPECT_EQ(desc->GetComponentAt<Text>("Level")->text(), "Lv.23");
  }
  EXPECT_EQ(RenderTexture::createdCount() - made, 1u);

  const Ref<GameObject> stage(next->stage());
  screen->OnButtonClose();
  Step(2);
  EXPECT_EQ(RenderTexture::releasedCount() - released, 1u);
  EXPECT_EQ(RenderTexture::createdCount() - made, 1u);
  EXPECT_EQ(stage.Get(), nullptr) << "the stage goes with the screen";
}

// Back from a victory on floor 7, the player having asked for the next battle: floor 7 is
// built from "Template" yet shows "Passed" without fog or challenge; a second after the
// screen opens its gate opens, 1.5 s later the list climbs from 810 to 405 at 400 units a
// second, then floor 8's fog clears, and 0.5 s later the tower's team entry is prepared.
TEST_F(ChallengeTowerScreenTest, AVictoryPlaysGateScrollAndFogThenPreparesTheNextBattle) {
  SetFloors({7, 0, 0, 0, 0});
  Animator::ClearRecords();
  Tower* screen = Open(0, true, 7);
  ASSERT_NE(screen, nullptr);
  const Tower::Entry* passed = screen->entry(7);
  ASSERT_NE(passed, nullptr);
  EXPECT_TRUE(passed->isJustPassed());
  EXPECT_NE(passed->gateAnimator(), nullptr) << "built from Template, which has the gate";
  EXPECT_TRUE(Shown(passed, "Passed"));
  EXPECT_FALSE(Shown(passed, "ButtonChallenge"));
  EXPECT_FALSE(Shown(passed, "Effect_Fog"));
  EXPECT_EQ(screen->entry(6)->gateAnimator(), nullptr) << "floors further down come from TemplatePassed";
  EXPECT_TRUE(Shown(screen->entry(8), "Effect_Fog")) << "the fog waits for the climb";
  EXPECT_FLOAT_EQ(screen->contentOffset(), 810.0f);

  std::vector<float> offsets;
  for (int i = 0; i < 80 && screen->climbing(); ++i) {
    Step(1, 0.05f);
    offsets.push_back(screen->contentOffset());
  }
  EXPECT_FALSE(screen->climbing());
  const double gate = TriggerTime("Tower_7/FloorScene", "OpenGate");
  const double fog = TriggerTime("Tower_8/Effect_Fog", "ClearFog");
  ASSERT_GE(gate, 0.0);
  ASSERT_GE(fog, 0.0);
  // A second after the screen opened (within the frames its scene takes to load).
  EXPECT_GE(gate - mShownAt, 1.0);
  EXPECT_LE(gate - mShownAt, 1.0 + 3 * kFrame);
  // 1.5 s of gate, then 405 units at 400 a second.
  EXPECT_NEAR(fog - gate, 1.5 + 405.0 / 400.0, 0.12);
  EXPECT_FLOAT_EQ(screen->contentOffset(), 405.0f);
  EXPECT_TRUE(std::is_sorted(offsets.rbegin(), offsets.rend())) << "the list only climbs";
  EXPECT_EQ(UISystemBattleEntrance2::mChapter, 6000008) << "the entrance opened after the fog";
  EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::ChallengeTower);
  EXPECT_EQ(UISystemBattleEntrance2::mSubData, 0);
  EXPECT_EQ(UISystemBattleEntrance2::mTeamID, 210);
  EXPECT_FALSE(UISystemBattleEntrance2::mAllowSwitchTeam);
  EXPECT_TRUE(UISystemBattleEntrance2::mAllowedFactions.empty()) << "the main tower takes every faction";
}

// Back from a defeat towards the team entry: no climb; the next floor's fog is gone at
// once and its team entry opens half a second later, not before; the floors step aside
// while it is open and come back when it closes.
TEST_F(ChallengeTowerScreenTest, ADefeatTowardsTheEntranceReopensItHalfASecondLater) {
  SetFloors({7, 0, 0, 0, 0});
  Animator::ClearRecords();
  Tower* screen = Open(0, true, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->climbing());
  EXPECT_FALSE(Shown(screen->entry(8), "Effect_Fog"));
  EXPECT_FLOAT_EQ(screen->contentOffset(), 405.0f);
  EXPECT_EQ(UISystemBattleEntrance2::mChapter, 0) << "not before 0.5 s";
  Step(4, 0.1f);
  EXPECT_EQ(UISystemBattleEntrance2::mChapter, 6000008);
  EXPECT_LT(TriggerTime("", "OpenGate"), 0.0);

  // The floors step aside while the team entry is open and come back when it closes.
  UISystemBattleEntrance2* entrance = UISystem::Get<UISystemBattleEntrance2>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_GE(TriggerTime("ChallengeTower", "TransitionOut"), 0.0);
  Animator::ClearRecords();
  entrance->OnButtonClose();
  Step(2);
  EXPECT_GE(TriggerTime("ChallengeTower", "TransitionIn"), 0.0) << "back when the team entry closes";
}

// A faction tower takes its own factions; one whose victories are used up says so and
// prepares nothing; its remaining victories show beside the list.
TEST_F(ChallengeTowerScreenTest, AFactionTowerTakesItsFactionsAndRefusesAtItsVictoryLimit) {
  const std::array<std::vector<int16_t>, 5> factions = {{{}, {1}, {2}, {3}, {5, 4}}};
  for (int16_t kind = 1; kind <= 4; ++kind) EXPECT_EQ(ChallengeTowerFloors::AllowedFactions(kind), factions[kind]);

  // No victory limit set: none may count.
  SetFloors({20, 3, 0, 0, 0}, {0, 0, 0, 0, 0});
  Tower* screen = Open(1, false, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject().GetComponentAt<Text>("VictoriesLimitTips/Text")->text(), "Left 0/0");
  Tower::Entry* next = screen->entry(4);
  ASSERT_NE(next, nullptr);
  screen->PressChallenge(*next);
  Step();
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->gameObject().GetComponentAt<Text>("Window/TextField")->text().find("No more victories today"),
            std::string::npos);
  EXPECT_EQ(UISystemBattleEntrance2::mChapter, 0) << "nothing prepared";
}

}  // namespace challenge_tower_screen_tests
