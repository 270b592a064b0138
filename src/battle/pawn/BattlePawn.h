#pragma once
// BattlePawn: one fighting unit of a battle, a hero of either team or a monster spawned
// from an enemy description. It is the component on every instance of the pawn template
// "Prefabs/Battle/Pawn" (with a NavMeshAgent and a collider beside it), set up once by
// the spawning routine right after the instance is made.
//
// It holds the unit's gear list and the abilities built from it, its attribute sets,
// hit points, ultra charge, effect lists, aggro and navigation state, and runs the unit
// once per frame while the battle is in progress. The attributes come in two buffers:
// attributes() is the current, complete set that every reader sees; the per-frame
// effect pass fills nextAttributes() and then flips the two, so that no reader sees a
// half-built set.
//
// The unit owns its lists, attribute sets and abilities. The hero record, the set-up
// record's gear views and the enemy description are shared with the spawning routine.
// Lifetime: constructed alive and locked -> Setup -> Start -> runs each frame while
// unlocked -> Despawn or destruction with the battle scene. A unit created ahead of its
// appearance (locked) does nothing until UnlockFromPreload.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/BattlePawnUltraControl.h"
#include "battle/BattlePawnView.h"
#include "battle/BattleStrategyInfo.h"
#include "battle/presentation/BattlePawnVisualSubject.h"
#include "core/Events.h"
#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"
#include "model/BattleStats.h"
#include "model/BattleStrategy.h"
#include "model/BattleUnitInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/BattleEffectType.h"

class AIController;
class AudioSource;
class BattleAbility;
class BattlePawnRecorder;
class BattlePawnVisualDirector;
namespace DataStructure {
class BattleDamageReport;
class BattleEffectApplier;
struct BattleAggroOffset;
struct BattleDamage;
struct BattleDamageCalc;
struct BattleDamageTakingCalc;
}  // namespace DataStructure
class GameObject;
class NavMeshAgent;
class PawnModelLayout;
namespace DataStructure {
class BattleEffect;
class BattlePawnProxyDesc;
class PawnBattleInfoAggregation;
}  // namespace DataStructure
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class BattlePawn final : public Component,
                         public BattlePawnView,
                         public BattlePawnVisualSubject,
                         public BattlePawnUltraControl {
 public:
  using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;
  using AbilityList = std::vector<std::unique_ptr<BattleAbility>>;
  using PawnList = std::vector<BattlePawn*>;

  // Seconds of battle time unless stated.
  static constexpr float overTimeBattleEffectTickInterval = 0.7f;
  static constexpr float overTimeDamageEffectTickInterval = 1.0f;
  static constexpr float overTimeHealEffectTickInterval = 0.34f;
  static constexpr float barrierDecayInterval = 0.25f;
  static constexpr float unreachableDuration = 10.0f;
  static constexpr float defaultUltraChargeMax = 100.0f;  // never a cap on the charge
  static constexpr float barrierDecayPerTick = 0.98465019f;
  // A unit whose path distance changes by less than this per frame is not getting on.
  static constexpr float kStuckDistanceEpsilon = 0.01f;
  static constexpr float kStuckTime = 2.0f;            // before the agent radius collapses
  static constexpr float kStuckResolveTime = 1.0f;     // with the radius collapsed
  static constexpr float kMaxFixedTurnSpeed = 300.0f;  // degrees per second while fixed
  static constexpr int kAvoidancePriority = 50;
  // The weakening of the Unused_0 poison ("毒效"; the configuration answers its default).
  static constexpr float kPoisonWeakening = 0.3f;

  struct AggroEntry {
    Ref<BattlePawn> mPawn;
    float mAggro = 0;
  };
  using BattleAggro = AggroEntry;

  // A weak handle to an effect a unit holds. It reads as null once the unit dropped the
  // effect (ended, purged, merged away, absorbed, cleared at death) or the unit is gone,
  // so an ability that keeps one across frames never writes into a freed effect. Every
  // effect gets a serial of its own when it is made; the handle finds it by that serial.
  class EffectHandle {
   public:
    EffectHandle() = default;
    DataStructure::BattleEffect* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

   private:
    friend class BattlePawn;
    EffectHandle(BattlePawn* pawn, uint64_t serial);
    Ref<BattlePawn> mPawn;
    uint64_t mSerial = 0;
  };

  BattlePawn();
  ~BattlePawn() override;

  // ---- set-up and lifetime
  // Once, right after the instance is made: the hero of `info` (shared with the set-up
  // record), the unit's identity, the enemy description for a monster (none for a
  // hero), the per-slot attribute scale, the model scale, and whether it waits locked
  // for UnlockFromPreload.
  void Setup(const std::shared_ptr<const DataStructure::PawnBattleInfoAggregation>& info,
             const DataStructure::BattleUnitInfo& bi, std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
             const DataStructure::BattleAttributeGroup* attributeScale, float modelScale, bool locked) override;
  // Rebuilds the base and current attributes from the hero, its gear and the scales,
  // and refills the hit points.
  void ReCalcAttributes();
  // Hit points = maximum x percent, kept between 1 and the maximum.
  void SetHPpercent(float percent) override;
  // Hit points = hp (10 below 1); the maximum of the base and current sets = maxHp.
  void SetHPforcefully(int64_t hp, int64_t maxHp) override;
  // Lets a pre-loaded unit run and raises PawnSpawn.
  void UnlockFromPreload() override;
  // Raises PawnDespawn, then destroys the unit's object.
  void Despawn();
  // Hides and shows the model.
  void HideModel();
  void ShowModel();
  // The kind of the first skin among the gear, else 0.
  int32_t GetSkinKind() const;
  // The effect pass's flip: the next buffers become current.
  void FlipAttributeBuffers();

  // ---- movement
  // Base speeds; the agent gets them, scaled by the movement modifiers, each frame.
  void SetAgentSpeed(float speed, float angularSpeed);
  void SetAgentAngularSpeed(float angularSpeed);
  // Enables the agent when needed and asks for a path; true when one was set.
  bool SetAgentDestination(float x, float y, float z);
  void StopAgent();
  // Turns the unit to face the target each frame (the target's object is followed).
  void FixOnTarget(GameObject* target);
  void UnfixFromTarget();
  // A revive-on-death ability marks the unit as coming back.
  void MarkReviving() { mReviving = true; }

  // ---- damage and death (BattlePawnDamage.cpp)
  // The whole hit of this unit on calc.mTarget: the abilities' adjustments, the dodge,
  // block and critical rolls on the battle's seeded sequence, the number, then
  // ProcessInstantDamage, the report and the aggro of the hit. Nothing while replaying.
  void DoDamage(DataStructure::BattleDamageCalc& calc);
  // Applies a resolved damage to its target: immunity, life steal, shields and
  // barriers, death, every hook and event, the statistics and the clash.
  static void ProcessInstantDamage(DataStructure::BattleDamage& damage);
  // The sampled damage report of a hit this unit took: never in the map modes or a
  // Legion battle; otherwise the first hit is reported and each later report comes one
  // or two hits after the previous one (unseeded, so battle results stay apart).
  void TryReportDamage(const DataStructure::BattleDamage& damage, const DataStructure::BattleDamageCalc& calc,
                       const DataStructure::BattleDamageReport& report);
  // Takes number off this unit, shields first, then barriers oldest first; answers what
  // was absorbed plus what the hit points lost. friendlyFire is not used.
  float ApplyDamage(float number, bool canBeAbsorbedByBarrier, bool friendlyFire, bool cannotKill, bool& kill,
                    bool& isBarrierDamage);
  // Damage over time: no hook, event or escape from death.
  float ProcessResidualDamage(BattlePawn* instigator, float number, bool canBeAbsorbedByBarrier, bool cannotKill);
  bool WillDieFrom(const DataStructure::BattleDamage& damage) const;
  // The base damage of attack against this unit's defence (resistance when magic), times
  // the attacker's faction coefficient for this unit.
  float CalcDamageSeparately(float attack, bool magic, BattlePawn& attacker);
  float GetFactionCoefficient(int32_t damageTakerID);
  float GetFactionCoefficientWithDamageFaction(int32_t damageTakerID, int32_t damageFaction);
  // The target's side of a calculation: its attributes, then its abilities.
  void PreTakeDamageCalc(BattlePawn& instigator, const DataStructure::BattleDamageCalc& calc,
                         DataStructure::BattleDamageTakingCalc& taking);
  void PreTakeDamage(DataStructure::BattleDamage& damage);
  // fromDamage may be null (a death that no hit caused).
  void Die(DataStructure::BattleDamage* fromDamage);
  void Kill() { Die(nullptr); }
  // A multi-life monster steps to its next life instead of dying.
  bool TryEscapeFromDeath();
  // The summed values of the barriers (shields not counted).
  float barrierHp() const override;
  bool hasBarrier() const override { return mHasBarrier; }
  const std::vector<DataStructure::BattleEffect*>& barrierEffects() const { return mBarrierEffects; }
  const std::vector<DataStructure::BattleEffect*>& shieldEffects() const { return mShieldEffects; }

  // ---- effects (BattlePawnEffects.cpp)
  // The effect now carried, refreshed or merged (instantaneous kinds answer a record
  // that lives until the next instantaneous one), the placeholder while replaying, or an
  // empty handle when refused.
  EffectHandle ApplyBattleEffect(DataStructure::BattleEffectApplier& ap, bool needRecord, bool fromReplay);
  bool CanApplyBattleEffect(const DataStructure::BattleEffectApplier& ap) const;
  DataStructure::BattleEffect* TryMergeBattleEffect(const DataStructure::BattleEffectApplier& ap);
  float StackLimitForBattleEffect(BattleEffectType type) const;
  void StackLimitOverride(BattleEffectType type, float value);
  void DeleteBattleEffect(const DataStructure::BattleEffect* be);
  void DeleteBattleEffectFromAbility(const BattleAbility* abi);
  DataStructure::BattleEffect* GetFirstBattleEffectOfType(BattleEffectType type) const;
  DataStructure::BattleEffect* GetBattleEffectOfTypeFromAbility(BattleEffectType type, const BattleAbility* abi) const;
  DataStructure::BattleEffect* GetMergeableBattleEffectOfType(BattleEffectType type) const;
  int32_t NumNegativeBattleEffect() const;
  int32_t NumPositiveBattleEffect() const;
  void PreApplyHealCalc(DataStructure::BattleEffectApplier& ap);
  void PostReceiveHeal(const DataStructure::BattleEffect& be);
  void PostApplyHeal(DataStructure::BattleEffect& be);
  void PostReceiveBarrier(DataStructure::BattleEffect& be);
  void OthersApplyEffect(BattlePawn& pawn, DataStructure::BattleEffectApplier& ap);
  // A handle to a carried effect (or to the placeholder or instantaneous record).
  EffectHandle HandleOf(const DataStructure::BattleEffect* be);

  // ---- the per-frame effect pass (BattlePawnEffectPass.cpp)
  void UpdateBattleEffects(float dt);
  void UpdateApplyBattleEffect(DataStructure::BattleEffect& be, float interval, float amplifier);

  // ---- aggro (BattlePawnAggro.cpp)
  void ApplyAggroOffset(DataStructure::BattleAggroOffset& ao);
  BattlePawn* GetCurrentAggroing() const;
  float GetAggroOnPawn(int32_t id) const;
  void AddUnreachable(const BattlePawn& pawn);
  void ApplySpecialRulesOnStrategy(DataStructure::BattleStrategy& strategy);
  void UpdateAggro(float dt);
  void EvaluateStrategy();
  float EvaluateEnemyUsingPolicy(const BattlePawn& enemy, int32_t policy, int32_t data) const;
  void ProcessAggroOffsetInstigating(DataStructure::BattleAggroOffset& ao);
  const std::vector<AggroEntry>& aggroList() const { return mAggroList; }
  // The unit's weapon sub type (a WeaponType number), -1 without a weapon.
  int32_t weaponSubType() const override { return mWeaponSubType; }
  // The unit's level as the aggro rules divide by it (at least 1).
  float aggroLevel() const;
  // The strategy built at set-up from the hero row and the ultra.
  const BattleStrategyInfo& strategy() const { return mStrategy; }

  // ---- ultra charge and the ability relay (BattlePawnUltra.cpp)
  float GainUltraCharge(float amount, bool fromAutoAttack, bool bypassModifier);
  float DecreaseUltraCharge(float amount);
  void SetCharge(float charge) { mUltraCharge = charge > 0.0f ? charge : 0.0f; }
  float GetCharge() const { return mUltraCharge; }
  bool ConsumeSuperCharge(float requirement);
  void SetUltraChargePaused(bool paused) { mUltraChargePausedAtCasting = paused; }
  bool ultraChargePaused() const;
  bool ultraTriggerManually() const;
  float ultraLastTriggerCompleteTime() const { return mUltraLastTriggerCompleteTime; }
  void BattleAbilityActivate(BattleAbility& abi);
  void BattleAbilityDeactivate(BattleAbility& abi);
  void UltraTrigger(BattleAbility& abi);
  void UltraTriggerOthers(BattleAbility& abi);
  void UltraTriggerComplete(BattleAbility& abi);
  bool IsBattleAbilityActing() const override;
  // The unit's frame calls the ability's Update again (an event was set up, or it
  // activated); nothing for an ability that is not the unit's.
  void WakeAbility(const BattleAbility& ability);
  // Ends a dead unit's rest from the frames: an ability woke, its agent is sent on, or
  // the battle leaves combat. WithController: the unit lives again, and its controller
  // takes the frames too.
  void EndDeadRest();
  void EndDeadRestWithController();
  bool restingWhileDead() const { return updateSuspended(); }

  // ---- BattlePawnView
  BattlePawn* AsBattlePawn() override { return this; }
  float hitpoints() const override { return mHitpoints; }
  const DataStructure::BattleAttributes& currentAttributes() const override { return attributes(); }
  const PawnTable::Data* heroData() const override;
  std::size_t battleEffectCount() const override { return mBattleEffects.size(); }
  const DataStructure::BattleEffect& battleEffect(std::size_t index) const override { return *mBattleEffects[index]; }
  const DataStructure::BattleUnitInfo& battleInfo() const override { return mBattleInfo; }
  bool alive() const override { return mAlive; }
  bool reviving() const override { return mReviving; }
  bool falling() const override;
  glm::vec3 position() const override;
  bool hasTargetOpponent() const override;
  // The AI's current target, or none; the keyframe recorder follows it.
  BattlePawn* targetOpponent() const;
  bool dealsMagicDamage() const override;
  // The hero instance's id; 0 or less for units that are not the account's.
  int32_t heroId() const override;
  DataStructure::BattleStats& battleStats() override { return mStats; }
  std::shared_ptr<DataStructure::BattleStats> sharedBattleStats() override { return mSharedStats; }
  std::shared_ptr<const Wrapper::Pawn> heroView() const override { return mPawnWrapper; }

  // ---- BattlePawnVisualSubject
  BattlePawnView& visualPawnView() override { return *this; }
  // The director its visual interfaces added, or null.
  BattlePawnVisualDirector* visualDirector() const override;
  bool hasUltraAbility() const override { return mUltraAbility != nullptr; }
  bool PlaySpecificHitEffect(const DataStructure::BattleDamage& damage) override;
  BattlePawnVisualSubject* VisualSubjectOf(BattlePawn* pawn) const override { return pawn; }

  // ---- queries
  const Transform* cachedTransform() const { return mCachedTransform; }
  // Inline, as the range checks read it many times a frame: the handle says whether the
  // layout lives, the pointer kept with it gives it without a cast to its full type.
  PawnModelLayout* modelLayout() const override {
    return Object::Resolve(mModelLayout.Slot(), mModelLayout.Generation()) ? mModelLayoutObject : nullptr;
  }
  bool substantiated() const { return mSubstantiated; }
  AudioSource* audioSource() const;
  const std::vector<std::unique_ptr<DataStructure::BattleEffect>>& battleEffects() const { return mBattleEffects; }
  const DataStructure::BattlePawnProxyDesc* proxyDesc() const override { return mPawnProxyDesc.get(); }
  const Wrapper::Pawn* wrapper() const { return mPawnWrapper.get(); }
  const Wrapper::Pawn* PawnWrapper() const { return mPawnWrapper.get(); }
  const DataStructure::BattleAttributes& attributes() const { return mDynamicAttributes[mAttributePingpongIndex]; }
  const DataStructure::BattleAttributeModifier& attributeModifier() const {
    return mDynamicModifier[mAttributePingpongIndex];
  }
  DataStructure::BattleAttributes& nextAttributes() { return mDynamicAttributes[1 - mAttributePingpongIndex]; }
  DataStructure::BattleAttributeModifier& nextAttributeModifier() {
    return mDynamicModifier[1 - mAttributePingpongIndex];
  }
  const DataStructure::BattleAttributes& baseAttributes() const { return mBaseAttributes; }
  const DataStructure::BattleAttributeModifier& baseModifier() const { return mBaseModifier; }
  const DataStructure::BattleStats& stats() const { return mStats; }
  BattleAbility* ultra() const { return mUltraAbility; }
  BattleAbility* autoAttack() const { return mAutoAbility; }
  const Wrapper::Gear* weapon() const { return mWeapon.get(); }
  float weaponMaxRange() const { return mWeaponMaxRange; }
  // The default aggro rate of the weapon's type (0 for a type without one).
  float defaultWeaponAggroRate() const { return mDefaultWeaponAggroRate; }
  const GearList& listOfGears() const { return mListOfGears; }
  const AbilityList& battleAbilities() const { return mBattleAbilities; }
  NavMeshAgent* agent() const;
  // The AI controller beside the unit, or null.
  AIController* aiController() const;
  // Its AI's act clock (0 without an AI), for the ground tag's action ring.
  float lastActTime() const override;
  float earliestNextActTime() const override;
  GroundTagFacts groundTagFacts() const override;
  const DataStructure::BattleStrategy& teamStrategy() const { return mTeamStrategy; }
  DataStructure::BattleStrategy& teamStrategy() { return mTeamStrategy; }
  bool isFixed() const override { return mFixed; }
  GameObject* fixTarget() const { return mFixedTarget.Get(); }
  int32_t team() const { return mBattleInfo.mTeam; }
  // Living team members (self included), the same without self, enemies in reach; as
  // of this frame's step.
  const PawnList& teamList() const { return mTeamCache; }
  const PawnList& allies() const { return mAllyListCache; }
  const PawnList& enemies() const { return mEnemyListCache; }
  // The enemies list itself, for an ability that reorders it in place.
  PawnList& enemiesForSorting() { return mEnemyListCache; }
  bool lockedSincePreLoad() const { return mLockedSincePreLoad; }
  bool multiLifeMonster() const override { return mMultiLifeMonster; }
  void multiLifeMonster(bool value) { mMultiLifeMonster = value; }
  int32_t CurLife() const override { return mCurLife; }
  bool isPvEPawn() const { return mPawnProxyDesc != nullptr; }
  bool isBoss() const;
  // Hit points over maximum, kept within 0..1.
  float GetHPPercent() const;
  float ultraCharge() const override { return mUltraCharge; }
  float detectRadiusSq() const { return mDetectRadiusSq; }
  float stuckTimer() const { return mStuckTimer; }
  bool stuckResolving() const { return mStuckResolving; }
  float agentBaseSpeed() const { return mAgentBaseSpeed; }
  float agentBaseAngularSpeed() const { return mAgentBaseAngularSpeed; }
  // The first ability that is a T (or derives from it), or null.
  template <class T>
  T* GetBattleAbility() const {
    for (const auto& ability : mBattleAbilities) {
      if (auto* found = dynamic_cast<T*>(ability.get())) return found;
    }
    return nullptr;
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildGearList(const DataStructure::PawnBattleInfoAggregation& info);
  void CreateAbilities();
  void Substantiate();
  void CreateVisualInterfaces();
  // Whether the frame step of this dead unit, in a running battle, would change nothing
  // until EndDeadRest: every ability is idle while dead, no stuck resolution runs, no
  // enabled agent takes speeds, and the stuck watch either waits for the end of combat
  // or already holds the reading a detached agent gives.
  bool RestsWhileDead() const;
  void OnSkirmishExit() { EndDeadRest(); }
  // The registry's living units (see RefreshTeamCaches), shared by all units.
  static const PawnList& LivingUnits();
  void RefreshTeamCaches();
  // The team lists and the other teams' living units from the registry's living units.
  void RebuildTeamLists(const PawnList& living, int32_t ownTeam);
  void TurnToFixedTarget(float dt);
  void DetectStuck(float dt);
  void ResolveStuck(float dt);
  void ApplyAgentSpeed();
  void TakeMovementFactor();
  void ClearBattleEffect();
  // The primary modifier, the secondary attributes and the scales on a pair of buffers.
  void RebuildAttributes(DataStructure::BattleAttributes& attributes,
                         DataStructure::BattleAttributeModifier& modifier) const;
  int32_t Faction() const { return mFaction; }  // the hero's faction, 0 without hero data
  // RebuildAttributes for the effect pass: the same pair, bit for bit, as the last pass
  // (at the same challenge level and faction) takes the kept result.
  void RebuildEffectAttributes(DataStructure::BattleAttributes& attributes,
                               DataStructure::BattleAttributeModifier& modifier);
  // The effect pass would write the current buffers again as they are: they are settled
  // and every carried effect only adds, goes on and shares what the last pass took, in
  // the same order. The effects' ignore flags are then set as the pass would set them.
  bool RepeatsLastEffectPass();
  float AvoidanceRadius() const;
  void OnPawnDespawn(BattlePawnView* pawn);
  // The hooks on the units of a list, each unit's abilities in order.
  void AllyPreTakeDamage(DataStructure::BattleDamage& damage);
  void OthersDie(DataStructure::BattleDamage& damage);
  // Drops the carried effect at index (and from the barrier and shield lists).
  void RemoveBattleEffectAt(std::size_t index);
  // The effect's visual goes (through the director, which fades it out).
  void ReleaseEffectVisual(DataStructure::BattleEffect& effect);
  // Takes this unit's pointers out of every other unit's effects and aggro sources.
  void ForgetInOthers();
  DataStructure::BattleEffect* FindEffect(uint64_t serial);
  DataStructure::BattleEffect& MakeEffect(const DataStructure::BattleEffectApplier& ap);
  float BattleTime() const;
  void PurgeOrExpel(DataStructure::BattleEffect& be, bool negative);
  void PurgeOrExpelRandom(DataStructure::BattleEffect& be, bool negative);
  void Revive(DataStructure::BattleEffect& be);
  // The death clip reached its trigger: the death effect, then the model hides.
  void OnDeathTrigger();

  Ref<PawnModelLayout> mModelLayout;
  PawnModelLayout* mModelLayoutObject = nullptr;  // the object mModelLayout names, read while it lives
  Ref<BattlePawnVisualDirector> mBattleVisualDirector;
  // mTapInspector: joins here with the battle presentation.
  Ref<BattlePawnRecorder> mRecorder;  // arena and guild war only
  std::shared_ptr<Wrapper::Pawn> mPawnWrapper;
  BattleStrategyInfo mStrategy;
  DataStructure::BattleStrategy mTeamStrategy;  // a copy: the AI may rewrite it
  std::shared_ptr<const DataStructure::BattlePawnProxyDesc> mPawnProxyDesc;
  std::shared_ptr<const DataStructure::PawnBattleInfoAggregation> mInfo;
  GearList mListOfGears;
  std::shared_ptr<Wrapper::Gear> mWeapon;
  float mModelScale = 1.0f;
  BattleAbility* mAutoAbility = nullptr;   // in mBattleAbilities
  BattleAbility* mUltraAbility = nullptr;  // in mBattleAbilities
  std::optional<DataStructure::BattleAttributeGroup> mExtraAttributeScale;
  // A maximum the battle gave the unit outright (a guild boss's hit points): every
  // rebuild of its attributes keeps it. 0: none.
  float mForcedMaxHitpoints = 0.0f;
  DataStructure::BattleAttributes mBaseAttributes;
  DataStructure::BattleAttributeModifier mBaseModifier;
  std::array<DataStructure::BattleAttributes, 2> mDynamicAttributes;
  std::array<DataStructure::BattleAttributeModifier, 2> mDynamicModifier;
  // The effect pass's last rebuild: its inputs and its result. Forgotten whenever the
  // base attributes are calculated afresh (set-up and each life), which is also where
  // the gears, the scales and the hero behind them are set. The flags the pass reads
  // every frame come last, beside the fields below.
  struct KeptRebuild {
    DataStructure::BattleAttributes attributes;
    DataStructure::BattleAttributeModifier modifier;
    DataStructure::BattleAttributes result;
    // What the last effect pass added to the spare buffers, in order: each applied
    // effect's type and value (as bits). Kept only while every effect only adds.
    struct Share {
      BattleEffectType type = BattleEffectType::Nothing;
      uint32_t value = 0;
    };
    static constexpr std::size_t kShares = 8;
    std::array<Share, kShares> shares{};
    uint8_t shareCount = 0;
    bool kept = false;
    // The current buffers are the last effect pass's result from the base sets and the
    // shares above: that pass ran with effects that only add (or none) and nothing wrote
    // the base or current sets since.
    bool settled = false;
    int32_t challengeLevel = 0;
    int32_t faction = 0;
  };
  KeptRebuild mKeptRebuild;

  // ---- What the unit's frame (and its AI's) reads every time, kept together so that a
  // frame touches few cache lines of this large object.
  bool mSubstantiated = false;
  bool mAwoken = false;
  bool mAlive = true;
  bool mReviving = false;
  bool mLockedSincePreLoad = true;
  bool mFixed = false;
  // The last yaw to the fixed target and the offset it was taken at.
  bool mFixGoalKept = false;
  bool mStuckResolving = false;
  bool mHasBarrier = false;
  // Set when the barrier or shield list takes an entry, so that the effect pass leaves two
  // already empty lists (and their cache lines) alone.
  bool mBarrierListsFilled = false;
  bool mUltraChargePausedAtCasting = false;
  // The current set's stun flag, taken with the movement factor.
  bool mCannotMove = false;
  // The last turn step left the angle as it was at the kept goal, and wrote the local
  // rotation whose bits mFixRotation holds.
  bool mFixSettled = false;
  bool mAgentSpeedsGiven = false;  // mAgentSpeedGiven and mAgentAngularSpeedGiven hold
  int32_t mAttributePingpongIndex = 0;
  // The hero row's faction, read when the hero is set (Setup): the effect pass compares
  // it every frame, and the row is far away.
  int32_t mFaction = 0;
  int32_t mAggroOverrideMaxPriority = 0;
  // Bit i: the frame passes ability i by, its Update having nothing to do (idle() after
  // its last Update) until WakeAbility; abilities past the 64th have no bit and always run.
  uint64_t mIdleAbilities = 0;
  // Bit i: ability i is active with nothing else to do (actingOnly() after its last
  // Update), so that its Update only ends the act while the unit cannot move; cleared
  // with the idle bit by WakeAbility.
  uint64_t mActingAbilities = 0;
  // The current set's movement modifier, taken whenever that set changes (the flip and a
  // recalculation), for the agent's speeds each frame.
  float mMovementFactor = 1.0f;
  DataStructure::BattleUnitInfo mBattleInfo;
  float mHitpoints = 0;
  float mUltraCharge = 0;
  float mAggroUpdateTimer = 0;
  float mDetectRadiusSq = 0;
  float mFixAngle = 0;
  float mFixGoal = 0;
  glm::vec3 mFixOffset{0.0f};
  std::array<float, 4> mFixRotation{};
  float mAgentBaseSpeed = 0;
  float mAgentBaseAngularSpeed = 0;
  // The speeds this unit last gave its agent (valid once mAgentSpeedsGiven): nothing else
  // sets them, so while they come out the same the agent already holds them.
  float mAgentSpeedGiven = 0;
  float mAgentAngularSpeedGiven = 0;
  float mAgentLastFrameRemainingDistance = 0;
  float mStuckTimer = 0;
  // The weapon row's reach and sub type (0 and -1 without a weapon) and the sub type's
  // default aggro rate, read when the weapon is set (CreateAbilities): the AI and the
  // strategy pass read them every frame.
  float mWeaponMaxRange = 0;
  int32_t mWeaponSubType = -1;
  float mDefaultWeaponAggroRate = 0;
  Ref<NavMeshAgent> mAgent;
  Ref<AIController> mAIController;  // the component beside the unit, fetched at set-up
  Ref<GameObject> mFixedTarget;
  uint64_t mTeamCacheVersion = 0;  // the registry's version the team lists were read at
  AbilityList mBattleAbilities;
  std::vector<std::unique_ptr<DataStructure::BattleEffect>> mBattleEffects;
  PawnList mOpponentCache;  // the living units of other teams
  PawnList mEnemyListCache;
  std::vector<AggroEntry> mAggroList;
  // Battle id -> excluded until this time (Time::timeAsDouble: a float clock would round
  // differently the longer the process has run, and a battle would depend on the ones
  // before it).
  std::map<int32_t, double> mUnreachablePawnList;
  // ---- What the frame reads now and then: while effects fill them, as the AI asks.
  // Rebuilt by every effect pass; damage consumes from them within the frame.
  std::vector<DataStructure::BattleEffect*> mBarrierEffects;
  std::vector<DataStructure::BattleEffect*> mShieldEffects;
  PawnList mTeamCache;
  PawnList mAllyListCache;
  const Transform* mCachedTransform = nullptr;  // this object's own transform
  // ---- end of the frame's fields

  std::map<BattleEffectType, float> mOverriddenStackLimits;
  std::unique_ptr<DataStructure::BattleEffect> mPlaceholderBattleEffect;  // made on first need
  std::unique_ptr<DataStructure::BattleEffect> mInstantEffect;            // the last instantaneous kind
  std::array<float, 32> mStrategyEvaluationCache{};
  // The bits of the local rotation FixOnTarget last read the yaw of, and that yaw.
  bool mFixEulerKept = false;
  float mFixEulerYaw = 0;
  std::array<float, 4> mFixEulerRotation{};
  float mUltraLastTriggerCompleteTime = 0;
  // The statistics live in a shared object so that a record of the battle (the Xarena
  // series) can keep them past the unit; mStats names that object.
  std::shared_ptr<DataStructure::BattleStats> mSharedStats = std::make_shared<DataStructure::BattleStats>();
  DataStructure::BattleStats& mStats = *mSharedStats;
  int32_t mDamageReportCounter = 0;
  std::vector<std::pair<int32_t, float>> mFactionCoefficient;  // by target ID, in first-use order
  static inline uint64_t mNextEffectSerial = 0;

 public:
  bool ultraManuallyTriggered = false;

 private:
  bool mMultiLifeMonster = false;
  int32_t mCurLife = 0;
  Events::HandlerPtr mDespawnHandler;
  Events::HandlerPtr mSkirmishExitHandler;  // ends a dead unit's rest
  std::vector<BattlePawnView*> mScratch;    // the registry's answers, before the casts

 public:
  // ---- The party tag's view of the ultra and the player's manual request
  bool carriesUltra() const override { return mUltraAbility != nullptr; }
  float currentUltraCharge() const override { return mUltraCharge; }
  float ultraChargeRequirement() const override;
  const GearTable::Data* ultraGearRow() const override;
  int32_t wornSkinKind() const override { return GetSkinKind(); }
  bool cannotMove() const override { return mCannotMove; }
  bool ultraTaskReady() const override;
  bool manualUltraRequested() const override { return ultraManuallyTriggered; }
  void RequestManualUltra() override;
};
