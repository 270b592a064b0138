// Wrapper::Pawn: equipment recommendations, skill checks, the list order of heroes and
// what a hero returns when it is reset or used up.

#include <algorithm>
#include <limits>

#include "core/Localization.h"
#include "core/Saturate.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/MerchHelperAccount.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "tables/AwakeningTable.h"
#include "tables/GearReinforceTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnUpgradeTable.h"
#include "tables/UnlockableFeature.h"

namespace Wrapper {

namespace {

constexpr int kArmorParts = 3;
constexpr int kCommonGemTypes = 5;  // gem sub types 1 to 5

MerchInfo Merch(MerchType type, int32_t data0, int32_t data1) { return MerchInfo::Of(type, data0, data1); }

// Appends an entry only when TryCombineMerch could not fold it into one already listed.
void AddMerged(std::vector<MerchInfo>& list, const MerchInfo& m) {
  if (!MerchHelper::TryCombineMerch(list, m)) list.push_back(m);
}

// Best quality first, then the lower gem sub type.
bool GemBefore(const std::shared_ptr<Gear>& l, const std::shared_ptr<Gear>& r) {
  if (l->quality() != r->quality()) return l->quality() > r->quality();
  return l->subType() < r->subType();
}

}  // namespace

// Tells whether cur may be worn here and beats old. Gear already worn by a hero is refused, and an
// empty slot accepts whatever passes the checks. Rarity outranks quality, so rarity 5 quality 0
// beats rarity 4 quality 3; an exact tie is not better, which keeps the worn piece.
bool Pawn::IsBetterGear(const Gear* cur, const Gear* old, GearType type, int32_t subType) const {
  if (!cur || !cur->data() || cur->equipPawnID() >= 1 || cur->type() != type) return false;
  if (type == GearType::Weapon) {
    // The lock is the weapon sub type plus one, with values below 1 meaning no lock: lock 2 admits
    // sub type 1 only.
    const int32_t lock = mData ? mData->mLockWeaponType : 0;
    if (lock >= 1 && lock != cur->subType() + 1) return false;
  }
  if (type == GearType::Armor && cur->subType() != subType) return false;
  // A hero without a class row is tested as class 0. Unlike in CanUseSkill, a mask of 0 admits
  // nobody here.
  const int32_t classKind = classData() ? classData()->mKind : 0;
  if (((cur->data()->mApplicableClass >> (((classKind % 32) + 32) % 32)) & 1) == 0) return false;
  if (!old) return true;
  return cur->rarity() > old->rarity() || (cur->rarity() == old->rarity() && cur->quality() > old->quality());
}

// Reads the worn pieces once, then stops at the first roster item that beats its counterpart.
// GetMostGearToEquip applies the same test but runs through the whole roster.
bool Pawn::HasBetterGearToEquip() const {
  const auto lo = activeTeamLoadout();
  if (!lo || lo->type() >= 1) return false;
  const auto weapon = lo->GetGear(GearType::Weapon, 0, 0);
  std::array<std::shared_ptr<Gear>, kArmorParts> armor;
  for (int s = 0; s < kArmorParts; ++s) armor[s] = lo->GetGear(GearType::Armor, s, 0);
  for (const auto& g : PlayerRoster::current().gears()) {
    if (!g) continue;
    if (g->type() == GearType::Weapon) {
      // The range check on the armour sub type protects the index into the three-element array.
      if (IsBetterGear(g.get(), weapon.get(), GearType::Weapon, 0)) return true;
    } else if (g->type() == GearType::Armor && g->subType() >= 0 && g->subType() < kArmorParts) {
      if (IsBetterGear(g.get(), armor[g->subType()].get(), GearType::Armor, g->subType())) return true;
    }
  }
  return false;
}

bool Pawn::HasBetterGearToEquipOnSlot(GearType type, int32_t subType) const {
  const auto lo = activeTeamLoadout();
  if (!lo || lo->type() >= 1) return false;
  // Weapons are looked up under sub type 0 whatever the caller passed. Null roster entries need no
  // check in the loop, as IsBetterGear refuses them.
  const auto worn = lo->GetGear(type, type == GearType::Weapon ? 0 : subType, 0);
  for (const auto& g : PlayerRoster::current().gears())
    if (IsBetterGear(g.get(), worn.get(), type, subType)) return true;
  return false;
}

// Starts from the worn pieces and compares each roster item with the best so far, not with the
// worn one, so a single pass ends on the best. Both outputs are cleared first, so a false return
// for a missing or unchangeable loadout leaves them empty.
bool Pawn::GetMostGearToEquip(std::shared_ptr<Gear>& targetWeapon,
                              std::array<std::shared_ptr<Gear>, 3>& targetArmor) const {
  targetWeapon = nullptr;
  targetArmor = {};
  const auto lo = activeTeamLoadout();
  if (!lo || lo->type() > 0) return false;
  targetWeapon = lo->GetGear(GearType::Weapon, 0, 0);
  for (int s = 0; s < kArmorParts; ++s) targetArmor[s] = lo->GetGear(GearType::Armor, s, 0);
  bool replaced = false;
  for (const auto& g : PlayerRoster::current().gears()) {
    if (!g) continue;
    if (g->type() == GearType::Weapon && IsBetterGear(g.get(), targetWeapon.get(), GearType::Weapon, 0)) {
      targetWeapon = g;
      replaced = true;
    } else if (g->type() == GearType::Armor && g->subType() >= 0 && g->subType() < kArmorParts &&
               IsBetterGear(g.get(), targetArmor[g->subType()].get(), GearType::Armor, g->subType())) {
      targetArmor[g->subType()] = g;
      replaced = true;
    }
  }
  return replaced;
}

// A given slotGear is judged alone, even if allGear is set. Stock figures are read once before the
// lambda, so every piece is measured against the full stock and the answer covers one upgrade, not
// several together.
bool Pawn::HasUpgradeableGear(bool allGear, const Gear* slotGear) const {
  const auto lo = activeTeamLoadout();
  if (!lo || (!slotGear && !allGear)) return false;
  const auto& roster = PlayerRoster::current();
  const int64_t silver = MerchHelper::GetResourceInStockNumber(MerchType::Money0, 0);
  const auto* account = roster.accountInfo();
  // Without account information the points count as 0, so only upgrades that cost no points can
  // pass.
  const int64_t points = account ? account->mHalidomReinforcePoint : 0;
  const auto upgradeable = [&](const Gear& g) {
    if (g.type() == GearType::Weapon) {
      // Outside realm mode a weapon needs a positive id to count, except in a Legion view.
      if (!roster.inRealmMode() && g.id() <= 0 && !IsLegionView()) return false;
    } else if (g.type() != GearType::Armor) {
      return false;
    }
    // Zero means there is nothing to reach. A positive value is the experience still lacking, and
    // also what the two cost lookups are asked about.
    const int32_t r = g.resNextQuality();
    if (r == 0) return false;
    if (r < 0) return true;  // past the next quality's experience already
    // The resource must exceed the need while silver and points may match their cost exactly: a
    // need of 50 takes at least 51 of the resource.
    return r < roster.UseableResource(g.rarity()) &&
           GearReinforceTable::GetSilverCost(g.rarity(), g.quality(), g.experience(), r) <= silver &&
           GearReinforceTable::GetMaterialCost(g.rarity(), g.quality(), g.experience(), r) <= points;
  };
  if (slotGear) return upgradeable(*slotGear);
  for (const auto& g : lo->gears())
    if (g && upgradeable(*g)) return true;
  return false;
}

// A gem of the hero's own faction beats a foreign one whatever their qualities; quality decides
// only when both are own or both foreign. Gems worn by any hero are refused.
bool Pawn::IsBetterCoreStarStone(const Gear* cur, const Gear* old) const {
  if (!cur || !cur->data() || cur->equipPawnID() > 0 || cur->type() != GearType::Gem) return false;
  if (!old || !old->data()) return true;
  const int32_t faction = mData ? static_cast<int32_t>(mData->mFaction) : 0;
  const bool curOwn = cur->data()->mFaction == faction;
  const bool oldOwn = old->data()->mFaction == faction;
  if (curOwn != oldOwn) return curOwn;
  return cur->quality() > old->quality();
}

// Fills n places with gems of different sub types, trying own-faction gems before the others at
// each place. Own sub type 2 at quality 3, with others of sub type 2 at quality 5 and sub type 4
// at quality 4, gives for two places the own 2 and then the other 4. With five sub types at most
// five places are filled; the rest stay null.
void Pawn::GetBetterCommonStarStoneComposition(std::vector<std::shared_ptr<Gear>>& out,
                                               std::span<const std::shared_ptr<Gear>> candidates, int32_t n) const {
  using Lists = std::array<std::vector<std::shared_ptr<Gear>>, kCommonGemTypes + 1>;  // by sub type 1 to 5
  Lists own;
  Lists others;
  const int32_t faction = mData ? static_cast<int32_t>(mData->mFaction) : 0;
  for (const auto& g : candidates) {
    if (!g || !g->data() || g->subType() < 1 || g->subType() > kCommonGemTypes) continue;
    (g->data()->mFaction == faction ? own : others)[g->subType()].push_back(g);
  }
  // Sorting puts the best gem of each sub type at the front, the only one pick() looks at. The
  // sort is stable, so equal gems keep their candidate order.
  for (Lists* lists : {&own, &others})
    for (auto& list : *lists) std::stable_sort(list.begin(), list.end(), GemBefore);
  out.assign(static_cast<std::size_t>(std::max(n, 0)), nullptr);
  // Shared by both groups, so a sub type taken from the own faction is not taken again from the
  // others.
  std::array<bool, kCommonGemTypes + 1> chosen{};
  std::size_t next = 0;
  const auto pick = [&](const Lists& lists) {
    int best = 0;
    for (int s = 1; s <= kCommonGemTypes; ++s) {
      if (chosen[s] || lists[s].empty()) continue;
      // The strict comparison leaves a quality tie with the lower sub type.
      if (best == 0 || lists[s].front()->quality() > lists[best].front()->quality()) best = s;
    }
    if (best == 0) return false;
    chosen[best] = true;
    out[next++] = lists[best].front();
    return true;
  };
  for (int32_t k = 0; k < n; ++k)
    if (!pick(own)) pick(others);
}

// Place 0 is the core gem and the places from 1 up are common ones, so restrictCount 4 means one
// core and three common gems. The targets are sized before the checks, so a false return still
// leaves restrictCount entries.
bool Pawn::GetMostStarStonesToEquip(std::vector<std::shared_ptr<Gear>>& targets, int32_t restrictCount) const {
  targets.assign(static_cast<std::size_t>(std::max(restrictCount, 0)), nullptr);
  const auto lo = activeTeamLoadout();
  if (!lo || lo->type() > 0 || restrictCount < 1) return false;
  // The worn gems are loaded first, so targets[0] is the core gem to beat and is replaced as
  // better ones turn up.
  for (int32_t p = 0; p < restrictCount; ++p) targets[p] = lo->GetGear(GearType::Gem, 0, static_cast<int16_t>(p));
  std::vector<std::shared_ptr<Gear>> candidates;
  bool changed = false;
  for (const auto& g : PlayerRoster::current().gears()) {
    if (!g || g->type() != GearType::Gem) continue;
    if (g->subType() != 0) {
      // This leaves out every worn gem, the hero's own included; the loop below adds the hero's
      // own back so that they compete with the free ones.
      if (g->equipPawnID() < 1) candidates.push_back(g);
    } else if (IsBetterCoreStarStone(g.get(), targets[0].get())) {
      targets[0] = g;
      changed = true;
    }
  }
  if (restrictCount <= 1) return changed;
  for (int32_t p = 1; p < restrictCount; ++p)
    if (targets[p] && targets[p]->subType() != 0) candidates.push_back(targets[p]);
  std::vector<std::shared_ptr<Gear>> composed;
  GetBetterCommonStarStoneComposition(composed, candidates, restrictCount - 1);
  // The composition has exactly restrictCount - 1 entries, so the copy fills places 1 to the end,
  // null entries included.
  std::copy(composed.begin(), composed.end(), targets.begin() + 1);
  return true;
}

bool Pawn::HasBattleSkillToEquip() const {
  if (!PlayerRoster::current().FeatureCheck(UnlockableFeature::Skill, 0)) return false;
  if (PawnHandbookTable::GetOriginRarity(kind()) <= 2) return false;
  return HasSkillToEquip(0) || HasSkillToEquip(1);
}

// The index is checked against both the places the rarity opens and the loadout's array size
// before it is used. An occupied place answers false, since this looks for empty places, not for
// better skills.
bool Pawn::HasSkillToEquip(int32_t index) const {
  if (index >= skillLoad() || index < 0 || index >= Loadout::kPassives) return false;
  const auto lo = activeTeamLoadout();
  if (!lo || lo->passives()[static_cast<std::size_t>(index)]) return false;
  for (const auto& g : PlayerRoster::current().gears())
    if (g && lo->SkillEquipWithoutReplace(*g, static_cast<int16_t>(index))) return true;
  return false;
}

// The explanation is cleared first and set only for a duplicate, so an item that is not a skill
// returns false with empty text. A duplicate is the same kind on a gear whose exclusivePawn is
// this hero's id.
bool Pawn::CanLearnSkill(const Gear& skill, std::string& explain) const {
  explain.clear();
  if (skill.type() != GearType::Skill) return false;
  for (const auto& g : PlayerRoster::current().gears()) {
    if (g && g->exclusivePawn() == id() && g->kind() == skill.kind()) {
      explain = Localization::Get("pawn_skill_already_learned");
      return false;
    }
  }
  return true;
}

// A negative result puts a first. Levels come from level(), so a crystal's level counts in the
// order.
int Pawn::PawnComparer(const Pawn& a, const Pawn& b) {
  const auto& roster = PlayerRoster::current();
  const int32_t ia = roster.GetInActiveTeamIndex(a.id());
  const int32_t ib = roster.GetInActiveTeamIndex(b.id());
  if (ia >= 0 && ib >= 0) return ia - ib;
  if (ia >= 0) return -1;
  if (ib >= 0) return 1;
  if (a.level() == b.level()) return a.kind() < b.kind() ? -1 : (a.kind() > b.kind() ? 1 : 0);
  return b.level() - a.level();
}

std::vector<MerchInfo> Pawn::GetReturnRewards() const {
  int64_t experience = 0;
  int64_t silver = 0;
  // Stops below the current level, because row l holds the price of leaving level l: a level 4
  // hero returns rows 1, 2 and 3. The sums are 64-bit and are brought into the 32-bit range only
  // when the entries are made.
  for (int32_t l = 1; l < level(); ++l) {
    experience += PawnUpgradeTable::GetExp(l);
    silver += PawnUpgradeTable::GetSilver(l);
  }
  std::vector<MerchInfo> materials;
  // Adds up every tier reached, not just the last, and skips a tier without a row. Only badges and
  // awakening jewels are returned; other requirements are left out.
  for (int32_t t = 1; t <= awakeningTier(); ++t) {
    const auto row = AwakeningTable::Get(t);
    if (!row) continue;
    for (const auto& m : row->mRequireMerch)
      if (m && (m->mType == MerchType::Badge || m->mType == MerchType::AwakeningJewel) && m->mData1 > 0)
        AddMerged(materials, *m);
  }
  std::vector<MerchInfo> rewards;
  if (experience > 0) rewards.push_back(Merch(MerchType::PawnExp, 0, SaturateToNonNegativeInt32(experience)));
  if (silver > 0) rewards.push_back(Merch(MerchType::Money0, 0, SaturateToNonNegativeInt32(silver)));
  rewards.insert(rewards.end(), materials.begin(), materials.end());
  return rewards;
}

std::optional<MerchInfo> Pawn::GetDropSkill() const {
  if (!mData || mData->mDropSkill < 1) return std::nullopt;
  return Merch(MerchType::Gear, mData->mDropSkill, 1);
}

std::vector<MerchInfo> Pawn::GetReturnGears() const {
  std::vector<MerchInfo> gears;
  const auto lo = mainLoadout();
  if (!lo) return gears;
  // A skill of sub type 0 is the ultra and is left out. Each remaining piece is its own entry of
  // count 1, even when two share a kind.
  for (const auto& g : lo->gears())
    if (g && !(g->type() == GearType::Skill && g->subType() == 0))
      gears.push_back(Merch(MerchType::Gear, g->kind(), 1));
  return gears;
}

std::vector<MerchInfo> Pawn::GetReturnMerchList(bool containDropSkill) const {
  std::vector<MerchInfo> list = GetReturnRewards();
  if (containDropSkill)
    if (const auto skill = GetDropSkill()) list.push_back(*skill);
  const auto gears = GetReturnGears();
  list.insert(list.end(), gears.begin(), gears.end());
  return list;
}

// Skills and gear are gathered apart and appended only after the last hero, so AddMerged cannot
// fold them into the rewards. Null heroes are skipped. Two heroes returning 100 and 250 silver
// give one entry of 350.
std::vector<MerchInfo> Pawn::GetReturnMerchList(std::span<const std::shared_ptr<Pawn>> pawns, bool containGears,
                                                bool containDropSkill) {
  std::vector<MerchInfo> rewards;
  std::vector<MerchInfo> skills;
  std::vector<MerchInfo> gears;
  for (const auto& pawn : pawns) {
    if (!pawn) continue;
    for (const MerchInfo& m : pawn->GetReturnRewards()) AddMerged(rewards, m);
    if (containDropSkill)
      if (const auto skill = pawn->GetDropSkill()) skills.push_back(*skill);
    if (containGears) {
      const auto own = pawn->GetReturnGears();
      gears.insert(gears.end(), own.begin(), own.end());
    }
  }
  rewards.insert(rewards.end(), skills.begin(), skills.end());
  rewards.insert(rewards.end(), gears.begin(), gears.end());
  return rewards;
}

}  // namespace Wrapper
