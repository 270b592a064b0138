// The rounds of a Xarena series as the client's battle screens connect them: a fought round
// that leaves the series open shows the terse round header, which goes on to the next
// round when it has played; a round with an empty side is settled without a fight and the
// series goes on after its pause; a round with both sides fades out, raises the battle
// entrance and loads the battle scenes with the Xarena mode's.

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeXarena.h"
#include "battle/screens/UISystemBattleResultTerse.h"
#include "battle/screens/XarenaRounds.h"
#include "model/PawnBattleInfoAggregation.h"
#include "platform/Scene.h"
#include "support/TempFolder.h"

namespace {

// A round whose battle stays where it is.
class HeldXarenaRound : public BattleModeXarena {
 public:
  void SpawnPlayerPawns() override {}

 protected:
  void Update() override {}
};

// A team of one member per hero id; no ids: an empty team.
BattlePersistentInfo::Team TeamOf(const std::vector<int32_t>& ids) {
  BattlePersistentInfo::Team team;
  for (const int32_t id : ids) {
    auto member = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    member->mPawnInstance.mID = id;
    member->mPawnInstance.mKind = 101;
    team.push_back(member);
  }
  return team;
}

class EntranceProbe : public Component {
 public:
  void Awake() override { Events::Subscribe(EventEnum::BattleEntrance, this, &EntranceProbe::OnEntrance); }
  void OnEntrance() { ++heard; }
  int heard = 0;
};

class XarenaRoundsTest : public ResultScreenTest {
 protected:
  XarenaRoundsTest() {
    ComponentRegistry::Register<HeldXarenaRound>("HeldXarenaRound");
    // The battle scenes as markers; the round header's and the fade's scenes as the client
    // has them.
    std::ofstream(scenes / "Battle.json") << R"({"roots":[{"name":"BattleMark"}]})";
    std::ofstream(scenes / "BattleModeXarena.json") << R"({"roots":[]})";
    for (const char* scene : {"BattleResultTerse.json", "Loading.json"})
      std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR "/data/Scenes") / scene, scenes / scene);
    SceneManager::SetSceneRoot(scenes.path());
    listener = SceneManager::AddSceneLoadedListener([this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    GameObject* kept = GameObject::Create("Probe");
    SceneManager::KeepAcrossScenes(kept);
    probe = kept->AddComponent<EntranceProbe>();
    BattleEntranceHooks::exitCastleSession = [this] { ++castleExits; };
    BattleModeXarena::ClearStaticData();
  }
  ~XarenaRoundsTest() override {
    SceneManager::RemoveListener(listener);
    BattleEntranceHooks::exitCastleSession = nullptr;
    BattleModeXarena::ClearStaticData();
  }

  TempFolder scenes{"xarena-rounds"};
  int listener = 0;
  std::vector<std::string> loaded;
  EntranceProbe* probe = nullptr;
  int castleExits = 0;
};

TEST_F(XarenaRoundsTest, ALostRoundThenAnUnfoughtWinLeadThroughTheHeaderToTheLastRoundsBattle) {
  BattlePersistentInfo::SetBattleInfo(BattleMode::Xarena, 0);
  BattlePersistentInfo::SetPlayerTeams(std::vector{TeamOf({31}), TeamOf({32}), TeamOf({33})});
  BattlePersistentInfo::SetEnemyTeams(std::vector{TeamOf({41}), TeamOf({}), TeamOf({43})});
  // Round 0 is under way: the attack screen started it.
  ASSERT_TRUE(BattlePersistentInfo::StartNextRound());
  auto* round = GameObject::Create("Round")->AddComponent<HeldXarenaRound>();
  Step();

  round->End(BattleResult::Defeat);
  ASSERT_TRUE(StepUntil([] { return UISystem::Get<UISystemBattleResultTerse>() != nullptr; }, 10))
      << "the round's header opens";
  EXPECT_EQ(UISystemBattleResultTerse::storedResult(), BattleResult::Defeat);
  EXPECT_EQ(probe->heard, 0) << "nothing goes on while the header plays";

  // The header plays (2.8 s), goes on to round 1, whose rival team is empty: won without a
  // fight; after the pause round 2 fades out and loads its battle.
  ASSERT_TRUE(StepUntil([this] { return !loaded.empty() && loaded.back() == XarenaRounds::kModeScene; }, 200));
  EXPECT_EQ(BattleModeXarena::results(),
            (std::array{BattleResult::Defeat, BattleResult::Victory, BattleResult::Undecided}));
  EXPECT_EQ(BattlePersistentInfo::Round(), 2);
  EXPECT_EQ(probe->heard, 1) << "the battle entrance is raised for the fought round only";
  EXPECT_EQ(castleExits, 1);
  // The header, the fade (its scene) over the load, then the battle scenes.
  EXPECT_EQ(loaded, (std::vector<std::string>{"BattleResultTerse", "Loading", "Battle", "BattleModeXarena"}));
}

}  // namespace
