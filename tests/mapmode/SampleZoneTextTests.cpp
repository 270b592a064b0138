// The sample zone data texts as the modes load them, from the packed bundle "realmdesc"
// through the bundle manager: each mode's text is found and well formed, every zone lays
// out, each map is one connected grid whose connectors join neighbours both ways, with one
// start zone and one final boss zone; the Realm's map also holds the special zones and a
// zone of only a few rooms.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ABM.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "state/LocalRealm.h"
#include "support/TempFolder.h"

namespace {

class SampleZoneTextTest : public testing::Test {
 protected:
  void SetUp() override {
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
  }
  void TearDown() override {
    ABM::Clear();
    AppFolders::Reset();
  }

  Engine mEngine;
  TempFolder mPersistent{"sample-zone-text"};
};

TEST_F(SampleZoneTextTest, EachModesTextLoadsAsOneConnectedMapOfBuildableZones) {
  for (const std::string_view asset :
       {RealmZone::kZoneDataAsset, MazeZone::kZoneDataAsset, ExploreZone::kZoneDataAsset}) {
    SCOPED_TRACE(asset);
    MapZoneList list;
    ASSERT_TRUE(list.Load(asset));
    const std::vector<RealmZoneInfo>& zones = list.GetAllZoneInfo();
    ASSERT_GE(zones.size(), 4u);
    EXPECT_TRUE(list.GetMapInfo().has_value());

    std::set<int16_t> ids;
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const RealmZoneInfo& zone : zones) {
      SCOPED_TRACE(zone.mZoneId);
      EXPECT_TRUE(ids.insert(zone.mZoneId).second);
      EXPECT_TRUE(cells.insert({zone.mCoordinates.x, zone.mCoordinates.y}).second);
      EXPECT_EQ(zone.LayoutError(), std::nullopt);
      ZoneLayout layout;
      EXPECT_TRUE(layout.Build(zone));
      EXPECT_GE(layout.rooms().size(), 1u);
      EXPECT_LE(zone.mBaseLevel, zone.mMaxLevel);
      // Every connected side leads to the neighbour there, which leads back.
      for (const RealmZoneInfo& other : zones) {
        EXPECT_EQ(zone.IsAdjacentTo(other), other.IsAdjacentTo(zone)) << other.mZoneId;
      }
      const int sides = std::popcount(static_cast<uint32_t>(zone.mConnections));
      EXPECT_EQ(std::count_if(zones.begin(), zones.end(), [&](const RealmZoneInfo& o) { return zone.IsAdjacentTo(o); }),
                sides);
    }
    const auto starts = std::count_if(zones.begin(), zones.end(), [](const auto& z) { return z.isStartZone(); });
    const auto bosses = std::count_if(zones.begin(), zones.end(), [](const auto& z) { return z.isFinalBossZone(); });
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(bosses, 1);
    for (const auto& row : RealmZoneInfo::RunFloyd(zones)) {
      EXPECT_EQ(std::count(row.begin(), row.end(), -1), 0);  // every zone reaches every other
    }
  }
}

TEST_F(SampleZoneTextTest, TheRealmHoldsTheSpecialZonesAndASmallOne) {
  MapZoneList list;
  ASSERT_TRUE(list.Load(RealmZone::kZoneDataAsset));
  const std::vector<RealmZoneInfo>& zones = list.GetAllZoneInfo();
  const auto any = [&](auto test) { return std::any_of(zones.begin(), zones.end(), test); };
  EXPECT_TRUE(any([](const RealmZoneInfo& z) { return z.isReviveZone(); }));
  EXPECT_TRUE(any([](const RealmZoneInfo& z) { return z.isTreasureZone(); }));
  EXPECT_TRUE(any([](const RealmZoneInfo& z) { return z.mSize.x % 2 == 1 || z.mSize.y % 2 == 1; }));
  EXPECT_TRUE(any([](const RealmZoneInfo& z) { return z.mSize.x >= 100 && z.mSize.y >= 100; }));
  // An ordinary zone with so few rooms that encounters can outnumber them.
  EXPECT_TRUE(any([](const RealmZoneInfo& z) {
    ZoneLayout layout;
    return !ZoneLayout::ChooseBuilder(z) && layout.Build(z) && layout.rooms().size() <= 3;
  }));
}

}  // namespace

namespace {

// A whole zone from the sample data: its environment, body, terrain and atmosphere.
TEST_F(SampleZoneTextTest, ASampleZoneIsBuiltWholeFromItsEnvironment) {
  MapZoneList list;
  ASSERT_TRUE(list.Load(RealmZone::kZoneDataAsset));
  const RealmZoneInfo& info = list.GetAllZoneInfo().front();
  LocalRealm::saveState().mPlayerSpecificSeed = 5;
  GameObject* root = GameObject::Create("Zone");
  RealmZone* zone = root->AddComponent<RealmZone>();
  ASSERT_TRUE(zone->Setup(nullptr, info));
  ASSERT_NE(zone->environmentInfo(), nullptr);
  EXPECT_FLOAT_EQ(zone->blockLength(), zone->environmentInfo()->blockLength);
  ASSERT_NE(zone->terrain().groundLayer(), nullptr);
  EXPECT_EQ(zone->terrain().groundLayer()->dimension(), info.mSize);
  EXPECT_NE(root->Find("Ground"), nullptr);
  EXPECT_NE(zone->colliderObject(), nullptr);
  EXPECT_NE(zone->propMaterial(), nullptr);

  // Built again (a zone reset): one ground layer, one atmosphere at most.
  ASSERT_TRUE(zone->Setup(nullptr, info));
  int grounds = 0, atmospheres = 0;
  for (int i = 0; i < root->childCount(); ++i) {
    const GameObject* child = root->GetChild(i);
    grounds += child->name() == "Ground" ? 1 : 0;
    atmospheres += child == zone->atmosphereObject() ? 1 : 0;
  }
  EXPECT_EQ(grounds, 1);
  EXPECT_LE(atmospheres, 1);
  Object::DestroyImmediate(root);
  LocalRealm::ClearAll();
}

}  // namespace
