#pragma once
// Fixture of the fighting unit's tests: the battle world of BattleWorldFixture (a
// scripted mode, the registry) with the sample bundles and every sample table loaded,
// the resources folder, the sample arena's navigation mesh, and ability texts served
// from the developer pipeline (every code has an empty text). Units are made as the
// spawning routine makes them: the pawn template instantiated, Setup, and PawnSpawn
// raised for a unit that is not held locked.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "BattleWorldFixture.h"
#include "battle/BattleAggroOffset.h"
#include "battle/BattleAggroSource.h"
#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnComponents.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/ServerReplication.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "support/SampleArena.h"
#include "tables/AbilityTable.h"

// An ability that writes down the hooks it hears as "<unit id> <hook>" in one shared
// trace, and may refuse purges, expels and effects.
class HookAbility : public BattleAbility {
 public:
  static inline std::vector<std::string> trace;
  static inline bool refusePurge = false;

  void OnPreDealDamageCalc(DataStructure::BattleDamageCalc&) override { Note("PreDealCalc"); }
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc&) override { Note("PreDealCalcOther"); }
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc&) override { Note("PreTakeCalc"); }
  void OnPreDealDamage(DataStructure::BattleDamage&) override { Note("PreDeal"); }
  void OnPreTakeDamage(DataStructure::BattleDamage&) override { Note("PreTake"); }
  void OnAllyPreTakeDamage(DataStructure::BattleDamage&) override { Note("AllyPreTake"); }
  void OnPostDealDamage(DataStructure::BattleDamage&) override { Note("PostDeal"); }
  void OnPostTakeDamage(DataStructure::BattleDamage&) override { Note("PostTake"); }
  void OnAllyDealDamage(DataStructure::BattleDamage&) override { Note("AllyDeal"); }
  void OnAllyTakeDamage(DataStructure::BattleDamage&) override { Note("AllyTake"); }
  void OnEnemyDealDamage(DataStructure::BattleDamage&) override { Note("EnemyDeal"); }
  void OnEnemyTakeDamage(DataStructure::BattleDamage&) override { Note("EnemyTake"); }
  void OnSelfDeath(DataStructure::BattleDamage&) override { Note("SelfDeath"); }
  void OnPawnDeath(BattlePawn&, DataStructure::BattleDamage&) override { Note("PawnDeath"); }
  void OnPostReceiveBarrier(DataStructure::BattleEffect&) override { Note("PostReceiveBarrier"); }
  void OnAbilityActivate(BattleAbility&) override { Note("AbilityActivate"); }
  void OnAbilityDeactivate(BattleAbility&) override { Note("AbilityDeactivate"); }
  bool OnPurgeNegativeBattleEffect(DataStructure::BattleEffect&) override { return !refusePurge; }
  void Note(const std::string& what) {
    trace.push_back(std::to_string(mPawn ? mPawn->battleInfo().mID : 0) + " " + what);
  }
};

// Keeps what the bus raises about damage, deaths and effects while it is alive.
struct BusListener {
  BusListener() = default;
  static std::shared_ptr<BusListener> Listen() {
    auto listener = std::make_shared<BusListener>();
    listener->mHandlers = {Events::Subscribe(EventEnum::Damage, listener, &BusListener::OnDamage),
                           Events::Subscribe(EventEnum::PawnDeath, listener, &BusListener::OnDeath),
                           Events::Subscribe(EventEnum::BattleEffect, listener, &BusListener::OnEffect),
                           Events::Subscribe(EventEnum::BattleEffectOverTime, listener, &BusListener::OnOverTime),
                           Events::Subscribe(EventEnum::UltraActivate, listener, &BusListener::OnUltra)};
    return listener;
  }
  void OnDamage(DataStructure::BattleDamage* damage) { damages.push_back(*damage); }
  void OnDeath(BattlePawnView*) { ++deaths; }
  void OnEffect(DataStructure::BattleEffect* effect) { effects.push_back(*effect); }
  void OnOverTime(DataStructure::BattleEffect* effect) { overTime.push_back(*effect); }
  void OnUltra(BattleAbility*) { ++ultras; }

  std::vector<DataStructure::BattleDamage> damages;
  int deaths = 0;
  std::vector<DataStructure::BattleEffect> effects;
  std::vector<DataStructure::BattleEffect> overTime;
  int ultras = 0;
  std::vector<Events::HandlerPtr> mHandlers;
};

class BattlePawnFixture : public BattleWorldFixture {
 protected:
  void SetUp() override {
    BattleWorldFixture::SetUp();
    RegisterBattlePresentationComponents();
    RegisterBattlePawnComponents();
    Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Resources");
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    GameObject* manager = GameObject::Create("ABM");
    SceneManager::KeepAcrossScenes(manager);
    (void)manager->AddComponent<ABM>();
    ABM::StartUp();
    Table::LoadAll();
    // Most unit tests give a gear of their own an auto type: the sample weapons' own auto
    // abilities stay out of their units unless a test asks for them.
    if (!mSampleAutoAbilities) {
      for (const auto& [kind, row] : AbilityTable::GetAll()) {
        const auto code = static_cast<int32_t>(row->mType);
        if (code >= static_cast<int32_t>(BattleAbilityType::AutoAttack) &&
            code <= static_cast<int32_t>(BattleAbilityType::AutoHeal))
          row->mType = BattleAbilityType::Nothing;
      }
    }
    // Every rarity at the attribute tables' own scale.
    ServerReplication::PawnModule pawnModule = ServerReplication::pawnModule();
    pawnModule.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::SetOfflineModules(pawnModule, ServerReplication::combatModule());
    mNavMesh = NavMesh::AddNavMeshData(
        NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources()));
    Defines::AuthPipeline = AuthenticationPipline::Serverless;
    BattleAbilityFactory::Clear();
    BattleAbilityFactory::SetDeveloperTextReader([](int32_t) { return std::optional<std::string>(""); });
    HookAbility::trace.clear();
    HookAbility::refusePurge = false;
  }

  // Units keep the auto abilities of the sample weapons (set before SetUp).
  bool mSampleAutoAbilities = false;

  // The weapon 40101 becomes an auto attack that is a HookAbility.
  static void UseHookAutoAttack() {
    AbilityTable::Get(40101)->mType = BattleAbilityType::AutoAttack;
    (void)BattleAbilityFactory::Register<HookAbility>(BattleAbilityType::AutoAttack);
  }

  // An auto-attack hit of the attacker on the target at a fixed attack, always on target
  // and never blocked.
  static DataStructure::BattleDamageCalc AutoAttackCalc(BattlePawn& attacker, BattlePawn& target, float attack) {
    DataStructure::BattleDamageCalc calc;
    calc.mTarget = &target;
    calc.mAbility = attacker.autoAttack();
    calc.mMinAttack = attack;
    calc.mMaxAttack = attack;
    calc.mAccuracy = 1.0f;
    calc.mSkillMultiplier = 1.0f;
    calc.mTargetBlockRateReduction = 1.0f;  // never blocked
    return calc;
  }

  // A strategy's aggro offset: `on` comes to hold `value` more aggro on `about`.
  static void OffsetAggro(BattlePawn& on, BattlePawn& about, float value) {
    DataStructure::BattleAggroOffset& ao = BattleStatics::reusableAggroOffset();
    ao.mSource = BattleAggroSource::Strategy;
    ao.mInstigator = &about;
    ao.mTarget = &on;
    ao.mOffset = value;
    on.ApplyAggroOffset(ao);
  }

  // The combat constants: hit rate 1 - (evasion share x a + b), base damage exponent n.
  static void SetCombat(float a, float b, float n) {
    auto combat = ServerReplication::combatModule();
    combat.mHitrateCalcA = a;
    combat.mHitrateCalcB = b;
    combat.mDamageFormulaN = n;
    ServerReplication::SetOfflineModules(ServerReplication::pawnModule(), combat);
  }
  void TearDown() override {
    for (const auto& entry : BattleAbilityFactory::mAbilityClassTable) BattleAbilityFactory::Unregister(entry.mType);
    // RegisterBattleAbilities also installed the template framework.
    BattleAbilityFactory::SetTemplateAssembler(nullptr);
    BattleAbilityFactory::SetTemplateKindAssembler(nullptr);
    BattleAbilityFactory::SetDeveloperTextReader(nullptr);
    BattleAbilityFactory::Clear();
    Defines::ResetSwitches();
    ServerReplication::Reset();
    NavMesh::RemoveAllNavMeshData();
    BattleWorldFixture::TearDown();
    Table::ClearAll();
    ABM::Clear();
    AppFolders::Reset();
    Resources::Clear();
  }

  // A hero of the kind at level 10 with the gear kinds in its loadout slots.
  static std::shared_ptr<DataStructure::PawnBattleInfoAggregation> Hero(int32_t kind,
                                                                        const std::vector<int32_t>& gearKinds) {
    auto info = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    info->mPawnInstance.mID = kind * 10;
    info->mPawnInstance.mKind = kind;
    info->mPawnInstance.mLevel = 10;
    info->mPawnInstance.mRarity = 3;
    for (size_t i = 0; i < gearKinds.size() && i < info->mGearInstances.size(); ++i) {
      info->mGearInstances[i].mID = static_cast<int32_t>(i) + 1;
      info->mGearInstances[i].mKind = gearKinds[i];
      info->mGearInstances[i].mLevel = 1;
      info->mGearInstances[i].mQuality = 1;
    }
    return info;
  }

  BattlePawn* Make(const std::shared_ptr<DataStructure::PawnBattleInfoAggregation>& info, int32_t id, int32_t team,
                   const glm::vec3& position, std::shared_ptr<DataStructure::BattlePawnProxyDesc> desc = nullptr,
                   bool locked = false) {
    const auto source = Resources::Load("Prefabs/Battle/Pawn");
    if (!source) return nullptr;
    GameObject* object = Instantiate(*source, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* pawn = object ? object->GetComponent<BattlePawn>() : nullptr;
    if (!pawn) return nullptr;
    // The unit's own tests drive it by hand: its AI stays off unless a test asks for it.
    if (auto* ai = object->GetComponent<AIController>(); ai && !mWithAI) ai->SetEnabled(false);
    pawn->Setup(info, {id, team, desc ? -1 : 0}, std::move(desc), nullptr, 1.0f, locked);
    if (!locked) Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, pawn);
    return pawn;
  }

  // An effect of the type and value for the target, as an ability fills it.
  static DataStructure::BattleEffectApplier Applier(BattlePawn& target, BattleEffectType type, float value,
                                                    BattleEffectSpan span = BattleEffectSpan::ControlledByScript,
                                                    bool purgeable = false, BattlePawn* instigator = nullptr,
                                                    BattleAbility* ability = nullptr, float duration = 0.0f) {
    DataStructure::BattleEffectApplier ap;
    ap.mInstigator = instigator ? instigator : &target;
    ap.mTarget = &target;
    ap.mAbility = ability;
    ap.mType = type;
    ap.mSpan = span;
    ap.mDuration = duration;
    ap.mInputValue = value;
    ap.mCanBePurgedOrExpelled = purgeable;
    return ap;
  }
  // Applies it to the target.
  static BattlePawn::EffectHandle Apply(BattlePawn& target, BattleEffectType type, float value,
                                        BattleEffectSpan span = BattleEffectSpan::ControlledByScript,
                                        bool purgeable = false, BattlePawn* instigator = nullptr,
                                        BattleAbility* ability = nullptr, float duration = 0.0f) {
    DataStructure::BattleEffectApplier ap =
        Applier(target, type, value, span, purgeable, instigator, ability, duration);
    return target.ApplyBattleEffect(ap, true, false);
  }

  bool mWithAI = false;  // units made from now on run their AI controller
  TempFolder mPersistent{"battle-pawn"};
  NavMeshDataInstance mNavMesh{};
};
