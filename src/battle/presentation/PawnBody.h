#pragma once
// The body a person sees on a pawn model (a ModelBody of the model template's root):
// built when a renderer draws, then posed every late update from the model's own
// animator. The clip in the slot of the base layer's playing state (the incoming one
// during a cross-fade) is looked up by name among the body's clips and sampled at the
// state's time, so the act clips' wind-up and strike poses meet the events that land
// the hits; a clip the body lacks falls back to the body's clip named after the state,
// else the pose holds (logged once per name). When the pawn's hit points fall the
// body's "Hit" clip plays over that pose; at death the "Death" state's clip plays.
// The weapon row's model (the same asset name in the body's bundle) is held in the
// body's hand socket ("Socket_Hand_R", or "_L" for a left-handed hero, bows and orbs;
// daggers in both; a shield on the left), every part casts a projected shadow on the
// ground, and a ring in the team's colour lies at the feet while the pawn lives. A socket the body lacks
// logs and the weapon hangs from the body's root. Nothing the battle reads moves: the
// rig's sockets stay where the template puts them.
// Users: the pawn model templates (model/pawn).

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/ModelBody.h"
#include "platform/ModelAsset.h"
#include "platform/Ref.h"

class Animator;
class Component;
class GameObject;
class Material;
struct AnimationClip;

class PawnBody : public ModelBody {
 public:
  static constexpr const char* kHitClip = "Hit";

  // The clip now posing the body (null before the first pose), and its time.
  const AnimationClip* poseClip() const { return mPoseClip.get(); }
  float poseTime() const { return mPoseTime; }

  // The body's flat shadow on the ground: full, or faint while the legs' soft volume
  // shadows lie on it (they then carry the shadow under the feet).
  void SetFaintShadow(bool faint);
  bool faintShadow() const { return mFaintShadow; }

  static void Register();

 protected:
  void LateUpdate() override;
  void OnBuilt() override;

 private:
  // The body's clip for an animator clip name, with the state's name as a fallback.
  std::shared_ptr<const AnimationClip> BodyClip(const std::string& clipName, const std::string& stateName);
  void HoldWeapons();
  void AddTeamRing();
  // The pawn view's hit points and life: read from the parent's pawn component.
  bool ReadPawn(float& hitpoints, bool& alive, int& team) const;

  std::shared_ptr<Material> mShadow;
  bool mFaintShadow = false;
  ModelPose mPose;
  ModelPose mHitPose;
  std::shared_ptr<const AnimationClip> mPoseClip;
  float mPoseTime = 0.0f;
  std::string mClipName;  // the animator clip mPoseClip stands for
  std::vector<std::string> mMissingLogged;
  float mLastHitpoints = -1.0f;
  float mHitTime = -1.0f;  // seconds into the hit reaction, -1 when none plays
  bool mRingAdded = false;
  Ref<GameObject> mRing;
};
