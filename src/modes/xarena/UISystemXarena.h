#pragma once
// UISystemXarena: the Xarena's screen, the additive scene "Xarena". Its home page is the
// entrance ("Entrance": the ladder, the season, the honour and the buttons); over it the
// rival list ("Challenge"), the attack and defence settings ("AttackSetting",
// "DefenseSetting") and the pop-ups for the season rewards ("Rewards"), the team order
// ("Prepare"), a ranked participant ("TargetInfo") and the defence records
// ("DefenseRecord"). The panels reach one another through the open screen (Get).
//
// Its preparation asks for the top participants and enters the season behind an input
// blocker and waits one frame: the replies update LocalXarena and reach the screen
// through its notices. While open it asks for the top participants again every 60 s,
// and every 10 s while a request is unanswered; a rank update asks at once.
// Main thread only.
//
//   UISystemXarena::Show(UIModuleXarenaEntrance::SubSystemTag::Nothing);

#include <cstdint>
#include <string_view>

#include "model/XarenaParticipant.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "state/LocalXarena.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class AudioSource;
class UIModuleXarenaAttackSetting;
class UIModuleXarenaChallenge;
class UIModuleXarenaDefenseRecord;
class UIModuleXarenaDefenseSetting;
class UIModuleXarenaEntrance;
class UIModuleXarenaPrepare;
class UIModuleXarenaSeasonRewards;
class UIModuleXarenaTargetInfo;

enum class XarenaSubSystemTag : int32_t { Nothing = 0, Store = 1, SeasonReward = 2, Record = 3, Defense = 4 };

class UISystemXarena : public AnimatedScreen {
 public:
  static constexpr std::string_view kTypeName = "UISystemXarena";
  static constexpr const char* kSceneName = "Xarena";
  static constexpr float TopListUpdateInterval = 60.0f;
  static constexpr float TopListUpdateMaxWaitTime = 10.0f;
  static constexpr float kTickInterval = 1.0f;
  static constexpr float kBlockerFadeDelay = 3.0f;
  static constexpr float kLinger = 2.0f;
  static constexpr float kLoopFadeDuration = 1.0f;

  // Loads the scene, then hands the tag to the entrance (OpenSubSystem): Store opens the
  // merchant at once; the panel tags act on the Xarena screen already open, or, with none
  // open, on the new screen once it is up.
  static void Show(XarenaSubSystemTag tag);
  // The topmost open Xarena screen; null when none is open.
  static UISystemXarena* Get();

  // ---- Panel openers ------------------------------------------------------------------
  void ShowChallenge();
  void ShowRecord();
  void OpenDefenseRecords() { ShowRecord(); }
  void ShowDefenseSetting();
  void ShowAttackSetting(const DataStructure::XarenaParticipant& target);
  void ShowSeasonReward();
  void OpenRewardViewer() { ShowSeasonReward(); }
  void ShowTargetInfo(int32_t rank);
  // 0: the defence teams, 1: the attack teams.
  void ShowPrepare(int32_t defOrAtt);
  void ToEntrancePage(bool withAnimation);

  // ---- Refreshers, called through LocalXarena's notices ---------------------------------
  void OnTopParticipantLoad();
  void SetTopParticipantDirty();
  void OnRankUpdate();
  // The entrance's honour line rewritten at once.
  void OnHonorUpdate();
  void OnDefenseRecordGet();
  void OnTeamShuffle(int32_t defOrAtt);
  // What LocalXarena tells the open screen, dispatched to the refreshers above.
  static void OnNotice(XarenaNotice notice, int32_t value);

  // ---- Read-outs ----------------------------------------------------------------------
  static UIModuleXarenaEntrance* entrance();
  UIModuleXarenaSeasonRewards* seasonRewards() const;
  UIModuleXarenaChallenge* challenge() const;
  UIModuleXarenaAttackSetting* attackSetting() const;
  UIModuleXarenaDefenseSetting* defenseSetting() const;
  UIModuleXarenaPrepare* prepare() const;
  UIModuleXarenaTargetInfo* targetInfo() const;
  UIModuleXarenaDefenseRecord* defenseRecord() const;
  float topListTimeSinceLastUpdate() const { return mTopListTimeSinceLastUpdate; }
  bool topListWaitingForResult() const { return mTopListWaitingForResult; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void BackToFocus(UISystem* prev) override;
  float tickInterval() const override { return kTickInterval; }
  void Tick(float deltaTime) override;
  Routine Preparation() override;
  void AboutToClose() override;
  void Clear() override;

 private:
  void RequestTopList();

  // The entrance of the open screen; the class's static operations reach it here.
  static inline Ref<UIModuleXarenaEntrance> sEntrance;
  // The panel tag that Show left for the screen it opened.
  static inline XarenaSubSystemTag sPendingTag = XarenaSubSystemTag::Nothing;
  Ref<UIModuleXarenaSeasonRewards> mRewards;
  Ref<UIModuleXarenaChallenge> mChallenge;
  Ref<UIModuleXarenaAttackSetting> mAttackSetting;
  Ref<UIModuleXarenaDefenseSetting> mDefenseSetting;
  Ref<UIModuleXarenaPrepare> mPrepare;
  Ref<UIModuleXarenaTargetInfo> mTargetInfo;
  Ref<UIModuleXarenaDefenseRecord> mDefenseRecord;
  Ref<AudioSource> mLoop;
  Ref<Animator> mAnimator;
  Ref<UISystem> mPreparationBlocker;
  float mTopListTimeSinceLastUpdate = 0.0f;
  bool mTopListWaitingForResult = false;
};
