// The modes that fight another player's team: arena (also in the test modes), guild war
// and friendly match. Their time limits and giving up, the arena's kill reports and
// outcome record, the guild war outcome record and the guild war chapter name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleModeTestFixture.h"
#include "battle/modes/BattleModeArena.h"
#include "battle/modes/BattleModeFriendly.h"
#include "battle/modes/BattleModeGuildWar.h"
#include "core/Localization.h"

namespace {

class BattleModeArenaTest : public BattleModeTestFixture {
 protected:
  template <class Mode>
  void ExpectLimitAndAbort(BattleMode setup, bool hasLimit, float limit) {
    auto* mode = Start<Mode>(setup);
    EXPECT_EQ(mode->hasTimeLimit(), hasLimit) << static_cast<int>(setup);
    EXPECT_FLOAT_EQ(mode->timeLimit(), limit);
    mode->Abort();
    EXPECT_EQ(mode->state(), BattleState::EndPending);
    EXPECT_EQ(BattleModeBase::pendingResult(), BattleResult::Defeat);
    EXPECT_EQ(NextFrameHex(), "0800ab0002000000") << "171 with the defeat and no heroes";
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
};

TEST_F(BattleModeArenaTest, TimeLimitsAndGivingUp) {
  Configure({{configuration::kArena, 0}});
  ExpectLimitAndAbort<BattleModeArena>(BattleMode::Arena, true, 0.0f);  // no lower bound
  Configure({{configuration::kArena, 90}});
  ASSERT_EQ(ServerReplication::arenaModule().mBattleDuration, 90);
  ExpectLimitAndAbort<BattleModeArena>(BattleMode::TestBattle, true, 90.0f);
  ExpectLimitAndAbort<BattleModeGuildWar>(BattleMode::GuildWar, true, 360.0f);
  ExpectLimitAndAbort<BattleModeFriendly>(BattleMode::Friendly, false, 0.0f);
}

// Every enemy death is reported with the unit's hero kind, in the arena and in the test
// modes alike; a unit being revived and the player's own heroes send nothing.
TEST_F(BattleModeArenaTest, EnemyDeathsSendKillReportsWithTheHeroKind) {
  for (const BattleMode setup : {BattleMode::Arena, BattleMode::TestBattle, BattleMode::TestChallenge}) {
    auto* mode = Start<BattleModeArena>(setup);
    mUnits.clear();
    TestUnit& enemy = Raise(5, 2, {2.0f, 0.0f, 4.0f});
    enemy.mHero = PawnTable::Data{};
    enemy.mHero->mKind = 103;
    enemy.mStats.mDamageTaken = 10.0f;
    TestUnit& reviving = Raise(6, 2);
    reviving.mHero = enemy.mHero;
    reviving.mReviving = true;
    TestUnit& hero = Raise(7, 1);
    hero.mHero = enemy.mHero;
    Die(reviving);
    Die(hero);
    Die(enemy);
    // BattleKill: kind 103, position (2, 0, 4), maximum hit points 250, damage taken 10.
    EXPECT_EQ(NextFrameHex(),
              "1c00ac00"
              "67000000"
              "00000040"
              "00000000"
              "00008040"
              "00007a43"
              "00002041")
        << static_cast<int>(setup);
    EXPECT_TRUE(NothingSent());
    GameObject::DestroyImmediate(&mode->gameObject());
    BattleStatics::Clear();
  }
}

TEST_F(BattleModeArenaTest, EachArenaOutcomeReplacesTheLast) {
  auto* mode = Start<BattleModeArena>(BattleMode::Arena);
  EXPECT_FALSE(mode->outcome());
  const auto offset = static_cast<uint16_t>(PlayerMessage::BattleArenaOffset);
  Deliver(TestFrame(offset).I16(1).I32(10).I32(20).I32(30).I16(4));
  Deliver(TestFrame(offset).I16(-2).I32(11).I32(0).I32(-5).I16(7));
  ASSERT_TRUE(mode->outcome());
  EXPECT_EQ(mode->outcome()->mSubtierOffset, -2);
  EXPECT_EQ(mode->outcome()->mBasePoint, 11);
  EXPECT_EQ(mode->outcome()->mPerformancePoint, 0);
  EXPECT_EQ(mode->outcome()->mPaybackPoint, -5);
  EXPECT_EQ(mode->outcome()->mNumKills, 7);
}

// Points follow only a success; any other code ends the message.
TEST_F(BattleModeArenaTest, GuildWarOutcomeCarriesPointsOnlyOnSuccess) {
  using Code = BattleModeGuildWar::GuildWarErrorCode;
  auto* mode = Start<BattleModeGuildWar>(BattleMode::GuildWar);
  const auto result = static_cast<uint16_t>(PlayerMessage::GuildWarBattleResult);
  Deliver(TestFrame(result).I16(0).I32(1200).I32(35));
  ASSERT_TRUE(mode->outcome());
  EXPECT_EQ(mode->outcome()->mErrorCode, Code::Success);
  EXPECT_EQ(mode->outcome()->mGuildPoints, 1200);
  EXPECT_EQ(mode->outcome()->mGainPoints, 35);
  Deliver(TestFrame(result).I16(1));
  EXPECT_EQ(mode->outcome()->mErrorCode, Code::SeasonEnded);
  EXPECT_EQ(mode->outcome()->mGuildPoints, 0);
  EXPECT_EQ(mode->outcome()->mGainPoints, 0);
}

TEST_F(BattleModeArenaTest, GuildWarChapterNameHidesOrNamesTheRivalAndEscapesNames) {
  Localization::Load("chapter_intro_guild_war_text={0} / {1}\nguild_war_hidden_player_name=Someone");
  BattleModeHooks::guildName = [](int32_t guild) {
    return guild == 8 ? std::string("<b>Wolves</b>") : std::string("?");
  };
  BattleModeHooks::nickname = [](int32_t player) { return "nick" + std::to_string(player); };
  BattleModeHooks::guildWarRivalHidden = [](int32_t player) -> std::optional<bool> {
    if (player == 1) return true;
    if (player == 2) return false;
    return std::nullopt;
  };
  EXPECT_EQ(BattleModeGuildWar::GetGuildWarChapterName(8, 1), "<\u200Bb>Wolves<\u200B/b> / Someone");
  EXPECT_EQ(BattleModeGuildWar::GetGuildWarChapterName(9, 2), "? / nick2");
  EXPECT_EQ(BattleModeGuildWar::GetGuildWarChapterName(9, 3), "? / nick3") << "a rival not in the list";
  Localization::Load("");
}

}  // namespace
