// PawnHelper: team edits, merge and over-limit checks, the batch merge list, the list
// order of heroes and the faction and alias names.

#include <algorithm>
#include <cstdint>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnHelper.h"
#include "model/PawnMergeCombine.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "model/TeamInstance.h"
#include "net/StringHelper.h"
#include "platform/Log.h"
#include "tables/FactionTable.h"
#include "tables/OverLimitTable.h"
#include "tables/PawnFilter.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnTable.h"
#include "tables/PawnUpgradeTable.h"

namespace {

// Applies the roster-wide rules for heroes: team edits, merge and over-limit checks, list order
// and display names. The roster checks read the current PlayerRoster on each call and keep no
// state here, so an answer holds only until the roster changes. FilterCheck is the shared test for
// whether a hero can serve as fodder; the merge and over-limit checks run it over the roster and
// take heroes greedily, one per filter. The batch list instead groups heroes by kind and rarity
// and pairs them inside each group. Only SwapPawnsInTeam changes anything, and it changes the team
// passed in.
int32_t BaseClassOf(const Wrapper::Pawn& p) { return p.data() ? p.data()->mBaseClass : 0; }
int32_t PawnFactionOf(const Wrapper::Pawn& p) { return p.data() ? static_cast<int32_t>(p.data()->mFaction) : 0; }

// Positive when l should come after r (a descending key is passed with its sides swapped).
template <class T>
int Compare(T l, T r) {
  return l < r ? -1 : (r < l ? 1 : 0);
}

}  // namespace

void PawnHelper::SwapPawnsInTeam(DataStructure::TeamInstance& team, int32_t a, int32_t b) {
  const auto valid = [](int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < DataStructure::TeamInstance::kPositions;
  };
  // Both positions are tested before any swap, so a bad index leaves the whole team untouched.
  if (!valid(a) || !valid(b)) {
    Log::Warning("SwapPawnsInTeam: position {0} or {1} is outside the team", a, b);
    return;
  }
  // Member, loadout and strategy preset are parallel arrays indexed by position; swapping only
  // some of them would leave a hero with the other hero's setup.
  std::swap(team.mMembers[a], team.mMembers[b]);
  std::swap(team.mLoadouts[a], team.mLoadouts[b]);
  std::swap(team.mStrategyPreset[a], team.mStrategyPreset[b]);
}

bool PawnHelper::IsValidTeamEdit(const DataStructure::TeamInstance& team, int32_t index, const Wrapper::Pawn& pawn,
                                 std::string& reason) {
  reason.clear();
  const auto& roster = Wrapper::PlayerRoster::current();
  for (int32_t i = 0; i < static_cast<int32_t>(team.mMembers.size()); ++i) {
    // The edited position is skipped because its present hero is the one being replaced; a hero of
    // the same kind may therefore go there. An index outside the team skips nothing and checks
    // every position.
    if (i == index) continue;
    const auto member = roster.GetPawn(team.mMembers[i]);
    if (member && member->kind() == pawn.kind()) {
      reason = Localization::Get("team_same_pawn");
      return false;
    }
  }
  return true;
}

bool PawnHelper::ContainsPawnInTeams(std::span<const int32_t> teams, const Wrapper::Pawn& pawn, bool compareIdOnly) {
  const auto& roster = Wrapper::PlayerRoster::current();
  for (int32_t id : teams) {
    const auto team = roster.GetOrCreateTeam(id);
    if (!team) continue;
    for (int32_t member : team->mMembers) {
      if (member == pawn.id()) return true;
      // With compareIdOnly only the very same hero counts; without it, another owned hero of the
      // same kind does too.
      if (compareIdOnly) continue;
      const auto owned = roster.GetPawn(member);
      if (owned && owned->kind() == pawn.kind()) return true;
    }
  }
  return false;
}

std::vector<int32_t> PawnHelper::GetClassDifference(std::span<const int32_t> requirement,
                                                    std::span<const std::shared_ptr<Wrapper::Pawn>> selection) {
  std::vector<std::pair<int32_t, int32_t>> counts;  // locked weapon type, heroes left
  for (const auto& pawn : selection) {
    if (!pawn) continue;
    // A hero without a table row is counted under type 0, together with heroes whose lock type is
    // 0.
    const int32_t type = pawn->data() ? pawn->data()->mLockWeaponType : 0;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == type; });
    if (it == counts.end()) counts.emplace_back(type, 1);
    else ++it->second;
  }
  std::vector<int32_t> unmet;
  unmet.reserve(requirement.size());
  // Each met requirement uses up one hero, so repeated types need as many heroes. With requirement
  // 1, 1, 2 and heroes of types 1 and 2, the first 1 takes the only hero of that type, the second
  // finds none left, and the result is 0, 1, 0.
  for (int32_t type : requirement) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == type; });
    if (it != counts.end() && it->second > 0) {
      --it->second;
      unmet.push_back(0);
    } else {
      unmet.push_back(1);
    }
  }
  return unmet;
}

bool PawnHelper::BarracksCapacityCheck(std::string& explain) {
  explain.clear();
  const auto& roster = Wrapper::PlayerRoster::current();
  // A roster exactly at capacity still passes; the check concerns the heroes held now, not room
  // for one more.
  if (static_cast<int64_t>(roster.pawns().size()) <= roster.barrackCapacity()) return true;
  explain = Localization::Get("barracks_capacity_overflow");
  return false;
}

bool PawnHelper::FilterCheck(const Wrapper::Pawn* p, const PawnFilter* f) {
  if (!p) return false;
  if (!f) return true;
  // A filter naming a hero kind looks only at kind and rarity; its class and faction are ignored.
  // In every field 0 means no restriction.
  if (f->mPawn != 0) return p->kind() == f->mPawn && (f->mRarity == 0 || p->rarity() == f->mRarity);
  return (f->mRarity == 0 || p->rarity() == f->mRarity) && (f->mClasses == 0 || BaseClassOf(*p) == f->mClasses) &&
         (f->mFaction == 0 || PawnFactionOf(*p) == f->mFaction);
}

bool PawnHelper::IsMergeable(const Wrapper::Pawn* h) {
  if (!h) return false;
  const auto row = PawnMergeTable::Get(h->kind(), h->rarity());
  if (!row) return false;
  const auto& roster = Wrapper::PlayerRoster::current();
  const auto* account = roster.accountInfo();
  if (!account || account->mMoney[0] < row->mMoneyPrice) return false;
  // Badge prices below 1 cost nothing and are skipped.
  for (std::size_t i = 0; i < row->mBadgePrice.size(); ++i)
    if (row->mBadgePrice[i] >= 1 && account->mBadges[i] < row->mBadgePrice[i]) return false;
  if (!h->data() || h->rarity() >= h->data()->mMaxRarity) return false;
  const int32_t needed = row->mFoddersNum;
  // The passes below index the filter slots up to needed - 1, so a larger count has to stop here
  // to keep them inside the array.
  if (needed > PawnMergeTable::kFilterSlots) {
    Log::Warning("IsMergeable: hero {0} at rarity {1} needs {2} fodders but has {3} filters", h->kind(), h->rarity(),
                 needed, PawnMergeTable::kFilterSlots);
    return false;
  }
  // Each filter takes the first hero in roster order not taken yet; when the filters in
  // their order leave one unmet, they are tried once more in reverse order.
  std::vector<int32_t> chosen;
  // The reverse pass helps when a broad filter comes before a narrow one. Say filter 0 accepts any
  // hero, filter 1 wants kind 7, and the roster offers kinds 7 and 9 in that order. Forward,
  // filter 0 takes the 7 and filter 1 finds nobody, so one is chosen of two. In reverse, filter 1
  // takes the 7 and filter 0 the 9, and both are met.
  const auto pass = [&](bool reverse) {
    // Picks of the failed pass are dropped, so the second one starts with the full roster again.
    chosen.clear();
    for (int32_t k = 0; k < needed; ++k) {
      const PawnFilter* filter = row->mFoddersFilters[static_cast<std::size_t>(reverse ? needed - 1 - k : k)].get();
      for (const auto& p : roster.pawns()) {
        if (!p || p->id() == h->id() || std::find(chosen.begin(), chosen.end(), p->id()) != chosen.end()) continue;
        if (FilterCheck(p.get(), filter)) {
          chosen.push_back(p->id());
          break;
        }
      }
    }
  };
  pass(false);
  if (static_cast<int32_t>(chosen.size()) < needed) pass(true);
  return static_cast<int32_t>(chosen.size()) >= needed;
}

bool PawnHelper::CanOverLimit(const Wrapper::Pawn* h) {
  if (!h || h->rarity() < 10 || h->limitBreakLevel() > 4) return false;
  // The row is that of the next limit break level: a hero at level 4 reads row 5, the last one
  // this check can reach.
  const auto row = OverLimitTable::Get(h->kind(), h->limitBreakLevel() + 1);
  if (!row) return false;
  // The stated number of costs is capped at the array size, so the table cannot cause a read past
  // its end.
  const int32_t costs = std::min<int32_t>(row->mMerchNumber, static_cast<int32_t>(row->mMerches.size()));
  for (int32_t i = 0; i < costs; ++i) {
    const auto& cost = row->mMerches[static_cast<std::size_t>(i)];
    if (cost && MerchHelper::GetResourceInStockNumber(cost->mType, cost->mData0) < cost->mData1) return false;
  }
  std::vector<const PawnFilter*> filters;
  for (const auto& filter : row->mFilters)
    if (filter) filters.push_back(filter.get());
  // Filters pick greedily and never give a hero back, so their order affects the result; the
  // stable sort keeps table order among equals.
  std::stable_sort(filters.begin(), filters.end(),
                   [](const PawnFilter* l, const PawnFilter* r) { return PawnFilter::Comparer_OverLimit(*l, *r) < 0; });
  std::vector<const Wrapper::Pawn*> pool;
  for (const auto& p : Wrapper::PlayerRoster::current().pawns())
    if (p) pool.push_back(p.get());
  for (const PawnFilter* filter : filters) {
    bool taken = false;
    // The pool shrinks as filters are served, so no hero counts twice. The hero being raised is
    // dropped when met. After a match is erased the iterator is no longer valid, and the loop must
    // end at once.
    for (auto it = pool.begin(); it != pool.end();) {
      if ((*it)->id() == h->id()) {
        it = pool.erase(it);
      } else if (FilterCheck(*it, filter)) {
        pool.erase(it);
        taken = true;
        break;
      } else {
        ++it;
      }
    }
    if (!taken) return false;
  }
  return true;
}

std::vector<DataStructure::PawnMergeCombine> PawnHelper::GetBatchMergeList() {
  std::vector<std::pair<int64_t, std::vector<const Wrapper::Pawn*>>> groups;  // in order of their first hero
  for (const auto& p : Wrapper::PlayerRoster::current().pawns()) {
    if (!p) continue;
    // Kind and rarity share one key: kind 1203 at rarity 5 gives 12030005. The 64-bit product
    // cannot overflow, and keys stay distinct while rarity lies within 0 to 9999.
    const int64_t key = static_cast<int64_t>(p->kind()) * 10000 + p->rarity();
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    if (it == groups.end()) {
      groups.emplace_back(key, std::vector<const Wrapper::Pawn*>{p.get()});
    } else {
      it->second.push_back(p.get());
    }
  }
  std::vector<DataStructure::PawnMergeCombine> merges;
  for (auto& [key, group] : groups) {
    // Ascending level puts the cheapest fodder at the front and the best primaries at the back.
    std::stable_sort(group.begin(), group.end(),
                     [](const Wrapper::Pawn* l, const Wrapper::Pawn* r) { return l->level() < r->level(); });
    const Wrapper::Pawn& first = *group.front();
    const auto row = PawnMergeTable::Get(first.kind(), first.rarity());
    if (!row) continue;
    const int32_t f = row->mFoddersNum;
    // A negative count would move b backwards, and the loop below would never end.
    if (f < 0) {
      Log::Warning("GetBatchMergeList: hero {0} at rarity {1} has a fodder count of {2}", first.kind(), first.rarity(),
                   f);
      continue;
    }
    if (f >= 1) {
      // Fodder comes only from the group itself, so a merge whose first filter asks for anything
      // but this exact kind and rarity is left out.
      const auto& filter = row->mFoddersFilters[0];
      if (!filter || filter->mPawn != first.kind() || filter->mRarity != first.rarity()) continue;
    }
    const int32_t count = static_cast<int32_t>(group.size());
    // Primaries are taken from the top, fodder from the bottom, and i - b is the number of heroes
    // left besides the primary. Seven heroes with f = 2: hero 6 takes 0 and 1, hero 5 takes 2 and
    // 3, then i = b = 4 leaves 0 < 2 and hero 4 stays. With f = 0 every hero becomes a merge of
    // its own.
    for (int32_t i = count - 1, b = 0; i - b >= f; b += f, --i) {
      DataStructure::PawnMergeCombine merge;
      merge.mPrimary = group[static_cast<std::size_t>(i)]->id();
      for (int32_t j = b; j < b + f; ++j) merge.mFodders.push_back(group[static_cast<std::size_t>(j)]->id());
      merge.mMoney = row->mMoneyPrice;
      merge.mBadges = row->mBadgePrice;
      merges.push_back(std::move(merge));
    }
  }
  return merges;
}

std::string PawnHelper::GetFilterDesc(const PawnFilter& f) {
  if (f.mPawn != 0) {
    const auto row = PawnTable::Get(f.mPawn);
    if (!row) return std::string();
    return TextFormat::Format(Localization::Get("pawn_merge_fodder_desc_specific_pawn"), f.mRarity,
                              Localization::Get(row->mNameID));
  }
  const std::string faction = FactionTable::GetUnderdog(f.mFaction) ? GetFactionName(f.mFaction, true) : std::string();
  const std::string classes = f.mClasses >= 1
                                  ? Localization::Get(TextFormat::Format("pawn_merge_pawn_classes_{0}", f.mClasses))
                                  : std::string();
  return TextFormat::Format(Localization::Get("pawn_merge_fodder_desc_combine"), f.mRarity, faction, classes);
}

int32_t PawnHelper::LevelUpRequiringExperience(int32_t level) { return PawnUpgradeTable::GetExp(level); }
int32_t PawnHelper::LevelUpRequiringSilver(int32_t level) { return PawnUpgradeTable::GetSilver(level); }

// A negative result puts l first. Each key decides only when all earlier ones tie, so limit break
// outweighs any rarity or level.
int PawnHelper::PawnComparer(const Wrapper::Pawn& l, const Wrapper::Pawn& r) {
  if (int c = Compare(r.limitBreakLevel(), l.limitBreakLevel())) return c;
  if (int c = Compare(r.rarity(), l.rarity())) return c;
  if (int c = Compare(r.level(), l.level())) return c;
  if (BaseClassOf(l) == BaseClassOf(r)) return Compare(l.kind(), r.kind());
  return Compare(BaseClassOf(l), BaseClassOf(r));
}

std::string PawnHelper::GetFactionName(int32_t faction, bool withColor) {
  const auto row = FactionTable::Get(faction);
  const std::string name = row ? Localization::Get(row->mNameKey) : std::string();
  if (!withColor) return name;
  static constexpr const char* kColors[] = {"F2492EFF", "2B740FFF", "0D54BDFF", "D79429FF", "8417C8FF"};
  // The range test guards the array index; factions outside 1 to 5 take the fallback colour.
  return StringHelper::ColorString(name, faction >= 1 && faction <= 5 ? kColors[faction - 1] : "FFFFFFFF");
}

std::string PawnHelper::GetPawnAliasName(int32_t pawnKind) {
  const auto row = PawnTable::Get(pawnKind);
  // The alias is a number whose decimal text serves as the localisation key.
  return row ? Localization::Get(std::to_string(row->mAlias)) : std::string();
}
