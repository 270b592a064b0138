// The campaign path of a catalog, built from the sample bundles: where the player stands
// and which chapters are marked for a next chapter's index, the map colour by the
// account's progress, the light effect, and a catalog without a layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "hub/CampaignChapterLayout.h"
#include "hub/HubComponents.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/PlatformComponents.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/Golden.h"
#include "support/SampleTables.h"
#include "support/TempFolder.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

void LoadTable(std::string_view asset, const std::string& text) {
  for (const auto& table : TableRegistry::CreateAll())
    if (table->assetname() == asset) table->Load(text, false);
}

class CampaignChapterLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterUIFrameworkComponents();
    RegisterUIWidgetsComponents();
    RegisterHubComponents();
    Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Resources");
    LoadSampleTables();
    // Catalog 1 with seven chapters, chapters 2 and 5 major, in sunlight.
    std::string chapters;
    for (int i = 1; i <= 7; ++i)
      chapters +=
          std::to_string(1000 + i) + " 1 stages/campaign_1 campaign_1 layout_1001 progression_1001 camera_1001 1\n";
    LoadTable("ChapterLayoutData", chapters);
    LoadTable("CampaignCatalogData", "1 1 campaign_catalog_name_1 1 2 5\n");
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("ABM")->AddComponent<ABM>();
    ABM::StartUp();
    mParent = GameObject::Create("ChapterRoot");
    mParent->AddComponent<RectTransform>()->SetSizeDelta({420.0f, 300.0f});
  }
  void TearDown() override {
    ABM::Clear();
    AppFolders::Reset();
    Resources::Clear();
    Table::ClearAll();
  }

  CampaignChapterLayout* Generate() {
    CampaignChapterLayout* layout = CampaignChapterLayout::Generate(1, mParent);
    EXPECT_NE(layout, nullptr);
    return layout;
  }

  Engine engine;
  TempFolder mPersistent{"campaign-layout"};
  GameObject* mParent = nullptr;
};

glm::vec2 PositionOf(GameObject* object) { return object->GetComponent<RectTransform>()->anchoredPosition(); }

TEST_F(CampaignChapterLayoutTest, ThePlayerStandsAtTheNextChapterAndTheStretchAheadIsMarked) {
  CampaignChapterLayout* layout = Generate();
  ASSERT_NE(layout, nullptr);
  const std::vector<glm::vec2>& positions = layout->nodePositions();
  ASSERT_EQ(positions.size(), 5u) << "the sample path has five places";
  GameObject* nodesRoot = layout->gameObject().Find("NodesRoot");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(nodesRoot->GetChild(i)->activeSelf()) << "placeholder " << i;

  struct Node {
    int position;
    bool major;
    bool cleared;
  };
  struct Case {
    int index;
    int player;
    std::vector<Node> nodes;  // in position order
  };
  // Five places read from the last to the first: index i stands at p = 0 when
  // i mod 5 is 0, else 5 - i mod 5; place q stands for index i + p - q.
  const Case cases[] = {
      // Index 5 at place 0; indexes 4 to 1 behind it: only the major 2, cleared.
      {5, 0, {{3, true, true}}},
      // Index 6 at place 4; index 7 ahead at place 3; 8 to 10 are past the catalog's end.
      {6, 4, {{3, false, false}}},
      // Index 3 at place 2: 5 (major) and 4 ahead, 2 (major) behind and cleared, 1 not shown.
      {3, 2, {{0, true, false}, {1, false, false}, {3, true, true}}},
      // Every chapter cleared: index 0 at place 0 and nothing marked.
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    layout->Refresh(c.index, 101);
    engine.Step(1.0f / 30.0f);
    const CampaignChapterLayout::PlayerNode& player = layout->playerNode();
    EXPECT_EQ(PositionOf(player.mRoot.Get()), positions[static_cast<size_t>(c.player)]);
    EXPECT_EQ(player.mProgression->text(), "1-" + std::to_string(c.index));
    ASSERT_EQ(layout->chapterNodes().size(), c.nodes.size());
    std::vector<Node> shown;
    for (const CampaignChapterLayout::ChapterNode& node : layout->chapterNodes()) {
      int at = -1;
      for (size_t q = 0; q < positions.size(); ++q)
        if (PositionOf(node.mRoot.Get()) == positions[q]) at = static_cast<int>(q);
      const bool cleared = node.mMajor && node.mClearedFlag->activeSelf() && !node.mNotClearedFlag->activeSelf();
      if (node.mMajor) {
        EXPECT_NE(node.mClearedFlag->activeSelf(), node.mNotClearedFlag->activeSelf());
      }
      shown.push_back({at, node.mMajor, cleared});
    }
    std::sort(shown.begin(), shown.end(), [](const Node& a, const Node& b) { return a.position < b.position; });
    for (size_t i = 0; i < c.nodes.size(); ++i) {
      EXPECT_EQ(shown[i].position, c.nodes[i].position) << i;
      EXPECT_EQ(shown[i].major, c.nodes[i].major) << i;
      EXPECT_EQ(shown[i].cleared, c.nodes[i].cleared) << i;
    }
    // Old nodes go with each refresh; the placeholders stay hidden.
    int live = 0;
    for (int i = 0; i < nodesRoot->childCount(); ++i) live += nodesRoot->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(live, static_cast<int>(c.nodes.size()));
  }
  EXPECT_EQ(CampaignChapterLayout::PlayerPosition(12, 5), 3);
  EXPECT_EQ(CampaignChapterLayout::PlayerPosition(1, 1), 0);
}

TEST_F(CampaignChapterLayoutTest, TheMapTakesTheColourStepOfTheNextChapterAndTheCatalogsLight) {
  CampaignChapterLayout* layout = Generate();
  ASSERT_NE(layout, nullptr);
  RawImage* map = layout->gameObject().GetComponent<RawImage>();
  // Steps start at 1001, 1004 and 1008 (the sample colours); a chapter past the catalog
  // (no next chapter) reaches no step and changes nothing.
  LocalPlayerTestAccess::account().mCurrentChapter = 1006;  // next 1007: step 1
  layout->Refresh(7, 101);
  ASSERT_NE(layout->mapMaterial(), nullptr);
  EXPECT_EQ(map->material(), layout->mapMaterial());
  EXPECT_EQ(layout->mapMaterial()->GetFloat("_Hue", -1.0f), 0.0f);

  LoadTable("ChapterLayoutData", "1001 1 a b c d e 1\n1008 1 a b c d e 1\n1009 1 a b c d e 1\n");
  LocalPlayerTestAccess::account().mCurrentChapter = 1008;  // next 1009: step 2, the same copy
  const Material* copy = layout->mapMaterial().get();
  layout->Refresh(9, 101);
  EXPECT_EQ(layout->mapMaterial().get(), copy);
  EXPECT_EQ(layout->mapMaterial()->GetFloat("_Hue", -1.0f), 99.0f);

  LocalPlayerTestAccess::account().mCurrentChapter = 1009;  // no next chapter: step -1
  layout->Refresh(0, 101);
  EXPECT_EQ(map->material().get(), copy) << "no step keeps the material";

  LocalPlayerTestAccess::account().mCurrentChapter = 0;  // next 1001: step 0
  layout->Refresh(1, 101);
  EXPECT_FALSE(map->hasCustomMaterial());
  EXPECT_EQ(layout->mapMaterial(), nullptr) << "the copy goes with step 0";

  // The sun of catalog 1 under the effect root, switched with the hub's effects; the
  // avatar row's picture on the marker.
  GameObject* effects = layout->gameObject().Find("EffectRoot");
  ASSERT_EQ(effects->childCount(), 1);
  EXPECT_EQ(effects->GetChild(0)->name(), "E_CastleSunlight(Clone)");
  layout->SetEffectsActive(false);
  EXPECT_FALSE(effects->activeSelf());
  RawImage* avatar = layout->playerNode().mAvatar.Get();
  EXPECT_EQ(avatar->texture(), "icons/avatar/avatar_101");
  layout->playerNode().mAvatar->SetTexture(std::string("kept"));
  CampaignChapterLayout::PlayerNode(layout->playerNode()).SetAvatar(99999);
  EXPECT_EQ(avatar->texture(), "kept") << "an avatar without a row leaves the picture";
}

TEST_F(CampaignChapterLayoutTest, ACatalogWithoutALayoutYieldsNoneAndSaysWhich) {
  LogCapture log;
  EXPECT_EQ(CampaignChapterLayout::Generate(42, mParent), nullptr);
  bool named = false;
  for (const LogCapture::Entry& e : log.Entries())
    named |= e.level == LogLevel::Error && e.message.find("42") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(mParent->childCount(), 0);
}

}  // namespace
