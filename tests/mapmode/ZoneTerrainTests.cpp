// The terrain of a zone: block kinds along the noise, the elevation rule, the pool of
// block objects streamed by the camera with its per-column run and shadow mesh, props and
// decorations, the environment assets of the sample bundle and the zone's atmosphere.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ZoneDescriptors.h"
#include "core/ABM.h"
#include "core/PerlinNoise.h"
#include "mapmode/BlockLayer.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/RealmAtmosphere.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/ZoneTerrain.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundle.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/ModelAsset.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/RenderSettings.h"
#include "platform/SeededRandom.h"
#include "platform/TemplateAsset.h"
#include "render/RenderComponents.h"
#include "support/TempFolder.h"

namespace {

using BlockList = std::vector<std::shared_ptr<const RealmBlockInfo>>;
using PropList = std::vector<std::shared_ptr<const RealmPropInfo>>;

// Builds a block kind around a cube of edge 2, the same length that MakeEnv gives its blocks. Left
// at their defaults, the lists make a kind that grows no props or decorations, and odds of 0 leave
// props on raised and sunken cells too.
std::shared_ptr<RealmBlockInfo> MakeBlock(const std::string& name, PropList props = {}, PropList decorations = {},
                                          std::vector<int32_t> weights = {}, float odds = 0.0f) {
  auto block = std::make_shared<RealmBlockInfo>(name);
  block->mesh = Mesh::Cube(2.0f);
  block->growableProps = std::move(props);
  block->growableDecorations = std::move(decorations);
  block->decorationWeights = std::move(weights);
  block->oddsOfNoPropWhenRaisedOrLowered = odds;
  return block;
}

// Turns (weight, blocks) pairs into an environment's groups, in the order given, which is the
// order in which the weight line is walked. The pairs come by value so that the block lists can be
// moved out. Prop and water materials stay unset; tests that need prop materials pass mMaterials
// instead.
std::shared_ptr<RealmEnvironmentInfo> MakeEnv(std::vector<std::pair<int32_t, BlockList>> groups) {
  auto env = std::make_shared<RealmEnvironmentInfo>("Test_Environment");
  env->blockLength = 2.0f;
  // With a height of 1, a cell's mElevation reads directly as a number of steps, which the
  // elevation test relies on.
  env->blockHeight = 1.0f;
  env->blockMaterial = std::make_shared<Material>("M_Block");
  env->blockShadowMaterial = std::make_shared<Material>("M_BlockShadow");
  for (auto& [weight, blocks] : groups) env->blockGroups.push_back({"g", std::move(blocks), weight});
  return env;
}

// A descriptor's empty grid with the columns [west, east) walkable over the whole height.
ZoneLayout StripLayout(int32_t width, int32_t height, int32_t west, int32_t east, int32_t waterDepth) {
  // The seed is set, so layout.random() yields the same stream for each layout built with the same
  // arguments.
  RealmZoneInfo info = Descriptor(width, height, 4242);
  info.mWaterDepth = waterDepth;
  // Start 0 and range 1 open the whole weight line to the noise, so no group is cut off by the
  // descriptor.
  info.mEnvironmentBlockSegmentStart = 0.0f;
  info.mEnvironmentBlockSegmentRange = 1.0f;
  ZoneLayout layout;
  layout.Prepare(info);
  // The strip is filled before the support maps are generated, so that whatever they derive from
  // the cells, such as distances to the walkable ones, takes the strip into account.
  layout.FillWalkable(west, east, 0, height);
  layout.GenerateSupportMaps();
  return layout;
}

}  // namespace

// Shared setting of the terrain tests: an engine, the sample bundle read from the source tree, a
// zone object to build under and the terrain itself. SetUp and TearDown also reset the
// process-wide state (noise, random source, render settings), so that a test doesn't depend on
// which ones ran before it.
class ZoneTerrainTest : public testing::Test {
 protected:
  void SetUp() override {
    // Component types are registered before the bundle is read, since the atmosphere templates in
    // it carry a RealmAtmosphere.
    RegisterMapModeComponents();
    PerlinNoise::Clear();
    // The engine's random source gets a set seed. It is separate from the SeededRandom that
    // Generate passes on, from which the layout and terrain draw.
    Random::Install(std::make_shared<XorShiftRandom>(77));
    mBundle = AssetBundle::LoadFromFile(std::filesystem::path(GAME_SOURCE_DIR) / "data/StreamingAssets/realmenv");
    ASSERT_TRUE(mBundle);
    mSample = RealmEnvironmentInfo::Read(*mBundle, "Realm_Environment_01", &mProblems);
    ASSERT_TRUE(mSample);
    // A tree and a tuft are borrowed from set places in the sample: the first prop of group 0's
    // first block and the first decoration of group 1's first block. Rearranging the sample's
    // groups changes these, and emptying either list makes the indexing invalid.
    mTree = mSample->blockGroups[0].blocks[0]->growableProps[0];
    mTuft = std::const_pointer_cast<RealmEnvironmentInfo>(mSample)->blockGroups[1].blocks[0]->growableDecorations[0];
    mZone = GameObject::Create("Zone");
    // The order is that of the Materials members: block, prop, prop shadow.
    mMaterials = {std::make_shared<Material>("M_Block (zone)"), std::make_shared<Material>("M_Prop (zone)"),
                  std::make_shared<Material>("M_Shadow (zone)")};
  }

  void TearDown() override {
    // The terrain goes before the bundle, because its objects use meshes and models that
    // Unload(true) takes away along with the bundle.
    mTerrain.Clear();
    // TearDown also runs when an assertion in SetUp failed, so the bundle may be null here.
    if (mBundle) mBundle->Unload(true);
    Random::Install(nullptr);
    PerlinNoise::Clear();
    RenderSettings::Reset();
  }

  // Builds the terrain under mZone. Callers mostly pass the layout's own generator, so the
  // terrain's draws go on from where the layout's ended; env may be null, in which case no ground
  // layer appears.
  void Generate(const ZoneLayout& layout, std::shared_ptr<const RealmEnvironmentInfo> env, SeededRandom& rng) {
    mTerrain.GenerateBlocks(layout, std::move(env), mMaterials, rng, *mZone);
  }

  // Straight down from 50 above (0, 0, centreZ), showing 20 units of z and more than
  // 35 of x on the default 16:9 screen.
  Camera* TopDownCamera(float centreZ) {
    GameObject* object = GameObject::Create("Camera");
    object->transform().SetPosition({0.0f, 50.0f, centreZ});
    // A quarter turn about X takes the forward axis +Z to -Y and the up axis to +Z, so the height
    // of the screen runs along the zone's z.
    object->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The size is half the height: 10 units on either side of centreZ, and 10 * 16 / 9 = 17.8 on
    // either side of x = 0.
    camera->SetOrthographicSize(10.0f);
    return camera;
  }

  // Declared first and therefore destroyed last, after the terrain and the assets that the later
  // members hold.
  Engine mEngine;
  std::shared_ptr<AssetBundle> mBundle;
  std::shared_ptr<const RealmEnvironmentInfo> mSample;
  std::vector<std::string> mProblems;
  std::shared_ptr<const RealmPropInfo> mTree;
  std::shared_ptr<const RealmPropInfo> mTuft;
  // Not owned: SetUp creates it anew in the engine and nothing here deletes it.
  GameObject* mZone = nullptr;
  ZoneTerrain::Materials mMaterials;
  ZoneTerrain mTerrain;
};

TEST_F(ZoneTerrainTest, SampleEnvironmentsLoadWholeFromTheBundle) {
  for (int32_t kind = 1; kind <= 5; ++kind) {
    const std::string name = RealmEnvironmentInfo::AssetName(kind);
    SCOPED_TRACE(name);
    std::vector<std::string> problems;
    auto env = RealmEnvironmentInfo::Read(*mBundle, name, &problems);
    ASSERT_TRUE(env);
    // The streamed text is evaluated on failure alone, when the list has an entry, so front() is
    // valid there.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(env->blockMaterial && env->propMaterial && env->propShadowMaterial && env->blockShadowMaterial &&
                env->waterMaterial);
    EXPECT_GT(env->totalGroupWeight(), 0);
    for (const auto& group : env->blockGroups) {
      ASSERT_FALSE(group.blocks.empty());
      for (const auto& block : group.blocks) {
        EXPECT_TRUE(block->mesh && !block->mesh->vertices().empty()) << block->name();
        for (const auto& prop : block->growableProps) EXPECT_TRUE(prop && prop->model) << block->name();
      }
    }
    ASSERT_TRUE(env->atmosphereCollection);
    ASSERT_EQ(env->atmosphereCollection->collection.size(), 3u);
    for (const auto& entry : env->atmosphereCollection->collection) {
      ASSERT_TRUE(entry.atmosphere);
      // Templates are instantiated rather than just looked up, which shows that their components
      // can really be created from the data.
      GameObject* made = Instantiate(entry.atmosphere->get(), mZone);
      EXPECT_TRUE(made && made->GetComponent<RealmAtmosphere>()) << entry.atmosphere->name();
    }
  }
  // The number is padded to two digits, so 3 becomes 03, while longer numbers such as 123 are kept
  // whole.
  EXPECT_EQ(RealmEnvironmentInfo::AssetName(3), "Realm_Environment_03");
  EXPECT_EQ(RealmEnvironmentInfo::AssetName(123), "Realm_Environment_123");
}

TEST_F(ZoneTerrainTest, NamesFromTheDataAreBundleKeysOnly) {
  // A single dot inside a name is accepted; the refused names below are empty or hold two dots in
  // a row, a slash, a backslash, a colon or a line break.
  for (const char* good : {"Prop_Tree", "Realm_Environment_01", "block.grass"})
    EXPECT_TRUE(RealmEnvironmentInfo::IsBundleKey(good)) << good;
  for (const char* bad : {"", "..", "../Prop_Tree", "a..b", "realmenv/Prop_Tree", "a\\b", "C:x", "a\nb"})
    EXPECT_FALSE(RealmEnvironmentInfo::IsBundleKey(bad)) << bad;

  // An environment naming its pieces through paths: each refused and reported, the rest read.
  TempFolder folder("realmenv-names");
  const std::filesystem::path root = std::filesystem::path(folder.path()) / "realmenv";
  std::filesystem::create_directories(root);
  // The stream is a temporary, so it is closed at the end of the statement and the file is
  // complete before the bundle reads it.
  const auto write = [&](const std::string& file, const std::string& text) { std::ofstream(root / file) << text; };
  // A bundle can be a plain folder whose index.json gives the name, type and file of its assets;
  // Env and Block are the two names that can be found here.
  write("index.json", R"({"assets": [{"name": "Env", "type": "dataasset", "file": "Env.json"},
                                     {"name": "Block", "type": "dataasset", "file": "Block.json"}]})");
  write("Env.json", R"({"blockMaterial": "../M_Block", "blockGroups": [{"weight": 2, "blocks": ["../Block", "Block"]}],
                        "atmosphereCollection": "x/Atmospheres"})");
  write("Block.json", R"({"mesh": "..", "growableProps": ["a/b"]})");
  auto bundle = AssetBundle::LoadFromFile(root);
  ASSERT_TRUE(bundle);
  std::vector<std::string> problems;
  auto env = RealmEnvironmentInfo::Read(*bundle, "Env", &problems);
  // Unloading comes before the checks: what was read is held by env and the list of problems, so
  // both stay readable without the bundle.
  bundle->Unload(true);
  ASSERT_TRUE(env);
  EXPECT_FALSE(env->blockMaterial);
  EXPECT_FALSE(env->atmosphereCollection);
  // The group itself survives although both of its blocks were dropped, so code that picks blocks
  // has to cope with an empty list.
  ASSERT_EQ(env->blockGroups.size(), 1u);
  EXPECT_TRUE(env->blockGroups[0].blocks.empty());  // "Block" names its model as ".."
  // The reports are joined into one string, so the checks depend neither on their order nor on how
  // many there are.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_NE(all.find("\"../M_Block\" is not an asset name"), std::string::npos) << all;
  EXPECT_NE(all.find("\"../Block\" is not an asset name"), std::string::npos) << all;
  EXPECT_NE(all.find("\"x/Atmospheres\" is not an asset name"), std::string::npos) << all;
  EXPECT_NE(all.find("\"..\" is not an asset name"), std::string::npos) << all;
}

TEST_F(ZoneTerrainTest, AMissingEnvironmentIsLoggedOnceAndGivesNothing) {
  // Which names were already reported is remembered beyond a single test. It is cleared here so
  // that the first Load does report, and again below so that later tests start without the memory.
  RealmEnvironmentInfo::ResetReported();
  LogCapture log;
  EXPECT_FALSE(RealmEnvironmentInfo::Load(9));  // no bundle manager: no "realmenv"
  EXPECT_FALSE(RealmEnvironmentInfo::Load(9));
  int reports = 0;
  // Each comparison adds 0 or 1, so other log lines don't disturb the count.
  for (const auto& entry : log.Entries()) reports += entry.message.find("Realm_Environment_09") != std::string::npos;
  EXPECT_EQ(reports, 1);
  RealmEnvironmentInfo::ResetReported();

  // A zone without its environment builds no terrain.
  ZoneLayout layout = StripLayout(10, 10, 4, 6, 0);
  // With a null environment the layout is valid but no ground layer is made, so callers must check
  // groundLayer() before they use it.
  Generate(layout, nullptr, layout.random());
  EXPECT_FALSE(mTerrain.groundLayer());
}

TEST_F(ZoneTerrainTest, PickBlockWalksTheDescriptorsSegmentOfTheWeightLine) {
  auto a = MakeBlock("A"), b = MakeBlock("B"), c = MakeBlock("C");
  // Weights 3 and 2 make a line of total T = 5: values 0 to 2 belong to A's group, 3 and 4 to the
  // group of B and C. The noise, from -1 to 1, is spread over the descriptor's segment of that
  // line and wraps at T. Noise 0.5 lies three quarters along, 0.75 * 5 = 3.75, which counts as 3.
  auto env = MakeEnv({{3, {a}}, {2, {b, c}}});
  struct Case {
    float start, range;
    double perlin;
    int group;  // -1: nothing
    // How many numbers the pick takes from the generator: none if the group has a single block,
    // one if it must choose between two.
    int draws;
  } cases[] = {
      {0.0f, 1.0f, -1.0, 0, 0},  // v = 0
      {0.0f, 1.0f, 1.0, 0, 0},   // v = T, which wraps to 0
      {0.0f, 1.0f, 0.5, 1, 1},   // v = 3: the second group, one of its two blocks drawn
      {0.4f, 0.2f, 1.0, 1, 1},   // start 2, span 1
      {0.8f, 0.4f, 1.0, 0, 0},   // start 4, span 2: v = 6 wraps to 1
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.start << " " << k.range << " " << k.perlin);
    RealmZoneInfo info;
    info.mEnvironmentBlockSegmentStart = k.start;
    info.mEnvironmentBlockSegmentRange = k.range;
    // Two generators start from the same seed. The expected one is advanced by the stated number
    // of draws, and if the next values agree, the pick consumed just that many. An extra or
    // missing draw would shift everything drawn afterwards in a zone.
    SeededRandom rng(5), expected(5);
    auto picked = ZoneTerrain::PickBlock(*env, info, k.perlin, rng);
    ASSERT_TRUE(picked);
    if (k.group == 0) {
      EXPECT_EQ(picked, a);
    } else {
      EXPECT_TRUE(picked == b || picked == c);
    }
    for (int i = 0; i < k.draws; ++i) expected.Next();
    EXPECT_EQ(rng.Next(), expected.Next());
  }
  RealmZoneInfo info;
  info.mEnvironmentBlockSegmentRange = 1.0f;
  // Three ways of having nothing to pick: groups whose weights add up to 0, no groups, and a
  // weighted group without blocks.
  for (const auto& broken : {MakeEnv({{0, {a}}, {0, {b}}}), MakeEnv({}), MakeEnv({{2, {}}})}) {
    SeededRandom rng(5), expected(5);
    EXPECT_FALSE(ZoneTerrain::PickBlock(*broken, info, 1.0, rng));
    EXPECT_EQ(rng.Next(), expected.Next());  // nothing drawn
  }
}

TEST_F(ZoneTerrainTest, OnlyCellsTwoAwayFromThePathsRiseOrSinkAndTheWaterHidesTheDeep) {
  // Depth 0 is a zone without water, where sunken cells all stay in sight; depth 2 hides those at
  // least two steps down.
  for (int32_t depth : {0, 2}) {
    SCOPED_TRACE(depth);
    ZoneLayout layout = StripLayout(40, 40, 18, 22, depth);
    auto env = MakeEnv({{1, {MakeBlock("A", {mTree})}}});
    Generate(layout, env, layout.random());
    const BlockLayer& ground = *mTerrain.groundLayer();
    EXPECT_FLOAT_EQ(ground.elevation(), -1.0f);
    int deep = 0, shallow = 0;
    for (int32_t x = 0; x < 40; ++x) {
      for (int32_t y = 0; y < 40; ++y) {
        const BuildingBlock& b = ground.block(x, y);
        // The strip covers columns 18 to 21 over the full height. Columns 17 and 22 are thus one
        // cell away and stay level, while column 16, two away, may differ by one step.
        const int32_t d = layout.DistanceToWalkable(x, y);
        const float h = b.mElevation;  // block height 1: in steps
        if (d <= 1) {
          EXPECT_EQ(h, 0.0f) << x << "," << y;
          EXPECT_TRUE(b.mVisible) << x << "," << y;
          continue;
        }
        EXPECT_EQ(h, std::round(h));
        // The bound grows with the distance from the path: at d = 2 a cell is off by at most 1
        // step, at d = 5 by at most 4, so the ground can't jump right beside a walkable cell.
        EXPECT_LE(std::abs(h), static_cast<float>(d - 1)) << x << "," << y;
        if (h <= -2.0f) ++deep;
        if (h == -1.0f) ++shallow;
        // With depth 2, a cell at -1 remains visible and one at -2 is hidden, so the limit itself
        // counts as under water.
        EXPECT_EQ(b.mVisible, depth == 0 || h > -2.0f) << x << "," << y << " h " << h;
      }
    }
    // Without sunken cells of both sorts, the visibility check above could pass without testing
    // anything.
    EXPECT_GT(deep, 0);  // the rule is seen at work
    EXPECT_GT(shallow, 0);
    mTerrain.Clear();
  }
}

TEST_F(ZoneTerrainTest, TheSameDescriptorAndSeedGiveTheSameTerrain) {
  // What must repeat from one build to the next. The defaulted comparison is exact, floats
  // included, since equal draws have to give equal values and not merely close ones.
  struct Cell {
    std::string kind, prop;
    float elevation;
    bool visible, noProp;
    int32_t seed;
    bool operator==(const Cell&) const = default;
  };
  const auto build = [&](int32_t randomSeed) {
    Random::Install(std::make_shared<XorShiftRandom>(randomSeed));  // the engine's draws do not matter
    // The noise keeps state between calls; clearing it makes the second build start from the same
    // point as the first.
    PerlinNoise::Clear();
    RealmZoneInfo info = Descriptor(40, 40, 90210);
    info.mWaterDepth = 2;
    // The segment runs from 0.1 to 0.9 of the weight line, wide enough to reach more than one of
    // the sample's groups, as checked at the end.
    info.mEnvironmentBlockSegmentStart = 0.1f;
    info.mEnvironmentBlockSegmentRange = 0.8f;
    ZoneLayout layout;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda returns
    // the cells.
    EXPECT_TRUE(layout.Build(info));
    Generate(layout, mSample, layout.random());
    std::vector<Cell> cells;
    for (int32_t x = 0; x < 40; ++x) {
      for (int32_t y = 0; y < 40; ++y) {
        const BuildingBlock& b = mTerrain.groundLayer()->block(x, y);
        const auto& props = b.mRefBlock->growableProps;
        // The prop is derived from the cell's seed modulo the number of props: seed 7 with 3 props
        // gives index 1. A kind without props is recorded as an empty name, which also avoids a
        // modulo by zero.
        cells.push_back({b.mRefBlock->name(),
                         props.empty() ? "" : props[static_cast<size_t>(b.mSeed) % props.size()]->name(), b.mElevation,
                         b.mVisible, b.mNoProp, b.mSeed});
      }
    }
    mTerrain.Clear();
    return cells;
  };
  const auto first = build(1);
  // The two builds differ just in the engine's random seed, so a terrain draw taken from the wrong
  // source would show up here.
  EXPECT_EQ(first, build(2));
  std::set<std::string> kinds;
  for (const Cell& c : first) kinds.insert(c.kind);
  EXPECT_GT(kinds.size(), 1u);  // the noise walks across more than one group
}

TEST_F(ZoneTerrainTest, ATotalWeightOfZeroKeepsTheDrawsAndPlacesNothing) {
  // Odds of 0.5 bring the no-prop rule into play. A draw made in one run but not in the other
  // would shift the seeds and elevations of the cells that follow.
  auto block = MakeBlock("A", {mTree}, {}, {}, 0.5f);
  std::vector<std::pair<int32_t, float>> withBlocks, withNone;
  // The same layout is built twice, once with a block to place and once with a total weight of 0,
  // where no kind can be picked.
  for (int32_t weight : {1, 0}) {
    ZoneLayout layout = StripLayout(24, 24, 10, 12, 0);
    Generate(layout, MakeEnv({{weight, {block}}}), layout.random());
    auto& out = weight ? withBlocks : withNone;
    for (int32_t x = 0; x < 24; ++x)
      for (int32_t y = 0; y < 24; ++y)
        out.push_back({mTerrain.groundLayer()->block(x, y).mSeed, mTerrain.groundLayer()->block(x, y).mElevation});
    if (weight == 0) {
      Camera* camera = TopDownCamera(0.0f);
      mTerrain.Tick(camera);
      // Even with the camera over the middle of the zone, cells without a kind take no object from
      // the pool.
      for (const BlockInstance& instance : mTerrain.groundLayer()->pool()) EXPECT_FALSE(instance.mTransform);
      BlockLayer& ground = *mTerrain.groundLayer();
      // Asking directly gives null as well, both for a cell without a kind and for one outside the
      // grid.
      EXPECT_FALSE(ground.UpdateAssignInstance(3, 3, ground.BlockPosition(3, 3)));
      EXPECT_FALSE(ground.UpdateAssignInstance(24, 0, glm::vec3(0.0f)));  // outside the grid
      // Releasing a cell outside the grid must do nothing; the test merely has to get past this
      // call.
      ground.ReleaseBlockInstance(-1, 0);
    }
    mTerrain.Clear();
  }
  EXPECT_EQ(withBlocks, withNone);
}

TEST_F(ZoneTerrainTest, ThePoolHoldsAtMost360AndReusesItsObjectsUnderTheirSlotNames) {
  // 20 by 20 makes 400 cells, 40 more than the pool of 360 can serve.
  ZoneLayout layout = StripLayout(20, 20, 8, 10, 0);
  Generate(layout, MakeEnv({{1, {MakeBlock("A", {mTree})}}}), layout.random());
  BlockLayer& ground = *mTerrain.groundLayer();
  int assigned = 0;
  GameObject* slot5 = nullptr;
  for (int32_t x = 0; x < 20; ++x) {
    for (int32_t y = 0; y < 20; ++y) {
      GameObject* object = ground.UpdateAssignInstance(x, y, ground.BlockPosition(x, y));
      assigned += object != nullptr;
      // The sixth object handed out belongs to slot 5, as slots are counted from 0 and given out
      // in order.
      if (assigned == 6 && !slot5) slot5 = object;
      // In scan order the cell number is x * 20 + y. Cell (17, 19) is number 359 and gets the last
      // slot; (18, 0) is number 360 and gets null.
      EXPECT_EQ(object != nullptr, x * 20 + y < BlockLayer::maxOnScreen);
    }
  }
  EXPECT_EQ(assigned, BlockLayer::maxOnScreen);
  EXPECT_EQ(ground.root()->childCount(), BlockLayer::maxOnScreen);
  ASSERT_TRUE(slot5);
  EXPECT_EQ(slot5->name(), "_5");
  EXPECT_EQ(ground.block(0, 5).mInstanceIndex, 5);
  EXPECT_TRUE(ground.block(0, 5).mProp);  // a blocked edge cell: level, with its prop

  ground.ReleaseBlockInstance(0, 5);
  EXPECT_EQ(ground.block(0, 5).mInstanceIndex, -1);
  EXPECT_FALSE(ground.block(0, 5).mProp);
  EXPECT_EQ(slot5->childCount(), 0);                                                    // its prop went at once
  // Cell (19, 19) was refused while the pool was full. With slot 5 free again it gets the very
  // object that cell (0, 5) gave back, under the same name.
  EXPECT_EQ(ground.UpdateAssignInstance(19, 19, ground.BlockPosition(19, 19)), slot5);  // the freed slot, same object
  EXPECT_EQ(slot5->name(), "_5");
  EXPECT_EQ(ground.block(19, 19).mInstanceIndex, 5);
  EXPECT_EQ(ground.pool()[5].mNeutralPosition, ground.BlockPosition(19, 19));
  // One release made room for one block, so the next request finds the pool full again.
  EXPECT_FALSE(ground.UpdateAssignInstance(19, 18, ground.BlockPosition(19, 18)));
  // The count is unchanged: a released block's object stays under the root for reuse instead of
  // being destroyed and made anew.
  EXPECT_EQ(ground.root()->childCount(), BlockLayer::maxOnScreen);
}

TEST_F(ZoneTerrainTest, EachColumnIsOneRunAndBlocksPastItAreReleasedUntested) {
  // 16 columns by 20 rows, the camera over the northern half: rows 0 to 10 lie within the
  // view's margin, row 11 is the first outside it.
  ZoneLayout layout = StripLayout(16, 20, 7, 9, 0);
  auto block = MakeBlock("A", {mTree}, {mTuft}, {1});
  Generate(layout, MakeEnv({{1, {block}}}), layout.random());
  BlockLayer& ground = *mTerrain.groundLayer();
  // Row 15 is given objects by hand, beyond where the scan of a column will stop. The tick must
  // take them back although it doesn't test those blocks against the view.
  for (int32_t x = 0; x < 16; ++x) ground.UpdateAssignInstance(x, 15, ground.BlockPosition(x, 15));
  Camera* camera = TopDownCamera(10.0f);
  mTerrain.Tick(camera, 1.0f / 60.0f);
  // In each of the 16 columns, rows 0 to 10 pass and row 11 fails, which ends the run: 12 tests
  // per column, 192 in all. Testing row 15 as well would raise the count.
  EXPECT_EQ(ground.frustumTestsLastTick(), 16 * 12);
  for (int32_t x = 0; x < 16; ++x) {
    for (int32_t y = 0; y < 20; ++y) {
      const BuildingBlock& b = ground.block(x, y);
      // This covers row 15 too, whose objects must be gone by now.
      EXPECT_EQ(b.mInstanceIndex >= 0, y <= 10) << x << "," << y;
      if (b.mInstanceIndex < 0) continue;
      // A walkable cell never grows a prop; every cell here grows a decoration.
      if (layout.IsWalkable(x, y)) {
        EXPECT_FALSE(b.mProp) << x << "," << y;
      } else {
        EXPECT_EQ(static_cast<bool>(b.mProp), !b.mNoProp) << x << "," << y;
      }
      EXPECT_TRUE(b.mDecoration) << x << "," << y;
    }
  }
  // A block that stays in view keeps its object, prop and decoration.
  const BuildingBlock& kept = ground.block(3, 4);
  const int32_t slot = kept.mInstanceIndex;
  GameObject* decoration = kept.mDecoration.Get();
  // The camera hasn't moved, so this tick must leave the assignments alone; releasing and
  // reassigning would give a new decoration even if the slot happened to match.
  mTerrain.Tick(camera, 1.0f / 60.0f);
  EXPECT_EQ(kept.mInstanceIndex, slot);
  EXPECT_EQ(kept.mDecoration.Get(), decoration);
}

// The view rectangle only spares tests: over a large zone seen from many poses (some
// reaching the horizon, where every cell is tested), every block gets the same slot as a
// full scan gives it, frame after frame, at a cost that does not grow with the zone.
TEST_F(ZoneTerrainTest, TheViewRectangleStreamsExactlyAsTheFullScanDoes) {
  RealmZoneInfo info = Descriptor(100, 100, 9090);
  info.mEnvironmentBlockSegmentRange = 1.0f;
  // Two layouts from one descriptor, because generating a terrain advances the layout's generator.
  // Sharing one would give the second terrain other draws and so another ground.
  ZoneLayout culledLayout, fullLayout;
  ASSERT_TRUE(culledLayout.Build(info));
  ASSERT_TRUE(fullLayout.Build(info));
  Generate(culledLayout, mSample, culledLayout.random());
  ZoneTerrain full;
  GameObject* fullZone = GameObject::Create("FullZone");
  full.GenerateBlocks(fullLayout, mSample, mMaterials, fullLayout.random(), *fullZone);
  BlockLayer& culled = *mTerrain.groundLayer();
  BlockLayer& scanned = *full.groundLayer();
  // This layer tests without the view rectangle and serves as the reference for the other.
  scanned.SetCullByViewRect(false);

  GameObject* eye = GameObject::Create("Camera");
  Camera* camera = eye->AddComponent<Camera>();
  camera->SetFieldOfView(60.0f);
  struct Pose {
    glm::vec3 at;
    float pitch, yaw;
  };
  std::vector<Pose> poses;
  // The 24 poses cross the zone from corner towards corner, x from -90 to 90, rising from 12 to
  // 32, while the yaw turns in steps of 15 degrees from 0 to 345.
  for (int i = 0; i < 24; ++i) {
    const float t = static_cast<float>(i) / 23.0f;
    poses.push_back(
        {{-90.0f + 180.0f * t, 12.0f + 20.0f * t, -90.0f + 160.0f * t}, 60.0f, 15.0f * static_cast<float>(i)});
  }
  poses.push_back({{0.0f, 8.0f, 0.0f}, 10.0f, 0.0f});    // the horizon in view
  poses.push_back({{0.0f, 30.0f, 0.0f}, -20.0f, 0.0f});  // looking up
  poses.push_back({{0.0f, 30.0f, 0.0f}, 89.0f, 45.0f});  // straight down
  int culledTests = 0, fullTests = 0, assigned = 0;
  for (const Pose& pose : poses) {
    // The pitch is applied first and the yaw then turns the tilted camera about the vertical axis;
    // the other order would roll the view.
    eye->transform().SetPosition(pose.at);
    eye->transform().SetRotation(glm::angleAxis(glm::radians(pose.yaw), glm::vec3(0.0f, 1.0f, 0.0f)) *
                                 glm::angleAxis(glm::radians(pose.pitch), glm::vec3(1.0f, 0.0f, 0.0f)));
    mTerrain.Tick(camera);
    full.Tick(camera);
    culledTests += culled.frustumTestsLastTick();
    fullTests += scanned.frustumTestsLastTick();
    for (int32_t x = 0; x < 100; ++x) {
      for (int32_t y = 0; y < 100; ++y) {
        // Comparing slots is stricter than comparing visibility, since a slot depends on the order
        // of earlier assignments and releases. The first mismatch ends the test, as later poses
        // build on the state it leaves.
        ASSERT_EQ(culled.block(x, y).mInstanceIndex, scanned.block(x, y).mInstanceIndex)
            << "cell " << x << "," << y << " at pose " << pose.at.x << "," << pose.at.z;
        assigned += culled.block(x, y).mInstanceIndex >= 0 ? 1 : 0;
      }
    }
    // The free slots must agree as well, or the two layers would drift apart at a later pose.
    EXPECT_EQ(culled.poolAvailable(), scanned.poolAvailable());
  }
  // Summed over all poses, this makes sure that the comparison didn't just match empty views.
  EXPECT_GT(assigned, 1000);
  EXPECT_LT(culledTests * 3, fullTests);
  // TearDown clears mTerrain alone, so this second terrain is cleared here, while the engine and
  // the bundle still exist.
  full.Clear();
}

TEST_F(ZoneTerrainTest, TheShadowMeshHasAQuadPerSlotUnderItsObject) {
  ZoneLayout layout = StripLayout(16, 20, 7, 9, 0);
  Generate(layout, MakeEnv({{1, {MakeBlock("A")}}}), layout.random());
  BlockLayer& ground = *mTerrain.groundLayer();
  mTerrain.Tick(TopDownCamera(10.0f));
  const std::shared_ptr<Mesh>& mesh = ground.blockShadowMesh();
  ASSERT_TRUE(mesh);
  // The mesh is sized for the full pool whatever is in view: 360 slots with 4 vertices make 1440,
  // and with 6 indices 2160.
  ASSERT_EQ(mesh->vertices().size(), 1440u);
  ASSERT_EQ(mesh->uv().size(), 1440u);
  ASSERT_EQ(mesh->triangles(0).size(), 2160u);
  EXPECT_TRUE(mesh->dynamic());
  EXPECT_EQ(mesh->bounds().extents(), glm::vec3(4999.5f));
  EXPECT_EQ(ground.blockShadowObject()->name(), "_BlockShadow");
  EXPECT_EQ(ground.blockShadowObject()->GetComponent<MeshRenderer>()->materials()[0]->name(), "M_BlockShadow");
  // Slot 7 starts at vertex 4 * 7 = 28 and at index 6 * 7 = 42. Its two triangles share the
  // diagonal from 28 to 30.
  const std::vector<uint32_t> quad7 = {28, 29, 30, 28, 30, 31};
  EXPECT_EQ(std::vector<uint32_t>(mesh->triangles(0).begin() + 42, mesh->triangles(0).begin() + 48), quad7);
  // Vertex 30 is the third corner of slot 7, the one towards +x and +z.
  EXPECT_EQ(mesh->uv()[30], glm::vec2(1.0f, 1.0f));

  // Half the block length of 2, widened by 1.7: the quad reaches 1.7 units from the centre on each
  // side, past the block's own edge at 1.
  const float d = 2.0f * 0.5f * 1.7f;
  // The quad follows the object's actual position, not the cell's coordinates, so it moves along
  // when the block does.
  const glm::vec3 p = ground.pool()[7].mTransform->transform().position();
  const glm::vec3 expected[] = {{p.x - d, p.y + 0.01f, p.z - d},
                                {p.x - d, p.y + 0.01f, p.z + d},
                                {p.x + d, p.y + 0.01f, p.z + d},
                                {p.x + d, p.y + 0.01f, p.z - d}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh->vertices()[28 + i], expected[i]);
  // 16 x 11 blocks in view: the slots past them have no object and a collapsed quad.
  EXPECT_FALSE(ground.pool()[176].mTransform);
  // Slot 176 starts at vertex 704. With its four corners in one point the quad has no area and
  // draws nothing, so the index list needn't change with the number of blocks.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh->vertices()[4 * 176 + i], glm::vec3(0.0f));
  EXPECT_TRUE(ground.pool()[175].mTransform);
}

TEST_F(ZoneTerrainTest, PropsTurnTheirBodyAndKeepTheShadowWithItsOwnMaterial) {
  ASSERT_TRUE(mTree->model);
  // A copy, so that the changes below don't reach the sample's own tree.
  auto rock = std::make_shared<RealmPropInfo>(*mTree);
  rock->rightAngleRotation = true;
  // A range with equal ends makes the random scale predictable.
  rock->scaleRange = {0.5f, 0.5f};
  // The turn is random, so it is tried 20 times to meet different angles.
  for (int i = 0; i < 20; ++i) {
    GameObject* prop =
        ZoneTerrain::InstantiateProp(*rock, *mZone, {0.0f, 1.02f, 0.0f}, mMaterials.prop, mMaterials.propShadow);
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->transform().localScale(), glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(prop->transform().localPosition().y, 1.02f);
    GameObject* body = prop->Find("Body");
    GameObject* shadow = prop->Find("Shadow");
    ASSERT_TRUE(body && shadow);
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->materials()[0], mMaterials.prop);
    EXPECT_EQ(shadow->GetComponent<MeshRenderer>()->materials()[0], mMaterials.propShadow);
    // The body alone is turned; the shadow keeps the identity rotation.
    EXPECT_EQ(shadow->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float yaw = glm::degrees(glm::angle(body->transform().localRotation()));
    // The remainder by 90 must be about zero. Adding 0.01 first keeps rounding from spoiling it: a
    // yaw of 89.995 becomes 90.005 and leaves 0.005, where it would otherwise leave nearly 90.
    EXPECT_NEAR(std::fmod(yaw + 0.01f, 90.0f), 0.01f, 0.02f) << yaw;
  }
  // A block kind without props grows none on its blocked cells.
  ZoneLayout layout = StripLayout(10, 10, 4, 6, 0);
  Generate(layout, MakeEnv({{1, {MakeBlock("Bare")}}}), layout.random());
  BlockLayer& ground = *mTerrain.groundLayer();
  ASSERT_TRUE(ground.UpdateAssignInstance(0, 0, ground.BlockPosition(0, 0)));
  EXPECT_FALSE(ground.block(0, 0).mProp);
}

TEST_F(ZoneTerrainTest, TheAtmosphereIsDrawnFromTheTypesLeftAndApplied) {
  auto collection = std::make_shared<RealmAtmosphereCollection>("Test");
  // The templates may be null here, as Draw returns the entry and the checks look at its type
  // alone.
  collection->collection = {{RealmAtmosphereType::SunnyFlat, nullptr, 1},
                            {RealmAtmosphereType::SunsetOrange, nullptr, 3},
                            {RealmAtmosphereType::Overcast, nullptr, 2}};
  const std::vector<RealmAtmosphereType> noSunset = {RealmAtmosphereType::SunsetOrange};
  for (int32_t seed = 1; seed <= 20; ++seed) {
    SeededRandom rng(seed), expected(seed);
    const auto* drawn = collection->Draw(noSunset, rng);
    ASSERT_TRUE(drawn);
    // Without the sunset, weights 1 and 2 remain, a total of 3. A draw of 0 falls to SunnyFlat, 1
    // and 2 to Overcast; the sunset's weight of 3 must not count.
    EXPECT_EQ(drawn->type, expected.Next(0, 3) < 1 ? RealmAtmosphereType::SunnyFlat : RealmAtmosphereType::Overcast);
    EXPECT_EQ(rng.Next(), expected.Next());
  }
  const std::vector<RealmAtmosphereType> all = {RealmAtmosphereType::SunnyFlat, RealmAtmosphereType::SunsetOrange,
                                                RealmAtmosphereType::Overcast};
  const std::vector<RealmAtmosphereType> onlySunny = {RealmAtmosphereType::SunsetOrange, RealmAtmosphereType::Overcast};
  RealmAtmosphereCollection empty("Empty");
  SeededRandom rng(3), expected(3);
  // With all types excluded, or none in the collection, the result is null and the generator is
  // left untouched, which the comparison after the next draw confirms.
  EXPECT_FALSE(collection->Draw(all, rng));
  EXPECT_FALSE(empty.Draw({}, rng));
  EXPECT_EQ(collection->Draw(onlySunny, rng)->type, RealmAtmosphereType::SunnyFlat);  // a total of 1: no draw
  EXPECT_EQ(rng.Next(), expected.Next());

  // The zone's step with the sample collection: the sunset is all that is left.
  GameObject* sun = GameObject::Create("Sun");
  // The light isn't handed to SetupZoneAtmosphere but takes the atmosphere's colour and intensity
  // below, so it must exist before that call.
  Light* light = sun->AddComponent<Light>();
  auto propMaterial = std::make_shared<Material>("M_Prop (zone)");
  SeededRandom individual(8);
  const std::vector<RealmAtmosphereType> noDay = {RealmAtmosphereType::SunnyFlat, RealmAtmosphereType::Overcast};
  GameObject* atmosphere =
      SetupZoneAtmosphere(mSample->atmosphereCollection.get(), noDay, individual, *mZone, propMaterial.get());
  ASSERT_TRUE(atmosphere);
  EXPECT_EQ(atmosphere->parent(), mZone);
  const RealmAtmosphere* values = atmosphere->GetComponent<RealmAtmosphere>();
  EXPECT_EQ(light->color(), values->lightColor);
  EXPECT_FLOAT_EQ(light->intensity(), 0.9f);
  EXPECT_EQ(RenderSettings::ambientSkyColor(), values->ambientSky);
  EXPECT_EQ(RenderSettings::ambientEquatorColor(), values->ambientEquator);
  EXPECT_EQ(RenderSettings::ambientGroundColor(), values->ambientGround);
  // Besides the scene's lighting, the atmosphere writes its specular values into the zone's prop
  // material that was passed in.
  EXPECT_EQ(propMaterial->GetColor("_SpecularColor"), values->propSpecularColor);
  EXPECT_FLOAT_EQ(propMaterial->GetFloat("_SpecularIntensity"), values->propSpecularIntensity);
  // Nothing drawn: nothing made, the lighting left as it is.
  RenderSettings::Reset();
  EXPECT_FALSE(SetupZoneAtmosphere(mSample->atmosphereCollection.get(), all, individual, *mZone, propMaterial.get()));
  EXPECT_EQ(RenderSettings::ambientSkyColor(), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));

  // An atmosphere takes its effect with it, wherever the effect lives.
  GameObject* effect = GameObject::Create("Effect");
  // The reference turns false once the object is destroyed, whereas the raw pointer would dangle.
  Ref<GameObject> effectRef(effect);
  // The effect was created on its own and isn't a child of the atmosphere, so destroying the
  // hierarchy alone wouldn't remove it.
  atmosphere->GetComponent<RealmAtmosphere>()->childEffect = effectRef;
  Object::DestroyImmediate(atmosphere);
  // One engine step passes before the check, which leaves room for a destruction put off to the
  // step.
  mEngine.Step(1.0f / 60.0f);
  EXPECT_FALSE(effectRef);
}

// Through the bundle manager, as a zone's Setup loads it from the packed sample.
TEST(ZoneEnvironmentBundleTest, EverySampleKindLoadsThroughTheBundleManager) {
  // This test doesn't use the fixture: it brings its own engine and registers the components
  // itself, before the bundles are loaded.
  Engine engine;
  TempFolder persistent("realmenv-abm");
  RegisterPlatformComponents();
  RegisterMapModeComponents();
  RegisterRenderComponents();
  // Missing names are reported once, so a report remembered from an earlier test could keep a
  // failure here out of the log.
  RealmEnvironmentInfo::ResetReported();
  // Both folders are set before the manager starts: the packed sample is read from the source
  // tree, while persistent data goes to a temporary folder.
  AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
  AppFolders::SetPersistentDataPath(persistent.path());
  (void)GameObject::Create("Managers")->AddComponent<ABM>();
  ABM::StartUp();
  {
    LogCapture log;
    for (int32_t kind = 1; kind <= 5; ++kind) EXPECT_TRUE(RealmEnvironmentInfo::Load(kind)) << kind;
    // Loading must also be quiet: one entry at Warning or above fails the test even if all kinds
    // came back.
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;
  }
  // The manager, the folders and the reported names outlive this test, so they are put back by
  // hand.
  ABM::Clear();
  AppFolders::Reset();
  RealmEnvironmentInfo::ResetReported();
}

namespace {

// Ticks the terrain from its update, as a zone does, while the camera pans north.
class TerrainTicker : public Component {
 public:
  // Neither pointer is owned, and Update uses both unchecked, so they must be set before the
  // engine's first step.
  ZoneTerrain* terrain = nullptr;
  Camera* camera = nullptr;

 protected:
  void Update() override {
    // The camera moves before the tick, so the terrain streams for the position of this frame.
    // Over 40 frames that adds up to 20 units of x and 60 of z.
    camera->transform().SetPosition(camera->transform().position() + glm::vec3(0.5f, 0.0f, 1.5f));
    terrain->Tick(camera, 1.0f / 60.0f);
  }
};

}  // namespace

TEST_F(ZoneTerrainTest, BlocksStreamInAndOutWhileTheEngineSteps) {
  RealmZoneInfo info = Descriptor(40, 40, 48271);
  info.mWaterDepth = 1;
  info.mEnvironmentBlockSegmentRange = 1.0f;
  ZoneLayout layout;
  ASSERT_TRUE(layout.Build(info));
  Generate(layout, mSample, layout.random());
  // The ticker sits on the zone's object, so blocks are created and released in the middle of the
  // engine's update and not between steps.
  auto* ticker = mZone->AddComponent<TerrainTicker>();
  ticker->terrain = &mTerrain;
  // Starting at z = -30, the camera ends at z = 30 after 40 frames.
  ticker->camera = TopDownCamera(-30.0f);
  const BlockLayer& ground = *mTerrain.groundLayer();
  // Counts the blocks holding a pool slot in rows from up to but not including to, across all
  // columns.
  const auto heldInRows = [&](int32_t from, int32_t to) {
    int n = 0;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = from; y < to; ++y) n += ground.block(x, y).mInstanceIndex >= 0;
    return n;
  };
  for (int frame = 0; frame < 40; ++frame) {
    mEngine.Step(1.0f / 60.0f);
    if (frame == 0) {
      EXPECT_GT(heldInRows(30, 40), 0);  // the south in view first
      EXPECT_EQ(heldInRows(0, 10), 0);
    }
    int held = 0;
    for (int32_t x = 0; x < 40; ++x) {
      for (int32_t y = 0; y < 40; ++y) {
        const BuildingBlock& b = ground.block(x, y);
        if (b.mInstanceIndex < 0) {
          // A block without a slot must have lost its prop and decoration too; one left behind
          // would have no object to hang from.
          ASSERT_FALSE(b.mProp);
          ASSERT_FALSE(b.mDecoration);
          continue;
        }
        ++held;
        GameObject* object = ground.pool()[static_cast<size_t>(b.mInstanceIndex)].mTransform.Get();
        ASSERT_TRUE(object);
        // A slot in use must be marked as taken, otherwise it could be handed to a second block.
        ASSERT_FALSE(ground.poolAvailable()[static_cast<size_t>(b.mInstanceIndex)]);
        GameObject* prop = b.mProp.Get();
        // Having no prop is fine, but an existing one must hang from its own block's object, not
        // from that of the slot's previous holder.
        ASSERT_TRUE(!prop || prop->parent() == object);
        // Blocks hidden under the water must not use up slots of the pool.
        ASSERT_TRUE(b.mVisible);
      }
    }
    ASSERT_LE(held, BlockLayer::maxOnScreen);
    ASSERT_LE(ground.root()->childCount(), BlockLayer::maxOnScreen + 1);  // the pool and the shadow
  }
  // At the end the southern rows must have given back all their slots, which shows that blocks are
  // released as well as assigned.
  EXPECT_EQ(heldInRows(30, 40), 0);  // then the north
  EXPECT_GT(heldInRows(0, 10), 0);
}
