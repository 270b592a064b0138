/*
 * Turns a hero and its gear into final attributes, and those into panel texts. ResetPawn gathers
 * what stays fixed for a hero (base attributes, talents, synergies) and empties the gear lists.
 * The add, remove and replace operations edit the lists alone, so the results lag behind until the
 * matching refresh rebuilds them. A listing then reads both result sets; its options and cursor
 * are kept in the object and each Next call moves the cursor on, so only one listing can run at a
 * time.
 */
#include "model/PawnAttributeAggregator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Localization.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/Mathf.h"
#include "tables/AttributeType.h"

namespace {

using Attr = AttributeType;
// Bounds the index into the title tables; mTitles has 22 entries, so a change of Count needs a
// change there too.
constexpr int32_t kTypes = static_cast<int32_t>(Attr::Count);
constexpr std::string_view kPercentSign = "<size=85%>%</size>";

// The value a line of type k shows of an attribute set; 0 outside the types.
float ShownValue(const DataStructure::BattleAttributes& a, Attr k) {
  switch (k) {
    case Attr::Vitality:
      return a.mVitality;
    case Attr::Strength:
      return a.mStrength;
    case Attr::Dexterity:
      return a.mDexterity;
    case Attr::Wisdom:
      return a.mWisdom;
    case Attr::Hitpoints:
      return a.mMaxHitpoints;
    case Attr::Attack:
      return (a.mMinAttack + a.mMaxAttack) / 2.0f;
    case Attr::Defense:
      return a.mDefense;
    case Attr::Resistance:
      return a.mResistance;
    case Attr::Accuracy:
      return a.mAccuracy;
    case Attr::Evasion:
      return a.mEvasion;
    case Attr::CriticalRate:
      return a.mCriticalRate;
    case Attr::CriticalDamageRate:
      // The attribute holds the part above 1: a stored 0.5 is shown as 150%.
      return 1.0f + a.mCriticalDamageRate;
    case Attr::BlockRate:
      return a.mBlockRate;
    case Attr::BlockDamageRate:
      // Shown as a share that nears 100% without reaching it: a stored 0.25 gives 1 - 1 / 1.25 =
      // 0.2, or 20%.
      return 1.0f - 1.0f / (1.0f + a.mBlockDamageRate);
    case Attr::HealReceive:
      return a.mHealReceiveUp;
    case Attr::HealApply:
      return a.mHealApplyUp;
    case Attr::Aggro:
      return a.mAggroDiff;
    case Attr::MovementSpeed:
      return a.mMovementSpeedUp;
    case Attr::UltraChargeSpeed:
      return a.mUltraChargeSpeedUp;
    case Attr::UltraAmplifier:
      return a.mUltraAmplifier;
    case Attr::AttackerCriticalRateReduction:
      return a.mAttackerCriticalRateReduction;
    case Attr::TargetBlockRateReduction:
      return a.mTargetBlockRateReduction;
    default:
      return 0.0f;
  }
}

// The critical rate can pass 1 in the attributes, and its plain line then stops at 100%. ValueText
// does not cap a difference, so going from 0.9 to 1.2 still reads +30%.
bool CappedWhenPlain(Attr k) {
  return k == Attr::CriticalRate || k == Attr::BlockRate || k == Attr::AttackerCriticalRateReduction ||
         k == Attr::TargetBlockRateReduction;
}

int32_t RoundToInt(float v) {
  const int64_t r = TextFormat::RoundHalfToEvenToInt64(v);
  return SaturateToInt32(r);
}

// digits: "" for plain digits, "N0" for digits in groups of three.
void AppendRounded(std::string& out, float v, std::string_view digits) {
  out += TextFormat::Number(TextFormat::RoundHalfToEvenToInt64(v), digits);
}
void AppendPercentage(std::string& out, float v, const char* pattern) {
  out += TextFormat::Number(v * 100.0f, pattern);
  out += kPercentSign;
}
// "<colour>+" or "<colour>-" by the sign of the difference; the caller closes the tag.
void OpenDifference(std::string& out, float delta) {
  out += '<';
  out += delta > 0.0f ? PawnAttributeAggregator::colorCodeUpgrade : PawnAttributeAggregator::colorCodeDegrade;
  out += delta > 0.0f ? ">+" : ">-";
}

// The localisation keys of the titles, made once.
const std::string& TitleKey(Attr k, bool abbrev) {
  static const auto keys = [] {
    std::array<std::array<std::string, 2>, kTypes> made;
    for (int32_t i = 0; i < kTypes; ++i) {
      made[i][0] = TextFormat::Format("pawn_attribute_{0}", i);
      made[i][1] = TextFormat::Format("pawn_attribute_{0}_abbrev", i);
    }
    return made;
  }();
  static const std::string kNone;
  const auto i = static_cast<int32_t>(k);
  return i >= 0 && i < kTypes ? keys[i][abbrev ? 1 : 0] : kNone;
}

}  // namespace

const char* PawnAttributeAggregator::attributePercentageFormat(AttributeType type) {
  const auto i = static_cast<int32_t>(type);
  // Relies on the enum order: whatever is placed between these two types is shown as a percentage,
  // and ValueText also takes its smaller difference threshold from that.
  return i >= static_cast<int32_t>(Attr::CriticalRate) && i <= static_cast<int32_t>(Attr::TargetBlockRateReduction)
             ? "0.#"
             : nullptr;
}

PawnAttributeAggregator::PawnAttributeAggregator(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents) {
  mAttributeRetrieveGroup.reserve(kTypes);
  ResetPawn(std::move(p), talents);
}

// Afterwards both gear lists are empty and both result sets are reset, so attributes() says
// nothing of the new hero until a refresh runs. A null hero is accepted: it has no synergies, and
// no talents unless they are passed in.
void PawnAttributeAggregator::ResetPawn(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents) {
  mPawn = std::move(p);
  mContributionViews.clear();  // their rows may be of tables loaded since
  for (auto& forms : mTitles)
    for (auto& title : forms) title.clear();  // and the texts of a language loaded since
  mBaseAttributes.Reset();
  if (mPawn) PawnHelper::CalculatePrimaryAttributes(*mPawn, mBaseAttributes);
  ClearEquipGear();
  ClearCompareGear();
  // An empty list is not the same as null: it means no talents, while null looks up the account's.
  if (talents) mTalentGearList = *talents;
  else mTalentGearList = mPawn ? PawnHelper::GetListOfAppliedTalent(*mPawn) : GearList();
  mSynergyGear = mPawn ? PawnHelper::GetActiveSynergy(*mPawn) : nullptr;
}

void PawnAttributeAggregator::ClearEquipGear() {
  mEquipGearList.clear();
  mEquipGearAttributes.Reset();
  mEquipGearAttributeModifier.Reset();
}

void PawnAttributeAggregator::ClearCompareGear() {
  mCompareGearList.clear();
  mCompareGearAttributes.Reset();
  mCompareGearAttributeModifier.Reset();
}

void PawnAttributeAggregator::AddEquipGear(const std::shared_ptr<Wrapper::Gear>& g) {
  if (g) mEquipGearList.push_back(g);
}

void PawnAttributeAggregator::AddEquipGear(std::span<const std::shared_ptr<Wrapper::Gear>> gears) {
  for (const auto& g : gears) AddEquipGear(g);
}

void PawnAttributeAggregator::RemoveEquipGear(const std::shared_ptr<Wrapper::Gear>& g) {
  // Compares pointers, not gear ids, and removes the first match only, so the caller must pass the
  // view it added; an unknown one changes nothing.
  const auto it = std::find(mEquipGearList.begin(), mEquipGearList.end(), g);
  if (it != mEquipGearList.end()) mEquipGearList.erase(it);
}

void PawnAttributeAggregator::CopyCompareGearFromEquipGear() {
  // Appends without clearing: pieces already in the compared set stay and would count twice, so
  // clear it first for an exact copy.
  mCompareGearList.insert(mCompareGearList.end(), mEquipGearList.begin(), mEquipGearList.end());
}

void PawnAttributeAggregator::AddCompareGear(const std::shared_ptr<Wrapper::Gear>& g) {
  if (g) mCompareGearList.push_back(g);
}

void PawnAttributeAggregator::RemoveCompareGear(const std::shared_ptr<Wrapper::Gear>& g) {
  const auto it = std::find(mCompareGearList.begin(), mCompareGearList.end(), g);
  if (it != mCompareGearList.end()) mCompareGearList.erase(it);
}

void PawnAttributeAggregator::ReplaceCompareGear(const std::shared_ptr<Wrapper::Gear>& g) {
  if (!g || std::find(mCompareGearList.begin(), mCompareGearList.end(), g) != mCompareGearList.end()) return;
  const GearType type = g->type();
  const auto sameSlot = [&](const std::shared_ptr<Wrapper::Gear>& other) {
    if (!other) return false;
    if (type == GearType::Weapon) return other->type() == GearType::Weapon;
    if (type == GearType::Armor || type == GearType::Jewellery)
      return other->type() == type && other->subType() == g->subType();
    return false;
  };
  // Every piece of the slot leaves, even when several fill it. This must come before the push, as
  // the new gear would match its own slot and be erased too.
  std::erase_if(mCompareGearList, sameSlot);
  mCompareGearList.push_back(g);
}

void PawnAttributeAggregator::RefreshEquipGearAttributes(bool withHarmonic) {
  Refresh(mEquipGearList, mEquipGearAttributes, mEquipGearAttributeModifier, withHarmonic);
}

void PawnAttributeAggregator::RefreshCompareGearAttributes(bool withHarmonic) {
  Refresh(mCompareGearList, mCompareGearAttributes, mCompareGearAttributeModifier, withHarmonic);
}

void PawnAttributeAggregator::Refresh(const GearList& gears, DataStructure::BattleAttributes& a,
                                      DataStructure::BattleAttributeModifier& m, bool withHarmonic) {
  // Starting from the base each time keeps repeated refreshes from adding up. Without a hero, as
  // after Detach, the result is these base attributes alone.
  a.CopyFrom(mBaseAttributes);
  m.Reset();
  if (!mPawn) return;
  const int32_t faction = mPawn->data() ? static_cast<int32_t>(mPawn->data()->mFaction) : 0;
  const auto apply = [&](const GearList& list) {
    for (const auto& gear : list)
      if (gear) GearHelper::ApplyPermanentAttributes(a, m, *gear, faction);
  };
  apply(gears);
  apply(mTalentGearList);
  if (mSynergyGear) apply(*mSynergyGear);
  // The harmonics and suit bonuses as kinds, applied through views kept for them, so
  // that a refresh allocates nothing once it has run.
  mContributionKinds.clear();
  if (withHarmonic) PawnHelper::AppendActiveHarmonicKinds(*mPawn, gears, mContributionKinds);
  PawnHelper::AppendSuitKinds(gears, mContributionKinds);
  for (int32_t kind : mContributionKinds)
    if (const auto& gear = ContributionView(kind)) GearHelper::ApplyPermanentAttributes(a, m, *gear, faction);
  // The modifiers wait until every contribution has added to both a and m, so that a percentage
  // from one piece also raises the flat values of those applied after it.
  PawnHelper::ApplyPrimaryAttributeModifier(a, m);
  PawnHelper::ApplySecondaryAttributeModifier(a, m);
}

const std::shared_ptr<Wrapper::Gear>& PawnAttributeAggregator::ContributionView(int32_t kind) {
  for (const auto& [known, view] : mContributionViews)
    if (known == kind) return view;
  // A null view is stored as well, so a kind without a row is not looked up again. Growing the
  // vector can move its entries, so a returned reference holds only until the next call; Refresh
  // uses each one before asking for another.
  mContributionViews.emplace_back(kind, GearHelper::CreateWrapper(kind));
  return mContributionViews.back().second;
}

void PawnAttributeAggregator::Detach() {
  mPawn = nullptr;
  mEquipGearList.clear();
  mCompareGearList.clear();
  mTalentGearList.clear();
  mSynergyGear = nullptr;
}

void PawnAttributeAggregator::BeginGettingAttributeString(bool compare, bool changedOnly,
                                                          std::span<const AttributeType> group, bool useAbbrev) {
  mAttributeRetrieveCompare = compare;
  mAttributeRetrieveChangedOnly = changedOnly;
  mUseAbbrev = useAbbrev;
  mAttributeRetrieveIndex = 0;
  mAttributeRetrieveGroup.clear();
  if (group.empty()) {
    for (int32_t i = 0; i < kTypes; ++i) mAttributeRetrieveGroup.push_back(static_cast<AttributeType>(i));
  } else {
    mAttributeRetrieveGroup.assign(group.begin(), group.end());
  }
}

bool PawnAttributeAggregator::NextAttributeString(std::string& attributeTitle, std::string& attributeValue) {
  int32_t val = 0;
  return NextAttributeStringAndValue(attributeTitle, attributeValue, val);
}

bool PawnAttributeAggregator::NextAttributeStringAndValue(std::string& attributeTitle, std::string& attributeValue,
                                                          int32_t& val) {
  while (mAttributeRetrieveIndex < static_cast<int32_t>(mAttributeRetrieveGroup.size())) {
    const AttributeType k = mAttributeRetrieveGroup[static_cast<std::size_t>(mAttributeRetrieveIndex++)];
    attributeValue.clear();
    if (!ValueText(k, attributeValue, val)) continue;
    const auto i = static_cast<int32_t>(k);
    if (i >= 0 && i < kTypes) {
      std::string& title = mTitles[static_cast<std::size_t>(i)][mUseAbbrev ? 1 : 0];
      if (title.empty()) title = Localization::Get(TitleKey(k, mUseAbbrev));
      attributeTitle = title;
    } else {
      attributeTitle.clear();
    }
    return true;
  }
  attributeTitle.clear();
  attributeValue.clear();
  val = 0;
  return false;
}

bool PawnAttributeAggregator::ValueText(AttributeType k, std::string& out, int32_t& val) const {
  const auto& e = mEquipGearAttributes;
  const auto& c = mCompareGearAttributes;
  if (k == Attr::Attack) {
    val = RoundToInt((e.mMinAttack + e.mMaxAttack) / 2.0f);
    if (!mAttributeRetrieveCompare) {
      // The ends are compared after rounding, so 10.2 and 10.4 read "10" and not "10 - 10".
      const int64_t lo = TextFormat::RoundHalfToEvenToInt64(e.mMinAttack);
      const int64_t hi = TextFormat::RoundHalfToEvenToInt64(e.mMaxAttack);
      out += TextFormat::Number(lo, Digits());
      if (lo != hi) {
        out += " - ";
        out += TextFormat::Number(hi, Digits());
      }
      return true;
    }
    const float dMin = c.mMinAttack - e.mMinAttack;
    const float dMax = c.mMaxAttack - e.mMaxAttack;
    // The line is skipped only when both ends move by less than 1. A minimum up by 0.5 and a
    // maximum up by 3 read "+0 - +3", leaving out the colour tags.
    if (mAttributeRetrieveChangedOnly && std::fabs(dMin) < 1.0f && std::fabs(dMax) < 1.0f) return false;
    if (std::fabs(dMin) > 0.999f) {
      OpenDifference(out, dMin);
      AppendRounded(out, std::fabs(dMin), Digits());
      out += "</color>";
    } else {
      out += "+0";
    }
    // A second number appears only if it tells more: +5 on both ends reads just "+5".
    if (std::fabs(dMax) > 0.999f && !Mathf::Approximately(dMin, dMax)) {
      out += " - ";
      OpenDifference(out, dMax);
      AppendRounded(out, std::fabs(dMax), Digits());
      out += "</color>";
    }
    return true;
  }
  const float v = ShownValue(e, k);
  // This rounds the fraction, not the percentage: a critical rate of 0.35 gives 0 here while its
  // text reads 35%.
  val = RoundToInt(v);
  const char* pattern = attributePercentageFormat(k);
  if (mAttributeRetrieveCompare) {
    const float delta = ShownValue(c, k) - v;
    // Each threshold lies just under the smallest step the text can show, 0.1% or 1, so that float
    // error does not hide a real step: 0.2 to 0.201 reads +0.1%.
    if (std::fabs(delta) > (pattern ? 0.000999f : 0.999f)) {
      OpenDifference(out, delta);
      if (pattern) AppendPercentage(out, std::fabs(delta), pattern);
      else AppendRounded(out, std::fabs(delta), Digits());
      out += "</color>";
      return true;
    }
  }
  // A compared line without a visible difference falls through to its plain value, unless only
  // changes are wanted. Without compare, changedOnly stops every type but attack, which has
  // returned above.
  if (mAttributeRetrieveChangedOnly) return false;
  const float shown = CappedWhenPlain(k) ? std::min(v, 1.0f) : v;
  if (pattern) AppendPercentage(out, shown, pattern);
  else AppendRounded(out, shown, Digits());
  return true;
}
