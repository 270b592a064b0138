#pragma once
// SummonScene: the controller on the root of the 3D summon stage ("Stage_SummonHall").
// Between pulls the stage idles desaturated with its stones hidden; the hall wakes it
// (full colour) and plays the action sequence, whose own events move copies of the
// stones onto the outer orbit, raise dust on the pedestal and shift the sky's tone.
// The three tone shifters are manual post-process appliers (PostProcessManual) that the
// stage camera's post-process pass blends towards while they are applied; which
// desaturation is in use (the normal or the special one) is chosen by the hall.
//
//   SummonScene* stage = SummonScene::Find();   // the loaded stage, or null
//   stage->Wake(); stage->Play(nullptr);        // ...and stage->Reset() afterwards

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class GameObject;
class ParticleSystem;
class PostProcessManual;
class TimelinePlayer;

class SummonScene : public Component {
 public:
  static constexpr int RainbowEffectThreshold = 4;

  // The stage loaded now, or null.
  static SummonScene* Find();

  // Stones shown again under a hidden root, copies gone, idle sequence playing, sky
  // tone removed and the desaturation in use applied.
  void Reset();
  // The action sequence; the rainbow shows only for a hero of rarity 4 or more.
  void Play(const std::shared_ptr<Wrapper::Pawn>& pawn);
  // Full colour: the desaturation in use is removed.
  void Wake();
  void SetDesatManual(bool special);
  bool GetDesatManual() const { return mUsingSpecialDesatManual; }

  // Events of the action sequence.
  void StoneInPlace();
  void StoneHitPedestal();
  void SkyChange();

  // State read by the hall's tests.
  const std::vector<Ref<GameObject>>& stones() const { return mStones; }
  const std::vector<Ref<GameObject>>& stoneClones() const { return mStoneClones; }
  GameObject* stoneRoot() const { return mStoneRoot.Get(); }
  GameObject* outerOrbitRoot() const { return mOuterOrbitRoot.Get(); }
  ParticleSystem* rainbow() const;
  ParticleSystem* dust() const;
  TimelinePlayer* actionDirector() const;
  TimelinePlayer* idleDirector() const;
  // Whether a tone shifter is applied (registered with the pass) ("ToneShifter", "ToneShifterDesat",
  // "ToneShifterDesat2").
  bool Applied(const PostProcessManual* pass) const;
  PostProcessManual* toneShifter() const;
  PostProcessManual* toneShifterDesat() const;
  PostProcessManual* toneShifterDesat2() const;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindParts();
  PostProcessManual* DesatInUse() const;
  static void Apply(PostProcessManual* volume, bool applied);

  bool mFound = false;
  Ref<TimelinePlayer> mActionDirector;
  Ref<TimelinePlayer> mIdleDirector;
  Ref<GameObject> mStoneRoot;
  Ref<GameObject> mOuterOrbitRoot;
  Ref<ParticleSystem> mDustEmitter;
  Ref<ParticleSystem> mRainbow;
  Ref<PostProcessManual> mToneShifterDesat;
  Ref<PostProcessManual> mToneShifterDesat2;
  Ref<PostProcessManual> mToneShifter;
  std::vector<Ref<GameObject>> mStones;
  std::vector<Ref<GameObject>> mStoneClones;
  Ref<Animator> mEventAnimator;
  bool mUsingSpecialDesatManual = false;
};
