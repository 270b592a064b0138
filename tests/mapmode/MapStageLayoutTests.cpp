// The stage layout of the map modes' battles on its shipped template: the markers laid
// along the approach from the party's footprint to the enemy's room (straight ahead and
// diagonal), spawns of other teams listed but left alone, no skirmish zone, no approach
// (nothing moved, the battle still starts), a party on the room centre; and the battle
// finding the derived layout as its stage layout.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/BattleComponents.h"
#include "battle/BattleStatics.h"
#include "battle/PlayerSpawn.h"
#include "battle/SkirmishZone.h"
#include "battle/StageProgression.h"
#include "core/CoreComponents.h"
#include "mapmode/MapStageLayout.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Template.h"

namespace {

// A mode whose party and engaged enemy are given by the test; none answers false.
class TestStageLayout : public MapStageLayout {
 public:
  // What a layout built from data answers.
  static inline std::optional<std::pair<glm::vec3, glm::vec3>> sDataApproach;
  std::optional<std::pair<glm::vec3, glm::vec3>> approach = sDataApproach;

 protected:
  bool Approach(glm::vec3& footprint, glm::vec3& roomCenter) const override {
    if (!approach) return false;
    footprint = approach->first;
    roomCenter = approach->second;
    return true;
  }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class MapStageLayoutTest : public ::testing::Test {
 protected:
  MapStageLayoutTest() {
    RegisterCoreComponents();
    RegisterBattleComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    BattleStatics::Clear();
  }
  ~MapStageLayoutTest() override { BattleStatics::Clear(); }

  // The shipped layout object with the test's layout component; started by the next step.
  TestStageLayout* Build() {
    root = Instantiate(Resources::Load("Prefabs/MapMode/MapStageLayout"));
    EXPECT_NE(root, nullptr);
    return root ? root->AddComponent<TestStageLayout>() : nullptr;
  }
  GameObject* At(const char* path) const { return root->Find(path); }
  glm::vec3 PositionOf(const char* path) const { return At(path)->transform().position(); }
  glm::vec3 ForwardOf(const char* path) const { return At(path)->transform().forward(); }

  Engine engine;
  GameObject* root = nullptr;
};

struct Approach {
  const char* name;
  glm::vec3 footprint, roomCenter;
  float partyYaw;  // degrees
};

TEST_F(MapStageLayoutTest, LaysTheMarkersAlongTheApproach) {
  const Approach cases[] = {
      // Straight north: the worked example.
      {"north", {0, 0, 0}, {0, 0, 20}, 0.0f},
      // North-east, off the origin.
      {"diagonal", {1, 0, 2}, {11, 0, 12}, 45.0f},
      // South-west, the yaw past 180 degrees.
      {"south-west", {10, 0, 10}, {-10, 0, -10}, -135.0f},
  };
  for (const Approach& c : cases) {
    SCOPED_TRACE(c.name);
    TestStageLayout* layout = Build();
    layout->approach = std::pair{c.footprint, c.roomCenter};
    engine.Step(0.1f);
    ASSERT_TRUE(layout->ready());
    const glm::vec3 d = glm::normalize(c.roomCenter - c.footprint);

    ExpectNear(PositionOf("Spawn_Player"), c.footprint + 3.0f * d, "party spawn");
    ExpectNear(PositionOf("Spawn_Enemy"), c.roomCenter + 5.0f * d, "enemy spawn");
    // The party faces the room, the enemies face back at the party.
    ExpectNear(ForwardOf("Spawn_Player"), d, "party facing");
    ExpectNear(ForwardOf("Spawn_Enemy"), -d, "enemy facing");
    const float yaw = At("Spawn_Player")->transform().eulerAngles().y;
    EXPECT_NEAR(std::remainder(yaw - c.partyYaw, 360.0f), 0.0f, 1e-3f);
    const float enemyYaw = At("Spawn_Enemy")->transform().eulerAngles().y;
    EXPECT_NEAR(std::remainder(enemyYaw - c.partyYaw - 180.0f, 360.0f), 0.0f, 1e-3f);

    ExpectNear(PositionOf("Zones/Skirmish1"), c.roomCenter, "skirmish zone");
    const glm::vec3 start = c.footprint - 10.0f * d;
    const glm::vec3 end = c.roomCenter + 15.0f * d;
    ExpectNear(PositionOf("Progression/Joint1"), start, "Joint1");
    ExpectNear(PositionOf("Progression/Joint2"), end, "Joint2");
    ExpectNear(PositionOf("Progression/Joint1/Control2"), end, "Control2 of Joint1");
    ExpectNear(PositionOf("Progression/Joint2/Control1"), start, "Control1 of Joint2");

    // The battle reads the spawns and a path built from the placed joints.
    ASSERT_NE(layout->GetSpawnForTeam(1), nullptr);
    EXPECT_EQ(&layout->GetSpawnForTeam(1)->gameObject(), At("Spawn_Player"));
    EXPECT_EQ(&layout->GetSpawnForTeam(2)->gameObject(), At("Spawn_Enemy"));
    StageProgression* path = layout->progression();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path, root->GetComponentAt<StageProgression>("Progression"));
    ExpectNear(path->Sample(0.0f), start, "path start");
    ExpectNear(path->Sample(1.0f), end, "path end");
    ExpectNear(path->Sample(0.5f), (start + end) * 0.5f, "path middle");
    Object::DestroyImmediate(root);
  }
}

TEST_F(MapStageLayoutTest, ListsSpawnsOfOtherTeamsWithoutMovingThem) {
  TestStageLayout* layout = Build();
  GameObject* third = GameObject::Create("Spawn_Third", root);
  third->transform().SetLocalPosition({7, 0, -4});
  third->AddComponent<PlayerSpawn>()->team = 3;
  layout->approach = std::pair{glm::vec3(0, 0, 0), glm::vec3(0, 0, 20)};
  engine.Step(0.1f);

  ExpectNear(third->transform().position(), {7, 0, -4}, "team 3 spawn");
  EXPECT_EQ(third->transform().eulerAngles().y, 0.0f);
  std::vector<int> teams;
  for (const auto& spawn : layout->spawns()) teams.push_back(spawn->team);
  EXPECT_EQ(teams, (std::vector<int>{1, 2, 3}));  // child order
  EXPECT_EQ(&layout->GetSpawnForTeam(3)->gameObject(), third);
}

TEST_F(MapStageLayoutTest, PlacesTheRestWithoutASkirmishZone) {
  TestStageLayout* layout = Build();
  // "Zones" kept, "Skirmish1" gone; then a "Skirmish1" without its component.
  Object::DestroyImmediate(At("Zones/Skirmish1"));
  GameObject* bare = GameObject::Create("Skirmish1", At("Zones"));
  bare->transform().SetLocalPosition({0, 0, -3});
  layout->approach = std::pair{glm::vec3(0, 0, 0), glm::vec3(0, 0, 20)};
  engine.Step(0.1f);

  EXPECT_TRUE(layout->ready());
  ExpectNear(bare->transform().position(), {0, 0, -3}, "not a skirmish zone");
  ExpectNear(PositionOf("Spawn_Player"), {0, 0, 3}, "party spawn");
  ExpectNear(PositionOf("Spawn_Enemy"), {0, 0, 25}, "enemy spawn");
  ExpectNear(PositionOf("Progression/Joint2"), {0, 0, 35}, "Joint2");
}

TEST_F(MapStageLayoutTest, WithoutAnApproachMovesNothingAndStillStartsTheBattle) {
  TestStageLayout* layout = Build();
  const glm::vec3 player = PositionOf("Spawn_Player");
  const glm::vec3 enemy = PositionOf("Spawn_Enemy");
  const glm::vec3 joint2 = PositionOf("Progression/Joint2");
  LogCapture log;
  engine.Step(0.1f);

  EXPECT_TRUE(layout->ready());
  EXPECT_TRUE(log.Contains("no party or engaged enemy"));
  ExpectNear(PositionOf("Spawn_Player"), player, "party spawn");
  ExpectNear(PositionOf("Spawn_Enemy"), enemy, "enemy spawn");
  ExpectNear(PositionOf("Progression/Joint2"), joint2, "Joint2");
  EXPECT_NE(layout->GetSpawnForTeam(1), nullptr);
  EXPECT_NE(layout->GetSpawnForTeam(2), nullptr);
  ASSERT_NE(layout->progression(), nullptr);
  EXPECT_TRUE(layout->progression()->initialised());
}

TEST_F(MapStageLayoutTest, APartyOnTheRoomCentreFacesNorthInsteadOfNaN) {
  TestStageLayout* layout = Build();
  layout->approach = std::pair{glm::vec3(4, 0, 4), glm::vec3(4, 0, 4)};
  engine.Step(0.1f);

  EXPECT_TRUE(layout->ready());
  ExpectNear(PositionOf("Spawn_Player"), {4, 0, 7}, "party spawn");
  ExpectNear(PositionOf("Spawn_Enemy"), {4, 0, 9}, "enemy spawn");
  ExpectNear(ForwardOf("Spawn_Enemy"), {0, 0, -1}, "enemy facing");
}

TEST_F(MapStageLayoutTest, TheBattleFindsTheDerivedLayout) {
  // As a map battle scene writes it: the battle on the layout object with the mode's
  // layout beside it.
  ComponentRegistry::Register<TestStageLayout>("TestStageLayout");
  TestStageLayout::sDataApproach = std::pair{glm::vec3(0, 0, 0), glm::vec3(0, 0, 20)};
  const auto scene = Template::Parse(R"({"template": "Prefabs/MapMode/MapStageLayout", "name": "BattleModeMap",
      "components": [{"type": "BattleStatics"}, {"type": "TestStageLayout"}]})",
                                     "map battle");
  root = Instantiate(scene);
  TestStageLayout::sDataApproach.reset();
  ASSERT_NE(root, nullptr);
  auto* layout = root->GetComponent<TestStageLayout>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(BattleStatics::stageLayout(), layout);
  engine.Step(0.1f);

  ASSERT_EQ(BattleStatics::stageLayout(), layout);
  EXPECT_TRUE(BattleStatics::stageLayout()->ready());
  const PlayerSpawn* party = BattleStatics::stageLayout()->GetSpawnForTeam(1);
  ASSERT_NE(party, nullptr);
  ExpectNear(party->transform().position(), {0, 0, 3}, "party spawn");
  // The skirmish zone woke after the registry and is registered with it.
  ASSERT_EQ(BattleStatics::skirmishes().size(), 1u);
  EXPECT_EQ(BattleStatics::skirmishes()[0].Get(), root->GetComponentAt<SkirmishZone>("Zones/Skirmish1"));
}

}  // namespace
