/*
 * Answers questions about the guild war by combining the season row held here with the account
 * record, the guild's participant entries and the server clock, all read at the moment of the
 * call. Season messages swap the row and rival messages the rival list, while the player's own
 * season, stamina and purchase messages are handed on to LocalPlayer, whose account record the
 * stamina queries read. The period checks count a missing season as closed, and the notice checks
 * are built on top of them.
 */
#include "state/LocalGuildWar.h"

#include <algorithm>

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "tables/GuildPermission.h"

int32_t LocalGuildWar::GetStamina() {
  const int32_t limit = ServerReplication::guildWarModule().mGuildWarStaminaLimit;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!mSeason || !account || account->mGuildWarSeason != mSeason->mSeason) return limit;
  if (account->mGuildWarStamina >= limit) return account->mGuildWarStamina;
  // With no consume time stored, regeneration counts from the start of the season's matches.
  const int64_t base =
      account->mGuildWarStaminaConsumeTime != 0 ? account->mGuildWarStaminaConsumeTime : mSeason->mMatchBeginTime;
  const int64_t regen = ServerReplication::guildWarModule().mGuildWarStaminaRegenTime;
  // Only whole periods count, and a regeneration time of 0 means no regeneration instead of a
  // division by zero. With limit 10, stored stamina 3, regen 3600 and 9000 elapsed, 2 periods give
  // 5; after 36000 elapsed, 3 + 10 is capped at 10.
  const int64_t periods = regen == 0 ? 0 : (ServerReplication::serverTime() - base) / regen;
  const auto gained = static_cast<int16_t>(periods);
  return std::min<int32_t>(gained + account->mGuildWarStamina, limit);
}

bool LocalGuildWar::IsParticipant() {
  // The guild itself must be entered for this season before the player's own entry is looked up;
  // an entry that exists but is not approved does not count.
  if (!mSeason || LocalGuild::GuildInfo()->mGuildWarSeason != mSeason->mSeason) return false;
  const auto* entry = LocalGuild::GetGuildWarParticipant(LocalPlayer::guid(), mSeason->mSeason);
  return entry && entry->mInfo.mApprove;
}

bool LocalGuildWar::InRegisterPeriod() {
  const int64_t now = ServerReplication::serverTime();
  return mSeason && mSeason->mApplyBeginTime <= now && now < mSeason->mApplyEndTime;
}

bool LocalGuildWar::InBattlePeriod() {
  const int64_t now = ServerReplication::serverTime();
  return mSeason && mSeason->mMatchBeginTime <= now && now < mSeason->mMatchEndTime;
}

int32_t LocalGuildWar::GetStaminaPurchaseCountToday() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // A count stored on another service day is stale and reads as 0, so no daily reset message is
  // needed here.
  if (!account || account->mGuildWarStaminaPurchaseDay != ServerReplication::dayOfService()) return 0;
  return std::max<int32_t>(account->mGuildWarStaminaPurchaseCount, 0);
}

bool LocalGuildWar::HasAvailableWarParticipant() {
  if (!InRegisterPeriod()) return false;
  const int32_t current = seasonID();
  if (LocalGuild::GuildInfo()->mGuildWarSeason == current) return false;
  if (!LocalGuild::LocalPlayerHasPermission(GuildPermission::GuildWar)) return false;
  const int32_t approved = LocalGuild::GetNumGuildWarParticipantApproves(current);
  // Someone must still be waiting: 5 applications with 3 approvals pass this test, 3 with 3 do
  // not. The last line then stops the notice once the minimum number of approvals is reached.
  if (LocalGuild::GetNumGuildWarParticipantApplies(current) <= approved) return false;
  return approved < ServerReplication::guildWarModule().mMinGuildWarRegisterApproves;
}

bool LocalGuildWar::HasBattleStaminaToUse() { return InBattlePeriod() && IsParticipant() && GetStamina() > 0; }

bool LocalGuildWar::CouldSendBattleApply() {
  // The period check comes first because seasonID() is 0 without a season; the later comparisons
  // then run only with a real season id. An existing entry, approved or not, rules out a second
  // application.
  return InRegisterPeriod() && LocalGuild::GuildInfo()->mGuildWarSeason != seasonID() &&
         !LocalGuild::GetGuildWarParticipant(LocalPlayer::guid(), seasonID());
}

bool LocalGuildWar::ShouldGetNoticed() {
  return LocalGuild::HasGuild() && (HasAvailableWarParticipant() || HasBattleStaminaToUse() || CouldSendBattleApply());
}

void LocalGuildWar::Clear() {
  mSeason.reset();
  mRivalLoaded = false;
  mRivals.clear();
}

void LocalGuildWar::HandleGuildWarInfo(NetReader& reader) {
  const int32_t season = reader.ReadI32();
  // The id is resolved to a table row once; if the lookup gives null, the queries behave as with
  // no season.
  mSeason = GuildWarTable::Get(season);
  Log::Info("Guild war initialized, current season: {0}.", season);
}

void LocalGuildWar::HandleGuildWarSeasonStart(NetReader& reader) {
  const int32_t season = reader.ReadI32();
  mSeason = GuildWarTable::Get(season);
  Log::Info("Guild war season {0} has begun.", season);
}

void LocalGuildWar::HandleGuildWarSeasonFinish(NetReader& reader) {
  const int32_t season = reader.ReadI32();
  // A finish message for a season other than the held one leaves the participants and the season
  // alone, but the guild-war screen is closed either way.
  if (mSeason && mSeason->mSeason == season) {
    LocalGuild::ClearGuildWarParticipants();
    Log::Info("Guild war season {0}has ended.", season);
    mSeason.reset();
  }
  if (const auto screens = LocalGuild::GetScreens()) screens->CloseGuildWar();
}

void LocalGuildWar::HandleGuildWarRivalLoad(NetReader& reader) {
  mRivals = WireRecord::ReadI16List<DataStructure::GuildWarRival>(reader);
  // Set even when the list is empty, so a reader can tell "no rivals" from "not received yet". The
  // clear message below empties the list but leaves this flag set.
  mRivalLoaded = true;
}

void LocalGuildWar::HandleGuildWarRivalClear(NetReader&) { mRivals.clear(); }

void LocalGuildWar::HandlePlayerGuildWarSeasonUpdate(NetReader& reader) {
  LocalPlayer::UpdateGuildWarSeason(reader.ReadI32());
}

void LocalGuildWar::HandleGuildWarStaminaUpdate(NetReader& reader) {
  // Wire order: the stamina first, then its time. Both go to LocalPlayer in one call, since
  // GetStamina computes from the pair.
  const int16_t stamina = reader.ReadI16();
  const int64_t time = reader.ReadI64();
  LocalPlayer::UpdateGuildWarStamina(stamina, time);
}

void LocalGuildWar::HandleGuildWarStaminaPurchaseUpdate(NetReader& reader) {
  const int16_t count = reader.ReadI16();
  const int32_t day = reader.ReadI32();
  LocalPlayer::UpdateGuildWarStaminaPurchase(count, day);
}

void LocalGuildWar::OnLogout() { Clear(); }

void LocalGuildWar::Awake() {
  // The state is static and outlives the component object, so a new scene's object must drop what
  // the previous one left.
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  using W = LocalGuildWar;
  world.Subscribe(PlayerMessage::GuildWarInfo, this, &W::HandleGuildWarInfo);
  world.Subscribe(PlayerMessage::GuildWarSeasonStart, this, &W::HandleGuildWarSeasonStart);
  world.Subscribe(PlayerMessage::GuildWarSeasonFinish, this, &W::HandleGuildWarSeasonFinish);
  world.Subscribe(PlayerMessage::GuildWarRivalLoad, this, &W::HandleGuildWarRivalLoad);
  world.Subscribe(PlayerMessage::GuildWarRivalClear, this, &W::HandleGuildWarRivalClear);
  world.Subscribe(PlayerMessage::PlayerGuildWarSeasonUpdate, this, &W::HandlePlayerGuildWarSeasonUpdate);
  world.Subscribe(PlayerMessage::GuildWarStaminaUpdate, this, &W::HandleGuildWarStaminaUpdate);
  world.Subscribe(PlayerMessage::GuildWarStaminaPurchaseUpdate, this, &W::HandleGuildWarStaminaPurchaseUpdate);
  Events::Subscribe(EventEnum::Logout, this, &W::OnLogout);
}

void LocalGuildWar::Register() { ComponentRegistry::Register<LocalGuildWar>("LocalGuildWar"); }
