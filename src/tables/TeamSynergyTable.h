#pragma once
// TeamSynergyTable ("TeamSynergyData"): the synergy effects a team activates from its
// heroes' factions. A line: synergy kind, the gear kind whose abilities carry the
// effect, the description's text key. Rows keep the order they were first added; a
// kind that occurs again, in the text or from a hot-fix row, replaces its row in
// place.
//
// The rule, for the factions of a team (0 for an empty slot): with m the largest and
// u the runner-up count among Red, Green and Blue (scanned in that order, a tie moves
// the old maximum to u), p Purple and y Yellow heroes:
// - p >= 1: kinds 1 to p, then, when y >= 1, kinds 50, 60, ... one per Yellow hero and
//   nothing more; otherwise s = m;
// - p = 0: s = m + y (Yellow heroes join the largest of the three);
// - s = 2: kind 20 when u = 2, else 10; s >= 3: kind s * 10; below 2 nothing.
// Battle set-up turns each active synergy into a gear item of its mGearKind.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/PawnTable.h"

class TeamSynergyTable : public ListTable<TeamSynergyTable> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mGearKind = 0;
    std::string mDescKey;
  };

  static constexpr std::string_view kAsset = "TeamSynergyData";
  static constexpr auto kLookupKey = &Data::mKind;
  static constexpr bool kHotfix = true;
  // The line's row; null when it took the place of the row of its kind.
  static std::shared_ptr<Data> ReadRow(TableReader& row) { return Placed(Parse(row)); }
  // Each row with a warning naming its kind.
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  // The synergies that a team's factions activate, in the rule's order. A faction
  // outside 0 to 5 counts as no faction and a kind the table lacks is passed over,
  // each with a logged warning.
  static std::vector<std::shared_ptr<Data>> GetActiveSynergy(std::span<const int32_t> factions);
  // A team of hero rows, one per slot (a hero view's data); null for an empty slot.
  static std::vector<std::shared_ptr<Data>> GetActiveSynergy(std::span<const std::shared_ptr<PawnTable::Data>> team);
  // A team of hero kinds as fielded; a kind without a hero row counts as no faction.
  static std::vector<std::shared_ptr<Data>> GetActiveSynergyOfPawnKinds(std::span<const int32_t> pawnKinds);

 private:
  static std::shared_ptr<Data> Parse(TableReader& row);
  // Puts the row in the place of the row of its kind and gives null; a new kind's row
  // is given back to be appended.
  static std::shared_ptr<Data> Placed(const std::shared_ptr<Data>& data);
};
