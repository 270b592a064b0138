// GearHelper: ability texts, display sub-categories and colours, inventory capacity,
// skill scroll icons, suit part counts and the sort orders of gear lists.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PlayerRoster.h"
#include "net/StringHelper.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "tables/AccountLevelTable.h"
#include "tables/BattleAbilityType.h"
#include "tables/BattleEffectType.h"
#include "tables/ClassTable.h"
#include "tables/SuitMapTable.h"

namespace {

using E = BattleEffectType;
using T = BattleAbilityType;

// Halves go to the even neighbour, so 2.5 reads 2 and 3.5 reads 4.
std::string Rounded(float value) { return TextFormat::Format("{0}", TextFormat::RoundHalfToEvenToInt64(value)); }
// Toward zero, as a whole number.
std::string Cut(float value) {
  // 3.7 reads 3 and -3.7 reads -3. An infinity or NaN is replaced by 0 first, since converting it
  // to an integer is undefined.
  return TextFormat::Format("{0}", static_cast<int64_t>(std::isfinite(value) ? std::trunc(value) : 0.0f));
}

// Gatekeeper for the slot texts: an index out of range, an empty slot and a row without a
// description key all come back as null. The pointer does not own the row, so it must not be kept
// beyond the gear's hold on it.
const AbilityTable::Data* DescribedRow(const Wrapper::Gear& gear, int32_t i) {
  if (i < 0 || i >= Wrapper::Gear::kAbilitySlots) return nullptr;
  const auto& row = gear.abilities()[static_cast<std::size_t>(i)];
  return row && !row->mDescID.empty() ? row.get() : nullptr;
}

// A flat value shown as a number, or a fraction shown as a percentage.
enum class Shown { Number, Percentage, Neither };
Shown ShownAs(const AbilityTable::Data& row) {
  // The ability type decides first, and the effect matters only for a base stat: a proportional
  // bonus is a percentage whatever it raises.
  if (row.mType == T::PermanentBaseStat)
    return GearHelper::IsPercentageEffect(row.mEffectType) ? Shown::Percentage : Shown::Number;
  return row.mType == T::PermanentProportionalStat ? Shown::Percentage : Shown::Neither;
}

std::string WithoutSigns(std::string text) {
  // Signs go wherever they stand in the text, not just next to the value.
  std::erase_if(text, [](char c) { return c == '+' || c == '-'; });
  return text;
}

// A gear without a table row gets 0 for these keys, so the comparers can still place it.
int32_t ClassMaskOf(const Wrapper::Gear& g) { return g.data() ? g.data()->mApplicableClass : 0; }
int32_t OrderOf(const Wrapper::Gear& g) { return g.data() ? g.data()->mMeta.mOrder : 0; }
int32_t FactionOf(const Wrapper::Gear& g) { return g.data() ? g.data()->mFaction : 0; }

// Ascending comparison of one key; the descending keys pass their sides swapped.
template <class V>
int Key(V l, V r) {
  // Needs only the less-than operator, so it serves enums and bools as well as numbers; false
  // sorts before true.
  return l < r ? -1 : (r < l ? 1 : 0);
}

// Null both when there is no account and when the table has no row for its level; the capacity
// checks treat the two alike.
std::shared_ptr<AccountLevelTable::Data> LevelData() {
  const auto* account = Wrapper::PlayerRoster::current().accountInfo();
  return account ? AccountLevelTable::Get(account->mLevel) : nullptr;
}

}  // namespace

void GearHelper::attributeColor(const std::string& code) {
  mColorCode = code;
  // The flag follows the code, so the two must be changed together through this setter.
  mColorOverride = !code.empty();
}

bool GearHelper::IsPercentageEffect(BattleEffectType effect) {
  const auto e = static_cast<int32_t>(effect);
  // Goes by the numeric codes, with both ends of each range included. Renumbering the enum, or
  // adding a percentage effect outside these ranges, changes how values are printed unless this
  // line is changed too.
  return (e >= 25 && e <= 32) || (e >= 100 && e <= 107) || e == 1001 || e == 1002 || (e >= 1103 && e <= 1124);
}

std::optional<std::string> GearHelper::GetAbilityDescString(const Wrapper::Gear& gear, int32_t i, bool showFaction) {
  const AbilityTable::Data* row = DescribedRow(gear, i);
  if (!row) return std::nullopt;
  std::string format = Localization::Get(row->mDescID);
  // Wraps the placeholder before the value is known: with code ff0000, "HP {0}" becomes "HP
  // <color=#ff0000>{0}</color>", and the Format near the end puts the value inside the tag.
  // Passing "{0}" as an argument is what keeps a placeholder in the text.
  if (mColorOverride)
    format = TextFormat::Format(format, TextFormat::Format("<color=#{0}>{1}</color>", mColorCode, "{0}"));
  const float v = gear.GetParameter(i, 0, 0);
  std::string value;
  switch (row->mType) {
    case T::PermanentBaseStat:
      value = IsPercentageEffect(row->mEffectType) ? StringHelper::PercentageString(v, "0.0") : Rounded(v);
      break;
    case T::PermanentProportionalStat: {
      const E e = row->mEffectType;
      // These four effects keep up to two decimals, the other proportional ones up to one, so a
      // step from 12.25 to 12.3 percent stays exact for them.
      const bool fine = e == E::HpUp || e == E::DefenseUp || e == E::ResistanceUp || e == E::AttackUp;
      value = StringHelper::PercentageString(v, fine ? "0.##" : "0.#");
      break;
    }
    case T::PermanentStatFromVit:
    case T::PermanentStatFromStr:
    case T::PermanentStatFromDex:
    case T::PermanentStatFromWis:
      // For an effect that is itself a percentage the ratio is first multiplied by 100, so 0.002
      // is passed on as 0.2.
      value = StringHelper::PercentageString(IsPercentageEffect(row->mEffectType) ? v * 100.0f : v, "0.##");
      break;
    case T::ApplyEffectOnDodgeSelf:
    case T::ApplyEffectOnCriticalSelf:
      // The same ability type carries two kinds of value: variant 1 holds a fraction, other
      // variants a plain number.
      value = row->mTypeVariant == 1 ? StringHelper::PercentageString(v) : Rounded(v);
      break;
    default:
      value = Rounded(v);
      break;
  }
  std::string text = TextFormat::Format(format, value);
  // Faction 0 means no requirement and gets no icon; faction 2 puts the sprite Faction_2 in front
  // of the text.
  if (showFaction && row->mRequiredFaction >= 1) {
    text = TextFormat::Format(
        "{0}{1}", TextFormat::Format("<size=150%><sprite name=\"Faction_{0}\"></size>", row->mRequiredFaction), text);
  }
  return text;
}

bool GearHelper::AbilityRises(const Wrapper::Gear& baseline, const Wrapper::Gear& gear, int32_t i) {
  if (!DescribedRow(gear, i)) return false;
  if (!DescribedRow(baseline, i)) return true;
  // Written as a negated greater-than so that a NaN on either side also counts as no gain.
  if (!(gear.GetParameter(i, 0, 0) > baseline.GetParameter(i, 0, 0))) return false;
  // Compared uncoloured, so that a value rounded to the same figure is no gain.
  const bool coloured = mColorOverride;
  // Has to be a copy: the next call overwrites mColorCode, and the old code is needed to restore
  // it.
  const std::string code = mColorCode;
  attributeColor("");
  // Flat values of 10.2 and 10.4 both read 10, so the higher one is not reported as a rise.
  const bool differs = GetAbilityDescString(gear, i, false) != GetAbilityDescString(baseline, i, false);
  // If no colour was set, the state is already back where it began. The earlier returns leave
  // before the colour is touched.
  if (coloured) attributeColor(code);
  return differs;
}

// Works from the bounds because a table row has no rolled value yet. The colour override is not
// applied here.
std::string GearHelper::GetAbilityDescString(const AbilityTable::Data& abi) {
  const std::string format = Localization::Get(abi.mDescID);
  const float lo = abi.mParameterBounds[0][0];
  const float hi = abi.mParameterBounds[0][1];
  const bool same = Mathf::Approximately(lo, hi);
  switch (ShownAs(abi)) {
    case Shown::Number:
      // Parameter 0 of a weapon attack is only the lower end of the attack, so its lower bound
      // stands alone. For another flat effect bounds of 10 and 14 read "10 - 14", and equal bounds
      // give one number.
      if (abi.mEffectType == E::WeaponAttackUp || abi.mEffectType == E::WeaponAttackDown || same)
        return TextFormat::Format(format, Cut(lo));
      return TextFormat::Format(format, TextFormat::Format("{0} - {1}", Cut(lo), Cut(hi)));
    case Shown::Percentage:
      if (same) return TextFormat::Format(format, StringHelper::PercentageString(lo, "0.0"));
      return TextFormat::Format(format, TextFormat::Format("{0} - {1}", StringHelper::PercentageString(lo, "0.0"),
                                                           StringHelper::PercentageString(hi, "0.0")));
    default:
      return format;
  }
}

std::string GearHelper::GetAbilityNumberString(const Wrapper::Gear& gear, int32_t i) {
  const AbilityTable::Data* row = DescribedRow(gear, i);
  if (!row) return std::string();
  switch (ShownAs(*row)) {
    case Shown::Number:
      // Cut, not rounded: 12.7 reads 12 here, while GetAbilityDescString rounds it to 13.
      return Cut(gear.GetParameter(i, 0, 0));
    case Shown::Percentage:
      return StringHelper::PercentageString(gear.GetParameter(i, 0, 0), "0.#");
    default:
      return std::string();
  }
}

// The first occupied slot decides. If its row yields no number the result is empty, and later
// slots are not tried.
std::string GearHelper::GetTalentNumberString(const Wrapper::Gear& gw) {
  for (int32_t i = 0; i < Wrapper::Gear::kAbilitySlots; ++i)
    if (gw.abilities()[static_cast<std::size_t>(i)]) return GetAbilityNumberString(gw, i);
  return std::string();
}

std::string GearHelper::GetCommonTalentNextNumberString(const Wrapper::Gear& gw, int32_t i) {
  // Passes 1 as the last argument where the other texts pass 0, and prints a percentage without
  // looking at the row's type.
  return StringHelper::PercentageString(gw.GetParameter(i, 0, 1), "0.00");
}

std::string GearHelper::GetGearAttributeName(const Wrapper::Gear& gear, int32_t i) {
  const AbilityTable::Data* row = DescribedRow(gear, i);
  return row ? GetGearAttributeName(*row) : std::string();
}

std::string GearHelper::GetGearAttributeName(const AbilityTable::Data& abi) {
  if (abi.mDescID.empty()) return std::string();
  // The placeholder is filled with nothing first, then the signs that stood beside the value are
  // removed.
  return WithoutSigns(TextFormat::Format(Localization::Get(abi.mDescID), ""));
}

std::string GearHelper::GetGearAttributeDiffValue(const Wrapper::Gear& gear, int32_t i, int16_t originQuality,
                                                  int16_t targetQuality) {
  const AbilityTable::Data* row = DescribedRow(gear, i);
  if (!row) return std::string();
  const Shown shown = ShownAs(*row);
  if (shown == Shown::Neither) return std::string();
  // Two temporary views at the gear's own level differ only in quality, so the difference is due
  // to quality alone and the gear itself is not changed.
  const Wrapper::Gear origin(gear, gear.level(), originQuality);
  const Wrapper::Gear target(gear, gear.level(), targetQuality);
  const float delta = target.GetParameter(i, 0, 0) - origin.GetParameter(i, 0, 0);
  // No change gives an empty text rather than a zero. A drop in value keeps its minus sign.
  if (delta == 0.0f) return std::string();
  return shown == Shown::Number ? Cut(delta) : StringHelper::PercentageString(delta, "0.#");
}

GearSubCategory GearHelper::GetSubCategoryOfGear(const Wrapper::Gear& gear) {
  const auto& row = gear.data();
  if (!row) return GearSubCategory::Nothing;
  switch (row->mType) {
    case GearType::Weapon:
      // The sub-type is cast straight across, so the categories 0 to 5 must keep the same order as
      // the weapon sub-types.
      return row->mSubType >= 0 && row->mSubType <= 5 ? static_cast<GearSubCategory>(row->mSubType)
                                                      : GearSubCategory::Nothing;
    case GearType::Armor: {
      // The first class the armour fits (bits 1 to 3) picks its category.
      const int32_t classes = row->mApplicableClass;
      // The lowest set bit wins: a mask of 12 has bits 2 and 3 and gives class 2. A mask with none
      // of the three gives 0, which GetSubCategoryOfArmorType turns into Nothing.
      const int32_t classKind = (classes & (1 << 1)) ? 1 : (classes & (1 << 2)) ? 2 : (classes & (1 << 3)) ? 3 : 0;
      return GetSubCategoryOfArmorType(static_cast<ArmorType>(row->mSubType), classKind);
    }
    case GearType::Jewellery:
      return row->mSubType == 0 ? GearSubCategory::Amulet : GearSubCategory::Nothing;
    default:
      return GearSubCategory::Nothing;
  }
}

GearSubCategory GearHelper::GetSubCategoryOfArmorType(ArmorType armorType, int32_t classKind) {
  if (classKind < 1 || classKind > 3) return GearSubCategory::Nothing;
  int32_t base = 0;
  switch (armorType) {
    case ArmorType::Head:
      base = 101;
      break;
    case ArmorType::Body:
      base = 102;
      break;
    case ArmorType::LowerBody:
      base = 103;
      break;
    default:
      return GearSubCategory::Nothing;
  }
  // Each class has its own block of ten: body armour is 102 for class 1, 112 for class 2 and 122
  // for class 3. The enum values must keep this spacing.
  return static_cast<GearSubCategory>(base + 10 * (classKind - 1));
}

GearSubCategory GearHelper::GetSubCategoryOfJewelleryType(JewelleryType jewelleryType) {
  return jewelleryType == JewelleryType::Amulet ? GearSubCategory::Amulet : GearSubCategory::Nothing;
}

GearHelper::Color32 GearHelper::GearDisplayColor(const Wrapper::Gear& gear) {
  // A skill never reaches the rarity lookup, so its rarity cannot set off the warning there.
  return gear.type() == GearType::Skill ? GearRarityColor[0] : GearDisplayColor(gear.rarity());
}

GearHelper::Color32 GearHelper::GearDisplayColor(int32_t rarity) {
  if (rarity < 1 || rarity > static_cast<int32_t>(GearRarityColor.size())) {
    Log::Warning("GearDisplayColor: no colour for rarity {0}", rarity);
    return GearRarityColor[0];
  }
  // Rarity counts from 1 and the array from 0, so rarity 5 takes entry 4.
  return GearRarityColor[static_cast<std::size_t>(rarity - 1)];
}

ItemType GearHelper::InventoryCapacityCheck(std::string& explain) {
  // Cleared first, so text left by an earlier check cannot pass for a new explanation. When
  // several inventories are full, only the first in this order is reported.
  explain.clear();
  if (IsGearFull()) {
    explain = Localization::Get("gear_capacity_overflow");
    return ItemType::Gear;
  }
  if (IsSkillFull()) {
    explain = Localization::Get("scroll_capacity_overflow");
    return ItemType::Skill;
  }
  if (IsGemFull()) {
    explain = Localization::Get("gem_capacity_overflow");
    return ItemType::Gem;
  }
  return ItemType::Count;
}

// Without an account level row no inventory counts as full.
bool GearHelper::IsGearFull() {
  const auto level = LevelData();
  // Reaching the capacity is already full: at a capacity of 100, 100 unequipped pieces are full
  // and 99 are not. Equipped pieces take no room.
  return level && Wrapper::PlayerRoster::current().AmountOfUnequippedGear() >= level->mGearCapacity;
}

bool GearHelper::IsGemFull() {
  const auto level = LevelData();
  return level && Wrapper::PlayerRoster::current().AmountOfUnequippedGem() >= level->mGemCapacity;
}

bool GearHelper::IsSkillFull() {
  const auto level = LevelData();
  return level && Wrapper::PlayerRoster::current().AmountOfSkillScroll() >= level->mSkillScrollCapacity;
}

std::string GearHelper::GetSkillScrollIconName(const GearTable::Data& geardata) {
  for (const auto& [kind, row] : ClassTable::GetAll()) {
    // The class kind is a bit position, so kind 3 tests the value 8. The mask with 31 keeps the
    // shift within the width of the integer.
    const int32_t bit = 1 << (static_cast<uint32_t>(row->mKind) & 31u);
    if (geardata.mApplicableClass & bit)
      return TextFormat::Format("T_SkillScroll_{0}_{1}", row->mKind, geardata.mRarity);
  }
  // No class matched, so class number 0 stands in the icon name. A match with kind 2 and rarity 4
  // gives T_SkillScroll_2_4.
  return TextFormat::Format("T_SkillScroll_0_{0}", geardata.mRarity);
}

std::shared_ptr<PawnTable::Data> GearHelper::GetPawnDataForSkin(int32_t skinKind) {
  const auto row = GearTable::Get(skinKind);
  // For a skin the sub-type holds the kind of the hero, so it must not be read that way for other
  // gear types.
  return row && row->mType == GearType::Skin ? PawnTable::Get(row->mSubType) : nullptr;
}

int32_t GearHelper::GetEquipedSuitPartNum(const Wrapper::Gear* gear, int32_t n, Wrapper::Loadout& loadout) {
  // A set size below 1 must stop here, since the count below would reach it at every piece.
  if (!gear || n < 1) return 0;
  const auto suit = SuitMapTable::Get(gear->kind());
  if (!suit || suit->mSuitKind <= 0) return 0;
  std::vector<const Wrapper::Gear*> pieces;
  for (const auto& g : loadout.gears())
    if (g && (g->type() == GearType::Weapon || g->type() == GearType::Armor)) pieces.push_back(g.get());
  // Which pieces form a set depends on their order, so they are sorted by type and sub-type; the
  // stable sort leaves equal pieces in loadout order.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Wrapper::Gear* l, const Wrapper::Gear* r) {
    if (l->type() != r->type()) return l->type() < r->type();
    return l->subType() < r->subType();
  });
  int32_t count = 0;
  bool seen = false;
  bool complete = false;
  for (const Wrapper::Gear* piece : pieces) {
    const auto pieceSuit = SuitMapTable::Get(piece->kind());
    if (!pieceSuit || pieceSuit->mSuitKind != suit->mSuitKind) continue;
    ++count;
    if (piece->id() == gear->id()) seen = true;
    // Each full set is taken off the count. With n = 2 and matching pieces A, B and C, the set
    // closes at B and C is left over: asking for A gives 2, asking for C gives 1.
    if (count >= n) {
      count -= n;
      if (seen) complete = true;
    }
  }
  return complete ? n : count;
}

// Rarity, quality and level run from high to low, the other keys upward. Worn gear comes before
// unworn because its swapped bools compare false with true. The id comes last, so gears with
// different ids never tie.
int GearHelper::GearComparer(const Wrapper::Gear& l, const Wrapper::Gear& r) {
  if (int c = Key(r.rarity(), l.rarity())) return c;
  if (int c = Key(l.type(), r.type())) return c;
  if (int c = Key(l.subType(), r.subType())) return c;
  if (int c = Key(ClassMaskOf(l), ClassMaskOf(r))) return c;
  if (int c = Key(OrderOf(l), OrderOf(r))) return c;
  if (int c = Key(r.quality(), l.quality())) return c;
  if (int c = Key(r.level(), l.level())) return c;
  if (int c = Key(r.equipPawn() != nullptr, l.equipPawn() != nullptr)) return c;
  return Key(l.id(), r.id());
}

// Unlike in GearComparer, the sub-type comes first and runs from high to low.
int GearHelper::GemComparer(const Wrapper::Gear& l, const Wrapper::Gear& r) {
  if (int c = Key(r.subType(), l.subType())) return c;
  if (int c = Key(r.quality(), l.quality())) return c;
  if (int c = Key(r.level(), l.level())) return c;
  if (int c = Key(r.equipPawn() != nullptr, l.equipPawn() != nullptr)) return c;
  if (int c = Key(FactionOf(l), FactionOf(r))) return c;
  if (int c = Key(l.kind(), r.kind())) return c;
  return Key(l.id(), r.id());
}

// Scrolls with the same table order compare equal, so their relative place is left to the sort
// that uses this.
int GearHelper::SkillComparer(const Wrapper::Gear& l, const Wrapper::Gear& r) { return Key(OrderOf(l), OrderOf(r)); }

int GearHelper::SkillComparer2(const Wrapper::Gear& l, const Wrapper::Gear& r) {
  if (int c = Key(l.exclusivePawn(), r.exclusivePawn())) return c;
  // Rarity and level run upward here, the reverse of GearComparer: the lower scroll comes first.
  if (int c = Key(l.rarity(), r.rarity())) return c;
  if (int c = Key(l.level(), r.level())) return c;
  return Key(OrderOf(l), OrderOf(r));
}
