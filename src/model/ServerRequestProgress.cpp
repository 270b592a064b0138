// Requests of the mailbox, heroes, gear and items, summons, teams and loadouts, the
// expedition and the merchants that take records of the player data model, read a table
// or take the model's merchant enums.

#include "model/ServerRequestProgress.h"

#include <cstddef>
#include <utility>

#include "core/Defines.h"
#include "model/BattleStrategy.h"
#include "model/GearInstance.h"
#include "model/MailInstance.h"
#include "model/MerchantSimpleType.h"
#include "model/MerchantType.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "model/WishListTeamInstance.h"
#include "net/NetPacket.h"
#include "net/RequestTextLimit.h"
#include "net/ServerRequestSend.h"
#include "platform/Log.h"
#include "tables/LeaderboardType.h"
#include "tables/TalentTable.h"

namespace {

// i16 count of the present records, then each one's id; null entries are left out of
// both, so the count always matches the ids that follow.
template <class Record>
void PushIdList(NetPacket& packet, std::span<const Record* const> records) {
  int16_t n = 0;
  for (const Record* r : records)
    if (r != nullptr) ++n;
  packet.Push(n);
  for (const Record* r : records)
    if (r != nullptr) packet.Push(r->mID);
}

// Installed by the leaderboards cache; empty until then.
ServerRequest::LeaderboardSubmitHook& LeaderboardSubmitter() {
  static ServerRequest::LeaderboardSubmitHook hook;
  return hook;
}

}  // namespace

void ServerRequest::SetLeaderboardSubmitter(LeaderboardSubmitHook hook) { LeaderboardSubmitter() = std::move(hook); }

// ---- Claims and mailbox -----------------------------------------------------------------

void ServerRequest::MailRead(const DataStructure::MailInstance& mi, bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MailRead);
  packet.Push(mi.mID);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MailRead);
}

void ServerRequest::MailAcceptAttachment(const DataStructure::MailInstance& mi, bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MailAcceptAttachment);
  packet.Push(mi.mID);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MailAcceptAttachment);
}

void ServerRequest::MailRemove(const DataStructure::MailInstance& mi, bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MailRemove);
  packet.Push(mi.mID);
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MailRemove);
}

// ---- Heroes, gear and items ---------------------------------------------------------------

void ServerRequest::PawnSalvage(std::span<const DataStructure::PawnInstance* const> pawns) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnSalvage);
  PushIdList(packet, pawns);
  Send(packet, Block::Animated, PlayerMessage::PawnSalvage);
}

void ServerRequest::PawnUpdateStrategy(const DataStructure::PawnInstance& pawn) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnUpdateStrategy);
  packet.Push(pawn.mID);
  for (const DataStructure::BattleStrategy& strategy : pawn.mStrategy) strategy.Write(packet);
  Send(packet);
}

void ServerRequest::TalentInvest(int32_t kind) {
  const auto row = TalentTable::Get(kind);
  if (!row) {
    Log::Warning("Request TalentInvest not sent: the talent table has no kind {0}", kind);
    return;
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::TalentInvest);
  packet.Push(kind);
  packet.Push(static_cast<int32_t>(row->mTalentBookType));
  Send(packet, Block::Animated, PlayerMessage::TalentInvest);
}

void ServerRequest::GearSalvage(std::span<const DataStructure::GearInstance* const> gears) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GearSalvage);
  PushIdList(packet, gears);
  Send(packet, Block::Animated, PlayerMessage::GearSalvage);
}

void ServerRequest::GemSalvage(std::span<const DataStructure::GearInstance* const> gems) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GemSalvage);
  PushIdList(packet, gems);
  Send(packet, Block::Animated, PlayerMessage::GemSalvage);
}

void ServerRequest::SkillScrollSalvage(std::span<const DataStructure::GearInstance* const> scrolls) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SkillScrollSalvage);
  PushIdList(packet, scrolls);
  Send(packet, Block::Animated, PlayerMessage::SkillScrollSalvage);
}

void ServerRequest::SkinReinforce(int32_t skinID, std::span<const DataStructure::ShardInstance> materials) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SkinReinforce);
  packet.Push(skinID);
  packet.Push(static_cast<int32_t>(materials.size()));
  for (const DataStructure::ShardInstance& shard : materials) {
    packet.Push(shard.mID);
    packet.Push(shard.mAmount);
  }
  Send(packet, Block::Animated, PlayerMessage::SkinReinforce);
}

void ServerRequest::ShardExchange(const DataStructure::ShardInstance& shard, bool inputBlocker) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ShardExchange);
  packet.Push(shard.mID);
  Send(packet, inputBlocker ? Block::Animated : Block::None, PlayerMessage::ShardExchange);
}

void ServerRequest::ShardExchangePawn(const DataStructure::ShardInstance& shard, int16_t rarity, int32_t count) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ShardExchangePawn);
  packet.Push(shard.mID);
  packet.Push(rarity);
  packet.Push(count);
  Send(packet, Block::Animated, PlayerMessage::ShardExchangePawn);
}

// ---- Summons, teams and loadouts ----------------------------------------------------------

void ServerRequest::WishListUpdate(std::span<DataStructure::WishListTeamInstance* const> wishListTeams) {
  int32_t dirty = 0;
  for (const DataStructure::WishListTeamInstance* team : wishListTeams)
    if (team != nullptr && team->dirty()) ++dirty;
  if (dirty == 0) return;
  NetPacket packet = NetPacket::Create(PlayerMessage::WishListUpdate);
  packet.Push(dirty);
  // A clean list writes nothing, so exactly the counted lists follow the count.
  for (DataStructure::WishListTeamInstance* team : wishListTeams)
    if (team != nullptr) team->Write(packet);
  Send(packet);
}

void ServerRequest::TeamUpdateName(const DataStructure::TeamInstance& ti) {
  if (!RequestTextLimit::Fits(PlayerMessage::TeamUpdateName, "team name", ti.mName, Defines::MaxTeamNameLength))
    return;
  NetPacket packet = NetPacket::Create(PlayerMessage::TeamUpdateName);
  packet.Push(ti.mID);
  packet.Push(ti.mName);
  Send(packet);
}

void ServerRequest::TeamUpdatePawn(const DataStructure::TeamInstance& ti) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TeamUpdatePawn);
  packet.Push(ti.mID);
  for (std::size_t i = 0; i < DataStructure::TeamInstance::kPositions; ++i) {
    packet.Push(ti.mMembers[i]);
    packet.Push(ti.mLoadouts[i]);
  }
  Send(packet);
  if (LeaderboardSubmitter()) LeaderboardSubmitter()(LeaderboardType::TeamBattlePower);
}

void ServerRequest::TeamUpdateStrategy(const DataStructure::TeamInstance& ti) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TeamUpdateStrategy);
  packet.Push(ti.mID);
  for (int16_t preset : ti.mStrategyPreset) packet.Push(preset);
  Send(packet);
}

void ServerRequest::TeamLockLoadout(const DataStructure::TeamInstance& ti, int16_t lockOrUnlock) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TeamLockLoadout);
  packet.Push(ti.mID);
  packet.Push(lockOrUnlock);
  Send(packet, Block::Animated, PlayerMessage::TeamLockLoadout);
}

void ServerRequest::LoadoutUpdateGear(const DataStructure::PawnLoadoutInstance& lo) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LoadoutUpdateGear);
  packet.Push(lo.mID);
  for (int32_t gear : lo.mGears) packet.Push(gear);
  for (int16_t place : lo.mGearPlaces) packet.Push(place);
  Send(packet);
}

void ServerRequest::LoadoutUpdateStrategy(int32_t id, const DataStructure::BattleStrategy& strategy) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LoadoutUpdateStrategy);
  packet.Push(id);
  strategy.Write(packet);
  Send(packet);
}

// ---- Campaign, expedition and bounty ------------------------------------------------------

void ServerRequest::ExpeditionBegin(int32_t chapter, int16_t level,
                                    std::span<const DataStructure::PawnInstance* const> team) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExpeditionBegin);
  packet.Push(chapter);
  packet.Push(level);
  for (std::size_t i = 0; i < static_cast<std::size_t>(Defines::ExpeditionTeamSize); ++i) {
    const DataStructure::PawnInstance* pawn = i < team.size() ? team[i] : nullptr;
    packet.Push(pawn != nullptr ? pawn->mID : int32_t{0});
  }
  Send(packet, Block::Animated, PlayerMessage::ExpeditionBegin);
}

// ---- Merchants ---------------------------------------------------------------------------

void ServerRequest::MerchantRefresh(MerchantType merchant, bool manually, bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MerchantRefresh);
  packet.Push(static_cast<int16_t>(merchant));
  packet.Push(static_cast<int16_t>(manually ? 1 : 0));
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MerchantRefresh);
}

void ServerRequest::MerchantSimpleRefresh(MerchantSimpleType merchant, bool manually, bool blockInput) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MerchantSimpleRefresh);
  packet.Push(static_cast<int16_t>(merchant));
  packet.Push(static_cast<int16_t>(manually ? 1 : 0));
  Send(packet, blockInput ? Block::Animated : Block::None, PlayerMessage::MerchantSimpleRefresh);
}

void ServerRequest::MerchantTrade(MerchantType merchant, int16_t index) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MerchantTrade);
  packet.Push(static_cast<int16_t>(merchant));
  packet.Push(index);
  Send(packet, Block::Animated, PlayerMessage::MerchantTrade);
}

void ServerRequest::MerchantTradeSimple(MerchantSimpleType merchant, int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MerchantTradeSimple);
  packet.Push(static_cast<int16_t>(merchant));
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::MerchantTradeSimple);
}
