/*
 * Holds the rules that turn a hero's table rows, talents, synergies, gems and suits into
 * attributes. Talents, synergies, harmonics, suit bonuses and traits are all expressed as gear, so
 * one set of gear rules can apply them. A calculation starts with CalculatePrimaryAttributes, lets
 * the gear add to the attributes and to a modifier record, and ends with the two modifier
 * functions; the scale functions multiply finished values. Nothing here remembers a hero between
 * calls, but the account's talents and active team come from the current PlayerRoster.
 */
#include "model/PawnHelper.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "model/PowerRatingHelper.h"
#include "model/TalentInstance.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "tables/AttributeType.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/HarmonicTable.h"
#include "tables/MonsterAttributeScale.h"
#include "tables/PawnAttributeTable.h"
#include "tables/SuitMapTable.h"
#include "tables/TalentTable.h"
#include "tables/TeamSynergyTable.h"

void PawnHelper::CalculatePrimaryAttributes(const Wrapper::Pawn& pawn, DataStructure::BattleAttributes& a,
                                            int32_t externGroup, int16_t externLevel) {
  const auto& row = pawn.data();
  if (!row) return;
  // An outside group or level replaces the hero's own only from 1 up; 0 or less means not given.
  const int32_t group = externGroup >= 1 ? externGroup : row->mAttributeGroup;
  const int32_t level = externLevel >= 1 ? externLevel : pawn.level();
  // A level beyond 16 bits is held at the limit, where a bare cast would wrap round.
  PawnAttributeTable::Fill(a, group, static_cast<int16_t>(std::clamp<int32_t>(level, INT16_MIN, INT16_MAX)));
  DataStructure::BattleAttributes lb;
  if (pawn.limitBreakLevel() >= 1) PawnAttributeTable::Fill(lb, row->mAttributeGroupLimitBreak, pawn.limitBreakLevel());
  const float s = ServerReplication::pawnModule().AttributeScale(pawn.rarity());
  // The limit break adds to the rarity scale, not to the value: 1000 from the level table, scale
  // 1.2, limit break 0.1 and hero base 1.5 give 1000 * 1.3 * 1.5 = 1950.
  a.mMaxHitpoints = a.mMaxHitpoints * (s + lb.mMaxHitpoints) * row->mHPBase;
  a.mMinAttack = a.mMinAttack * (s + lb.mMinAttack) * row->mMinAttackBase;
  a.mMaxAttack = a.mMaxAttack * (s + lb.mMaxAttack) * row->mMaxAttackBase;
  a.mDefense = a.mDefense * (s + lb.mDefense) * row->mDefenseBase;
  a.mResistance = a.mResistance * (s + lb.mResistance) * row->mResistanceBase;
  a.mAccuracy = a.mAccuracy * (s + lb.mAccuracy) * row->mAccuracyBase;
  a.mEvasion = a.mEvasion * (s + lb.mEvasion) * row->mEvasionBase;
  // The rates are fractions and are summed, not multiplied, and the rarity scale does not touch
  // them: 0.05 + 0.02 + 0.1 = 0.17.
  a.mCriticalRate = a.mCriticalRate + lb.mCriticalRate + row->mCriticalRateBase;
  a.mCriticalDamageRate = a.mCriticalDamageRate + lb.mCriticalDamageRate + row->mCriticalDamageRateBase;
  a.mBlockRate = a.mBlockRate + lb.mBlockRate + row->mParryRateBase;
  a.mBlockDamageRate = a.mBlockDamageRate + lb.mBlockDamageRate + row->mParryDamageBase;
}

// A modifier is a fraction: 0.1 turns 100 strength into 110. Calling this again on the same
// attributes compounds it to 121, so rebuild them first.
void PawnHelper::ApplyPrimaryAttributeModifier(DataStructure::BattleAttributes& a,
                                               const DataStructure::BattleAttributeModifier& m) {
  a.mVitality *= 1.0f + m.mVitalityMod;
  a.mStrength *= 1.0f + m.mStrengthMod;
  a.mDexterity *= 1.0f + m.mDexterityMod;
  a.mWisdom *= 1.0f + m.mWisdomMod;
}

void PawnHelper::ApplySecondaryAttributeModifier(DataStructure::BattleAttributes& a,
                                                 const DataStructure::BattleAttributeModifier& m) {
  ApplySecondaryAttributeModifier(a, m, a);
}

// The percentages are taken of b and added to a. With 1200 hitpoints in a, 1000 in b and a
// modifier of 0.1 the result is 1300; with a as its own base it is 1320. A large negative modifier
// stops at 0.
void PawnHelper::ApplySecondaryAttributeModifier(DataStructure::BattleAttributes& a,
                                                 const DataStructure::BattleAttributeModifier& m,
                                                 const DataStructure::BattleAttributes& b) {
  // b may be a itself: each line reads its own field before writing it, as the rule has it.
  const auto grow = [](float& x, float base, float mod) { x = std::max(0.0f, x + base * mod); };
  grow(a.mMaxHitpoints, b.mMaxHitpoints, m.mHPMod);
  grow(a.mMinAttack, b.mMinAttack, m.mMinAttackMod);
  grow(a.mMaxAttack, b.mMaxAttack, m.mMaxAttackMod);
  grow(a.mDefense, b.mDefense, m.mDefenseMod);
  grow(a.mResistance, b.mResistance, m.mResistanceMod);
  grow(a.mAccuracy, b.mAccuracy, m.mAccuracyMod);
  grow(a.mEvasion, b.mEvasion, m.mEvasionMod);
  a.mCriticalRate = std::max(0.0f, a.mCriticalRate + m.mCriticalRateMod);
  a.mCriticalRateFixedBonus += m.mCriticalRateFixedBonusMod;
  a.mCriticalDamageRate = std::max(0.0f, a.mCriticalDamageRate + m.mCriticalDamageRateMod);
  // The two reductions are held within 0 to 1, while the critical and block rates above and below
  // have a floor but no ceiling.
  a.mAttackerCriticalRateReduction =
      std::clamp(a.mAttackerCriticalRateReduction + m.mAttackerCriticalRateReductionMod, 0.0f, 1.0f);
  a.mBlockRate = std::max(0.0f, a.mBlockRate + m.mBlockRateMod);
  a.mBlockRateFixedBonus += m.mBlockRateFixedBonusMod;
  a.mBlockDamageRate = std::max(0.0f, a.mBlockDamageRate + m.mBlockDamageRateMod);
  a.mTargetBlockRateReduction = std::clamp(a.mTargetBlockRateReduction + m.mTargetBlockRateReductionMod, 0.0f, 1.0f);
  // Either sign narrows the attack range: for 100 to 200, a modifier of 0.2 raises the minimum to
  // 120 and -0.2 lowers the maximum to 180. When b is a, the gap is that of the attack values
  // already grown above, so this step must stay after them.
  const float gap = (b.mMaxAttack - b.mMinAttack) * m.mAttackGapMod;
  if (gap > 0.0f) a.mMinAttack += gap;
  else a.mMaxAttack += gap;
  // Gains and losses are kept apart and do not cancel: -0.3 leaves up as it is and adds 0.3 to
  // down.
  const auto split = [](float& up, float& down, float mod) {
    up += std::max(mod, 0.0f);
    down += std::max(-mod, 0.0f);
  };
  split(a.mAutoAttackSpeedUp, a.mAutoAttackSpeedDown, m.mAutoAttackSpeedMod);
  split(a.mUltraChargeSpeedUp, a.mUltraChargeSpeedDown, m.mUltraChargeSpeedMod);
  split(a.mHealReceiveUp, a.mHealReceiveDown, m.mHealReceiveMod);
  split(a.mHealApplyUp, a.mHealApplyDown, m.mHealApplyMod);
  split(a.mMovementSpeedUp, a.mMovementSpeedDown, m.mMovementSpeedMod);
  a.mUltraAmplifier += m.mUltraAmplifierMod;
  a.mAggroDiff += m.mAggroMod;
  // Only a positive modifier counts here; a negative one adds nothing.
  a.mUltraRequireDown += std::max(m.mUltraRequireMod, 0.0f);
}

void PawnHelper::CalculateSecondaryAttributes(DataStructure::BattleAttributes&,
                                              std::span<const std::shared_ptr<Wrapper::Gear>>, int32_t) {}

void PawnHelper::ApplyAttributeScale(DataStructure::BattleAttributes& a, const DataStructure::BattleAttributeGroup* g,
                                     int32_t challengeLevel) {
  if (!g) return;
  a.mMaxHitpoints *= g->mHitpoint;
  a.mMinAttack *= g->mMinAttack;
  a.mMaxAttack *= g->mMaxAttack;
  a.mDefense *= g->mDefense;
  a.mResistance *= g->mResistance;
  a.mAccuracy *= g->mAccuracy;
  a.mEvasion *= g->mEvasion;
  a.mCriticalRate *= g->mCriticalRate;
  a.mCriticalDamageRate *= g->mCriticalDamageRate;
  a.mBlockRate *= g->mParryRate;
  a.mBlockDamageRate *= g->mParryDamage;
  // Added where the other fields are multiplied, so it takes effect even on a hero whose value is
  // still 0.
  a.mHealReceiveDown += g->mHealReceiveDown;
  if (challengeLevel >= 1) {
    // The floor comes after the scaling, so a small factor cannot push defense or resistance below
    // it. Without a group the early return skips the floor as well.
    a.mDefense = std::max(a.mDefense, minDefOrResInExpedition);
    a.mResistance = std::max(a.mResistance, minDefOrResInExpedition);
  }
}

void PawnHelper::ApplyMonsterAttributeScale(DataStructure::BattleAttributes& a,
                                            const DataStructure::MonsterAttributeScale& s) {
  a.mMaxHitpoints *= s.mMaxHitpoints;
  // One factor serves both ends, which keeps the ratio of minimum to maximum attack. Critical
  // rate, critical damage and block damage are not scaled here.
  a.mMinAttack *= s.mAttack;
  a.mMaxAttack *= s.mAttack;
  a.mDefense *= s.mDefense;
  a.mResistance *= s.mResistance;
  a.mAccuracy *= s.mAccuracy;
  a.mEvasion *= s.mEvasion;
  a.mBlockRate *= s.mBlockRate;
  a.mTargetBlockRateReduction *= s.mTargetBlockRateReduction;
}

void PawnHelper::ApplyGlobalScale(DataStructure::BattleAttributes& a, float globalScale) {
  // The four primary attributes and the up and down pairs are left out; a new attribute is scaled
  // only if it is added to this list.
  for (float* x : {&a.mMaxHitpoints, &a.mMinAttack, &a.mMaxAttack, &a.mDefense, &a.mResistance, &a.mAccuracy,
                   &a.mEvasion, &a.mCriticalRate, &a.mCriticalDamageRate, &a.mBlockRate, &a.mBlockDamageRate})
    *x *= globalScale;
}

std::string PawnHelper::GetAttributeDesc(AttributeType attr) {
  const std::string format =
      Localization::Get(TextFormat::Format("pawn_attribute_desc_{0}", static_cast<int32_t>(attr)));
  const auto& m = ServerReplication::pawnModule();
  const auto plain = [](float v) { return TextFormat::Number(v, "0.#"); };
  // The number and order of arguments must fit the placeholders of each localised text. Types
  // without conversion ratios return their text unformatted.
  switch (attr) {
    case AttributeType::Vitality:
      return TextFormat::Format(format, plain(m.mVit2hp));
    case AttributeType::Strength:
      return TextFormat::Format(format, plain(m.mStr2atk), plain(m.mStr2def));
    case AttributeType::Dexterity:
      return TextFormat::Format(format, plain(m.mDex2atk), StringHelper::PercentageString(m.mDex2crt, "0.##"));
    case AttributeType::Wisdom:
      return TextFormat::Format(format, plain(m.mWis2atk), plain(m.mWis2res));
    default:
      return format;
  }
}

PawnHelper::GearList PawnHelper::GetListOfAppliedTalent(const Wrapper::Pawn& pw) {
  // The account's talents raise the account's own heroes: an enemy, another player's hero
  // or a hero shown by its kind alone takes none of them.
  const auto& roster = Wrapper::PlayerRoster::current();
  if (pw.id() <= 0 || !roster.GetPawn(pw.id())) return {};
  const auto talents = roster.talents();
  return GetListOfAppliedTalent(pw, talents);
}

PawnHelper::GearList PawnHelper::GetListOfAppliedTalent(const Wrapper::Pawn& pw,
                                                        std::span<const DataStructure::TalentInstance> listOfTalents) {
  GearList gears;
  const auto& classRow = pw.classData();
  const int32_t classKind = classRow ? classRow->mKind : 0;
  for (const auto& talent : listOfTalents) {
    const auto row = TalentTable::Get(talent.mKind);
    // Class 0 in the table fits every hero. A hero without a class row has kind 0 and so gets only
    // those talents.
    if (!row || (row->mClass != 0 && row->mClass != classKind)) continue;
    // The talent's level becomes the gear level, which lets the gear rules treat a talent like a
    // worn piece.
    DataStructure::GearInstance gi;
    gi.mKind = row->mGearKind;
    gi.mLevel = talent.mLevel;
    gears.push_back(std::make_shared<Wrapper::Gear>(std::make_shared<DataStructure::GearInstance>(gi)));
  }
  return gears;
}

// Null means the hero is not in the active team; an empty list means it is, but no synergy is
// active.
std::shared_ptr<PawnHelper::GearList> PawnHelper::GetActiveSynergy(const Wrapper::Pawn& pawn) {
  if (!pawn.isInActiveTeam()) return nullptr;
  const auto team = Wrapper::PlayerRoster::current().activeTeamPawns();
  return std::make_shared<GearList>(GetActiveSynergy(team));
}

PawnHelper::GearList PawnHelper::GetActiveSynergy(std::span<const std::shared_ptr<Wrapper::Pawn>> team) {
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  // An empty place becomes a null row, so the rows keep the positions of the team.
  for (const auto& member : team) rows.push_back(member ? member->data() : nullptr);
  GearList gears;
  for (const auto& synergy : TeamSynergyTable::GetActiveSynergy(rows)) {
    DataStructure::GearInstance gi;
    gi.mKind = synergy->mGearKind;
    gears.push_back(std::make_shared<Wrapper::Gear>(std::make_shared<DataStructure::GearInstance>(gi)));
  }
  return gears;
}

namespace {

// Kinds that give no view are dropped, so the result can be shorter than the input; a repeated
// kind gets a view each time.
PawnHelper::GearList ViewsOf(const std::vector<int32_t>& kinds) {
  PawnHelper::GearList views;
  for (int32_t kind : kinds)
    if (auto gear = GearHelper::CreateWrapper(kind)) views.push_back(std::move(gear));
  return views;
}

}  // namespace

void PawnHelper::AppendActiveHarmonicKinds(const Wrapper::Pawn& pw,
                                           std::span<const std::shared_ptr<Wrapper::Gear>> gears,
                                           std::vector<int32_t>& kinds) {
  const auto& row = pw.data();
  if (!row) return;
  // Sums the boosts of gems of the hero's own faction only: own gems of 2 and 3 beside a foreign 4
  // give 5, the value the harmonic table is asked with.
  int32_t value = 0;
  for (const auto& gear : gears) {
    if (gear && gear->type() == GearType::Gem && gear->data()->mFaction == static_cast<int32_t>(row->mFaction))
      value += gear->factionBoost();
  }
  HarmonicTable::AppendToList(row->mHarmonicID, value, kinds);
}

void PawnHelper::AppendSuitKinds(std::span<const std::shared_ptr<Wrapper::Gear>> gears, std::vector<int32_t>& kinds) {
  // Suit kind and pieces, in order of the first piece; kept between calls (main thread
  // only) so that counting does not allocate.
  static std::vector<std::pair<int32_t, int32_t>> counts;
  // The list outlives the call, so without this the pieces of the previous gear set would be
  // counted again.
  counts.clear();
  for (const auto& gear : gears) {
    if (!gear || (gear->type() != GearType::Weapon && gear->type() != GearType::Armor)) continue;
    const auto suit = SuitMapTable::Get(gear->kind());
    if (!suit || suit->mSuitKind <= 0) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == suit->mSuitKind; });
    if (it == counts.end()) counts.emplace_back(suit->mSuitKind, 1);
    else ++it->second;
  }
  // The count is a copy, so the loop can use it up. A suit row's mSubType is the number of pieces
  // one bonus takes: with 5 pieces and an mSubType of 2 the kind is added twice and one piece is
  // left over. A repeated kind thus means a repeated bonus.
  for (auto [suitKind, count] : counts) {
    const auto row = GearTable::Get(suitKind);
    if (!row || row->mSubType < 1) continue;  // a set of 0 pieces would never end
    for (; count >= row->mSubType; count -= row->mSubType) kinds.push_back(suitKind);
  }
}

PawnHelper::GearList PawnHelper::GetListOfActiveHarmonics(const Wrapper::Pawn& pw,
                                                          std::span<const std::shared_ptr<Wrapper::Gear>> gears) {
  std::vector<int32_t> kinds;
  AppendActiveHarmonicKinds(pw, gears, kinds);
  return ViewsOf(kinds);
}

PawnHelper::GearList PawnHelper::GetListOfSuit(const Wrapper::Pawn&,
                                               std::span<const std::shared_ptr<Wrapper::Gear>> gears) {
  std::vector<int32_t> kinds;
  AppendSuitKinds(gears, kinds);
  return ViewsOf(kinds);
}

void PawnHelper::AddTraitToGearList(const Wrapper::Pawn& pw, GearList& listOfGears) {
  const auto& row = pw.data();
  // A hero of rarity 0 gets no trait, even if its row names one.
  if (!row || row->mTrait < 1 || pw.rarity() < 1) return;
  if (auto gear = GearHelper::CreateWrapper(row->mTrait)) listOfGears.push_back(std::move(gear));
}

std::vector<DataStructure::GearInstance> PawnHelper::VerifyAndCreateListOfGear(
    const Wrapper::Pawn& pawn, std::span<const DataStructure::GearInstance> gil) {
  std::vector<DataStructure::GearInstance> kept;
  bool weapon = false;
  for (const auto& gi : gil) {
    const auto row = GearTable::Get(gi.mKind);
    if (!row) continue;
    if (row->mType == GearType::Weapon) {
      // The first weapon with a known row wins and later ones are dropped; other gear types are
      // not limited.
      if (weapon) continue;
      weapon = true;
    }
    kept.push_back(gi.Clone());
  }
  // The result thus holds exactly one weapon entry. Armour alone comes back as the armour followed
  // by the hero's default weapon at level 1; for a hero without a row that entry has kind 0.
  if (!weapon) {
    DataStructure::GearInstance fallback;
    fallback.mID = 0;
    fallback.mLevel = 1;
    fallback.mQuality = 0;
    fallback.mKind = pawn.data() ? pawn.data()->mDefaultWeapon : 0;
    kept.push_back(std::move(fallback));
  }
  return kept;
}

void PawnHelper::SortPawnsByPower(PawnList& pawns) { PowerRatingHelper::SortByPower(pawns); }

// Adds up the shown ratings; empty places count as nothing and an empty team gives 0.
float PawnHelper::GetTeamPowerRating(std::span<const std::shared_ptr<Wrapper::Pawn>> pawns) {
  float sum = 0.0f;
  for (const auto& pawn : pawns)
    if (pawn) sum += PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  return sum;
}
