#pragma once
// The requests of the mailbox, heroes, gear and items, summons, teams and loadouts, the
// expedition and the merchants that take records or views of the player data model
// (heroes are named by their views, Wrapper::Pawn, as the battle requests name them),
// read a table or take the model's merchant enums. They reopen the ServerRequest namespace of
// net/ServerRequest.h.

#include <cstdint>
#include <functional>
#include <span>

enum class LeaderboardType : int32_t;
enum class MerchantType : int16_t;
enum class MerchantSimpleType : int16_t;
namespace DataStructure {
class BattleStrategy;
class GearInstance;
class MailInstance;
class ShardInstance;
class TeamInstance;
class WishListTeamInstance;
}  // namespace DataStructure
namespace Wrapper {
class Loadout;
class Pawn;
}  // namespace Wrapper

namespace ServerRequest {

// Asks the leaderboards cache, which sits above this library, to submit the player's
// own entry of a board whose score a request has just changed. Until the cache installs
// itself nothing is submitted.
using LeaderboardSubmitHook = std::function<void(LeaderboardType type)>;
void SetLeaderboardSubmitter(LeaderboardSubmitHook hook);

// ---- Claims and mailbox ------------------------------------------------------------
void MailRead(const DataStructure::MailInstance& mi, bool blockInput);
void MailAcceptAttachment(const DataStructure::MailInstance& mi, bool blockInput);
void MailRemove(const DataStructure::MailInstance& mi, bool blockInput);

// ---- Heroes, gear and items ----------------------------------------------------------
void PawnSalvage(std::span<const Wrapper::Pawn* const> pawns);
// The hero's three strategy presets in order.
void PawnUpdateStrategy(const Wrapper::Pawn& pawn);
// Sends the talent's book type from the talent table; an unknown kind sends nothing.
void TalentInvest(int32_t kind);
void GearSalvage(std::span<const DataStructure::GearInstance* const> gears);
void GemSalvage(std::span<const DataStructure::GearInstance* const> gems);
void SkillScrollSalvage(std::span<const DataStructure::GearInstance* const> scrolls);
// Each shard stack's id and the amount of it to spend.
void SkinReinforce(int32_t skinID, std::span<const DataStructure::ShardInstance> materials);
// Items and shards.
void ShardExchange(const DataStructure::ShardInstance& shard, bool inputBlocker);
void ShardExchangePawn(const DataStructure::ShardInstance& shard, int16_t rarity, int32_t count);

// ---- Summons, teams and loadouts -----------------------------------------------------
// The wish lists in the player cache's order: the number of dirty lists, then each
// dirty list (writing clears its flag). Sends nothing when none is dirty.
void WishListUpdate(std::span<DataStructure::WishListTeamInstance* const> wishListTeams);
// Teams and loadouts. The saving requests open no blocker: the client changed its
// own copy already. A team name longer than Defines::MaxTeamNameLength UTF-16 units
// is refused (logged, nothing sent).
void TeamUpdateName(const DataStructure::TeamInstance& ti);
// After sending, asks for the team battle-power leaderboard entry to be submitted, so
// that it follows the new line-up.
void TeamUpdatePawn(const DataStructure::TeamInstance& ti);
void TeamUpdateStrategy(const DataStructure::TeamInstance& ti);
void TeamLockLoadout(const DataStructure::TeamInstance& ti, int16_t lockOrUnlock);
// The 20 slot gear ids (0 for an empty slot or gear the player does not own), then the
// 20 places.
void LoadoutUpdateGear(Wrapper::Loadout& lo);
void LoadoutUpdateStrategy(int32_t id, const DataStructure::BattleStrategy& strategy);

// ---- Campaign, expedition and bounty -------------------------------------------------
// Expedition: exactly four team places, 0 for an empty or missing one.
void ExpeditionBegin(int32_t chapter, int16_t level, std::span<const Wrapper::Pawn* const> team);

// ---- Merchants -----------------------------------------------------------------------
// Merchants: manually true for the player's restock, false for an outdated stock.
void MerchantRefresh(MerchantType merchant, bool manually, bool blockInput);
void MerchantSimpleRefresh(MerchantSimpleType merchant, bool manually, bool blockInput);
void MerchantTrade(MerchantType merchant, int16_t index);
void MerchantTradeSimple(MerchantSimpleType merchant, int32_t kind);

}  // namespace ServerRequest
