/*
 * Turns a type code and a list of numbers into a yes/no test on a single pawn. Create picks the
 * class for the code and passes it the numbers through SetArgs, which keeps the first one as the
 * faction, class, threshold, effect type or effect group to compare with. Filter then reads that
 * stored value and the pawn view and changes neither, so one filter can be asked about many pawns
 * in turn. PrintSelf builds a text from the type name followed by the stored value.
 */
#include "battle/abilities/template/BattlePawnFilter.h"

#include <array>

#include "battle/BattleEffect.h"
#include "battle/BattleHelper.h"
#include "battle/BattlePawnView.h"
#include "battle/TemplateArgs.h"
#include "core/TextFormat.h"
#include "tables/BattleEffectTypeNames.h"

namespace {

// Indexed by the numeric value of the type, so the order here has to follow the enum.
constexpr std::array<const char*, 8> kTypeNames{
    "None", "ByFaction", "ByClass", "HpBelow", "HpAbove", "HasSpecificNegativeEffect", "HasSpecificNegativeEffectGroup",
    "Any",
};

// The first effect the test accepts stops the scan.
template <class Test>
bool CarriesEffect(const BattlePawnView& pawn, Test test) {
  // A pawn without effects skips the loop and is rejected.
  const std::size_t count = pawn.battleEffectCount();
  for (std::size_t i = 0; i < count; ++i) {
    if (test(pawn.battleEffect(i))) return true;
  }
  return false;
}

}  // namespace

void BattlePawnFilter::SetArgs(std::span<const float>) {}

bool BattlePawnFilter::Filter(const BattlePawnView&) const { return true; }

std::string BattlePawnFilter::PrintSelf() const {
  // A code outside the table prints as its number, so 8 gives "8". The test for negatives has to
  // come before the cast to size_t, which would turn -1 into a huge index.
  const auto code = static_cast<int32_t>(mType);
  return code >= 0 && code < static_cast<int32_t>(kTypeNames.size()) ? kTypeNames[static_cast<std::size_t>(code)]
                                                                     : std::to_string(code);
}

std::unique_ptr<BattlePawnFilter> BattlePawnFilter::Create(Type type, std::span<const float> values) {
  // An empty list gives null for every type, even Any, so callers must check the result.
  if (values.empty()) return nullptr;
  std::unique_ptr<BattlePawnFilter> filter;
  switch (type) {
    case Type::ByFaction:
      filter = std::make_unique<FilterByFaction>();
      break;
    case Type::ByClass:
      filter = std::make_unique<FilterByClass>();
      break;
    case Type::HpBelow:
      filter = std::make_unique<FilterByLowHp>();
      break;
    case Type::HpAbove:
      filter = std::make_unique<FilterByHighHp>();
      break;
    case Type::HasSpecificNegativeEffect:
      filter = std::make_unique<FilterBySpecificNegativeEffect>();
      break;
    case Type::HasSpecificNegativeEffectGroup:
      filter = std::make_unique<FilterBySpecificNegativeEffectGroup>();
      break;
    case Type::Any:
      filter = std::make_unique<FilterAny>();
      break;
    default:
      return nullptr;
  }
  filter->SetArgs(values);
  return filter;
}

void FilterByFaction::SetArgs(std::span<const float> values) { mFaction = TemplateArgs::Int(values, 0); }

bool FilterByFaction::Filter(const BattlePawnView& pawn) const {
  // Zero accepts every faction. It is tested before the hero data is read, so a pawn without hero
  // data passes here but fails for any other value.
  if (mFaction == 0) return true;
  const PawnTable::Data* hero = pawn.heroData();
  return hero && static_cast<int32_t>(hero->mFaction) == mFaction;
}

std::string FilterByFaction::PrintSelf() const {
  return BattlePawnFilter::PrintSelf() + TextFormat::Format(" faction={0}", mFaction);
}

void FilterByClass::SetArgs(std::span<const float> values) { mClass = TemplateArgs::Int(values, 0); }

bool FilterByClass::Filter(const BattlePawnView& pawn) const {
  // Zero is no wildcard here, unlike in the faction filter: it matches only a hero whose base
  // class is 0.
  const PawnTable::Data* hero = pawn.heroData();
  return hero && hero->mBaseClass == mClass;
}

std::string FilterByClass::PrintSelf() const {
  return BattlePawnFilter::PrintSelf() + TextFormat::Format(" class={0}", mClass);
}

void FilterByLowHp::SetArgs(std::span<const float> values) { mThreshold = TemplateArgs::Float(values, 0); }

// The comparison is strict. With a threshold of 0.5, a pawn at exactly 0.5 fails both this filter
// and the HpAbove one.
bool FilterByLowHp::Filter(const BattlePawnView& pawn) const { return pawn.hitpointProportion() < mThreshold; }

std::string FilterByLowHp::PrintSelf() const {
  return BattlePawnFilter::PrintSelf() + TextFormat::Format(" threshold={0}", mThreshold);
}

void FilterByHighHp::SetArgs(std::span<const float> values) { mThreshold = TemplateArgs::Float(values, 0); }

bool FilterByHighHp::Filter(const BattlePawnView& pawn) const { return pawn.hitpointProportion() > mThreshold; }

std::string FilterByHighHp::PrintSelf() const {
  return BattlePawnFilter::PrintSelf() + TextFormat::Format(" threshold={0}", mThreshold);
}

void FilterBySpecificNegativeEffect::SetArgs(std::span<const float> values) {
  mEffectType = static_cast<BattleEffectType>(TemplateArgs::Int(values, 0));
}

bool FilterBySpecificNegativeEffect::Filter(const BattlePawnView& pawn) const {
  // Only the type is compared, so one matching effect is enough, whatever its other fields hold.
  return CarriesEffect(pawn, [this](const DataStructure::BattleEffect& effect) { return effect.mType == mEffectType; });
}

std::string FilterBySpecificNegativeEffect::PrintSelf() const {
  return BattlePawnFilter::PrintSelf() + " Effect=" + BattleEffectTypeName(mEffectType);
}

void FilterBySpecificNegativeEffectGroup::SetArgs(std::span<const float> values) {
  mEffectGroup = TemplateArgs::Int(values, 0);
}

bool FilterBySpecificNegativeEffectGroup::Filter(const BattlePawnView& pawn) const {
  // Membership is decided from the effect's type and the stored group number, and the first member
  // found ends the scan.
  return CarriesEffect(pawn, [this](const DataStructure::BattleEffect& effect) {
    return BattleHelper::Effect::InNegativeEffectGroup(effect.mType, mEffectGroup);
  });
}

std::string FilterBySpecificNegativeEffectGroup::PrintSelf() const {
  return BattlePawnFilter::PrintSelf() + TextFormat::Format(" EffectGroup={0}", mEffectGroup);
}
