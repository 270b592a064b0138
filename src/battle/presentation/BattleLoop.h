#pragma once
// BattleLoop: fades the battle music on its object's audio source in and out as the
// battle goes. Enemy spawns start it (heroes and team-1 units count for nothing); a
// boss either starts it (playDuringBossEncounter) or holds it silent until the next
// skirmish exit during InProgress, which fades it out over 3 s. Unless
// playDuringIntermission, the loop is silent from the start until the first enemy.
//
// Fades run on unscaled time: a fade started while another runs replaces it and goes
// from the current volume.

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class BattlePawnView;

class BattleLoop : public Component {
 public:
  static constexpr float kBossFadeOut = 0.5f;
  static constexpr float kSkirmishFadeOut = 3.0f;

  bool playDuringIntermission = false;
  bool playDuringBossEncounter = false;

  void FadeIn(float duration);
  void FadeOut(float duration);

  void OnPawnSpawn(BattlePawnView* pawn);
  void OnSkirmishExit();

  // The loop started last, or null.
  static BattleLoop* current() { return mCurrent.Get(); }
  AudioSource* source() const { return mSrc.Get(); }
  bool playing() const { return mPlaying; }
  bool forcedTurnOff() const { return mForcedTurnOff; }

  static void Register();

 protected:
  void Start() override;

 private:
  void Fade(bool on, float duration);
  Routine FadeProcess(bool on, float duration);

  static inline Ref<BattleLoop> mCurrent;
  Ref<AudioSource> mSrc;
  bool mPlaying = false;
  bool mForcedTurnOff = false;
  RoutineHandle mFadeProcess;
};
