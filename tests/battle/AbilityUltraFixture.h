#pragma once
// Fixture of the ultra tests: units of the sample arena whose ultra gear (21011) carries
// the ultra class under test, read from a parameter text the test gives, and whose
// weapon (40101) carries a probe that keeps the damage calculations of the unit's other
// abilities, the ultra's hits among them. Casts run on the model's own act clips.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BattlePawnFixture.h"
#include "battle/BattleDamageCalc.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/registration/BattleAbilities.h"
#include "battle/ultras/AbilityUltra.h"
#include "core/MathU.h"
#include "platform/Time.h"
#include "tables/AbilityTable.h"

// Keeps every damage calculation of its unit's other abilities.
class CalcProbe : public BattleAbility {
 public:
  static inline std::vector<DataStructure::BattleDamageCalc> calcs;
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override { calcs.push_back(calc); }
};

class AbilityUltraFixture : public BattlePawnFixture {
 protected:
  static constexpr int32_t kUltraGear = 21011;
  static constexpr int32_t kWeapon = 40101;
  static constexpr float kRequirement = 100.0f;  // the sample ultra rows' charge

  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterBattleAbilities();
    SetCombat(0.0f, 0.0f, 0.0f);  // every hit lands
    MathU::SrandSeq(7);
    CalcProbe::calcs.clear();
    BattleAbilityFactory::SetDeveloperTextReader([this](int32_t code) {
      const auto found = mTexts.find(code);
      return std::optional<std::string>(found == mTexts.end() ? "" : found->second);
    });
    UseWeaponAbility<CalcProbe>(BattleAbilityType::AutoAttack);
  }
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    BattlePawnFixture::TearDown();
  }

  // The weapon's ability becomes a T of the type.
  template <class T>
  static void UseWeaponAbility(BattleAbilityType type) {
    AbilityTable::Get(kWeapon)->mType = type;
    (void)BattleAbilityFactory::Register<T>(type);
  }
  // Units made from now on carry an ultra of the type with the parameter text.
  void UseUltra(BattleAbilityType type, const std::string& text) {
    AbilityTable::Get(kUltraGear)->mType = type;
    mTexts[static_cast<int32_t>(type)] = text;
  }
  template <class T>
  void UseUltraClass(BattleAbilityType type) {
    AbilityTable::Get(kUltraGear)->mType = type;
    (void)BattleAbilityFactory::Register<T>(type);
  }
  // Hero 101 with the weapon and the ultra gear.
  BattlePawn* Caster(int32_t id, int32_t team, const glm::vec3& at) {
    return Make(Hero(101, {kWeapon, kUltraGear}), id, team, at);
  }
  // Hero 102 without gear and with many hit points.
  BattlePawn* Dummy(int32_t id, int32_t team, const glm::vec3& at, float hitpoints = 100000.0f) {
    BattlePawn* pawn = Make(Hero(102, {}), id, team, at);
    if (pawn) pawn->SetHPforcefully(static_cast<int64_t>(hitpoints), static_cast<int64_t>(hitpoints));
    return pawn;
  }
  template <class T = AbilityUltra>
  static T* UltraOf(BattlePawn& pawn) {
    return dynamic_cast<T*>(pawn.ultra());
  }

  // Pays the charge and activates the caster's ultra on the target.
  static bool Activate(BattlePawn& caster, BattlePawn* target) {
    AbilityUltra* ultra = UltraOf(caster);
    if (!ultra) return false;
    ultra->SetTarget(target);
    caster.SetCharge(kRequirement);
    return ultra->TryActivate();
  }
  // Runs frames until the current activation reached its trigger; false when it did not
  // within the budget.
  bool RunToTrigger(AbilityUltra& ultra, int budget = 80) {
    for (int i = 0; i < budget && ultra.triggerCount() < ultra.activateCount(); ++i) Steps(1);
    return ultra.activateCount() > 0 && ultra.triggerCount() == ultra.activateCount();
  }
  bool CastToTrigger(BattlePawn& caster, BattlePawn* target) {
    return Activate(caster, target) && RunToTrigger(*UltraOf(caster));
  }
  // Frames until the act has ended (then deactivated without abort, as the AI does).
  bool FinishAct(AbilityUltra& ultra, int budget = 80) {
    for (int i = 0; i < budget && !ultra.actEnded(); ++i) Steps(1);
    const bool ended = ultra.actEnded();
    ultra.Deactivate(false);
    return ended;
  }

  std::map<int32_t, std::string> mTexts;  // parameter texts by type code
};
