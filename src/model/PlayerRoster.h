#pragma once
// Wrapper::PlayerRoster: what the views and rules of the player data model read of the
// logged-in account that only the player cache knows: the owned heroes, gear and
// loadouts by id, the active team, the account's talents and stock. The player cache
// (a library above this one) implements it and installs itself; until then, and in a
// process without an account, the empty roster answers: nothing owned, no active team.
// Main thread only. The installer keeps its roster alive while it is installed.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class MerchType : int32_t;
enum class UnlockableFeature : int16_t;
namespace DataStructure {
class AccountInfo;
class TalentInstance;
class TeamInstance;
}  // namespace DataStructure

namespace Wrapper {

class Gear;
class Loadout;
class Pawn;

class PlayerRoster {
 public:
  using GearList = std::vector<std::shared_ptr<Gear>>;
  using PawnList = std::vector<std::shared_ptr<Pawn>>;

  virtual ~PlayerRoster() = default;

  // The owned hero, gear or loadout with the id; null for 0 or an id not owned.
  virtual std::shared_ptr<Pawn> GetPawn(int32_t id) const;
  virtual std::shared_ptr<Gear> GetGear(int32_t id) const;
  virtual std::shared_ptr<Loadout> GetLoadout(int32_t id) const;
  // Every owned gear view, in the cache's order.
  virtual const GearList& gears() const;
  // Owned weapons and armour worn by no hero, skill scrolls bound to no hero, star
  // stones worn by no hero; by default counted over gears().
  virtual int32_t AmountOfUnequippedGear() const;
  virtual int32_t AmountOfSkillScroll() const;
  virtual int32_t AmountOfUnequippedGem() const;
  // Every owned hero view, in roster order.
  virtual const PawnList& pawns() const;
  // The team record of the id, made on demand for the ids the cache allows; null else.
  virtual std::shared_ptr<DataStructure::TeamInstance> GetOrCreateTeam(int32_t id) const;
  // How many heroes the barracks hold.
  virtual int32_t barrackCapacity() const;
  // Whether the feature is unlocked for the account.
  virtual bool FeatureCheck(UnlockableFeature feature, int32_t data) const;
  // The reinforcement experience the player's feed items (oil, idle weapons, armour and
  // suit pieces) can give a gear of the rarity.
  virtual int64_t UseableResource(int32_t rarity) const;
  // Whether the Realm map mode is running.
  virtual bool inRealmMode() const;
  // The active-team position 0 to 3 holding the hero, or -1.
  virtual int32_t GetInActiveTeamIndex(int32_t pawnID) const;
  // The loadout id the active team stores at a position 0 to 3; 0 for none.
  virtual int32_t GetActiveTeamLoadoutID(int32_t index) const;
  // The heroes of the active team by position, null where a position is empty.
  virtual PawnList activeTeamPawns() const;
  // The account's talent tree.
  virtual std::vector<DataStructure::TalentInstance> talents() const;
  // The account record; null before login.
  virtual const DataStructure::AccountInfo* accountInfo() const;
  // The level cap the account's over-limit steps add to heroes of rarity 10 and above.
  virtual int32_t totalOverLimitLevelCap() const;
  // The level a resonating crystal slot gives the hero; none when it sits in no slot.
  virtual std::optional<int32_t> CrystalLevelOf(int32_t pawnID) const;
  // How much the player holds of a stock the account record does not carry (summon
  // resources, loot crates and keys, Legion coins, the resources of other caches).
  virtual int64_t GetStock(MerchType type, int32_t data0) const;

  // The roster every view reads; null puts the empty one back.
  static void Install(const PlayerRoster* roster);
  static const PlayerRoster& current();
};

}  // namespace Wrapper
