/*
 * Builds a data-driven ability from its table row and passes the battle's hooks on to the trigger.
 * Assemble creates and sets up the three kinds of parts, and the constructor then gives them a
 * pointer back to the ability. When the trigger decides to fire it calls TriggerBy, which asks the
 * selector for targets once and hands the same list to the appliers. Trigger and selector may both
 * be absent, so their uses test for null. StoreArgs turns the parts' table values into constant
 * formulas whose text reads back to the same float.
 */
#include "battle/abilities/template/AbilityTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "battle/pawn/Formula.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "tables/TemplateAbilityTable.h"

namespace {

// Exact float equality is meant here: a text that is merely close is rejected. Evaluate gets null
// because a constant refers to nothing outside itself.
bool ReadsBack(const std::string& text, float value) {
  Formula formula("");
  formula.Read(text);
  return formula.Evaluate(nullptr) == value;
}

// The value as an expression that Formula reads back to the same float: the shortest
// plain decimal that does (Formula adds fractional digits in single precision, so a
// longer decimal may read back further off), else the exact mantissa over powers of two.
std::string ConstantText(float value) {
  // Infinity and NaN have no decimal form a formula could read, so they are published as 0.
  if (!std::isfinite(value)) return "0";
  // Negative zero gets no sign and comes out as plain 0.
  const std::string sign = std::signbit(value) && value != 0.0f ? "-" : "";
  const float magnitude = std::fabs(value);
  // Tries short texts first. For 0.25, no decimals and one decimal both read back as another
  // number, and two decimals give 0.25 and stop the loop.
  for (int precision = 0; precision <= 12; ++precision) {
    std::string text = fmt::format("{:.{}f}", magnitude, precision);
    // Zeros are stripped only behind a decimal point; otherwise 100 would shrink to 1.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    if (ReadsBack(sign + text, value)) return sign + text;
  }
  int exponent = 0;
  // frexp gives a fraction from 0.5 up to 1. A float carries 24 significant bits, so scaling the
  // fraction by 2 to the 24th gives a whole number with nothing lost, and the rest of the value is
  // a power of two.
  const float fraction = std::frexp(magnitude, &exponent);
  std::string text = sign + std::to_string(static_cast<int64_t>(std::ldexp(fraction, 24)));
  for (int shift = exponent - 24; shift != 0;) {
    // Large powers are split into factors of at most 2 to the 23rd. A shift of -30 appends
    // /8388608 and then /128, since 23 + 7 = 30. The step never exceeds what is left, so shift
    // lands exactly on 0.
    const int step = std::min(std::abs(shift), 23);
    text += shift < 0 ? '/' : '*';  // piecewise: g++ 12 -O3 warns falsely on "lit" + std::string
    text += std::to_string(int64_t{1} << step);
    shift += shift < 0 ? step : -step;
  }
  return text;
}

// True the first time in the process that a part's code without a class comes by.
bool FirstUnknown(const char* part, int32_t code) {
  // Keeps a repeated bad table code from filling the log: one warning per pair of part and code,
  // however many abilities carry it.
  static std::set<std::pair<std::string, int32_t>> seen;
  return seen.emplace(part, code).second;
}

}  // namespace

AbilityTemplate::AbilityTemplate(std::unique_ptr<AbilityTrigger> trigger,
                                 std::unique_ptr<AbilityTargetSelector> selector,
                                 std::vector<std::unique_ptr<AbilityEffectApplier>> appliers)
    : mTrigger(std::move(trigger)), mSelector(std::move(selector)), mAppliers(std::move(appliers)) {
  // The parts keep a raw pointer to this object. That holds because the ability owns them and they
  // are destroyed with it.
  if (mTrigger) mTrigger->SetOwner(this);
  if (mSelector) mSelector->SetOwner(this);
  // Nulls go first, since Bind and front() below dereference the entries.
  mAppliers.erase(std::remove(mAppliers.begin(), mAppliers.end(), nullptr), mAppliers.end());
  for (const auto& applier : mAppliers) applier->Bind(this);
  // The limit is read once, so appliers must have been set up before they are passed in. With no
  // appliers it stays 0.
  if (!mAppliers.empty()) mStackLimit = mAppliers.front()->stackLimit();
}

AbilityTemplate::~AbilityTemplate() = default;

std::unique_ptr<AbilityTemplate> AbilityTemplate::Assemble(int32_t kind, int32_t level) {
  level = std::max(level, 1);
  const auto row = TemplateAbilityTable::Get(kind);
  if (!row) {
    Log::Warning("Could not find template ability {0}", kind);
    return nullptr;
  }
  const auto* triggerData = row->GetTriggerData(level);
  const auto* selectorData = row->GetSelectorData(level);
  const auto* applierData = row->GetAppliers(level);
  if (!triggerData || !selectorData || !applierData) return nullptr;

  // A code without a class leaves its part out; the ability builds from the rest.
  std::unique_ptr<AbilityTrigger> trigger = AbilityTrigger::Create(triggerData->mCondition);
  if (!trigger) {
    const auto code = static_cast<int32_t>(triggerData->mCondition);
    if (FirstUnknown("trigger", code)) Log::Warning("trigger condition {0} has no class", code);
  } else if (!trigger->Setup(triggerData->mArgs)) {
    // An unknown condition leaves the trigger out, but a known one with too few values abandons
    // the whole ability.
    return nullptr;
  }
  std::unique_ptr<AbilityTargetSelector> selector = AbilityTargetSelector::Create(selectorData->mPolicy);
  if (selector) {
    // Setup runs before the ability exists, so a part's InterpretArgs cannot rely on having an
    // owner yet.
    selector->Setup(selectorData->mArgs);
  } else {
    const auto code = static_cast<int32_t>(selectorData->mPolicy);
    if (FirstUnknown("selector", code)) Log::Warning("selector policy {0} has no class", code);
  }

  std::vector<std::unique_ptr<AbilityEffectApplier>> appliers;
  for (const auto& entry : *applierData) {
    std::unique_ptr<AbilityEffectApplier> applier = AbilityEffectApplier::Create(entry.mType);
    if (!applier) {
      if (FirstUnknown("applier", static_cast<int32_t>(entry.mType))) Log::Warning("applier is null");
      continue;
    }
    if (!applier->Setup(entry.mArgs)) {
      Log::Error("applier set up failed. arg count:{0}", entry.mArgs.size());
      // The appliers after a rejected one move up a place, which also changes the number they get
      // in StoreArgs.
      continue;
    }
    appliers.push_back(std::move(applier));
  }
  auto ability = std::make_unique<AbilityTemplate>(std::move(trigger), std::move(selector), std::move(appliers));
  ability->Mark(kind);
  return ability;
}

void AbilityTemplate::StoreArgs(int32_t slotIndex) {
  // Starting empty lets a second call, for instance for another slot, replace the earlier names.
  mParams.clear();
  // Slot index 0 becomes 1 in the names: the third value of the second applier in that slot is
  // a1_2_3.
  const int32_t slot = slotIndex + 1;
  const auto publish = [this](std::string name, float value) {
    Formula& formula = AddParam(std::move(name));
    formula.Read(ConstantText(value));
  };
  if (mTrigger) {
    const auto& args = mTrigger->InitArgs();
    for (std::size_t i = 0; i < args.size(); ++i) publish(fmt::format("t{0}_{1}", slot, i + 1), args[i]);
  }
  if (mSelector) {
    const auto& args = mSelector->InitArgs();
    for (std::size_t i = 0; i < args.size(); ++i) publish(fmt::format("s{0}_{1}", slot, i + 1), args[i]);
  }
  for (std::size_t a = 0; a < mAppliers.size(); ++a) {
    const auto& args = mAppliers[a]->InitArgs();
    for (std::size_t i = 0; i < args.size(); ++i) publish(fmt::format("a{0}_{1}_{2}", slot, a + 1, i + 1), args[i]);
  }
}

void AbilityTemplate::TriggerBy(const TemplateTriggerData& data) {
  // Holding the pick in this local keeps its storage marked as in use, so a nested firing gets a
  // different list. Without a selector the appliers still receive the task, with null targets.
  const TemplateTargetList targets = mSelector ? mSelector->Pick(data) : nullptr;
  // An applier's hook may fire this template again and add a task to an applier; the
  // applier list itself never changes after construction.
  for (const auto& applier : mAppliers) applier->AddTask(targets, data);
}

std::string AbilityTemplate::PrintSelf() const {
  std::string text = fmt::format("Template Ability. Kind = {0}\n", mAbilityID);
  if (mTrigger) text += mTrigger->PrintSelf() + "\n";
  if (mSelector) text += mSelector->PrintSelf() + "\n";
  for (const auto& applier : mAppliers) text += applier->PrintSelf() + "\n";
  return text;
}

void AbilityTemplate::OnInit() {
  if (mTrigger) mTrigger->OnInit();
  for (const auto& applier : mAppliers) applier->OnInit();
}

void AbilityTemplate::OnRelease() {
  if (mTrigger) mTrigger->OnAbilityRelease();
}

void AbilityTemplate::Tick(float timeslice) {
  // The trigger goes first, so a task it queues in its own Tick is carried out by Update in the
  // same call. A task queued by another hook waits for the next Tick.
  if (mTrigger) mTrigger->Tick(timeslice);
  for (const auto& applier : mAppliers) applier->Update(timeslice);
}

// This hook and those below do nothing without a trigger, which happens when the table's condition
// code has no class.
void AbilityTemplate::OnPreDealDamageCalc(DataStructure::BattleDamageCalc& calc) {
  if (mTrigger) mTrigger->OnPreDealDamageCalc(calc);
}
void AbilityTemplate::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (mTrigger) mTrigger->OnPreDealDamageCalcOtherAbility(calc);
}
void AbilityTemplate::OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) {
  if (mTrigger) mTrigger->OnPreTakeDamageCalc(calc);
}
void AbilityTemplate::OnPreDealDamage(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPreDealDamage(damage);
}
void AbilityTemplate::OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPreDealDamageOtherAbility(damage);
}
void AbilityTemplate::OnPreTakeDamage(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPreTakeDamage(damage);
}
void AbilityTemplate::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPostDealDamage(damage);
}
void AbilityTemplate::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPostDealDamageOtherAbility(damage);
}
void AbilityTemplate::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPostTakeDamage(damage);
}
void AbilityTemplate::OnAllyDealDamage(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPawnDealDamage(damage);
}
bool AbilityTemplate::OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) {
  // True lets the effect through, so an ability without a trigger blocks nothing.
  return mTrigger ? mTrigger->OnPreApplyBattleEffect(applier) : true;
}
void AbilityTemplate::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnPawnDeath(deceased, damage);
}
void AbilityTemplate::OnSelfDeath(DataStructure::BattleDamage& damage) {
  if (mTrigger) mTrigger->OnSelfDeath(damage);
}
void AbilityTemplate::OnPostApplyHeal(DataStructure::BattleEffect& effect) {
  if (mTrigger) mTrigger->OnPostApplyHeal(effect);
}
void AbilityTemplate::OnUltraTrigger(BattleAbility& ultra) {
  if (mTrigger) mTrigger->OnUltraTrigger(ultra);
}
void AbilityTemplate::OnUltraTriggerComplete(BattleAbility& ultra) {
  if (mTrigger) mTrigger->OnUltraTriggerComplete(ultra);
}
