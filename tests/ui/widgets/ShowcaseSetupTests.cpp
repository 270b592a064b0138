// The developer screens' set-up over the packed sample bundles: the heroes it rates (the
// sample roster and any other) take the sample server's attribute scales, so that their
// power follows level and rarity as in a session.

#include "ui/widgets/ShowcaseSetup.h"

#include <filesystem>
#include <vector>

#include "WidgetFixture.h"
#include "core/ABM.h"
#include "model/PowerRatingHelper.h"
#include "platform/AppFolders.h"
#include "support/TempFolder.h"

namespace {

class ShowcaseSetupTest : public WidgetTest {
 protected:
  ShowcaseSetupTest() {
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    // As a developer screen starts: no server has sent a configuration.
    ServerReplication::SetOfflineModules(ServerReplication::PawnModule{}, ServerReplication::combatModule());
    ShowcaseSetup::OpenBundles(true);
  }
  ~ShowcaseSetupTest() override {
    ABM::Clear();
    AppFolders::Reset();
  }

  static float Rating(int32_t kind, int16_t rarity, int16_t level) {
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = kind;
    pi.mRarity = rarity;
    pi.mLevel = level;
    return PowerRatingHelper::GetPowerRatingOf(*LocalPlayer::AddPawn(pi));
  }

  TempFolder mPersistent{"showcase-setup"};
};

TEST_F(ShowcaseSetupTest, HeroPowerRisesWithLevelAndRarity) {
  for (int rarity = 1; rarity <= 10; ++rarity)
    EXPECT_FLOAT_EQ(ServerReplication::pawnModule().AttributeScale(rarity),
                    ShowcaseSetup::kSampleAttributeScales[rarity - 1]);
  struct Case {
    int32_t kind;
    int16_t rarity;
  };
  for (const Case c : {Case{101, 1}, Case{104, 3}, Case{109, 6}}) {
    std::vector<float> ratings;
    for (const int16_t level : {1, 17, 49}) ratings.push_back(Rating(c.kind, c.rarity, level));
    EXPECT_LT(ratings[0], ratings[1]) << "kind " << c.kind;
    EXPECT_LT(ratings[1], ratings[2]) << "kind " << c.kind;
    // The level-49 hero's attributes dwarf the fixed rates both levels share.
    EXPECT_GT(ratings[2], 3.0f * ratings[0]) << "kind " << c.kind;
    EXPECT_LT(ratings[2], Rating(c.kind, static_cast<int16_t>(c.rarity + 2), 49)) << "kind " << c.kind;
  }
}

}  // namespace
