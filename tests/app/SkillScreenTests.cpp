// The skill screens drawn by the real client against the scripted server: change skill
// as the hero detail screen's ultra cell opens it, over a few ultra scrolls.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace {

// Hero 13 (first in the barracks) is offered the class 1 ultras 21013, 21042, 21072 and
// 21011 (which hero 11 wears); 21101, which hero 13 learned, is in the full list only.
const std::string kSkillScrolls =
    "GearLoad records=[{mID=21 mKind=40101 mLevel=3}, {mID=22 mKind=50111}, {mID=23 mKind=60011}, "
    "{mID=24 mKind=21011 mLevel=1}, {mID=25 mKind=21042}, {mID=26 mKind=21072 mLevel=1}, {mID=27 mKind=21013}, "
    "{mID=28 mKind=21101 mExclusivePawnID=13 mLevel=2}]\n"
    "LoadoutLoad records=[{mID=1 mPawnID=11 mGears=[21, 22, 24]}, {mID=2 mPawnID=12 mGears=[23]}, {mID=3 "
    "mPawnID=13}]\n";

// The empty ultra slot, the preview of nothing and the recommended ultras.
TEST(SkillScreenTest, ChangeSkillFirstStateMatchesItsGolden) {
  ExpectHeroScreenMatches(
      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
      "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
      "--tap 1250:Canvas/Pawn/Content/Attributes/ButtonGroup/ButtonSkill "
      "--tap 1350:Canvas/Pawn/Content/Attributes/SkillPanel/Talent/Icon",
      "ChangeSkill", "change_skill_first_state", kSkillScrolls);
}

}  // namespace
