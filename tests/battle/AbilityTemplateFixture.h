#pragma once
// Fixture of the template ability tests: four units (the owner and an ally of team 1,
// two enemies of team 2 at 5 and 10 units from the owner), the template framework
// installed, and helpers that write template rows and build them for a unit.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/SkirmishZone.h"
#include "battle/abilities/template/AbilityTemplate.h"
#include "battle/abilities/template/TemplateAbilities.h"
#include "core/MathU.h"
#include "model/GearHelper.h"
#include "model/PawnHelper.h"
#include "platform/BoxCollider.h"
#include "platform/Random.h"
#include "tables/TemplateAbilityTable.h"

// A unit's ability that counts as its ultra.
class UltraProbe : public BattleAbility {
 protected:
  bool IsUltraClass() const override { return true; }
};

class AbilityTemplateFixture : public BattlePawnFixture {
 protected:
  static constexpr int32_t kKind = 80106;

  struct ApplierRow {
    int32_t mType;
    std::array<float, 5> mArgs;
  };

  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterTemplateAbilities();
    SetCombat(1.0f, 0.0f, 0.0f);
    MathU::SrandSeq(7);
    mOwner = Make(Hero(101, {}), 1, 1, {-15, 0, -15});
    mAlly = Make(Hero(102, {}), 2, 1, {-13, 0, -15});
    mEnemy = Make(Hero(103, {}), 3, 2, {-15, 0, -10});
    mFarEnemy = Make(Hero(104, {}), 4, 2, {-15, 0, -5});
    ASSERT_TRUE(mOwner && mAlly && mEnemy && mFarEnemy);
    Steps(1);
    ASSERT_EQ(mOwner->enemies().size(), 2u);
    // An automatic ability of the owner (the weapon row as an auto attack) and an ultra.
    AbilityTable::Get(40101)->mType = BattleAbilityType::AutoAttack;
    mAuto.Setup(GearHelper::CreateWrapper(40101, 1), 0, mOwner);
    AbilityTable::Get(42101)->mType = BattleAbilityType::AutoHeal;
    mAutoHeal.Setup(GearHelper::CreateWrapper(42101, 1), 0, mOwner);
    mUltra.Setup(GearHelper::CreateWrapper(21011, 1), 0, mOwner);  // the ultra gear
    mEnemyAuto.Setup(GearHelper::CreateWrapper(40101, 1), 0, mEnemy);
  }
  void TearDown() override {
    Random::Install(nullptr);
    BattleAbilityFactory::SetTemplateAssembler(nullptr);
    BattleAbilityFactory::SetTemplateKindAssembler(nullptr);
    TemplateAbilityTable::SetDescriber(nullptr);
    PawnHelper::SetSkillFormulaSource(nullptr);
    BattlePawnFixture::TearDown();
  }

  // One level of a template row: trigger condition and its five values, selector
  // policy and value, then the appliers.
  static std::string Row(int32_t kind, int32_t condition, std::array<float, 5> trigger, int32_t policy, float selector,
                         const std::vector<ApplierRow>& appliers) {
    std::string line = fmt::format("{} {} {} {} {} {} {} {} {} {}", kind, condition, trigger[0], trigger[1], trigger[2],
                                   trigger[3], trigger[4], policy, selector, appliers.size());
    for (const auto& applier : appliers) {
      line += fmt::format(" {} {} {} {} {} {}", applier.mType, applier.mArgs[0], applier.mArgs[1], applier.mArgs[2],
                          applier.mArgs[3], applier.mArgs[4]);
    }
    return line + "\n";
  }

  // Loads the rows as the whole template table and builds kind kKind for the unit at
  // the level, initialised as a battle's set-up does.
  std::unique_ptr<AbilityTemplate> Build(const std::string& rows, BattlePawn* pawn, int32_t level = 1) {
    TemplateAbilityTable().Load(rows, false);
    std::unique_ptr<AbilityTemplate> ability = AbilityTemplate::Assemble(kKind, level);
    if (!ability) return nullptr;
    ability->Setup(nullptr, 0, pawn);
    ability->StoreArgs(0);
    if (pawn) ability->Init();
    return ability;
  }
  // A template firing on every effective hit the owner takes (unlimited, always, no
  // cooldown) with the selector and appliers given.
  std::unique_ptr<AbilityTemplate> OnHitTaken(int32_t policy, float selector, const std::vector<ApplierRow>& appliers) {
    return Build(Row(kKind, 204, {0, 1, 0, 0, 0}, policy, selector, appliers), mOwner);
  }

  // The party enters a zone and an engaged enemy brings the battle into combat (at the
  // next frame).
  static void EnterCombat(TestUnit& engaged) {
    GameObject* object = GameObject::Create("Zone");
    object->transform().SetPosition({-15, 0, -10});
    BoxCollider* box = object->AddComponent<BoxCollider>();
    box->SetSize({10, 4, 10});
    box->SetIsTrigger(true);
    SkirmishZone* zone = object->AddComponent<SkirmishZone>();
    zone->radius = 30.0f;
    BattleStatics::EnterSkirmishZone(zone);
    engaged.mHasTarget = true;
  }

  // A damage record of the instigator's ability on the target.
  static DataStructure::BattleDamage Damage(BattlePawn* instigator, BattlePawn* target, BattleAbility* ability,
                                            float number = 10.0f) {
    DataStructure::BattleDamage damage;
    damage.mInstigator = instigator;
    damage.mTarget = target;
    damage.mAbility = ability;
    damage.mNumber = number;
    return damage;
  }

  BattlePawn* mOwner = nullptr;
  BattlePawn* mAlly = nullptr;
  BattlePawn* mEnemy = nullptr;
  BattlePawn* mFarEnemy = nullptr;
  HookAbility mAuto;
  HookAbility mAutoHeal;
  UltraProbe mUltra;
  HookAbility mEnemyAuto;
};
