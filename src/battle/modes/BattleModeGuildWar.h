#pragma once
// BattleModeGuildWar: a guild war attack on another player's team, spawned in formation
// from the set-up record, with a 360-second limit. The server's outcome record (2077)
// replaces the held one for the result screen. Giving up is a defeat. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/modes/BattleModeChapterIntro.h"

class BattleModeGuildWar : public BattleModeChapterIntro {
 public:
  static constexpr float kTimeLimit = 360.0f;

  enum class GuildWarErrorCode : int16_t {
    Success = 0,
    SeasonEnded = 1,
    NotAMember = 2,
    GuildDisband = 3,
  };

  struct Outcome {
    GuildWarErrorCode mErrorCode = GuildWarErrorCode::Success;
    int32_t mGuildPoints = 0;
    int32_t mGainPoints = 0;
  };

  void Init() override;
  void PostLoad() override { SpawnEnemyPawns(nullptr, nullptr); }
  void Abort() override { End(BattleResult::Defeat); }

  // None until the server sends it.
  const std::optional<Outcome>& outcome() const { return mOutcome; }

  // The intro title of a guild war battle: "chapter_intro_guild_war_text" with the
  // guild's name and the player's (hidden players under "guild_war_hidden_player_name"),
  // the names escaped so that no player-written text forms a rich-text tag.
  static std::string GetGuildWarChapterName(int32_t guildID, int32_t playerID);

 private:
  void OnPawnSpawn(BattlePawnView* pawn);
  void HandleGuildWarBattleResult(NetReader& reader);

  std::optional<Outcome> mOutcome;
};
