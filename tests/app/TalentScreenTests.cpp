// The player profile and the talent tree in their first states, reached as a player
// does: the dashboard's account button opens the profile, its talent button the tree,
// after the scripted login with the common talent at level 5 and a knight talent; each
// drawn off-screen at 640x360 against its golden picture.

#include <gtest/gtest.h>

#include "ClientRunSupport.h"

namespace {

constexpr const char* kTalents = "TalentUpdate mKind=0 mLevel=5\nTalentUpdate mKind=201 mLevel=3\n";

TEST(TalentScreenTest, ProfileFirstStateMatchesItsGolden) {
  ExpectHeroScreenMatches("--tap 900:Canvas/Dashboard/Account", "Character", "player_profile_first_state", kTalents);
}

TEST(TalentScreenTest, TalentTreeFirstStateMatchesItsGolden) {
  ExpectHeroScreenMatches("--tap 900:Canvas/Dashboard/Account --tap 1100:Canvas/Character/Window/ButtonTalent",
                          "TalentTree", "talent_tree_first_state", kTalents);
}

}  // namespace
