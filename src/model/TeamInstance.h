#pragma once
// TeamInstance: one of the player's teams: a hero id, a loadout and a strategy preset
// for each of the four positions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class NetReader;

namespace DataStructure {

class TeamInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 76;

  void Read(NetReader& reader);

  static constexpr std::size_t kPositions = 4;
  // The kind of one of the player's heroes by id, 0 when the player has no such hero.
  // The player cache supplies it (the team record sits below the caches).
  using PawnKindLookup = std::function<int32_t(int32_t pawnId)>;

  // Copies the members, loadouts and strategy presets of another team; id and name stay.
  void Copy(const TeamInstance& team);
  // True when a position holds the id (0 matches an empty position).
  bool ContainsMember(int32_t id) const;
  // True when a member is one of the player's heroes and is of that kind.
  bool ContainsPawn(int32_t kind, const PawnKindLookup& kindOfPawn) const;
  // The last position holding the id, -1 when none.
  int32_t IndexOfPawn(int32_t pawnID) const;

  int16_t mID = 0;  // team id
  std::string mName;
  std::array<int32_t, 4> mMembers{};         // hero id by position, 0 = empty
  std::array<int32_t, 4> mLoadouts{};        // loadout id of each position
  std::array<int16_t, 4> mStrategyPreset{};  // preset 0 to 2 of each member
};

}  // namespace DataStructure
