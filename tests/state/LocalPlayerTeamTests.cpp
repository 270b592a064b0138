// Team lookups and edits of the account cache: which ids a team may be created under
// (taken as 16 bits), the preset wrap of next and previous, and the active team's
// copy, count and position queries.

#include "state/LocalPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "model/TeamInstance.h"

namespace {

class LocalPlayerTeams : public ::testing::Test {
 protected:
  void SetUp() override { LocalPlayer::Clear(); }
  void TearDown() override { LocalPlayer::Clear(); }

  static DataStructure::TeamInstance& Team(int32_t id) { return *LocalPlayer::GetOrCreateTeam(id); }
};

TEST_F(LocalPlayerTeams, GetOrCreateTeamCreatesOnlyValidIds) {
  struct Case {
    int32_t id;
    std::optional<int16_t> created;  // the new team's id, none when refused
  };
  const Case cases[] = {
      {0, 0},    {10, 10}, {11, {}},   {100, {}},   {101, 101},      {214, 214},
      {215, {}}, {-1, {}}, {65541, 5}, {65535, {}}, {-65536 + 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    LocalPlayer::Clear();
    const LocalPlayer::TeamPtr team = LocalPlayer::GetOrCreateTeam(c.id);
    if (!c.created) {
      EXPECT_EQ(team, nullptr);
      EXPECT_TRUE(LocalPlayer::teams().empty());
      continue;
    }
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->mID, *c.created);
    ASSERT_EQ(LocalPlayer::teams().size(), 1u);
    EXPECT_EQ(LocalPlayer::teams()[0], team);
    // Found again, not created twice.
    EXPECT_EQ(LocalPlayer::GetOrCreateTeam(c.id), team);
    EXPECT_EQ(LocalPlayer::teams().size(), 1u);
  }
}

TEST_F(LocalPlayerTeams, NextAndPrevWrapOverTheSavedPresets) {
  struct Case {
    const char* name;
    LocalPlayer::TeamPtr (*step)(int32_t);
    int32_t from;
    int16_t to;
  };
  const Case cases[] = {
      {"next of 10", &LocalPlayer::NextTeam, 10, 1},
      {"prev of 1", &LocalPlayer::PrevTeam, 1, 10},
      {"next of 0", &LocalPlayer::NextTeam, 0, 1},
      {"next of 4", &LocalPlayer::NextTeam, 4, 5},
      {"prev of 0", &LocalPlayer::PrevTeam, 0, 10},
      {"prev of 7", &LocalPlayer::PrevTeam, 7, 6},
      {"next of the largest id", &LocalPlayer::NextTeam, std::numeric_limits<int32_t>::max(), 1},
      {"prev of the smallest id", &LocalPlayer::PrevTeam, std::numeric_limits<int32_t>::min(), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LocalPlayer::TeamPtr team = c.step(c.from);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->mID, c.to);
  }
}

TEST_F(LocalPlayerTeams, FirstReadOfActiveTeamCreatesTeamZeroOnce) {
  DataStructure::TeamInstance& active = LocalPlayer::activeTeam();
  EXPECT_EQ(active.mID, 0);
  EXPECT_EQ(&LocalPlayer::activeTeam(), &active);
  ASSERT_EQ(LocalPlayer::teams().size(), 1u);
  EXPECT_EQ(LocalPlayer::teams()[0].get(), &active);
}

TEST_F(LocalPlayerTeams, SetMemberFromTeamCopiesTheLineUpIntoTheActiveTeam) {
  DataStructure::TeamInstance& saved = Team(2);
  saved.mName = "Saved";
  saved.mMembers = {5, 0, 7, -1};
  saved.mLoadouts = {50, 0, 70, 0};
  saved.mStrategyPreset = {1, 0, 2, 0};
  DataStructure::TeamInstance& active = LocalPlayer::activeTeam();
  active.mName = "Main";

  LocalPlayer::SetMemberFromTeam(2);
  EXPECT_EQ(active.mID, 0);
  EXPECT_EQ(active.mName, "Main");
  EXPECT_EQ(active.mMembers, saved.mMembers);
  EXPECT_EQ(active.mLoadouts, saved.mLoadouts);
  EXPECT_EQ(active.mStrategyPreset, saved.mStrategyPreset);
  EXPECT_EQ(LocalPlayer::numPawnInActiveTeam(), 2);
  EXPECT_EQ(LocalPlayer::GetInActiveTeamIndex(7), 2);
  EXPECT_EQ(LocalPlayer::GetInActiveTeamIndex(9), -1);

  LocalPlayer::SetMemberFromTeam(9);  // absent: the active team stays as it was
  EXPECT_EQ(active.mMembers, saved.mMembers);
}

// Empty places hold 0 or below: a hero without an id (an enemy, a preview) is never taken
// for a member of the active team, and so never rated with its loadouts and synergies.
TEST_F(LocalPlayerTeams, OnlyHeroesWithAnIdAreInTheActiveTeam) {
  LocalPlayer::activeTeam().mMembers = {5, 0, 7, -1};
  for (const auto& [id, index] : {std::pair{5, 0}, {7, 2}, {0, -1}, {-1, -1}, {9, -1}})
    EXPECT_EQ(LocalPlayer::GetInActiveTeamIndex(id), index) << id;
}

TEST_F(LocalPlayerTeams, TeamIsEmptyWhenAbsentOrWithoutAPositiveMember) {
  Team(1).mMembers = {0, -3, 0, 0};
  Team(2).mMembers = {0, 0, 0, 8};
  EXPECT_TRUE(LocalPlayer::IsTeamEmpty(1));
  EXPECT_FALSE(LocalPlayer::IsTeamEmpty(2));
  EXPECT_TRUE(LocalPlayer::IsTeamEmpty(3));
}

// The active team set by id: absent gives none (the next read falls back to team 0);
// SetOrCreateActiveTeam makes a team the list does not get.
TEST_F(LocalPlayerTeams, SetActiveTeamAndSetOrCreateActiveTeam) {
  Team(0).mMembers = {1, 0, 0, 0};
  Team(4).mMembers = {4, 4, 0, 0};
  LocalPlayer::SetActiveTeam(4);
  // A read switches back to team 0 whatever was chosen.
  EXPECT_EQ(LocalPlayer::numPawnInActiveTeam(), 1);

  LocalPlayer::SetOrCreateActiveTeam(0);
  EXPECT_EQ(&LocalPlayer::activeTeam(), LocalPlayer::GetTeam(0).get());

  LocalPlayer::Clear();
  LocalPlayer::SetOrCreateActiveTeam(0);
  LocalPlayer::activeTeam().mMembers = {3, 0, 0, 0};
  EXPECT_TRUE(LocalPlayer::teams().empty());
  EXPECT_EQ(LocalPlayer::numPawnInActiveTeam(), 1);
}

}  // namespace
