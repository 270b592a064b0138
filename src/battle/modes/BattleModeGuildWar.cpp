/*
 * Sets a fixed time limit, attaches a recorder to units as they spawn and keeps the server's
 * result message for the result screen. It also builds the intro title from the names the hooks
 * supply.
 */
#include "battle/modes/BattleModeGuildWar.h"

#include "battle/BattlePawnView.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/pawn/BattlePawnRecorder.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"

void BattleModeGuildWar::Init() {
  mHasTimeLimit = true;
  mTimeLimit = kTimeLimit;
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GuildWarBattleResult, this,
                                                   &BattleModeGuildWar::HandleGuildWarBattleResult);
  // The server keeps a replay of these battles: every spawned unit records its keyframes.
  Events::Subscribe(EventEnum::PawnSpawn, this, &BattleModeGuildWar::OnPawnSpawn);
}

void BattleModeGuildWar::HandleGuildWarBattleResult(NetReader& reader) {
  Outcome outcome;
  outcome.mErrorCode = static_cast<GuildWarErrorCode>(reader.ReadI16());
  // The points are read only after a success code; with any other code they stay 0.
  if (outcome.mErrorCode == GuildWarErrorCode::Success) {
    outcome.mGuildPoints = reader.ReadI32();
    outcome.mGainPoints = reader.ReadI32();
  }
  // Assigned whole, so points from an earlier message cannot survive a later error.
  mOutcome = outcome;
}

std::string BattleModeGuildWar::GetGuildWarChapterName(int32_t guildID, int32_t playerID) {
  // An unknown answer counts as not hidden, so the nickname is shown.
  const bool hidden = BattleModeHooks::GuildWarRivalHidden(playerID).value_or(false);
  const std::string player =
      hidden ? Localization::Get("guild_war_hidden_player_name") : EscapeRichText(BattleModeHooks::Nickname(playerID));
  return TextFormat::Format(Localization::Get("chapter_intro_guild_war_text"),
                            EscapeRichText(BattleModeHooks::GuildName(guildID)), player);
}

void BattleModeGuildWar::OnPawnSpawn(BattlePawnView* pawn) { BattlePawnRecorder::AttachTo(pawn); }
