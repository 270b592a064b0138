#pragma once
// BattleAbility: the base of everything a fighting unit does or carries in a battle (its
// auto attack or heal, its ultra, its template abilities and passives). One ability
// belongs to one slot of one gear of one unit and is built by BattleAbilityFactory.
//
// The base fixes the contract between the battle core and the ability classes:
// - hooks, declared below in the order every subclass keeps, which the unit, its damage
//   and effect pipelines, the AI and the replay player call at fixed moments; the base
//   does nothing in any of them (its Tick and TickEvenWhenDead note that they ran, so
//   that Update calls neither again for a class that keeps it);
// - an activation state machine: idle, active with its act running, active with its act
//   ended (TryActivate, Deactivate; the subclass clears mActEnded when its act starts
//   and sets it when the act is over);
// - 32 delayed-event slots counted down on battle time by Update, made once and never
//   resized, so that scheduling never allocates;
// - named parameter formulas that the type's parameter text sets (ParseDesc);
// - helpers that play the ability's effects and sounds at the rig's sockets.
//
// The ability refers to its unit, gear row and target and owns none of them; the unit
// keeps its abilities in one ordered list and outlives them. An ability built without a
// unit (a skill description reading its formulas) is never initialised, activated,
// updated or released.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/BattleAbilityView.h"
#include "battle/pawn/BattleAbilityCategory.h"
#include "battle/pawn/DelayedEventInstance.h"
#include "battle/pawn/Formula.h"
#include "core/ABM.h"
#include "platform/Ref.h"
#include "tables/AbilityTable.h"
#include "tables/BattleAbilityType.h"

class BattlePawn;
class GameObject;
class VisualEffectHandler;
namespace DataStructure {
class BattleEffect;
class BattleEffectApplier;
struct BattleAggroOffset;
struct BattleDamage;
struct BattleDamageCalc;
struct BattleDamageTakingCalc;
}  // namespace DataStructure
namespace Wrapper {
class Gear;
}

class BattleAbility : public BattleAbilityView {
 public:
  static constexpr int32_t maxConcurrentEvents = 32;
  static constexpr std::string_view KeySeparators = " \t";
  static constexpr std::string_view Separators = ",";
  // The factor a barrier of this ability keeps at each decay call.
  static constexpr float barrierDecayPerTick = 0.98465019f;

  // Top-left, top-right, bottom-left, bottom-right colours of a combat text number.
  using TextGradient = std::array<glm::vec4, 4>;

  // A parameter text the reader refuses: the line (from 1) and why.
  class ParseError : public std::runtime_error {
   public:
    ParseError(int32_t line, const std::string& reason);
    int32_t line() const { return mLine; }

   private:
    int32_t mLine;
  };

  BattleAbility();
  ~BattleAbility() override;
  BattleAbility(const BattleAbility&) = delete;
  BattleAbility& operator=(const BattleAbility&) = delete;

  // ---- set-up and lifecycle
  // Binds the ability to the gear's slot and the unit (none for a description): the
  // slot's ability row becomes mData, its type and variant are copied, all slots freed.
  void Setup(std::shared_ptr<Wrapper::Gear> gear, int32_t indexInGear, BattlePawn* pawn);
  // Applies the lines of the text's section for this ability's variant; a malformed
  // line throws ParseError (lines before it stay applied).
  void ParseDesc(std::string_view text);
  void Init() { OnInit(); }
  // False when already active or the unit will not pay the charge; otherwise the
  // ability becomes active and OnActivate runs.
  bool TryActivate();
  // Ends an active ability (mActEnded stays set); nothing when idle.
  void Deactivate(bool abort);
  // ClearVisualEffects, then OnRelease; safe to call more than once.
  void Release();
  // The frame step on battle time: delayed events, Tick while the unit lives,
  // TickEvenWhenDead, and the act ends while the unit cannot move. Inline: the unit's
  // frame tests the flags without a call; what reads the unit is out of line.
  void Update(float timeslice) {
    if (mActiveEventCount > 0) RunDelayedEvents(timeslice);
    if (!mTickIsEmpty) TickWhileAlive(timeslice);
    if (!mTickEvenWhenDeadIsEmpty) TickEvenWhenDead(timeslice);
    if (mActivated) EndActWhileUnableToMove();
  }
  // Update has nothing to do until an event is set up or the ability activates: no event
  // waits, neither tick hook is the class's own (or the own Tick rests) and the ability
  // is not active.
  bool idle() const {
    return mActiveEventCount == 0 && (mTickIsEmpty || mTickRests) && (mTickEvenWhenDeadIsEmpty || mDeadTickRests) &&
           !mActivated;
  }
  // Update has nothing to do for a dead unit (whose Tick never runs): no event waits,
  // the dead unit's tick hook is the class's own (or rests) and the ability is not active.
  bool idleWhileDead() const {
    return mActiveEventCount == 0 && (mTickEvenWhenDeadIsEmpty || mDeadTickRests) && !mActivated;
  }
  // Update only ends the act while the unit cannot move, until an event is set up or the
  // tick wakes: no event waits, neither tick hook is the class's own (or the own hook
  // rests) and the ability is active.
  bool actingOnly() const {
    return mActiveEventCount == 0 && (mTickIsEmpty || mTickRests) && (mTickEvenWhenDeadIsEmpty || mDeadTickRests) &&
           mActivated;
  }
  void SetTarget(BattlePawn* pawn);
  // Runs the callback after `delay` seconds of battle time, at an Update (never at once);
  // dropped without notice while all 32 slots are busy.
  void SetupDelayedEvent(float delay, DelayedEvent callback);
  // Frees every delayed-event slot; their callbacks never run.
  void ClearDelayedEvent();
  // The gear is the ultra gear (type Skill, sub type 0).
  bool IsFromUltraGear() const;

  // ---- reads
  const AbilityTable::Data* data() const { return mData.get(); }
  BattleAbilityType type() const { return mType; }
  int32_t variant() const { return mVariant; }
  BattlePawn* battlePawn() const { return mPawn; }
  const Wrapper::Gear* gear() const { return mGear.get(); }
  int32_t indexInGear() const { return mIndexInGear; }
  BattlePawn* target() const;
  bool activated() const { return mActivated; }
  bool actEnded() const { return mActEnded; }
  int32_t triggerCount() const { return mTriggerCount; }
  const std::vector<std::unique_ptr<Formula>>& Params() const { return mParams; }
  // The first formula of that name, or null.
  Formula* FindParam(std::string_view name) const;
  bool isAuto() const { return mIsAutoAbility; }
  bool isUltra() const { return mIsUltraAbility; }
  // The delayed-event slots, for the unit's inspection and tests.
  const std::array<DelayedEventInstance, maxConcurrentEvents>& events() const { return mEvents; }

  // ---- BattleAbilityView (the formulas' operands)
  float GetGearParameter(int32_t parameterIndex) const override;
  int32_t gearLevel() const override;
  const BattlePawnView* pawn() const override;
  const BattleAbility* AsBattleAbility() const final { return this; }

  // ---- hooks, in their fixed order
  virtual bool overrideWeaponRange() const { return false; }
  virtual bool ignoreRange() const { return false; }
  virtual float minRange() const { return 0.0f; }
  virtual float maxRange() const { return 0.0f; }
  virtual bool specialStackRule() const { return false; }
  virtual int32_t stackNumberLimit() const { return 5; }
  virtual int32_t aggroOverridePriority() const { return 0; }
  virtual BattleAbilityCategory category() const { return BattleAbilityCategory::Nothing; }
  // Requests the ability's assets; may run on a throw-away instance without a unit.
  virtual void Warmup() {}
  virtual void OnInit() {}
  virtual void PostInit() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate(bool /*abort*/) {}
  virtual void OnRelease() {}
  virtual void Tick(float /*timeslice*/) { mTickIsEmpty = true; }
  virtual void TickEvenWhenDead(float /*timeslice*/) { mTickEvenWhenDeadIsEmpty = true; }
  virtual void OnPreDealDamageCalc(DataStructure::BattleDamageCalc& /*calc*/) {}
  virtual void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& /*calc*/) {}
  virtual void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& /*calc*/) {}
  virtual void OnPreDealDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPreDealDamageOtherAbility(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPreTakeDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPostDealDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPostTakeDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnAllyPreTakeDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnAllyDealDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnAllyTakeDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnEnemyDealDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnEnemyTakeDamage(DataStructure::BattleDamage& /*damage*/) {}
  // The first false refuses the effect.
  virtual bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& /*applier*/) { return true; }
  virtual void OnPawnPostApplyBattleEffect(BattlePawn& /*receiver*/, DataStructure::BattleEffectApplier& /*applier*/) {}
  virtual void OnPawnDeath(BattlePawn& /*deceased*/, DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPreApplyHealCalc(DataStructure::BattleEffectApplier& /*applier*/) {}
  virtual void OnPostApplyHeal(DataStructure::BattleEffect& /*effect*/) {}
  virtual void OnPostReceiveBarrier(DataStructure::BattleEffect& /*effect*/) {}
  virtual void OnAggroOffsetInstigator(DataStructure::BattleAggroOffset& /*offset*/) {}
  virtual void OnAggroOffsetTarget(DataStructure::BattleAggroOffset& /*offset*/) {}
  virtual void OnAbilityActivate(BattleAbility& /*ability*/) {}
  virtual void OnAbilityDeactivate(BattleAbility& /*ability*/) {}
  virtual void OnUltraTrigger(BattleAbility& /*ultra*/) {}
  virtual void OnUltraTriggerOthers(BattleAbility& /*ultra*/) {}
  virtual void OnUltraTriggerComplete(BattleAbility& /*ultra*/) {}
  // True: the ability showed its own hit effect, the standard one is not shown.
  virtual bool PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) { return false; }
  // False keeps the effect (it still counts as purged / expelled).
  virtual bool OnPurgeNegativeBattleEffect(DataStructure::BattleEffect& /*effect*/) { return true; }
  virtual bool OnExpelPositiveBattleEffect(DataStructure::BattleEffect& /*effect*/) { return true; }
  virtual void OnReplayDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnReplayBattleEffect(DataStructure::BattleEffect& /*effect*/) {}
  // Multiplies the barrier's value by barrierDecayPerTick.
  virtual void DecayBarrier(DataStructure::BattleEffect& effect);
  // Not an ultra whose unit cannot cast, the unit's charge within 0.01 of the
  // requirement, and not active.
  virtual bool CanActivate() const;
  virtual bool CanStackFurtherOn(const BattlePawn& /*pawn*/) const { return true; }
  virtual void ClearVisualEffects() {}
  // True when the gradient was filled and replaces the number's colours.
  virtual bool GetSpecialDamageNumberColor(TextGradient& /*gradient*/) const { return false; }
  // One applicable line of the parameter text: by default the first field is read into
  // the first formula named by the key; other keys are ignored.
  virtual void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields);

  // ---- effects and sounds; each does nothing (null) while the request is missing or
  // unfinished
  // Plays the loaded clip once on the unit's audio source.
  void PlaySfx(const std::shared_ptr<ABM::Request>& request, float volume) const;
  static GameObject* PlayEffectAtTransform(const std::shared_ptr<ABM::Request>& request, GameObject* socket,
                                           bool destroy, float life);
  static GameObject* PlayEffectAttachedToTransform(const std::shared_ptr<ABM::Request>& request, GameObject* socket,
                                                   bool destroy, float life);
  static VisualEffectHandler* PlayEffectAttachedToTransformWithHandler(const std::shared_ptr<ABM::Request>& request,
                                                                       GameObject* socket);
  // Lets an effect played attached to a socket go where it stands: no parent, and no
  // longer put back onto the socket each frame, so whatever moves it next (a projectile)
  // is what is seen.
  static void DetachFromTransform(GameObject& effect);
  static VisualEffectHandler* PlayEffectAtTransformWithHandler(const std::shared_ptr<ABM::Request>& request,
                                                               GameObject* socket);
  static GameObject* PlayEffectAtPosition(const std::shared_ptr<ABM::Request>& request, const glm::vec3& position,
                                          const glm::quat& rotation, bool destroy, float life);
  static VisualEffectHandler* PlayEffectAtPositionWithHandler(const std::shared_ptr<ABM::Request>& request,
                                                              const glm::vec3& position, const glm::quat& rotation);

 protected:
  // Appends a named formula (constructors only, before any text is read); the reference
  // stays valid for the ability's life.
  Formula& AddParam(std::string name);
  // A state change that gives a resting Tick work again: it runs from the next frame.
  void WakeTick();
  // A state change that gives a resting TickEvenWhenDead work again: it runs from the
  // next frame, the unit's dead rest ending.
  void WakeDeadTick();
  // Whether the object's class is an ultra class; the ultra base answers true.
  virtual bool IsUltraClass() const { return false; }

  // What every frame's Update reads comes first, beside the object's vtable pointer; the
  // 2.5 KB of delayed-event slots last.
  int32_t mActiveEventCount = 0;  // slots of mEvents in use, so that Update skips the rest
  bool mActivated = false;
  bool mActEnded = false;
  // Set by the base Tick and TickEvenWhenDead, which do nothing: once one of them ran, it
  // is the object's own (its class never changes), and Update no longer calls it.
  bool mTickIsEmpty = false;
  bool mTickEvenWhenDeadIsEmpty = false;
  // Set by a class's own Tick when its next calls would do nothing until the ability
  // activates or WakeTick runs; the unit's frame passes the ability by meanwhile.
  bool mTickRests = false;
  // Set by a class's own TickEvenWhenDead when its next calls would do nothing until
  // WakeDeadTick runs; meanwhile the unit's frame passes the ability by, and a dead unit
  // may rest.
  bool mDeadTickRests = false;
  BattlePawn* mPawn = nullptr;
  std::shared_ptr<const AbilityTable::Data> mData;
  BattleAbilityType mType = BattleAbilityType::Nothing;
  int32_t mVariant = 0;
  std::shared_ptr<Wrapper::Gear> mGear;
  int32_t mIndexInGear = 0;
  Ref<BattlePawn> mTarget;
  int32_t mTriggerCount = 0;
  std::vector<std::unique_ptr<Formula>> mParams;
  bool mIsAutoAbility = false;
  bool mIsUltraAbility = false;
  std::array<DelayedEventInstance, maxConcurrentEvents> mEvents;

 private:
  // Counts the busy slots down and runs the due callbacks (Update's first step).
  void RunDelayedEvents(float timeslice);
  void TickWhileAlive(float timeslice);
  void EndActWhileUnableToMove();
};
