// The star-stone screen drawn by the real client against the scripted server: the hero
// detail screen's star-stone button over a hero of origin rarity 2 at level 45 wearing a
// core and two common stones of its faction, with two more stones in the inventory.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace {

// Hero 12 (kind 104, faction 2) raised to level 45 with three of its four sockets open.
const std::string kStarStoneLines =
    "GearLoad records=[{mID=21 mKind=40101 mLevel=3}, {mID=22 mKind=50111}, {mID=23 mKind=60011}, "
    "{mID=701 mKind=70200 mQuality=4}, {mID=702 mKind=70201 mQuality=3}, {mID=703 mKind=70203 mQuality=6}, "
    "{mID=704 mKind=70102 mQuality=2}, {mID=705 mKind=70202 mQuality=1}]\n"
    "PawnLoad records=[{mID=11 mKind=101 mRarity=3 mLevel=20 mExperience=150}, {mID=12 mKind=104 mRarity=2 mLevel=45}, "
    "{mID=13 mKind=107 mRarity=4 mLevel=25}]\n"
    "LoadoutLoad records=[{mID=1 mPawnID=11 mGears=[21, 22]}, {mID=2 mPawnID=12 mGears=[23, 701, 702, 703] "
    "mGearPlaces=[0, 0, 1, 2]}, {mID=3 mPawnID=13}]\n";

}  // namespace

TEST(StarStoneScreenTest, StarStoneConstellationFirstStateMatchesItsGolden) {
  ExpectHeroScreenMatches("--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                          "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
                          "--tap 1250:Canvas/Pawn/Content/Attributes/PawnSwitch/ButtonNext "
                          "--tap 1400:Canvas/Pawn/Content/Attributes/GearPanel/ButtonStarStone",
                          "PawnStarStone", "star_stone_first_state", kStarStoneLines);
}
