// The standing rule every leaderboard row follows: medals for the first three, the
// number behind them, neither for no standing.

#include <gtest/gtest.h>

#include <cstdint>

#include "ui/widgets/LeaderboardStanding.h"

namespace {

TEST(LeaderboardStanding, FirstThreeWearAMedalAndTheRestShowTheirNumber) {
  struct Case {
    int64_t standing;
    int32_t medal;
    bool number;
  };
  const Case cases[] = {
      {-1, 0, false}, {0, 0, false}, {1, 1, false}, {2, 2, false},
      {3, 3, false},  {4, 0, true},  {21, 0, true}, {int64_t{1} << 33, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standing);
    EXPECT_EQ(LeaderboardStanding::MedalOf(c.standing), c.medal);
    EXPECT_EQ(LeaderboardStanding::ShowsNumber(c.standing), c.number);
  }
}

}  // namespace
