#pragma once
// BattlePawnVisualDirector: the per-pawn presentation of a battle. It turns what the
// battle decides about one pawn into things seen and heard: hit effects and hit stop,
// barrier hits and breaks, the camera cues of a death, the visuals of applied effects
// (heal, ultra charge, purge, expel, poison, burn, stun), the status auras, the
// locomotion blend of the model, the notice mark of an enemy that first picks a
// target, ground dust and splashes, footsteps, weapon whooshes, trails and voice-overs.
//
// The battle pawn adds one to its object when it creates its visual interfaces, calls
// Setup with itself, and from then on calls it on every damage taken and dealt, every
// effect applied or removed and every hiding of its model. A map walker's director is
// bound to its model only (Setup with the rig): footsteps, whooshes and trails work,
// the per-frame step does nothing.
//
// It never changes the battle's numbers; its odds come from VisualRandom. It owns the
// effect instances it makes (auras, ground effects, the notice) and releases them by
// timed disposal; an effect record's persistent visual (mVisualEffect) is made and
// disposed here. Lifetime: created with its auras and templates -> Setup -> per-frame
// updates while visible and the battle runs -> destroyed with the pawn's object.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/presentation/GroundSurfaceType.h"
#include "battle/presentation/PawnVoiceOverGroup.h"
#include "core/Events.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

enum class BattleState : int32_t;
class BattlePawnView;
class BattlePawnVisualSubject;
class NavMeshAgent;
class PawnAudioClipGroup;
class PawnModelLayout;
class Template;
class VisualEffectHandler;
namespace DataStructure {
class BattleEffect;
struct BattleDamage;
}  // namespace DataStructure

class BattlePawnVisualDirector : public Component {
 public:
  // Tunable settings.
  float hitstopDuration = 0.1f;      // the attacker's freeze after a contact hit, game seconds
  float hitSetbackDuration = 0.12f;  // the struck pawn's setback slide, game seconds
  float hitOffset = 0.3f;            // the camera nudge of a contact hit

  static constexpr int numWeaponTrailTypes = 3;
  static constexpr float minionDeathSlowRate = 0.5f;
  static constexpr float minionDeathZoomFovOffset = -5.0f;
  static constexpr float minionDeathFocusWeight = 0.75f;
  static constexpr float minionDeathSlowDuration = 0.3f;
  static constexpr float minionDeathSlowArriveDuration = 0.1f;
  static constexpr float minionDeathSlowDecayDuration = 1.5f;
  static constexpr float significantDeathSlowRate = 0.2f;
  static constexpr float significantDeathZoomFovOffset = -12.0f;
  static constexpr float significantDeathFocusWeight = 1.1f;
  static constexpr float significantDeathSlowDuration = 0.4f;
  static constexpr float significantDeathSlowArriveDuration = 0.12f;
  static constexpr float significantDeathSlowDecayDuration = 1.5f;
  static constexpr float playerUltraSlowRate = 0.1f;
  static constexpr float playerUltraZoomFovOffset = -8.0f;
  static constexpr float playerUltraFocusWeight = 3.0f;
  static constexpr float playerUltraDuration = 0.6f;
  static constexpr float playerUltraArriveDuration = 0.1f;
  static constexpr float playerUltraDecayDuration = 0.3f;
  static constexpr float playerTakeDamageStareOdds = 0.4f;
  static constexpr float playerTakeDamageStareDuration = 1.5f;
  // The barrier break.
  static constexpr float barrierBreakSlowDuration = 0.25f;
  static constexpr float barrierBreakSlowScale = 0.2f;
  static constexpr float hitVoiceOverOdds = 0.25f;
  static constexpr const char* kEffectBundle = "effects";

  enum class GroundEffectType : int32_t { Dusty = 0, Splashy = 1, Count = 2 };

  // What the auras' conditions read of the pawn, taken once a frame for all six.
  struct AuraFacts {
    bool barrier = false;
    float attackSpeedChange = 0.0f;  // the auto-attack speed modifier less 1
    bool invincible = false;
    bool physicalImmune = false;
    bool cannotBeTargeted = false;
  };
  static AuraFacts AuraFactsOf(BattlePawnVisualSubject& pawn);

  // A lasting state of the pawn shown as a persistent effect around it. Each aura
  // watches its condition every frame and makes or removes its effect when it changes.
  class StatusVisual {
   public:
    virtual ~StatusVisual() = default;
    // True while the state holds on the pawn (the director's, read once a frame).
    virtual bool ShouldShow(const AuraFacts& pawn) const = 0;
    // Makes the effect and answers it (null when it could not be made).
    virtual VisualEffectHandler* AddVisual() = 0;
    // Fades the effect out (1 s) and forgets it.
    virtual void RemoveVisual();

    StatusVisual* Init(std::shared_ptr<const Template> asset, BattlePawnVisualDirector* director);
    bool Visible() const;
    VisualEffectHandler* handler() const;
    // Shows or hides the effect by the condition; at most one change a call. True when
    // the effect is then shown exactly while the condition holds.
    bool Refresh(const AuraFacts& pawn);

   protected:
    void PauseDisposeHandler(float delay);
    std::shared_ptr<const Template> mAsset;
    BattlePawnVisualDirector* mDirector = nullptr;  // the owner, which outlives its auras
    Ref<VisualEffectHandler> mHandler;
  };
  class BarrierVisual;
  class AtkSpeedUpVisual;
  class AtkSpeedDownVisual;
  class InvicibleVisual;
  class PhysicalImmuneVisual;
  class CamoflageVisual;

  BattlePawnVisualDirector();
  ~BattlePawnVisualDirector() override;

  // ---- called by the battle pawn
  // Once, right after the director is added: binds the pawn and its rig.
  void Setup(BattlePawnVisualSubject& pawn);
  // Every processed damage on this pawn (dodged and immune ones included), before the
  // event Damage; the record is not changed.
  void TakeDamage(const DataStructure::BattleDamage& damage);
  // The same damage on the attacker's director, after the event Damage.
  void DealDamage(const DataStructure::BattleDamage& damage);
  // An effect accepted on the pawn; may set the record's mVisualEffect.
  void ApplyBattleEffect(DataStructure::BattleEffect& effect);
  // An effect leaving the pawn; clears the record's mVisualEffect.
  void RemoveBattleEffect(DataStructure::BattleEffect& effect);
  // Hiding drops the ground effects and the notice; showing just sets the flag.
  void SetVisible(bool visible);
  // The notice mark over the pawn.
  void PlayExclamation();
  // True for a pawn of team 1, in an arena or test battle, or while no skirmish is
  // engaged: its death gets the strong camera cue.
  static bool IsSignificantPawn(const BattlePawnView& pawn);

  // ---- called by others
  // Binds a rig (a map walker's, or the pawn's through the overload above); nothing
  // when it is the rig already bound.
  void Setup(PawnModelLayout* layout);
  // The manual ultra of the party tag.
  void UltraBlink();
  // The camera cue of a team-1 ultra cast.
  void UltraFocus();
  // Starts the setback slide of this pawn along direction, by the attacker's weapon.
  void ApplyHitSetback(const DataStructure::BattleDamage& damage, const glm::vec3& direction);
  // "E_Debuff" at the ground socket after delay seconds of game time.
  void PlayDebuffEffect(float delay);
  // The barrier aura's effect, or null.
  VisualEffectHandler* GetBarrierHandler() const;

  // ---- reads
  BattlePawnVisualSubject* pawn() const;
  PawnModelLayout* modelLayout() const;
  bool visible() const { return mVisible; }
  bool hitstop() const { return mHitstop; }
  bool hitBack() const { return mHitBack; }
  bool exclamationPlayed() const { return mExclamationPlayed; }
  bool playingVoiceOverClip() const { return mPlayingVoiceOverClip; }
  GroundSurfaceType groundSurface() const { return mGroundSurface; }
  float lowerBodyBlend() const { return mLowerBodyBlend; }
  float moveRight() const { return mMoveRight; }
  float moveForward() const { return mMoveForward; }
  const std::vector<std::unique_ptr<StatusVisual>>& statusVisuals() const { return mStatusVisuals; }
  VisualEffectHandler* groundEffect(GroundEffectType type) const;
  VisualEffectHandler* groundEffectConstant(GroundEffectType type) const;
  VisualEffectHandler* exclamation() const;
  // The setback distance by weapon type (a WeaponType number); 0 for one not listed.
  static float SetbackDistance(int32_t weaponType);

  // The voice-over of this pawn: with `mutable`, nothing while voice-overs are off;
  // while one plays, dropped unless `queue`, then played once the first has finished.
  void PlayVoiceOverClip(PawnVoiceOverGroup::Type type, bool queue, bool isMutable);

  // A battle's per-frame trace of the directors' effects. While tracing is on, every
  // effect a director makes is counted and followed; TraceLine gives the totals since
  // tracing began, an effect counting as disposed once its object is gone:
  //   "effects spawned 12 disposed 9"
  // Turning tracing off (the default) forgets what it followed.
  static void SetEffectTracing(bool on);
  static std::string TraceLine();
  // Counts a new effect of a director (or of an aura) for the trace; answers it.
  static VisualEffectHandler* Traced(VisualEffectHandler* effect);

  static void Register();

 protected:
  void Update() override;

 private:
  friend class StatusVisual;
  template <class T>
  void AddVisual(const std::string& bundle, const std::string& asset);
  std::shared_ptr<const Template> LoadEffect(const std::string& asset) const;
  void SetupWeaponTrails();
  // Whether a refresh with these facts would change nothing (used by Update only,
  // defined with it).
  inline bool AurasSettledOn(const AuraFacts& facts) const;
  void RefreshAuras(const AuraFacts& facts);
  // Both for the bound rig, read once by Update.
  void UpdateLocomotion(BattlePawnVisualSubject& subject, PawnModelLayout& layout, float dt);
  inline void UpdateGroundSurface(const PawnModelLayout& layout);  // defined with Update, its only caller
  void ChangeGroundSurface(GroundSurfaceType surface);
  void ApplyHitstop();
  void OnBattlePaused(bool paused);
  // Rig animation events.
  void OnShouldPlayWhooshAudio();
  void OnFootTouchGround();
  void OnShouldPlayTrail(const std::string& key);
  void OnBeat(int32_t period, int32_t beat);
  Routine PlayVoiceOverClipRoutine(PawnVoiceOverGroup::Type type, bool queue);
  // A new effect of template at the socket's world pose (rotation given), no parent.
  VisualEffectHandler* SpawnAt(const std::shared_ptr<const Template>& asset, GameObject* socket,
                               const glm::quat& rotation, float disposeAfter, bool follow);
  VisualEffectHandler* GroundEffectSlot(GroundEffectType type, const char* asset);
  // The camera director's cues: a death (by significance), a contact hit's nudge along
  // direction, a team-1 ultra cast.
  static void DeathCameraCue(GameObject& focus, bool significant);
  void HitCameraCue(const glm::vec3& direction) const;
  static void UltraCameraCue(GameObject& focus);

  // What every Update reads comes first, together.
  BattlePawnVisualSubject* mPawn = nullptr;
  Ref<Object> mPawnObject;  // the subject's engine object, when it is one
  bool mPawnIsObject = false;
  bool mVisible = true;
  bool mExclamationPlayed = false;
  bool mHitstop = false;
  Ref<PawnModelLayout> mModelLayout;
  Ref<NavMeshAgent> mAgent;  // the pawn's, looked up once
  bool mAgentLooked = false;
  bool mHitBack = false;
  bool mRunning = false;
  GroundSurfaceType mGroundSurface = GroundSurfaceType::Nothing;
  float mLowerBodyBlend = 0;
  float mMoveRight = 0;
  float mMoveForward = 0;
  // The auras' last refresh: the facts it read, which auras it left shown (a bit each),
  // and whether it left every aura matching its condition.
  AuraFacts mAuraFacts;
  uint32_t mAurasShown = 0;
  bool mAurasSettled = false;
  float mHitstopTimer = 0;
  StatusVisual* mBarrierVisual = nullptr;  // in mStatusVisuals
  std::vector<std::unique_ptr<StatusVisual>> mStatusVisuals;
  std::array<Ref<VisualEffectHandler>, 2> mGroundEffect;
  std::array<Ref<VisualEffectHandler>, 2> mGroundEffectConstant;
  Ref<VisualEffectHandler> mExclamation;
  glm::vec3 mPreHitLocation{0.0f};
  glm::vec3 mHitDirection{0.0f};
  float mHitBackTimer = 0;
  float mHitBackDistance = 0;
  std::shared_ptr<const PawnAudioClipGroup> mAudioClipGroup;
  std::shared_ptr<const Template> mHitEffectAsset, mBarrierHitEffectAsset, mBarrierShatterEffectAsset, mStunEffectAsset,
      mHealEffectAsset, mGainUltraChargeEffectAsset, mExpelEffectAsset, mPurgeEffectAsset, mPoisonEffectAsset,
      mBurnEffectAsset, mDebuffEffectAsset, mUltraCueAsset;
  std::array<std::shared_ptr<const Template>, numWeaponTrailTypes> mWeaponTrailTemplates;
  bool mPlayingVoiceOverClip = false;
  Events::HandlerPtr mPausedHandler;
  // Once the battle is decided (the result screen opens) the hit effects still playing
  // go and no new one shows, until a state before that comes again.
  void OnBattleStateChange(BattleState state);
  Events::HandlerPtr mStateHandler;
  bool mBattleDecided = false;
  std::vector<Ref<VisualEffectHandler>> mHitEffects;
};
