// The held-item detail screens (the developer build's --show-dialog item-gear, item-gem
// and item-skill-scroll after the scripted login, with a gem and a skill scroll added to
// the sample inventory) drawn at 640x360 against their golden pictures.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace item_detail_goldens {

const std::string kRun = "--frames 1200 --await-network --random-seed 3 " + kLoginTap;
constexpr const char* kExtraGear = "GearAdd mID=95 mKind=70101 mLevel=2\nGearAdd mID=96 mKind=30011 mLevel=2\n";

void ExpectDetailMatches(const char* kind, const char* screen, const char* golden) {
  TempFolder folder(std::string(golden) + "-transcript");
  ExpectScreenMatches(kRun + "--show-dialog 900:" + kind, screen, golden, LoginWith(folder, kExtraGear));
}

// The sample's worn sword with its wearer's suit count, its abilities and the three actions.
TEST(ItemDetailScreenTest, GearDetailFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectDetailMatches("item-gear", "ItemDetailGear", "item_detail_gear_first_state");
}

// A Fire attack gem: its description in its element and the three actions.
TEST(ItemDetailScreenTest, GemDetailFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectDetailMatches("item-gem", "ItemDetailGem", "item_detail_gem_first_state");
}

// A level-2 skill scroll with salvage and upgrade.
TEST(ItemDetailScreenTest, SkillScrollDetailFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectDetailMatches("item-skill-scroll", "ItemDetailSkillScroll", "item_detail_skill_scroll_first_state");
}

}  // namespace item_detail_goldens
