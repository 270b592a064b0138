// Requests of the mailbox, heroes, gear and items, summons, teams and loadouts, the
// expedition and the merchants that take records of the player data model, read a table
// or take the model's merchant enums.

#include "model/ServerRequestProgress.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/Defines.h"
#include "core/Hook.h"
#include "model/BattleStrategy.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/MailInstance.h"
#include "model/MerchantSimpleType.h"
#include "model/MerchantType.h"
#include "model/PawnView.h"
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

// Installed by the leaderboards cache; empty until then.
HookFor<ServerRequest::LeaderboardSubmitHook> gLeaderboardSubmitterHook{"ServerRequest::SetLeaderboardSubmitter"};
// The installer and the line-up save both reach the hook through this accessor. It is empty until
// the cache installs itself, so a caller has to test it before calling it.
HookFor<ServerRequest::LeaderboardSubmitHook>& LeaderboardSubmitter() { return gLeaderboardSubmitterHook; }

}  // namespace

void ServerRequest::SetLeaderboardSubmitter(LeaderboardSubmitHook hook) { LeaderboardSubmitter() = std::move(hook); }

// ---- Claims and mailbox -----------------------------------------------------------------

void ServerRequest::MailRead(const DataStructure::MailInstance& mi, bool blockInput) {
  // Only the mail's id travels; the rest of the record stays with the client. blockInput chooses
  // between the animated input blocker and none.
  Request(PlayerMessage::MailRead, blockInput ? Block::Animated : Block::None, mi.mID);
}

void ServerRequest::MailAcceptAttachment(const DataStructure::MailInstance& mi, bool blockInput) {
  Request(PlayerMessage::MailAcceptAttachment, blockInput ? Block::Animated : Block::None, mi.mID);
}

void ServerRequest::MailRemove(const DataStructure::MailInstance& mi, bool blockInput) {
  Request(PlayerMessage::MailRemove, blockInput ? Block::Animated : Block::None, mi.mID);
}

// ---- Heroes, gear and items ---------------------------------------------------------------

void ServerRequest::PawnSalvage(std::span<const Wrapper::Pawn* const> pawns) {
  Request(PlayerMessage::PawnSalvage, Block::Animated, PresentIds(pawns));
}

void ServerRequest::PawnUpdateStrategy(const Wrapper::Pawn& pawn) {
  // The lambda holds the hero by reference, so it is only good while this call runs and must not
  // be kept for later.
  const auto presets = [&pawn](NetPacket& packet) {
    // No preset index or count is written, so a preset is known by its place alone. A missing
    // strategy is therefore written as a default-constructed one: when preset 1 is null, the body
    // is still preset 0, a default record, preset 2.
    for (int16_t preset = 0; preset < 3; ++preset) {
      const DataStructure::BattleStrategy* strategy = pawn.GetStrategy(preset);
      (strategy ? *strategy : DataStructure::BattleStrategy()).Write(packet);
    }
  };
  Request(PlayerMessage::PawnUpdateStrategy, Block::None, pawn.id(), presets);
}

void ServerRequest::TalentInvest(int32_t kind) {
  // The lookup comes before any sending because the request carries the row's book type beside the
  // kind; without a row there is nothing valid to put there.
  const auto row = TalentTable::Get(kind);
  if (!row) {
    Log::Warning("Request TalentInvest not sent: the talent table has no kind {0}", kind);
    return;
  }
  Request(PlayerMessage::TalentInvest, Block::Animated, kind, static_cast<int32_t>(row->mTalentBookType));
}

void ServerRequest::GearSalvage(std::span<const DataStructure::GearInstance* const> gears) {
  Request(PlayerMessage::GearSalvage, Block::Animated, PresentIds(gears));
}

void ServerRequest::GemSalvage(std::span<const DataStructure::GearInstance* const> gems) {
  Request(PlayerMessage::GemSalvage, Block::Animated, PresentIds(gems));
}

void ServerRequest::SkillScrollSalvage(std::span<const DataStructure::GearInstance* const> scrolls) {
  Request(PlayerMessage::SkillScrollSalvage, Block::Animated, PresentIds(scrolls));
}

void ServerRequest::SkinReinforce(int32_t skinID, std::span<const DataStructure::ShardInstance> materials) {
  // The packet is built by hand because each shard adds two values. Stacks with id 7, amount 30
  // and id 9, amount 5 give: skin id, 2, 7, 30, 9, 5. An empty list still sends the skin id and a
  // count of 0.
  NetPacket packet = NetPacket::Create(PlayerMessage::SkinReinforce);
  packet.Push(skinID);
  packet.Push(static_cast<int32_t>(materials.size()));
  for (const DataStructure::ShardInstance& shard : materials) {
    packet.Push(shard.mID);
    // The amount is pushed just as the entry holds it, so the caller passes records whose mAmount
    // is already set to what should be spent, not to the whole stock.
    packet.Push(shard.mAmount);
  }
  Send(packet, Block::Animated, PlayerMessage::SkinReinforce);
}

void ServerRequest::ShardExchange(const DataStructure::ShardInstance& shard, bool inputBlocker) {
  Request(PlayerMessage::ShardExchange, inputBlocker ? Block::Animated : Block::None, shard.mID);
}

void ServerRequest::ShardExchangePawn(const DataStructure::ShardInstance& shard, int16_t rarity, int32_t count) {
  Request(PlayerMessage::ShardExchangePawn, Block::Animated, shard.mID, rarity, count);
}

// ---- Summons, teams and loadouts ----------------------------------------------------------

void ServerRequest::WishListUpdate(std::span<DataStructure::WishListTeamInstance* const> wishListTeams) {
  // Counting needs its own pass: the number precedes the records in the packet, and writing a list
  // clears the flag that is counted here. With five lists of which the second and fourth are
  // dirty, the packet holds 2 and then those two lists.
  int32_t dirty = 0;
  for (const DataStructure::WishListTeamInstance* team : wishListTeams)
    if (team != nullptr && team->dirty()) ++dirty;
  // Leaves before a packet is created, so a save without changes costs no request.
  if (dirty == 0) return;
  NetPacket packet = NetPacket::Create(PlayerMessage::WishListUpdate);
  packet.Push(dirty);
  // A clean list writes nothing, so exactly the counted lists follow the count.
  for (DataStructure::WishListTeamInstance* team : wishListTeams)
    if (team != nullptr) team->Write(packet);
  Send(packet);
}

void ServerRequest::TeamUpdateName(const DataStructure::TeamInstance& ti) {
  // The length is checked before the request is made, so a refused name leaves nothing half sent.
  if (!RequestTextLimit::Fits(PlayerMessage::TeamUpdateName, "team name", ti.mName, Defines::MaxTeamNameLength)) return;
  Request(PlayerMessage::TeamUpdateName, Block::None, ti.mID, ti.mName);
}

void ServerRequest::TeamUpdatePawn(const DataStructure::TeamInstance& ti) {
  NetPacket packet = NetPacket::Create(PlayerMessage::TeamUpdatePawn);
  packet.Push(ti.mID);
  // Member and loadout alternate for each position, and no count precedes them. Every position is
  // written, filled or not, since the place in the sequence is all that identifies it.
  for (std::size_t i = 0; i < DataStructure::TeamInstance::kPositions; ++i) {
    packet.Push(ti.mMembers[i]);
    packet.Push(ti.mLoadouts[i]);
  }
  Send(packet);
  // Runs after the send so that the new line-up goes out ahead of the leaderboard submission that
  // depends on it. Without an installed hook the team is still saved and this step is skipped.
  if (LeaderboardSubmitter()) LeaderboardSubmitter()(LeaderboardType::TeamBattlePower);
}

void ServerRequest::TeamUpdateStrategy(const DataStructure::TeamInstance& ti) {
  Request(PlayerMessage::TeamUpdateStrategy, Block::None, ti.mID, Uncounted(ti.mStrategyPreset));
}

void ServerRequest::TeamLockLoadout(const DataStructure::TeamInstance& ti, int16_t lockOrUnlock) {
  Request(PlayerMessage::TeamLockLoadout, Block::Animated, ti.mID, lockOrUnlock);
}

void ServerRequest::LoadoutUpdateGear(Wrapper::Loadout& lo) {
  std::array<int32_t, Wrapper::Loadout::kSlots> ids{};
  const auto& views = lo.gears();
  // An empty slot keeps its place as 0, because ids and places are matched by slot index. With
  // gears 51 and 88 in slots 0 and 3, the ids start 51, 0, 0, 88 and the remaining slots are 0.
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = views[i] ? views[i]->id() : 0;
  Request(PlayerMessage::LoadoutUpdateGear, Block::None, lo.id(), Uncounted(ids), Uncounted(lo.gearPlaces()));
}

void ServerRequest::LoadoutUpdateStrategy(int32_t id, const DataStructure::BattleStrategy& strategy) {
  Request(PlayerMessage::LoadoutUpdateStrategy, Block::None, id, strategy);
}

// ---- Campaign, expedition and bounty ------------------------------------------------------

void ServerRequest::ExpeditionBegin(int32_t chapter, int16_t level, std::span<const Wrapper::Pawn* const> team) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExpeditionBegin);
  packet.Push(chapter);
  packet.Push(level);
  // The loop runs over the fixed team size, not over the list given, so the body keeps its length.
  // A list of hero 12 and a null gives 12, 0, 0, 0; entries past the last place are ignored.
  for (std::size_t i = 0; i < static_cast<std::size_t>(Defines::ExpeditionTeamSize); ++i) {
    // The index is compared with the size first, since a span does not check its subscript.
    const Wrapper::Pawn* pawn = i < team.size() ? team[i] : nullptr;
    packet.Push(pawn != nullptr ? pawn->id() : int32_t{0});
  }
  Send(packet, Block::Animated, PlayerMessage::ExpeditionBegin);
}

// ---- Merchants ---------------------------------------------------------------------------

void ServerRequest::MerchantRefresh(MerchantType merchant, bool manually, bool blockInput) {
  // The casts fix the width on the wire: the merchant and the flag each go as i16, with 1 for a
  // manual restock and 0 for an outdated stock.
  Request(PlayerMessage::MerchantRefresh, blockInput ? Block::Animated : Block::None, static_cast<int16_t>(merchant),
          static_cast<int16_t>(manually ? 1 : 0));
}

void ServerRequest::MerchantSimpleRefresh(MerchantSimpleType merchant, bool manually, bool blockInput) {
  Request(PlayerMessage::MerchantSimpleRefresh, blockInput ? Block::Animated : Block::None,
          static_cast<int16_t>(merchant), static_cast<int16_t>(manually ? 1 : 0));
}

void ServerRequest::MerchantTrade(MerchantType merchant, int16_t index) {
  Request(PlayerMessage::MerchantTrade, Block::Animated, static_cast<int16_t>(merchant), index);
}

void ServerRequest::MerchantTradeSimple(MerchantSimpleType merchant, int32_t kind) {
  // A simple merchant's goods are named by an i32 kind, whereas MerchantTrade names them by an i16
  // index; the two are not interchangeable.
  Request(PlayerMessage::MerchantTradeSimple, Block::Animated, static_cast<int16_t>(merchant), kind);
}
