#pragma once
// AbilityUltra: the base of every ultra, a unit's charged special ability. It fills in
// the ability contract with one cast timeline that follows the caster's act clip and
// leaves seven stages to the ultra classes.
//
// Activation (after the charge was paid) draws one act clip on the seeded sequence,
// plays it, listens to its events and pauses the caster's charge gain for the ability
// row's clip duration; then Begin. The clip's events drive the rest:
//   ActBegin             -> Prepare
//   ActTimer (t)         -> seconds to the trigger = t, BeginEffectCycle
//   ActTrigger/ActUnleash-> the caster, its enemies and its team hear the ultra, Trigger
//   ActEnd               -> Closure, the act is over, the caster counts the ultra
// Deactivation closes an act that reached its trigger and missed its end; an abort
// before the trigger runs OnAbort, ends the casting pause and gives the charge back.
// One second of scaled time after each deactivation the ability's delayed events are
// dropped; blows put on the process-wide timers are not.
//
// A caster whose model gives no act clip cannot cast (CanActivate false). An activation
// forced on it anyway (a replay) ends its act at once without a cast.
//
// The slow motion a class gives at construction is asked for at BeginEffectCycle (a class
// that adds to that stage asks for it with PlaySlowMotion). A formula's value for the
// running cast is a CastValue; Reset, which most triggers start with, takes them all.
//
// Ultras keep their state in this object and act through the battle's shared damage
// calculation and effect applier. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleEffectSpan.h"
#include "battle/DamageType.h"
#include "battle/abilities/KeptList.h"
#include "battle/pawn/BattleAbility.h"
#include "tables/BattleEffectType.h"

struct AnimationClip;
class AnimationEventReceiver;

class AbilityUltra : public BattleAbility {
 public:
  using Clip = std::shared_ptr<const AnimationClip>;

  static constexpr float kClearDelayedEventsAfter = 1.0f;  // scaled seconds after a deactivation
  static constexpr const char* kEffectBundle = "effects";
  static constexpr const char* kSfxBundle = "audio/sfx/battle";

  // The slow motion of a cast: from `lead` seconds before the trigger (after it when
  // negative), `duration` unscaled seconds at the time scale `scale`, for a caster of
  // team 1 only or of either team.
  struct SlowMotion {
    float lead = 0.0f;
    float duration = 0.0f;
    float scale = 1.0f;
    bool playerTeamOnly = true;
  };
  // The instant strikes' slow motion: 0.3 s at 0.8 from 0.15 s before the trigger.
  static constexpr SlowMotion InstantStrikeSlowMotion(bool playerTeamOnly) {
    return {0.15f, 0.3f, 0.8f, playerTeamOnly};
  }

  AbilityUltra();
  // An ultra whose cast asks for this slow motion (PlaySlowMotion).
  explicit AbilityUltra(const SlowMotion& slowMotion);
  ~AbilityUltra() override;

  // ---- the cast stages, empty here but for the slow motion
  virtual bool hasDuration() const { return false; }
  virtual void Begin() {}
  virtual void BeginEffectCycle() { PlaySlowMotion(); }
  virtual void Prepare() {}
  virtual void Trigger() {}
  virtual void Closure() {}
  virtual void OnAbort() {}

  // ---- contract
  // The clips of the caster's weapon: its special attack clips, else its attack clips;
  // then Warmup.
  void OnInit() override;
  void OnActivate() override;
  void OnDeactivate(bool abort) override;
  void OnRelease() override;
  // Counts down the seconds to the trigger while activated, and the casting pause.
  void Tick(float timeslice) override;
  // The contract's test, and the caster has an act clip.
  bool CanActivate() const override;

  // ---- casting pause and refund
  bool ultraChargePausedFromCasting() const { return mUltraChargePauseTimer > 0.0f; }
  void PauseUltraChargeFromCasting(float duration);
  void ResumeUltraCharge();
  void CompensateUltraCharge();
  // Only before this activation's trigger: OnAbort, the pause ends, the charge comes back.
  void Abort();

  // Runs the callback `secondsToTrigger` before the trigger (after it when negative);
  // at once when less time is left. Nothing while not activated.
  void SetupEventAt(float secondsToTrigger, DelayedEvent callback);

  // ---- the act clip's events
  void OnActBegin();
  void OnActTimer(float time);
  void OnActTrigger();
  void OnActEnd();

  // ---- reads
  const std::vector<Clip>& clips() const { return mClips; }
  float secondsToTrigger() const { return mSecondsToTrigger; }
  bool ultraTriggered() const { return mUltraTriggered; }
  float ultraChargePauseTimer() const { return mUltraChargePauseTimer; }
  int32_t activateCount() const { return mActivateCount; }

 protected:
  // A formula's value for the running cast. Declared after its formula, it joins the
  // ultra's cast values; Reset takes them all, in the order they were declared.
  class CastValue {
   public:
    CastValue(AbilityUltra& ultra, Formula& formula) : mFormula(formula) { ultra.mCastValues.push_back(this); }
    CastValue(const CastValue&) = delete;
    CastValue& operator=(const CastValue&) = delete;
    operator float() const { return mValue; }

   private:
    friend class AbilityUltra;
    Formula& mFormula;
    float mValue = 0.0f;
  };

  bool IsUltraClass() const override { return true; }
  // Every cast value evaluated with the ultra, in the order they were declared (the
  // step the trigger of most ultras starts with); a class that starts more over at the
  // trigger adds it.
  virtual void Reset();

  // True for a unit that exists and is alive.
  static bool Lives(const BattlePawn* pawn);
  // The caster's enemy list as handles: a hit may kill, and a death hook remove, a unit
  // further down the list.
  KeptList<Ref<BattlePawn>> EnemyHandles() const;
  // The enemies whose distance (height included) from the current target's position, the
  // target alive or not, is at most the radius; none without a target.
  std::vector<Ref<BattlePawn>> EnemiesAroundTarget(float radius) const;
  // 1 less `decay` once for every entry of the hit list that equals the battle id.
  static float DecayFor(const std::vector<int32_t>& hits, int32_t id, float decay);
  // The damage's target id joins the list when the damage is this ultra's and effective.
  void RecordEffectiveHit(const DataStructure::BattleDamage& damage, std::vector<int32_t>& hits) const;
  // After an effective hit of this ultra on a living pawn: a purgeable effect without time
  // limit on it, not recorded.
  void RiderOnEffectiveHit(const DataStructure::BattleDamage& damage, BattleEffectType type, float value) const;
  // A strike's target: the pawn taunting the caster while it lives and can be targeted,
  // else an enemy drawn on the seeded sequence; none without enemies.
  BattlePawn* PickStrikeTarget() const;
  // The shared damage calculation for a hit of this ultra on the target, refilled from
  // the caster with the multiplier.
  DataStructure::BattleDamageCalc& DamageCalc(BattlePawn& target, float multiplier) const;
  // One hit of this ultra on the target through the shared calculation: the multiplier,
  // the contact and magic flags and extra type bits, dealt by the caster.
  void Hit(BattlePawn& target, float multiplier, bool contact, bool magic, DamageType extra = DamageType::None) const;
  // A hit of this ultra, "ratio" evaluated per hit, on every pawn of the caster's enemy
  // list within the radius of the centre; magic and not contact when forced, else the
  // kind of the caster's weapon.
  void HitEnemiesNear(const glm::vec3& centre, float radius, Formula& ratio, bool forceMagic) const;
  // A hit of this ultra on every living pawn of the caster's enemy list.
  void HitLivingEnemies(float multiplier, bool contact, bool magic, DamageType extra = DamageType::None) const;
  // An effect of this ultra, not recorded, on every living pawn of the caster's enemy list.
  void ApplyToLivingEnemies(BattleEffectType type, BattleEffectSpan span, float duration, float value,
                            bool purgeable) const;
  // The shared effect applier filled for an effect of this ultra on the target and
  // applied; whether the target took it.
  bool ApplyEffect(BattlePawn& target, BattleEffectType type, BattleEffectSpan span, float duration, float value,
                   bool purgeable, bool record) const;
  // The class's slow motion asked for with SetupEventAt; nothing for an ultra without one.
  void PlaySlowMotion();
  void PlaySlowMotion(const SlowMotion& slow);
  // The camera cue of a cast by a hero of team 1 (UltraFocus of its visual director);
  // nothing for other casters.
  void PlayUltraFocus() const;
  // Runs fn after `delay` seconds of scaled time on the process-wide timer, as long as
  // this ultra exists (the timer holds it weakly); neither deactivation nor the
  // caster's death cancels it.
  void AddTimer(float delay, std::function<void()> fn);
  // A blow on the current target `delay` scaled seconds from now, on the process-wide
  // timer: it lands only when the target still lives then, with `ratio` as multiplier.
  void BlowLater(float delay, Formula& ratio, bool contact, bool magic);
  // Field `index` of a parameter line as a number; throws on a missing or malformed one.
  static float NumberField(std::string_view key, const std::vector<std::string_view>& fields, size_t index);
  // A count parameter rounded to the nearest integer, halves to the even neighbour, kept
  // within a million either way (a text value never overflows it).
  static int32_t RoundCount(float value);

  // Steps that follow a trigger, one every interval, while mFiring: each tick adds its
  // timeslice; once the timer reaches the interval the next of `count` steps is due (the
  // timer starts over), or the sequence ends when all were taken. Interval and count are
  // read only once the timer has reached the interval.
  struct StepSequence {
    bool mFiring = false;
    float mTimer = 0.0f;
    int32_t mCounter = 0;

    // True when a step is due on this tick.
    template <class Interval, class Count>
    bool Tick(float timeslice, Interval interval, Count count) {
      if (!mFiring) return false;
      mTimer += timeslice;
      if (mTimer < interval()) return false;
      if (mCounter < count()) {
        mTimer = 0.0f;
        ++mCounter;
        return true;
      }
      mFiring = false;
      return false;
    }
  };
  // A weak handle on this ultra for callbacks that may outlive it.
  std::weak_ptr<AbilityUltra*> weakSelf() const { return mLife; }
  // The unit's model radius (0 without a model).
  static float ModelRadius(const BattlePawn& pawn);
  // Requests of the ultra's assets.
  static std::shared_ptr<ABM::Request> PrepareEffect(const char* name);
  static std::shared_ptr<ABM::Request> PrepareSfx(const char* name);

  // Sockets and rotations of a unit's model (null sockets without a model).
  static GameObject* ChestSocket(const BattlePawn& pawn);
  static GameObject* GroundSocket(const BattlePawn& pawn);
  // The rotation that sets an effect on the unit's ground: the ground socket's, else the
  // unit's own.
  static glm::quat GroundRotation(const BattlePawn& pawn);
  static glm::vec3 PositionOf(GameObject* socket, const BattlePawn& pawn);
  // The effect at the socket's position (the unit's own without a socket) with the
  // rotation, destroyed after `life` seconds; null while its asset is not loaded.
  static GameObject* EffectAt(const std::shared_ptr<ABM::Request>& request, GameObject* socket, const BattlePawn& pawn,
                              const glm::quat& rotation, float life);
  // The effect at the target's chest, facing from the caster's chest to it.
  GameObject* EffectAtChestFacingFromCaster(const std::shared_ptr<ABM::Request>& request, const BattlePawn& target,
                                            float life) const;
  // The current target's chest position and ground rotation into the place; unchanged
  // without a target.
  void TargetChestPlace(glm::vec3& position, glm::quat& rotation) const;
  // The effect at the place for 3 s and the sound on the caster.
  void EffectAtPlace(const std::shared_ptr<ABM::Request>& effect, const std::shared_ptr<ABM::Request>& sfx,
                     const glm::vec3& position, const glm::quat& rotation) const;
  // The rotation looking from one point to another, world up; none for equal points.
  static glm::quat LookFromTo(const glm::vec3& from, const glm::vec3& to);

  std::vector<Clip> mClips;
  float mSecondsToTrigger = 0.0f;
  bool mUltraTriggered = false;
  float mUltraChargePauseTimer = 0.0f;
  int32_t mActivateCount = 0;

 private:
  AnimationEventReceiver* Events() const;
  void Subscribe();
  void Unsubscribe();

  // A blow waiting on the timer. The timer's callback names its slot, so it needs no
  // storage of its own.
  struct PendingBlow {
    Ref<BattlePawn> target;
    Formula* ratio = nullptr;
    bool contact = false;
    bool magic = false;
    bool waiting = false;
  };
  void Blow(const Ref<BattlePawn>& target, Formula& ratio, bool contact, bool magic);

  std::optional<SlowMotion> mSlowMotion;
  std::vector<CastValue*> mCastValues;
  // Timers hold this weakly: the ultra's own lifetime.
  std::shared_ptr<AbilityUltra*> mLife;
  std::array<PendingBlow, 4> mPendingBlows;
};
