/*
 * Stores synergy rows by kind and works out which of them a team activates. The overloads for hero
 * rows and hero kinds reduce their input to faction numbers and pass them to the first
 * GetActiveSynergy, which counts the factions, turns the counts into kinds and looks up the rows.
 * Loading and hot-fixing share Parse and Placed, so a repeated kind is replaced the same way on
 * both paths.
 */
#include "tables/TeamSynergyTable.h"

#include <array>

#include "platform/Log.h"
#include "tables/Faction.h"
#include "tables/TableReader.h"

namespace {

constexpr int32_t FactionIndex(Faction faction) { return static_cast<int32_t>(faction); }

}  // namespace

void TeamSynergyTable::Hotfix(std::string_view line, bool ignoreMeta) {
  TableReader::ForEachRow(line, ignoreMeta, [](TableReader& row) {
    auto data = Parse(row);
    Log::Warning("Hotfixing TeamSynergyTable, kind = {0}", data->mKind);
    Store(Placed(data), true);
  });
}

std::shared_ptr<TeamSynergyTable::Data> TeamSynergyTable::Parse(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mGearKind = row.ReadInt32();
  data->mDescKey = row.ReadString();
  return data;
}

std::shared_ptr<TeamSynergyTable::Data> TeamSynergyTable::Placed(const std::shared_ptr<Data>& data) {
  for (auto& row : storage()) {
    if (row->mKind == data->mKind) {
      // Assigning through the reference swaps the pointer inside the list, so the position is
      // kept, while holders of the old row still have the old data.
      row = data;
      return nullptr;
    }
  }
  return data;
}

std::vector<std::shared_ptr<TeamSynergyTable::Data>> TeamSynergyTable::GetActiveSynergy(
    std::span<const int32_t> factions) {
  std::array<int32_t, static_cast<size_t>(Faction::Count)> counts{};
  for (const int32_t faction : factions) {
    // The number indexes the array below, so its range is checked first.
    if (faction < 0 || faction >= FactionIndex(Faction::Count)) {
      Log::Warning("TeamSynergyData: faction {0} of a team member counts as no faction", faction);
      continue;
    }
    ++counts[static_cast<size_t>(faction)];
  }

  std::vector<int32_t> kinds;
  int32_t largest = 0;
  int32_t runnerUp = 0;
  for (const Faction faction : {Faction::Red, Faction::Green, Faction::Blue}) {
    const int32_t count = counts[static_cast<size_t>(faction)];
    // With Red 2, Green 0, Blue 2, the tie at Blue moves 2 into runnerUp. A smaller later count
    // leaves runnerUp as it is, which suffices because only a tie at 2 is asked for below.
    if (count >= largest) {
      runnerUp = largest;
      largest = count;
    }
  }
  const int32_t purple = counts[static_cast<size_t>(Faction::Purple)];
  const int32_t yellow = counts[static_cast<size_t>(Faction::Yellow)];
  int32_t size = largest;
  bool stop = false;
  if (purple >= 1) {
    for (int32_t i = 1; i <= purple; ++i) kinds.push_back(i);
    if (yellow >= 1) {
      // 2 Purple and 2 Yellow give kinds 1, 2, 50, 60, and stop then bars the size kinds.
      for (int32_t i = 0; i < yellow; ++i) kinds.push_back(50 + 10 * i);
      stop = true;
    }
  } else {
    size = largest + yellow;
  }
  if (!stop) {
    // Without Purple, 2 Red and 1 Yellow make size 3 and kind 30; 2 Red and 2 Green stay at size 2
    // and give kind 20.
    if (size == 2) {
      kinds.push_back(runnerUp == 2 ? 20 : 10);
    } else if (size >= 3) {
      kinds.push_back(size * 10);
    }
  }

  std::vector<std::shared_ptr<Data>> active;
  for (const int32_t kind : kinds) {
    if (auto row = Get(kind)) {
      active.push_back(std::move(row));
    } else {
      Log::Warning("TeamSynergyData: the active synergy {0} has no row", kind);
    }
  }
  return active;
}

std::vector<std::shared_ptr<TeamSynergyTable::Data>> TeamSynergyTable::GetActiveSynergy(
    std::span<const std::shared_ptr<PawnTable::Data>> team) {
  std::vector<int32_t> factions;
  factions.reserve(team.size());
  for (const auto& pawn : team) factions.push_back(pawn ? static_cast<int32_t>(pawn->mFaction) : 0);
  return GetActiveSynergy(std::span<const int32_t>(factions));
}

std::vector<std::shared_ptr<TeamSynergyTable::Data>> TeamSynergyTable::GetActiveSynergyOfPawnKinds(
    std::span<const int32_t> pawnKinds) {
  std::vector<int32_t> factions;
  factions.reserve(pawnKinds.size());
  for (const int32_t kind : pawnKinds) {
    const auto pawn = PawnTable::Get(kind);
    factions.push_back(pawn ? static_cast<int32_t>(pawn->mFaction) : 0);
  }
  return GetActiveSynergy(std::span<const int32_t>(factions));
}
