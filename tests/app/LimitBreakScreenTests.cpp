// The limit-break screen (the developer build's --show-dialog limit-break after the
// scripted login) and the awakening screen (the hero detail's awaken button of the
// barracks' first hero, at its level cap) drawn at 640x360 against their golden pictures.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace {

const std::string kRun = "--frames 1500 --await-network --random-seed 3 " + kLoginTap;

}  // namespace

// The roster's first hero before any limit break: its attributes, the step's prices
// against the account, the empty fodder slot asking for a copy and the points granted.
TEST(LimitBreakScreenTest, LimitBreakFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectScreenMatches(kRun + "--show-dialog 900:limit-break", "PawnLimitBreak", "limit_break_first_state");
}

// The next tier's level caps, the rarity condition and the two item costs.
TEST(LimitBreakScreenTest, AwakeningFirstStateMatchesItsGolden) {
  ExpectScreenMatches(kRun +
                          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonBarracks "
                          "--tap '1100:Canvas/Barracks/Content/Scroll/Viewport/Layout/Template(Clone)' "
                          "--tap 1250:Canvas/Pawn/Content/RightButtonLayout/ButtonAwaken",
                      "PawnUpgrade", "awakening_first_state");
}
