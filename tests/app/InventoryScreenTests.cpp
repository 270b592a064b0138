// The inventory's first states drawn by the real client, each against its golden at
// 640x360: reached as a player reaches it, from the inventory button of the resource
// panel's bonus menu, over the sample account's gear with a few more pieces, shards,
// chests and materials; then its Resource tab.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace inventory_screen_goldens {

// Unworn weapons and armour beside the sample account's worn ones, a gem, gear shards,
// two wooden chests and a few materials.
const std::string kHeld =
    "GearLoad records=[{mID=21 mKind=40101 mLevel=3}, {mID=22 mKind=50111}, {mID=23 mKind=60011}, "
    "{mID=24 mKind=40201}, {mID=25 mKind=50211 mLevel=5}, {mID=26 mKind=51311}, {mID=27 mKind=41101}, "
    "{mID=28 mKind=70100}]\n"
    "ShardLoad records=[{mID=32 mType=1002 mKind=40101 mAmount=12}]\n"
    "LootcrateLoad records=[{mKind=1 mAmount=2}]\n";

const std::string kOpenInventory =
    "--tap 850:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand "
    "--tap 900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/Inventory ";

TEST(InventoryScreenTest, GearTabFirstStateMatchesItsGolden) {
  TempFolder folder("inventory-transcript");
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap + kOpenInventory, "Inventory",
                      "inventory_first_state", LoginWith(folder, kHeld));
}

// The Resource tab a moment after its tap, once its grid has faded in. The picture is
// taken at a fixed frame, where the hub's banner behind the window may show another of
// its banners (it turns on its own timer from when its images arrived): the tolerance
// covers that strip of the hub.
TEST(InventoryScreenTest, ResourceTabMatchesItsGolden) {
  TempFolder folder("inventory-resource-transcript");
  const ClientRun run = RunClient("--frames 1200 --await-network --random-seed 3 " + kLoginTap + kOpenInventory +
                                      "--tap 1050:Canvas/Inventory/Window/TabBar/Tab7 --size 640x360 --screenshots '" +
                                      (folder / "screens") + "' --every 1200",
                                  LoginWith(folder, kHeld));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden((folder / "screens") + "/frame-001200.png", "inventory_resource_tab",
                             {.channel = 8, .pixels = 1500});
}

}  // namespace inventory_screen_goldens
