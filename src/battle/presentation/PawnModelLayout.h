#pragma once
// The rig of every hero and enemy model. Added to a freshly instantiated model object,
// Setup finds the model's bones and sockets by fixed child names, keeps its animator,
// clip catalogue, event receiver, settings and audio source, hides the variations the
// hero does not use, and creates and binds the weapon models. The animator then plays
// the battle or the dialogue controller under an override layer whose clip slots the
// rig fills from the catalogue by weapon kind and posture; act clips go into "ActOnce"
// at "ActPlayRate" = max(length / allowed duration, 1).
// Usual order (battle): add the rig; Setup(hero, weapon row); EnterBattleState(false);
// parent under the pawn; SetScale; read radius; AddBlobShadow(pawn node, radius).
// Missing children are tolerated: every socket may be empty and the steps that need
// one are skipped. A model without PawnGeneralInfo cannot be rigged (Setup refuses it
// with an error).
// Users: battle (pawn models, death effects), battle/abilities and battle/ultras
// (effects at sockets, act clips), hero screens, the castle hub, map-mode walkers,
// story portraits, the pawn visual director, combat text and over-head widgets.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include "battle/presentation/GroundSurfaceType.h"
#include "battle/presentation/PawnGroundProbe.h"
#include "battle/presentation/PawnHeadIK.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "tables/GearTable.h"

namespace Wrapper {
class Pawn;
}
struct AnimationClip;
class AnimationEventReceiver;
class AnimationHolder;
class Animator;
struct AnimatorStateInfo;
class AnimatorOverrideController;
class AudioSource;
class Material;
class MeshRenderer;
class ParticleSystem;
class PawnExpression;
class PawnGeneralInfo;
class ShadowRenderer;

class PawnModelLayout : public Component {
 public:
  enum class SocketType : int32_t {
    Chest = 0,
    Overhead = 1,
    Ground = 2,
    RightHand = 3,
    LeftHand = 4,
    RightWaist = 5,
    LeftWaist = 6,
    Back = 7,
    WeaponHandle = 8,
    WeaponStrap = 9,
    OffhandHandle = 10,
    OffhandStrap = 11,
    Spell = 12,
    Count = 13,
  };
  enum class State : int32_t { Nothing = 0, Battle = 1, Dialogue = 2 };
  enum class DialogueStatePosture : int32_t { Stand = 0, Sit = 1, Lean = 2 };
  enum class HeadGesture : int32_t { Nod = 0, Wave = 1, Bob = 2 };
  enum class HeadIKState : int32_t { Nothing = 0, Entering = 1, Tracking = 2, Exiting = 3 };

  static constexpr float runPlayRateMin = 0.85f;
  static constexpr float runPlayRateMax = 1.1f;
  static constexpr float eyeToHeadBoneDistance = 0.3f;
  static constexpr float groundCheckInterval = 0.3f;
  static constexpr float headIKEnterDuration = 0.3f;
  static constexpr float headIKExitDuration = 0.3f;
  static constexpr float headPitchMax = 30.0f;
  static constexpr float headPitchMin = -45.0f;
  static constexpr float nodGestureDuration = 1.0f;
  static constexpr float bobGestureDuration = 0.4f;
  static constexpr float blobShadowMaxElevation = 4.0f;
  // The render layer "Pawn" of the layer table.
  static int PawnLayer();
  static constexpr const char* kBattleController = "Character/BattleAnimController";
  static constexpr const char* kDialogueController = "Character/DialogueAnimController";

  PawnModelLayout();
  ~PawnModelLayout() override;

  // Builds the rig; false (logged) when the model carries no PawnGeneralInfo.
  bool Setup(const Wrapper::Pawn* hero, const GearTable::Data* weapon);
  void ResetWeapon(const GearTable::Data* weapon);
  void SetScale(float scale);
  void BindWeaponToCombatState();
  void BindWeaponToDialogueState() {}
  // Parents the weapon root to the socket, offset by the handle; nothing without a socket.
  static void BindWeaponUseSocket(GameObject* weaponRoot, GameObject* handle, GameObject* bodySocket);
  GameObject* GetSocket(SocketType type) const;
  void SetVisible(bool visible);
  GameObject* AddBlobShadow(GameObject* parent, float scale);
  // The legs' volume shadow: adds a ShadowRenderer to the model if it has none and sets
  // it up with the leg sockets and the general info's radii. Setup does it by itself
  // when the general info has withShadow.
  ShadowRenderer* AddVolumeShadow();
  void SetHideExpression() { mHideExpression = true; }
  void EmphasizeWeaponHand() {}
  void OnSwitchWeapon(int state);

  // Animator states and act clips.
  void EnterBattleState(bool standbyOnly);
  // The same with the run clip's play rate given: a caller outside battles picks it from
  // its own generator, leaving the engine's draws where they were.
  void EnterBattleState(bool standbyOnly, float runPlayRate);
  void EnterDialogueState(DialogueStatePosture posture);
  void ApplyOverrideClips();
  void ApplyOverrideClipsWithWeapon();
  // False when it did nothing (outside battle, without a weapon row or a catalogue).
  bool ApplyStandbyClipWithWeapon();
  // Puts a new act's clip into the act slot: the act's events count from the next entry
  // of the act state (AnimationEventReceiver).
  void OverrideActClip(std::shared_ptr<const AnimationClip> clip, float acceptableMaxDuration);
  void SetLowerBodyBlend(float weight);
  // The locomotion's per-frame writes in one call: the lower body's layer weight (with
  // lower-body animation only), then the "MoveForward" and "MoveRight" parameters.
  void SetLocomotion(float lowerBodyBlend, float forward, float right);
  std::optional<std::string> GetStandbyClipAssetName() const;

  // Head tracking, gestures, expressions and the ground probe (PawnHeadIK,
  // PawnExpression, PawnGroundProbe). The head turns towards target for duration
  // seconds, 0.3 s blends included; a turn that is not important never interrupts one
  // running. The second form tracks target + offset until EndHeadIK. While the head's
  // pose holds, the rig sits out its late update: a write to the head bone by anything
  // else is taken at the next turn, gesture or state entry.
  void StartHeadIK(GameObject* target, bool notImportant, float duration);
  void StartHeadIK(GameObject* target, const glm::vec3& offset, float enterDuration);
  void EndHeadIK(float duration);
  // Nod or bob (Wave plays nothing); nothing while hidden.
  void StartHeadGesture(HeadGesture gesture);
  // The gesture's rotation on top of the head's pose (a gesture's step each frame).
  void SetHeadGestureRotation(const glm::quat& rotation);
  void SetTalking(bool talking);
  // Blinking and talking run in every state from now on, not only in dialogue.
  void ForceExpression() { mForceExpression = true; }
  // Probe the ground in every state, battle or not (map-mode walkers).
  void SetEvaluateGroundAnyway(bool value) { mEvaluateGroundAnyway = value; }
  bool isGrounded() const { return mGroundProbe.grounded(); }
  glm::vec3 groundNormal() const { return mGroundProbe.normal(); }  // smoothed
  glm::quat groundRotation() const { return mGroundProbe.rotation(); }
  GroundSurfaceType groundSurface() const { return mGroundProbe.surface(); }
  HeadIKState headIKState() const;
  const PawnHeadIK& headIK() const { return mHeadIK; }
  const PawnExpression& expression() const { return *mExpression; }
  GameObject* headBone() const { return mHeadBone.Get(); }

  const GearTable::Data* weaponData() const { return mWeaponData.get(); }
  GameObject* modelRoot() const { return mModelRoot.Get(); }
  GameObject* leftHandSocket() const { return mLeftHandSocket.Get(); }
  GameObject* rightHandSocket() const { return mRightHandSocket.Get(); }
  GameObject* leftWaistSocket() const { return mLeftWaistSocket.Get(); }
  GameObject* rightWaistSocket() const { return mRightWaistSocket.Get(); }
  GameObject* chestSocket() const { return mChestSocket.Get(); }
  GameObject* overheadSocket() const { return mOverheadSocket.Get(); }
  GameObject* groundSocket() const { return mGroundSocket.Get(); }
  GameObject* spellSocket() const { return mSpellSocket.Get(); }
  GameObject* weaponHandleSocket() const { return mWeaponHandleSocket.Get(); }
  GameObject* weaponStrapSocket() const { return mWeaponStrapSocket.Get(); }
  GameObject* offhandHandleSocket() const { return mOffhandHandleSocket.Get(); }
  GameObject* offhandStrapSocket() const { return mOffhandStrapSocket.Get(); }
  GameObject* leftFootSocket() const { return mLeftFootSocket.Get(); }
  GameObject* rightFootSocket() const { return mRightFootSocket.Get(); }
  GameObject* leftThigh() const { return mLeftThighRoot.Get(); }
  GameObject* rightThigh() const { return mRightThighRoot.Get(); }
  GameObject* pelvis() const { return mPelvisRoot.Get(); }
  GameObject* headSocket() const { return mHeadSocket.Get(); }
  GameObject* weaponRoot() const { return mWeaponRoot.Get(); }
  GameObject* offhandRoot() const { return mOffhandRoot.Get(); }
  GameObject* arrowHolsterRoot() const { return mArrowHolsterRoot.Get(); }
  GameObject* specialWeaponRoot() const { return mSpecialWeaponRoot.Get(); }
  GameObject* blobShadow() const { return mBlobShadowRoot.Get(); }
  bool hasShield() const { return mHasShield; }
  Animator* animator() const;
  AnimationHolder* animationHolder() const;
  AnimationEventReceiver* animationEvents() const;
  PawnGeneralInfo* generalInfo() const;
  AudioSource* audioSource() const;
  MeshRenderer* bodyMesh() const;
  MeshRenderer* hairRenderer() const;
  const std::shared_ptr<Material>& expressionMaterial() const { return mExpressionMaterial; }
  const std::shared_ptr<AnimatorOverrideController>& animationOverrider() const { return mAnimationOverrider; }
  std::vector<ParticleSystem*> weaponAttackEffects() const;
  bool hasLowerBodyAnimation() const { return mHasLowerBodyAnimation; }
  bool visible() const { return mVisible; }
  State state() const { return mState; }
  DialogueStatePosture posture() const { return mPosture; }
  float scale() const { return mScale; }
  // The settings' radius times the model scale (0 without settings): worked out by
  // Setup and SetScale, and read every frame by the battle's movement and aim.
  float radius() const { return mRadius; }
  GameObject* EquipWeaponHandleSocket() const { return mEquipWeaponHandSocket.Get(); }
  void SetEquipWeaponHandleSocket(GameObject* socket) { mEquipWeaponHandSocket = socket; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowBlobShadowUnlessVolumesCast(GameObject* blob);
  void RefreshRadius();
  // The late update poses the head again (it sits out the frames while the pose holds).
  void WakeHead() { SetLateUpdateSuspended(false); }
  GameObject* InstantiateUnderRig(const std::string& bundle, const std::string& asset);
  void ApplyMaterials(int variant);
  void NewOverrideLayer(const std::string& controllerPath);
  // An entered state that plays the act slot starts the latest act's events.
  void OnAnimatorStateEnter(int layer, const AnimatorStateInfo& state);

  // Read every frame (the rig's updates, the ground tag, the visual director's
  // locomotion, the battle's radius reads): kept together in the object's first bytes,
  // the probe last, its rotation and surface (read by the ground tag and the director)
  // leading it.
  float mRadius = 0.0f;
  State mState = State::Nothing;
  bool mForceExpression = false;
  bool mEvaluateGroundAnyway = false;
  bool mHasLowerBodyAnimation = false;
  Ref<GameObject> mModelRoot;
  Ref<GameObject> mGroundSocket;
  Ref<GameObject> mBlobShadowRoot;
  Ref<GameObject> mCameraTransform;
  Ref<Animator> mAnimator;
  int32_t mLowerBodyLayerIndex = -1;
  // The pose versions of the model root and the shadow after the shadow was last placed:
  // while neither moves on, placing it again would change nothing.
  uint64_t mShadowRootPose = 0;
  uint64_t mShadowPose = 0;
  float mDefaultModelElevation = 0.0f;
  float mBlobShadowDefaultScale = 1.0f;
  PawnGroundProbe mGroundProbe;
  Ref<GameObject> mHeadBone;
  Ref<GameObject> mChestSocket;
  float mScale = 1.0f;
  Ref<PawnGeneralInfo> mGeneralInfo;
  PawnHeadIK mHeadIK;

  Ref<GameObject> mNeckBone;
  glm::vec3 mEyeOffset{0.0f};
  Ref<GameObject> mLeftHandSocket, mRightHandSocket, mOrbSocket, mRodSocket, mBowSocket, mOverheadSocket,
      mLeftWaistSocket, mRightWaistSocket, mBackSocket, mLeftFootSocket, mRightFootSocket, mLeftThighRoot,
      mRightThighRoot, mPelvisRoot, mHeadSocket, mWeaponHandleSocket, mWeaponStrapSocket, mOffhandHandleSocket,
      mOffhandStrapSocket, mSpecialWeaponSocket, mSpellSocket;
  std::vector<Ref<ParticleSystem>> mWeaponAttackEffect;
  Ref<GameObject> mEquipWeaponHandSocket;
  std::array<Ref<GameObject>, static_cast<size_t>(SocketType::Count)> mSocketsByType;
  Ref<AnimationHolder> mAnimationHolder;
  std::shared_ptr<AnimatorOverrideController> mAnimationOverrider;
  Ref<AnimationEventReceiver> mAnimationEvents;
  Ref<AudioSource> mAudioSource;
  Ref<MeshRenderer> mBodySkinnedMesh, mHairRenderer;
  Ref<GameObject> mWeaponRoot, mOffhandRoot, mArrowHolsterRoot, mSpecialWeaponRoot;
  bool mHasShield = false;
  std::shared_ptr<Material> mExpressionMaterial;
  std::shared_ptr<const GearTable::Data> mWeaponData;
  DialogueStatePosture mPosture = DialogueStatePosture::Stand;
  bool mVisible = true;
  bool mHideExpression = false;
  bool mSubscribed = false;
  std::unique_ptr<PawnExpression> mExpression;
  RoutineHandle mHeadGestureProcess;
};
