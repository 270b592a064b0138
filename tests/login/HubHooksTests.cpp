// The hooks the hub installs for the battle libraries: a chapter battle asks the
// campaign, Xeno and guild campaign caches whether its chapter was cleared before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/modes/BattleModeHooks.h"
#include "hub/HubComponents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/Table.h"

namespace {

class HubHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleModeHooks::Reset();
    // Two campaign chapters of catalog 1 and a paralogue chapter.
    ChapterLayoutTable().Load(
        "1001 1 b s l p c 1\n"
        "1002 1 b s l p c 1\n"
        "2001001 2 b s l p c 1\n",
        false);
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
  }
  void TearDown() override {
    BattleModeHooks::Reset();
    Table::ClearAll();
  }

  Engine engine;
};

TEST_F(HubHooksTest, ChapterBattlesAskTheCachesWhetherTheChapterWasCleared) {
  LogCapture log;
  InstallHubHooks();
  LocalPlayerTestAccess::account().mCurrentChapter = 1001;
  struct Case {
    int32_t chapter;
    bool cleared;
  };
  // Campaign chapters follow the account's progress; a chapter of another category needs
  // a record, and none is held.
  for (const Case& c : std::vector<Case>{{0, true}, {1001, true}, {1002, false}, {2001001, false}})
    EXPECT_EQ(BattleModeHooks::CampaignChapterCleared(c.chapter), c.cleared) << c.chapter;
  LocalPlayerTestAccess::account().mCurrentChapter = 1002;
  EXPECT_TRUE(BattleModeHooks::CampaignChapterCleared(1002));

  // Chapter 0 is cleared in every cache; a chapter without a record is not.
  EXPECT_TRUE(BattleModeHooks::XenoChapterCleared(0));
  EXPECT_FALSE(BattleModeHooks::XenoChapterCleared(3001));
  EXPECT_TRUE(BattleModeHooks::GuildChapterCleared(0));
  EXPECT_FALSE(BattleModeHooks::GuildChapterCleared(5));
  EXPECT_FALSE(log.Contains("cache installed")) << "every chapter question had its cache";
}

}  // namespace
