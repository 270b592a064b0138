/*
 * Describes a hero's target, ultra and support policies in localised text, asks the player for the
 * second value some of them need, and builds a pawn's starting strategy. A pick runs in two
 * halves. The entry method stores policy, callback and converter in static members, then either
 * answers 0 at once or opens the picker. The picked index later reaches the section's listener,
 * which turns it into data according to the stored policy and hands it to the callback. The lists
 * offered and the code that reads the index back must therefore keep the same order.
 */
#include "battle/StrategyHelper.h"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "battle/UltraPolicyDefaultValues.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/BattleSupportPolicy.h"
#include "model/BattleUltraPolicy.h"
#include "model/PawnView.h"
#include "model/RealmPawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/BattleTargetPolicy.h"
#include "tables/ClassTable.h"
#include "tables/PawnStrategyTable.h"
#include "tables/WeaponType.h"

namespace {

using UPDV = UltraPolicyDefaultValues;

// The weapon types offered for the WeaponType target policy: OneHand to Orb.
constexpr int32_t kWeaponTypeOptions = static_cast<int32_t>(WeaponType::Orb) + 1;

// The number is appended to the prefix to form the key: "weapon_type_" with 2 looks up
// "weapon_type_2".
std::string Localized(std::string_view prefix, int32_t number) {
  return Localization::Get(std::string(prefix) + std::to_string(number));
}

// The localised name of the class kind; the kind's number when the table has no row.
std::string ClassName(int32_t kind) {
  const auto row = ClassTable::Get(kind);
  return row ? Localization::Get(row->mNameID) : std::to_string(kind);
}

// Names in table order. ClassKindAt walks the same table to turn a picked position back into a
// kind, so neither may sort or filter on its own.
std::vector<std::string> ClassNames() {
  std::vector<std::string> names;
  for (const auto& [kind, row] : ClassTable::GetAll()) names.push_back(Localization::Get(row->mNameID));
  return names;
}

// The kind of the index-th class row in table order; 1 past the end.
int32_t ClassKindAt(int32_t index) {
  // Counts rows, not kinds: if the table held kinds 1, 2 and 4 in that order, index 2 would give
  // kind 4.
  int32_t i = 0;
  for (const auto& [kind, row] : ClassTable::GetAll()) {
    if (i++ == index) return row->mKind;
  }
  return 1;
}

// The name of the hero with the id: a Realm party member or a roster hero. The id's
// number when the hero is not found.
std::string HeroName(int32_t pawnID, bool realm) {
  // The flag decides which store the id is looked up in; there is no fallback from one to the
  // other.
  if (realm) {
    const auto pawn = LocalRealm::GetPawn(pawnID);
    return pawn ? pawn->name() : std::to_string(pawnID);
  }
  const auto pawn = LocalPlayer::GetPawn(pawnID);
  return pawn ? pawn->name() : std::to_string(pawnID);
}

// Uses the same text key as the percentage picker's options, so a description shows the value the
// way it was offered.
std::string Percentage(int32_t value) {
  return TextFormat::Format(Localization::Get("policy_option_percentage"), value);
}

// Makes one text per tier in tier order, so an option's position is also its position in the
// tiers. TierAt depends on that when the pick comes back.
std::vector<std::string> TierOptions(std::string_view key, std::span<const int32_t> tiers) {
  const std::string format = Localization::Get(key);
  std::vector<std::string> options;
  options.reserve(tiers.size());
  for (const int32_t tier : tiers) options.push_back(TextFormat::Format(format, tier));
  return options;
}

// Whether the picked index is one of the count options offered; logged when not.
bool Offered(int32_t index, std::size_t count) {
  // The sign is tested before the cast to unsigned. With 3 options, index 2 passes and index 3 is
  // logged and refused.
  if (index >= 0 && static_cast<std::size_t>(index) < count) return true;
  Log::Warning("StrategyHelper: picked option {0} is not among the {1} offered", index, count);
  return false;
}

// Reverses TierOptions, and must be given the same tiers the options were made from. An index
// outside them gives no value, which lets the caller drop the pick instead of answering with a
// wrong amount.
std::optional<int32_t> TierAt(std::span<const int32_t> tiers, int32_t index) {
  if (!Offered(index, tiers.size())) return std::nullopt;
  return tiers[static_cast<std::size_t>(index)];
}

}  // namespace

// ---- The option picker ------------------------------------------------------------

void StrategyHelper::SetOptionPickerOpener(OptionPickerOpener opener) { mOptionPickerOpener = std::move(opener); }

void StrategyHelper::OpenOptionPicker(const std::string& title, const std::vector<std::string>& options, bool slim,
                                      bool scroll, std::function<void(int32_t)> listener) {
  if (mOptionPickerOpener) {
    // A copy: the opener may install another while it runs.
    const OptionPickerOpener opener = mOptionPickerOpener;
    opener(title, options, slim, scroll, std::move(listener));
    return;
  }
  // Tells two causes apart in the log: the screen class is not registered at all, or it is
  // registered but has not installed its opener. In both cases the listener is dropped without
  // being called.
  if (!ComponentRegistry::Find(kOptionPickerScreen)) {
    Log::Warning("{0} is not available in this build; \"{1}\" not asked", kOptionPickerScreen, title);
  } else {
    Log::Warning("{0} has not installed its opener; \"{1}\" not asked", kOptionPickerScreen, title);
  }
}

// ---- Descriptions -----------------------------------------------------------------

std::string StrategyHelper::GetTargetPolicyDesc(int16_t policy, int32_t policyData) {
  const std::string text = Localized("target_policy_desc_", policy);
  switch (static_cast<BattleTargetPolicy>(policy)) {
    case BattleTargetPolicy::Class:
      return TextFormat::Format(text, ClassName(policyData));
    case BattleTargetPolicy::WeaponType:
      return TextFormat::Format(text, Localized("weapon_type_", policyData));
    default:
      // The policy takes no data, so policyData is ignored and the text is returned without
      // formatting.
      return text;
  }
}

std::string StrategyHelper::GetUltraPolicyDesc(int16_t policy, int32_t policyData, bool realm) {
  const std::string text = Localized("ultra_policy_desc_", policy);
  switch (static_cast<BattleUltraPolicy>(policy)) {
    case BattleUltraPolicy::UseAfterAllyUltra:
      return TextFormat::Format(text, HeroName(policyData, realm));
    case BattleUltraPolicy::UseWhenMoreThanSetAmountOfEnemy:
    case BattleUltraPolicy::UseWhenExpellable:
    case BattleUltraPolicy::UseWhenPurgeable:
    case BattleUltraPolicy::UseWhenTargetedByEnemy:
    case BattleUltraPolicy::UseWhenSetAmountOfAllyBeingTargeted:
      return TextFormat::Format(text, policyData);
    case BattleUltraPolicy::UseWhenTargetHasMoreThanSetPercentageOfHitpoints:
    case BattleUltraPolicy::UseWhenAllyHasLessThanSetPercentageOfHitpoints:
    case BattleUltraPolicy::UseWhenSelfHasMoreThanSetPercentageOfHitpoints:
      // Formatted in two steps: the number goes into the percentage text first, and that result
      // goes into the description.
      return TextFormat::Format(text, Percentage(policyData));
    default:
      return text;
  }
}

std::string StrategyHelper::GetSupportPolicyDesc(int16_t policy, int32_t policyData, bool realm) {
  const std::string text = Localized("support_policy_desc_", policy);
  switch (static_cast<BattleSupportPolicy>(policy)) {
    case BattleSupportPolicy::UseOnSetAlly:
    case BattleSupportPolicy::DontUseOnSetAlly:
      return TextFormat::Format(text, HeroName(policyData, realm));
    case BattleSupportPolicy::UseOnSetClass:
      return TextFormat::Format(text, ClassName(policyData));
    default:
      return text;
  }
}

std::array<std::string, 11> StrategyHelper::GetTargetPolicyOptions() {
  std::array<std::string, 11> options;
  // The position in the array is the policy number, so a caller can use a picked position directly
  // as the policy.
  for (int32_t i = 0; i < static_cast<int32_t>(options.size()); ++i) options[i] = Localized("target_policy_", i);
  return options;
}

// ---- Secondary pickers ------------------------------------------------------------

void StrategyHelper::Store(int16_t policy, SecondaryPolicyPickCallback callback, TeamIndexToIDConverter converter) {
  // The three are replaced together, so a pick can't run with a converter or callback left from an
  // earlier one. The target picker passes a null converter for this reason.
  mCachedPolicy = policy;
  mCachedCallback = std::move(callback);
  mCachedTeamIndexToIDConverter = std::move(converter);
}

void StrategyHelper::Ask(Section section, const std::vector<std::string>& options) {
  // One listener per section, made once; each reads the stored policy when answered.
  static const std::function<void(int32_t)> target = &StrategyHelper::OnTargetSecondaryPicked;
  // The listeners capture nothing. They find the policy, callback and converter in the static
  // members at the time of the answer, which is why Store has to run before Ask.
  static const std::function<void(int32_t)> ultra = &StrategyHelper::OnUltraSecondaryPicked;
  static const std::function<void(int32_t)> support = &StrategyHelper::OnSupportSecondaryPicked;
  const auto& listener = section == Section::Target ? target : section == Section::Ultra ? ultra : support;
  // The two flags are slim and scroll: these pickers use the slim grid layout without scrolling.
  OpenOptionPicker(Localization::Get("policy_pick"), options, true, false, listener);
}

void StrategyHelper::Answer(int32_t policyData) {
  // Copies: the callback may open the next picker, which replaces the stored ones.
  const int16_t policy = mCachedPolicy;
  const SecondaryPolicyPickCallback callback = mCachedCallback;
  // An empty callback is skipped. The stored values stay in place after the call, until the next
  // Store or Clear.
  if (callback) callback(policy, policyData);
}

void StrategyHelper::TargetPolicyCheckAndPickSecondary(int16_t policy, SecondaryPolicyPickCallback callback) {
  // Comes before the switch because both ways out read the stored values: Answer calls the stored
  // callback before this method returns, and the listener reads the stored policy later.
  Store(policy, std::move(callback), nullptr);
  switch (static_cast<BattleTargetPolicy>(policy)) {
    case BattleTargetPolicy::Class:
      return Ask(Section::Target, ClassNames());
    case BattleTargetPolicy::WeaponType: {
      std::vector<std::string> options;
      // Options are listed by WeaponType number from 0, so the picked index is the weapon type
      // itself and needs no table to convert it back.
      for (int32_t i = 0; i < kWeaponTypeOptions; ++i) options.push_back(Localized("weapon_type_", i));
      return Ask(Section::Target, options);
    }
    default:
      return Answer(0);
  }
}

void StrategyHelper::UltraPolicyCheckAndPickSecondary(int16_t policy, SecondaryPolicyPickCallback callback,
                                                      const TeamOptionGenerator& teamOptionGenerator,
                                                      TeamIndexToIDConverter teamIndexToIDConverter) {
  Store(policy, std::move(callback), std::move(teamIndexToIDConverter));
  switch (static_cast<BattleUltraPolicy>(policy)) {
    case BattleUltraPolicy::UseAfterAllyUltra:
      // The generator is called here and not kept, so a reference is enough, while the callback
      // and converter outlive this call and are moved into storage. The false leaves out the
      // edited hero and must match the flag given to the converter: with A, B, C listed in order
      // and A edited, index 0 means B. Without a generator the list is empty.
      return Ask(Section::Ultra, teamOptionGenerator ? teamOptionGenerator(false) : std::vector<std::string>{});
    case BattleUltraPolicy::UseWhenMoreThanSetAmountOfEnemy:
    case BattleUltraPolicy::UseWhenTargetedByEnemy:
    case BattleUltraPolicy::UseWhenSetAmountOfAllyBeingTargeted:
      return Ask(Section::Ultra, TierOptions("policy_option_enemy_amount", UPDV::PawnAmountTiers));
    case BattleUltraPolicy::UseWhenTargetHasMoreThanSetPercentageOfHitpoints:
    case BattleUltraPolicy::UseWhenAllyHasLessThanSetPercentageOfHitpoints:
    case BattleUltraPolicy::UseWhenSelfHasMoreThanSetPercentageOfHitpoints:
      return Ask(Section::Ultra, TierOptions("policy_option_percentage", UPDV::PercentageTiers));
    case BattleUltraPolicy::UseWhenExpellable:
      // Expel and purge offer the same amounts and differ only in the wording, enemies here and
      // allies below, so the listener reads both back in one case.
      return Ask(Section::Ultra, TierOptions("policy_option_enemy_amount", UPDV::PurgeExpelAmountTier));
    case BattleUltraPolicy::UseWhenPurgeable:
      return Ask(Section::Ultra, TierOptions("policy_option_ally_amount", UPDV::PurgeExpelAmountTier));
    default:
      return Answer(0);
  }
}

void StrategyHelper::SupportPolicyCheckAndPickSecondary(int16_t policy, SecondaryPolicyPickCallback callback,
                                                        const TeamOptionGenerator& teamOptionGenerator,
                                                        TeamIndexToIDConverter teamIndexToIDConverter) {
  Store(policy, std::move(callback), std::move(teamIndexToIDConverter));
  switch (static_cast<BattleSupportPolicy>(policy)) {
    case BattleSupportPolicy::UseOnSetAlly:
    case BattleSupportPolicy::DontUseOnSetAlly:
      // Here the edited hero is included, since true is passed; OnSupportSecondaryPicked passes
      // true to the converter as well, keeping the indices aligned.
      return Ask(Section::Support, teamOptionGenerator ? teamOptionGenerator(true) : std::vector<std::string>{});
    case BattleSupportPolicy::UseOnSetClass:
      return Ask(Section::Support, ClassNames());
    default:
      return Answer(0);
  }
}

// A negative index is no pick. An answer while the stored policy takes no secondary
// value (a later picker replaced it) does nothing.
void StrategyHelper::OnTargetSecondaryPicked(int32_t index) {
  if (index < 0) return;
  switch (static_cast<BattleTargetPolicy>(mCachedPolicy)) {
    case BattleTargetPolicy::Class:
      return Answer(ClassKindAt(index));
    case BattleTargetPolicy::WeaponType:
      // The index is used as data directly, so it is checked against the number of weapon types
      // first; one outside the range calls nobody back.
      if (Offered(index, kWeaponTypeOptions)) Answer(index);
      return;
    default:
      return;
  }
}

void StrategyHelper::OnUltraSecondaryPicked(int32_t index) {
  if (index < 0) return;
  // Stays empty when the stored policy takes no second value or the index is outside the offered
  // tiers. Being optional, it keeps "no answer" apart from a real answer of 0.
  std::optional<int32_t> value;
  switch (static_cast<BattleUltraPolicy>(mCachedPolicy)) {
    case BattleUltraPolicy::UseAfterAllyUltra: {
      // Called through a copy, so the function object stays alive even if the call itself replaces
      // the stored converter.
      const TeamIndexToIDConverter converter = mCachedTeamIndexToIDConverter;
      // Without a converter the value is 0, which still counts as an answer and reaches the
      // callback.
      value = converter ? converter(index, false) : 0;
      break;
    }
    case BattleUltraPolicy::UseWhenMoreThanSetAmountOfEnemy:
    case BattleUltraPolicy::UseWhenTargetedByEnemy:
    case BattleUltraPolicy::UseWhenSetAmountOfAllyBeingTargeted:
      // Must name the same tiers as the matching case in UltraPolicyCheckAndPickSecondary, because
      // only the position comes back from the picker. Changing one side alone would store an
      // amount the player did not choose.
      value = TierAt(UPDV::PawnAmountTiers, index);
      break;
    case BattleUltraPolicy::UseWhenTargetHasMoreThanSetPercentageOfHitpoints:
    case BattleUltraPolicy::UseWhenAllyHasLessThanSetPercentageOfHitpoints:
    case BattleUltraPolicy::UseWhenSelfHasMoreThanSetPercentageOfHitpoints:
      value = TierAt(UPDV::PercentageTiers, index);
      break;
    case BattleUltraPolicy::UseWhenExpellable:
    case BattleUltraPolicy::UseWhenPurgeable:
      value = TierAt(UPDV::PurgeExpelAmountTier, index);
      break;
    default:
      break;
  }
  if (value) Answer(*value);
}

void StrategyHelper::OnSupportSecondaryPicked(int32_t index) {
  if (index < 0) return;
  switch (static_cast<BattleSupportPolicy>(mCachedPolicy)) {
    case BattleSupportPolicy::UseOnSetAlly:
    case BattleSupportPolicy::DontUseOnSetAlly: {
      const TeamIndexToIDConverter converter = mCachedTeamIndexToIDConverter;
      // Passes true to match the list offered for these policies; with false the index could point
      // at a different hero.
      return Answer(converter ? converter(index, true) : 0);
    }
    case BattleSupportPolicy::UseOnSetClass:
      return Answer(ClassKindAt(index));
    default:
      return;
  }
}

// With the callback emptied, an answer that still arrives from an open picker has nobody to call.
void StrategyHelper::Clear() { Store(0, nullptr, nullptr); }

// ---- Default battle strategy ------------------------------------------------------

BattleStrategyInfo StrategyHelper::BuildBattleStrategy(const PawnTable::Data* heroRow,
                                                       const AbilityTable::Data* ultraRow) {
  BattleStrategyInfo info;
  // Without a hero row the targeting strategy keeps the value BattleStrategyInfo starts with.
  if (heroRow) info.mTargetingStrategy = PawnStrategyTable::Get(heroRow->mStrategyPreset);
  if (ultraRow) {
    // The group number comes from the ability row and is cast to the enum without a range check
    // here, so FillDefaultPolicy receives whatever the table holds.
    UltraPolicyDefaultValues::FillDefaultPolicy(
        static_cast<UltraPolicyDefaultValues::Group>(ultraRow->mUltraPolicyGroup), info);
  }
  // Set for every pawn, with or without an ultra, and after the ultra defaults have been filled
  // in.
  info.mSupportPolicy = BattleSupportPolicy::UseOnMostNeededAlly;
  return info;
}
