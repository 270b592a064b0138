/*
 * Turns a hero's slot record into sorted gear views and edits that record when gear is put on or
 * taken off. The record is the source; RefreshGears derives mGears and the sorted views from it
 * when mGearDirty is set. EquipOrReplaceGear tests only for a free slot, so its caller runs the
 * matching CanEquip check first, as the exchange methods do. EquipLoadoutTemplate combines
 * exchanges and plain equips, then strips what the template lacks. Removals go through
 * RemoveGearAtIndex, which leaves raising both dirty flags to its caller.
 */
#include "model/LoadoutView.h"

#include <algorithm>

#include "core/Localization.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "tables/BattleAbilityType.h"

namespace Wrapper {

namespace {

// Wraps the bit number into 0 to 31 so that the shift stays within the mask's width: 33 tests bit
// 1 and -1 tests bit 31.
bool HasBit(int32_t mask, int32_t bit) { return (mask >> (((bit % 32) + 32) % 32) & 1) != 0; }

// A required-weapon mask of 2 or more that lacks the weapon sub type's bit.
bool WeaponExcluded(int32_t requiredWeapon, int32_t weaponBit) {
  // Weapon sub types are counted from 1 here. Mask 6 has bits 1 and 2, so sub types 0 and 1 suit
  // it, while sub type 2 asks for bit 3 and is excluded.
  return requiredWeapon >= 2 && !HasBit(requiredWeapon, weaponBit);
}

// Whether a same-type gear `held` at `heldPlace` is the one a new gear replaces.
bool Replaces(const Gear& toAdd, int16_t place, const Gear& held, int16_t heldPlace) {
  // Expects two gears of the same type; the caller has compared the types already.
  switch (toAdd.type()) {
    case GearType::Weapon:
    case GearType::Skin:
      return true;
    case GearType::Armor:
    case GearType::Jewellery:
      return held.subType() == toAdd.subType();
    case GearType::Gem:
      return heldPlace == place;
    case GearType::Skill:
      // There is one ultra (sub type 0), so its place does not matter; a passive replaces only the
      // passive at its own place.
      return held.subType() == toAdd.subType() && (toAdd.subType() == 0 || heldPlace == place);
    default:
      return false;
  }
}

}  // namespace

// A null record becomes a fresh one, so the other methods use mInstance without a check.
Loadout::Loadout(std::shared_ptr<DataStructure::PawnLoadoutInstance> instance)
    : mInstance(instance ? std::move(instance) : std::make_shared<DataStructure::PawnLoadoutInstance>()) {}

// The hero is held weakly, so a loadout does not keep it alive. When the held view is gone or was
// never set, the owned hero is looked up and remembered; a lookup that finds none is repeated on
// the next call.
std::shared_ptr<Pawn> Loadout::pawn() {
  if (auto held = mPawn.lock()) return held;
  auto owned = PlayerRoster::current().GetPawn(mInstance->mPawnID);
  mPawn = owned;
  return owned;
}

// Returns a reference into the cache, whose contents change at the next rebuild; copy the array
// before equipping while walking it.
const std::array<Loadout::GearPtr, Loadout::kSlots>& Loadout::gears() {
  RefreshIfDirty();
  return mGears;
}
const std::array<Loadout::GearPtr, Loadout::kPassives>& Loadout::passives() {
  RefreshIfDirty();
  return mPassives;
}
const std::array<Loadout::GearPtr, Loadout::kGems>& Loadout::gems() {
  RefreshIfDirty();
  return mGems;
}
Loadout::GearPtr Loadout::weapon() {
  RefreshIfDirty();
  return mWeapon;
}
Loadout::GearPtr Loadout::coreGem() {
  RefreshIfDirty();
  return mCoreGem;
}
Loadout::GearPtr Loadout::ultra() {
  RefreshIfDirty();
  return mUltra;
}
Loadout::GearPtr Loadout::skin() {
  RefreshIfDirty();
  return mSkin;
}

// A worn weapon without a table row also falls back to the hero's default weapon. The result is
// null when the hero or its row is missing.
std::shared_ptr<GearTable::Data> Loadout::weaponData() {
  if (auto held = weapon(); held && held->data()) return held->data();
  const auto hero = pawn();
  return hero && hero->data() ? GearTable::Get(hero->data()->mDefaultWeapon) : nullptr;
}

int32_t Loadout::totalLoad() {
  RefreshIfDirty();
  return mTotalLoad;
}

int32_t Loadout::availableLoad() {
  const auto hero = pawn();
  // Rarity 5 with a load of 3 leaves 1. Without a hero the rarity counts as 0, so the result is
  // below zero even for an empty loadout.
  return (hero ? hero->rarity() : 0) - totalLoad() - 1;
}

// Leaves mGears alone, because RefreshGears overwrites it slot by slot. The load must go back to 0
// here, since SortIntoViews only adds to it.
void Loadout::ClearSortedViews() {
  mTotalLoad = 0;
  mWeapon = mSkin = mCoreGem = mUltra = nullptr;
  mPassives.fill(nullptr);
  mGems.fill(nullptr);
}

void Loadout::SortIntoViews(const GearPtr& view, int16_t place) {
  // A gear without a table row stays in mGears but reaches no sorted view and adds no load.
  if (!view || !view->data()) return;
  const int32_t sub = view->subType();
  if (sub >= 1) mTotalLoad += sub;
  switch (view->type()) {
    case GearType::Weapon:
      mWeapon = view;
      break;
    case GearType::Skill:
      if (sub == 0) mUltra = view;
      else if (place >= 0 && place < kPassives) mPassives[place] = view;
      break;
    case GearType::Gem:
      if (place >= 0 && place < kGems) mGems[place] = view;
      // A gem of sub type 0 is reachable both here and at its place in mGems.
      if (sub == 0) mCoreGem = view;
      break;
    case GearType::Skin:
      if (!mSkin) mSkin = view;
      break;
    default:
      break;
  }
}

void Loadout::RefreshGears() {
  ClearSortedViews();
  const auto& roster = PlayerRoster::current();
  for (int j = 0; j < kSlots; ++j) {
    // An empty slot gives a null view, so readers of mGears test each entry.
    mGears[j] = mInstance->mGears[j] > 0 ? roster.GetGear(mInstance->mGears[j]) : nullptr;
    SortIntoViews(mGears[j], mInstance->mGearPlaces[j]);
  }
  // RefreshIfDirty does not lower the flag itself; without this line each cached read would
  // rebuild everything.
  mGearDirty = false;
}

void Loadout::CopyFrom(const Loadout& other) { CopyFrom(*other.mInstance); }

// This loadout keeps its own id, type and hero id. The sync flag stays as it was, so taking over
// server data does not by itself cause a send.
void Loadout::CopyFrom(const DataStructure::PawnLoadoutInstance& other) {
  mInstance->mGears = other.mGears;
  mInstance->mGearPlaces = other.mGearPlaces;
  mGearDirty = true;
}

bool Loadout::ContainsGear(int32_t gearID) const { return IndexOfGear(gearID) >= 0; }

// Looks the ids up in the roster instead of using the cached views, so it needs no rebuild and can
// be const.
bool Loadout::ContainsEqualOrBetter(const Gear* target) const {
  if (!target) return false;
  const auto& roster = PlayerRoster::current();
  for (int32_t id : mInstance->mGears) {
    const auto held = id > 0 ? roster.GetGear(id) : nullptr;
    // Level and quality must both reach the target's. Against a target of level 10 and quality 3,
    // a held gear of level 12 and quality 2 does not count.
    if (held && held->kind() == target->kind() && held->level() >= target->level() &&
        held->quality() >= target->quality())
      return true;
  }
  return false;
}

bool Loadout::ContainsGearOfKind(int32_t gearKind) {
  const auto& views = gears();
  return std::any_of(views.begin(), views.end(), [&](const GearPtr& g) { return g && g->kind() == gearKind; });
}

Loadout::GearPtr Loadout::GetGear(GearType type, int32_t subType, int16_t place) {
  const auto& views = gears();
  for (int j = 0; j < kSlots; ++j) {
    const GearPtr& view = views[j];
    if (!view || view->type() != type) continue;
    const int16_t slotPlace = mInstance->mGearPlaces[j];
    switch (type) {
      case GearType::Skill:
        if (view->subType() == subType && slotPlace == place) return view;
        break;
      case GearType::Weapon:
      case GearType::Skin:
        return view;
      case GearType::Armor:
      case GearType::Jewellery:
        if (view->subType() == subType) return view;
        break;
      case GearType::Gem:
        if (slotPlace == place) return view;
        break;
      default:
        return nullptr;
    }
  }
  return nullptr;
}

int Loadout::IndexOfGear(int32_t gearID) const {
  if (gearID <= 0) return -1;
  const auto it = std::find(mInstance->mGears.begin(), mInstance->mGears.end(), gearID);
  return it == mInstance->mGears.end() ? -1 : static_cast<int>(it - mInstance->mGears.begin());
}

// Gives -1 for a gear that is not in this loadout, which ExchangeGem reads as nothing to swap on
// that side.
int16_t Loadout::PlaceOf(const Gear& gear) const {
  const int index = IndexOfGear(gear.id());
  return index < 0 ? int16_t{-1} : mInstance->mGearPlaces[index];
}

void Loadout::RemoveGear(int32_t gearID) {
  if (gearID < 1) return;
  bool removed = false;
  for (int j = 0; j < kSlots; ++j) {
    if (mInstance->mGears[j] != gearID) continue;
    RemoveGearAtIndex(j);
    removed = true;
  }
  // An id that was not found leaves both flags alone, so no needless rebuild or send follows.
  if (removed) mGearDirty = mSyncDirty = true;
}

// Empties one slot and tells the gear view that it left this hero's loadout. The cached view stays
// in mGears, so the caller must raise the dirty flags after its last removal.
void Loadout::RemoveGearAtIndex(int index) {
  // Brings mGears in line with the record, so that the gear notified is the one in this slot.
  RefreshIfDirty();
  if (mGears[index]) mGears[index]->RemoveEquipLoadout(mInstance->mPawnID);
  mInstance->mGears[index] = 0;
  mInstance->mGearPlaces[index] = 0;
}

bool Loadout::CanEquipGear(const Gear& gear, std::string& explain) {
  explain.clear();
  const auto& row = gear.data();
  if (!row) return false;
  const auto weaponRow = weaponData();
  // Tests the gear against the weapon worn now, or the hero's default one. This is the only
  // refusal here that fills explain.
  if (weaponRow && WeaponExcluded(row->mRequiredWeapon, weaponRow->mSubType + 1)) {
    explain = Localization::Get("pawn_equip_gear_weapon_not_suited");
    return false;
  }
  const auto hero = pawn();
  const auto heroRow = hero ? hero->data() : nullptr;
  if (gear.type() == GearType::Weapon && heroRow) {
    if (!HasBit(row->mApplicableClass, heroRow->mBaseClass)) return false;
    // Lock types count from 1 and 0 means no lock: a lock of 3 accepts only weapons of sub type 2.
    if (heroRow->mLockWeaponType > 0 && heroRow->mLockWeaponType != row->mSubType + 1) return false;
  }
  // A skin's sub type is the kind of the hero it belongs to.
  if (gear.type() == GearType::Skin && hero) return row->mSubType == hero->kind();
  return true;
}

// Checks passives only; an ultra (sub type 0) is refused silently at the first test.
bool Loadout::CanEquipSkill(const Gear& skillToEquip, int16_t place, std::string& explain) {
  explain.clear();
  const auto& row = skillToEquip.data();
  if (!row || row->mType != GearType::Skill || row->mSubType != 1) return false;
  const auto hero = pawn();
  // The skill load is the number of open places: with a load of 1 only place 0 passes.
  if (place < 0 || !hero || place >= hero->skillLoad()) {
    explain = "You should not be allowed to perform this. \n something unexpected happened.";
    return false;
  }
  const auto heroRow = hero->data();
  if (heroRow && row->mApplicableClass > 0 && !HasBit(row->mApplicableClass, heroRow->mBaseClass)) return false;
  // The hero's lock type decides here, not the weapon worn, and it already counts from 1, so
  // nothing is added to it.
  if (heroRow && WeaponExcluded(row->mRequiredWeapon, heroRow->mLockWeaponType)) {
    explain = Localization::Get("pawn_equip_gear_weapon_not_suited");
    return false;
  }
  const auto& views = gears();
  for (int j = 0; j < kSlots; ++j) {
    const GearPtr& view = views[j];
    // The same kind at the same place is allowed, because equipping there replaces it.
    if (view && mInstance->mGearPlaces[j] != place && view->type() == GearType::Skill &&
        view->kind() == skillToEquip.kind()) {
      explain = Localization::Get("skill_duplication");
      return false;
    }
  }
  return true;
}

// The gem load is the highest open place, not a count: a load of 2 opens places 0, 1 and 2. Place
// 0 turns away sub types 1 to 5, and the places above it turn away sub type 0. A hero without a
// constellation takes no gem.
bool Loadout::CanEquipGem(const Gear& gemToEquip, int16_t place, std::string& explain) {
  explain.clear();
  if (gemToEquip.type() != GearType::Gem) return false;
  const auto hero = pawn();
  const int32_t sub = gemToEquip.subType();
  // gemLoad reaches 6 at level 120, but there are only six places: 0 to 5.
  if (place < 0 || place >= kGems || !hero || hero->gemLoad() < place || !hero->constellation() ||
      (place == 0 && sub >= 1 && sub <= 5) || (place > 0 && sub == 0)) {
    explain = "Something unexpected happened.";
    return false;
  }
  return true;
}

// Refuses skills exclusive to a hero, then applies the passive rules without passing on the
// explanation. A place that is already taken does not fail the check.
bool Loadout::SkillEquipWithoutReplace(const Gear& skill, int16_t place) {
  if (skill.exclusivePawn() >= 1) return false;
  std::string dropped;
  return CanEquipSkill(skill, place, dropped);
}

bool Loadout::CanUnequipGear(const Gear&, std::string& explain) {
  explain.clear();
  return true;
}

bool Loadout::EquipOrReplaceGear(const GearPtr& gearToAdd, int16_t place, std::string& notification) {
  notification.clear();
  if (!gearToAdd) return false;
  // The removals below are planned from mGears, so its indices must match the record's slots.
  RefreshIfDirty();
  const int32_t newSub = gearToAdd->subType();
  bool weaponChange = false;
  if (gearToAdd->type() == GearType::Weapon) {
    // Only a worn weapon of another sub type counts as a change; with no weapon worn, no gear is
    // dropped as unsuited.
    weaponChange = std::any_of(mGears.begin(), mGears.end(), [&](const GearPtr& g) {
      return g && g->type() == GearType::Weapon && g->subType() != newSub;
    });
  }
  // Plan the removals first: when no slot would be free afterwards nothing changes.
  std::vector<int> removals;
  bool unsuited = false;
  for (int j = 0; j < kSlots; ++j) {
    const GearPtr& view = mGears[j];
    if (!view) continue;
    // A new weapon of sub type 2 tests bit 3: gear with mask 6 goes, gear with mask 8 stays. The
    // continue keeps a slot from being listed twice when the new weapon would also replace it.
    if (weaponChange && view->data() && WeaponExcluded(view->data()->mRequiredWeapon, newSub + 1)) {
      removals.push_back(j);
      unsuited = true;
      continue;
    }
    if (view->type() != gearToAdd->type()) continue;
    if (Replaces(*gearToAdd, place, *view, mInstance->mGearPlaces[j])) removals.push_back(j);
  }
  const bool anyEmpty = std::find(mInstance->mGears.begin(), mInstance->mGears.end(), 0) != mInstance->mGears.end();
  // Last exit before any change. Past it, either a slot is empty or a removal will empty one,
  // which IndexOfFree relies on.
  if (removals.empty() && !anyEmpty) return false;

  const auto self = pawn();
  // Another hero's main loadout gives the gear up before this one takes it, so the two do not both
  // hold it.
  if (const auto wearer = gearToAdd->equipPawn(); wearer && wearer != self) {
    if (const auto main = wearer->mainLoadout(); main && main.get() != this) main->RemoveGear(gearToAdd->id());
  }
  for (int j : removals) RemoveGearAtIndex(j);
  if (unsuited) notification = Localization::Get("pawn_equip_weapon_remove_unsuited_gear");
  const int free = IndexOfFree();
  mInstance->mGears[free] = gearToAdd->id();
  mInstance->mGearPlaces[free] = place;
  gearToAdd->AddEquipLoadout(mInstance->mPawnID);
  mGearDirty = mSyncDirty = true;
  return true;
}

// Needs at least one empty slot; with none it would return 20, one past the last index.
int Loadout::IndexOfFree() const {
  const auto it = std::find(mInstance->mGears.begin(), mInstance->mGears.end(), 0);
  return static_cast<int>(it - mInstance->mGears.begin());
}

// Each wearer gets the other piece if its rules allow it, and otherwise just loses its own. A
// piece nobody wears has no side to fill, so only the other hero's loadout changes.
bool Loadout::ExchangeGear(const GearPtr& gearA, const GearPtr& gearB) {
  if (!gearA || !gearB) return true;
  // Both wearers are looked up before the first swap, because equipping changes who wears what.
  const auto wearerA = gearA->equipPawn();
  const auto wearerB = gearB->equipPawn();
  std::string dropped;
  const auto swapInto = [&](const std::shared_ptr<Pawn>& wearer, const GearPtr& leaving, const GearPtr& coming) {
    const auto main = wearer ? wearer->mainLoadout() : nullptr;
    if (!main) return;
    if (main->CanEquipGear(*coming, dropped)) main->EquipOrReplaceGear(coming, 0, dropped);
    else main->RemoveGear(leaving->id());
  };
  swapInto(wearerA, gearA, gearB);
  swapInto(wearerB, gearB, gearA);
  return true;
}

// Works like ExchangeGear but keeps places: gem A at place 2 and gem B at place 4 end with B at 2
// and A at 4, if both checks pass.
bool Loadout::ExchangeGem(const GearPtr& gemA, const GearPtr& gemB) {
  if (!gemA || !gemB) return true;
  const auto mainOf = [](const GearPtr& gem) {
    const auto wearer = gem->equipPawn();
    return wearer ? wearer->mainLoadout() : nullptr;
  };
  const auto loadoutA = mainOf(gemA);
  const auto loadoutB = mainOf(gemB);
  // Read before any swap, since a gem taken off no longer has a place to find.
  const int16_t placeA = loadoutA ? loadoutA->PlaceOf(*gemA) : int16_t{-1};
  const int16_t placeB = loadoutB ? loadoutB->PlaceOf(*gemB) : int16_t{-1};
  std::string dropped;
  const auto swapInto = [&](const std::shared_ptr<Loadout>& main, int16_t place, const GearPtr& leaving,
                            const GearPtr& coming) {
    if (!main || place < 0) return;
    if (main->CanEquipGem(*coming, place, dropped)) main->EquipOrReplaceGear(coming, place, dropped);
    else main->RemoveGear(leaving->id());
  };
  swapInto(loadoutA, placeA, gemA, gemB);
  swapInto(loadoutB, placeB, gemB, gemA);
  return true;
}

// Goes over the template's gears first, then empties the slots that do not match it. Swapping
// where possible leaves the other hero with a piece in return instead of a gap.
void Loadout::EquipLoadoutTemplate(Loadout& templ) {
  const auto self = pawn();
  std::string dropped;
  const auto templateGears = templ.gears();  // a copy: equipping may rebuild the template's views
  const auto templatePlaces = templ.gearPlaces();
  for (int i = 0; i < kSlots; ++i) {
    const GearPtr& g = templateGears[i];
    if (!g) continue;
    const int16_t p = templatePlaces[i];
    const GearPtr e = GetGear(g->type(), g->subType(), p);
    const auto wearer = g->equipPawn();
    // A swap needs both a gear worn by another hero and a piece of ours in the same position.
    // Otherwise the gear is simply equipped, which also takes it off its wearer.
    if (wearer && wearer != self && e) {
      if (e == g) continue;
      if (e->type() == GearType::Gem) ExchangeGem(e, g);
      else ExchangeGear(e, g);
      continue;
    }
    EquipOrReplaceGear(g, p, dropped);
  }
  const auto& templateIds = templ.instance().mGears;
  // Matches by id and place together, not by slot number, as equipping fills the first free slot
  // and the order may differ from the template's.
  std::vector<int> stale;
  for (int j = 0; j < kSlots; ++j) {
    const int32_t id = mInstance->mGears[j];
    if (id == 0) continue;
    bool held = false;
    for (int i = 0; i < kSlots && !held; ++i)
      held = templateIds[i] == id && templatePlaces[i] == mInstance->mGearPlaces[j];
    if (!held) stale.push_back(j);
  }
  for (int j : stale) RemoveGearAtIndex(j);
  mGearDirty = mSyncDirty = true;
}

// Passives, gems and other gear can share a place number, so the first match may be of any type;
// being exclusive to this hero is what selects it. Gives 0 when nothing matches.
int32_t Loadout::GetGearAtPlace(int16_t place) {
  const auto& views = gears();
  for (int j = 0; j < kSlots; ++j) {
    if (mInstance->mGears[j] == 0 || mInstance->mGearPlaces[j] != place || !views[j]) continue;
    if (views[j]->exclusivePawn() == mInstance->mPawnID) return mInstance->mGears[j];
  }
  return 0;
}

// Adds up the gems of one element over the six places, the core gem's place included.
int32_t Loadout::ElementBoostOf(int32_t element) {
  int32_t boost = 0;
  for (const GearPtr& gem : gems())
    if (gem && gem->data() && gem->data()->mFaction == element) boost += gem->factionBoost();
  return boost;
}

bool Loadout::HasHealAbility() {
  for (const GearPtr& view : gears()) {
    if (!view) continue;
    for (const auto& row : view->abilities()) {
      if (row && (row->mType == BattleAbilityType::AutoHeal || row->mType == BattleAbilityType::Recover ||
                  row->mType == BattleAbilityType::HealingWhirl))
        return true;
    }
  }
  return false;
}

// Keeps slot order and includes the ultra, unlike passives().
std::vector<Loadout::GearPtr> Loadout::GetListOfLearnedSkills() {
  std::vector<GearPtr> skills;
  for (const GearPtr& view : gears())
    if (view && view->type() == GearType::Skill) skills.push_back(view);
  return skills;
}

}  // namespace Wrapper
