#pragma once
// BattleCameraDirector: what the battle camera frames, and the short camera gestures on
// top. It sits on the scene object tagged "VirtualCameraTarget" beside the target group
// that the battle's virtual camera follows, and is offered as `director` of
// BattleStatics.
//
// The group's 20 entries: 0..15 are pawn slots, filled with the living pawns that
// matter (the player's side at weight 1, others at nonPlayerPawnWeight, faded in and
// out at the rate of one frame's unscaled time, at most the whole way in one frame);
// 16..19 focus slots, weighted by the Focus envelopes. A slot leaves the group only
// once its goal is 0 and its weight below 0.01, so a pawn just framed at a high frame
// rate stays to grow. A framed pawn's entry reaches from its feet up to its overhead
// socket plus overheadMargin (the HP bar over it), or defaultPawnHeight for a pawn
// without a rig, so a camera that frames each target's height keeps heads in view;
// its presence is its weight over the goal it was framed with, times
// ordinaryEnemyPresence for an enemy that is neither a boss nor a hero (the party, bosses
// and enemy heroes are framed whole; a crowd of ordinary enemies only pulls the frame).
// Each frame it also turns its object to look straight down with
// its up along the stage path at the player's side (so the camera's offset follows the
// path), drives the brain's field-of-view override from the Zoom envelope and its
// world offset from the Offset nudges. Zoom and focus run on unscaled time, nudges on
// scaled time (they slow down with slow motion). When the battle's end is pending the
// framing freezes: each framed slot moves onto a stand-in object left where its pawn
// stood, until End.
//
// Reset runs at creation (and when a map mode enters combat); End at destruction (and
// when a map mode leaves combat). A full focus or nudge table drops the request; a full
// pawn table leaves a pawn unframed until a slot frees. Main thread only.

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/BattlePawnHandle.h"
#include "core/Interpolator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "tables/OffensiveOrDefensive.h"

class BattlePawnView;
class Camera;
class CameraBrain;
class CameraTargetGroup;
class Transform;

class BattleCameraDirector : public Component {
 public:
  static constexpr int maxTargets = 16;
  static constexpr int maxFocuses = 4;
  static constexpr int maxOffsets = 16;
  static constexpr int kEntries = maxTargets + maxFocuses;
  static constexpr float playerPawnWeight = 1.0f;
  static constexpr float focusDecayFixedDuration = 5.0f;
  static constexpr float offsetDecayDuration = 5.0f;
  // A slot whose goal is 0 leaves the group once its weight falls below this.
  static constexpr float kLeaveWeight = 0.01f;
  // Ordinary enemies framed at once, at most (bosses and enemy heroes always are).
  static constexpr int kMaxOrdinaryEnemies = 4;

  // The goal weight of a framed pawn not of team 1; the scene may set another.
  float nonPlayerPawnWeight = 0.25f;
  // Framed height of a pawn without a rig, and the room kept over a rig's overhead
  // socket, in metres.
  float defaultPawnHeight = 2.0f;
  float overheadMargin = 0.6f;
  // How far out an ordinary enemy is framed (1: wholly, 0: at the group's centre).
  float ordinaryEnemyPresence = 0.25f;

  // Binds the group, empties every entry and envelope, finds the brain, takes the
  // battle's side and starts framing.
  void Reset();
  // Stops framing: the override off, stand-ins destroyed, every entry cleared.
  void End();

  // Slow motion at `rate` for `duration` unscaled seconds; arrive and decay are unused.
  void DoSlowMotion(float rate, float duration, float arriveDuration, float decayDuration);
  // Adds fovDiff degrees to the camera's field of view: eased in over arriveDuration,
  // held duration, eased out over decayDuration; replaces a zoom under way.
  void Zoom(float fovDiff, float duration, float arriveDuration, float decayDuration);
  // Weights the target into the framing (a focus slot) over arriveDuration, for
  // duration, then lets it go over 5 s. Dropped with all four slots busy or no target.
  void Focus(Transform* target, float weight, float duration, float arriveDuration);
  // Nudges the camera by direction x intensity the same way; dropped with all sixteen
  // busy, or with a direction or intensity that is not a number.
  void Offset(const glm::vec3& direction, float intensity, float duration, float arriveDuration);

  // Whether the pawn belongs in the framing this frame (its slot, when it has one).
  bool ShouldPawnBeInTargetGroup(const BattlePawnView& pawn, int slot) const;

  // ---- What it drives, for the battle's trace and the tests.
  bool activated() const { return mActivated; }
  bool battleEnded() const { return mBattleEnded; }
  // Entry i (0..19) of the group: its weight and object.
  float entryWeight(int i) const;
  GameObject* entryObject(int i) const;
  // Pawn slot i (0..15): its goal weight and pawn.
  float goalWeight(int slot) const { return mTargetWeights[static_cast<size_t>(slot)]; }
  BattlePawnView* targetPawn(int slot) const { return mTargetPawns[static_cast<size_t>(slot)].Get(); }
  // The zoom envelope's value: the field-of-view offset now.
  float fieldOfViewOffset() const { return mZoom.value(); }
  bool zooming() const { return mZoom.active(); }
  // The sum of the active nudges.
  const glm::vec3& offset() const { return mOffsetSum; }
  const std::vector<Ref<GameObject>>& standIns() const { return mStandIns; }
  // One line of what it drives now, for a battle's per-frame trace: the entries with a
  // weight ("slot:weight"), the field-of-view offset and the nudge, fixed decimals:
  //   "camera 0:1.0000 4:0.2500 16:1.1000 fov -12.000 nudge 0.000 0.000 0.300"
  std::string TraceLine() const;
  CameraTargetGroup* targetGroup() const;

  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TickTargetGroup(float dt);
  void FreezeOnStandIns();
  void TurnAlongStagePath();
  float FramedHeight(size_t slot, const GameObject& root) const;
  CameraBrain* Brain();

  Ref<CameraTargetGroup> mTargetGroup;
  std::array<BattlePawnHandle, maxTargets> mTargetPawns{};
  std::array<float, maxTargets> mTargetWeights{};
  std::array<Ref<GameObject>, maxTargets> mOverheads{};
  std::array<float, maxTargets> mFullWeights{};  // the goal a slot was framed with
  std::array<float, maxTargets> mPresenceScales{};
  Ref<Camera> mMainCam;
  Ref<CameraBrain> mBrain;
  bool mActivated = false;
  bool mBattleEnded = false;
  OffensiveOrDefensive mOffensiveOrDefensive = OffensiveOrDefensive::Unknown;
  Interpolator mZoom;
  std::array<Interpolator, maxFocuses> mFocus{};
  std::array<Interpolator, maxOffsets> mOffsets{};
  std::array<glm::vec3, maxOffsets> mOffsetDirection{};
  glm::vec3 mOffsetSum{0.0f};
  std::vector<Ref<GameObject>> mStandIns;
};
