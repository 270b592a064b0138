#pragma once
// UISystemArena: the Arena's screen, the additive scene "Arena". It hosts two pages, the
// entrance ("Entrance") and the four rivals ("Challenge"), exactly one shown at a time,
// and three pop-up panels over them: the reward viewer ("Rewards"), the leaderboard
// ("Leaderboard") and the defence records ("DefenseRecord"). All Arena state lives in
// LocalArena and the account record; the screen asks the server and waits for them.
// Main thread only.
//
//   UISystemArena::Show(false);              // the mode selection, go-to actions
//   UISystemArena::Show(true);               // back from an Arena battle
//   UISystemArena::ShowAndOpenDefenseRecord();  // back from the replay of a defence

#include <string_view>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class AudioSource;
class UIModuleArenaChallenge;
class UIModuleArenaDefenseRecord;
class UIModuleArenaEntrance;
class UIModuleArenaLeaderboard;
class UIModuleArenaRewards;

class UISystemArena : public AnimatedScreen {
 public:
  static constexpr std::string_view kTypeName = "UISystemArena";
  static constexpr const char* kSceneName = "Arena";
  // Game seconds between the defence records' request and the participant's.
  static constexpr float defenseRecordLoadDelay = 0.3f;

  // Open on the challenge page (true) or the entrance page (false).
  static void Show(bool directToChallengePage);
  // Open on the entrance page with the defence records shown.
  static void ShowAndOpenDefenseRecord();
  // The open Arena screen; null when none is open.
  static UISystemArena* Get();

  void ToChallengePage(bool afterBattle);
  void ToEntrancePage(bool withAnimation);
  void OpenDefenseRecords();
  void OpenRewardViewer();
  void OpenLeaderboard();
  // Joins the season when the account has not, waits for the rivals, then shows the
  // challenge page.
  void CheckIn();

  // ---- Read-outs ------------------------------------------------------------------------
  static bool directToChallengePage() { return mDirectToChallengePage; }
  static bool directToDefenseRecord() { return mDirectToDefenseRecord; }
  UIModuleArenaEntrance* entrance() const { return mEntrance.Get(); }
  UIModuleArenaChallenge* challenge() const { return mChallenge.Get(); }
  UIModuleArenaRewards* rewards() const { return mRewards.Get(); }
  UIModuleArenaLeaderboard* leaderboard() const { return mLeaderboard.Get(); }
  UIModuleArenaDefenseRecord* defenseRecord() const { return mDefenseRecord.Get(); }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  static inline bool mDirectToChallengePage = false;
  static inline bool mDirectToDefenseRecord = false;

  Ref<UIModuleArenaEntrance> mEntrance;
  Ref<UIModuleArenaChallenge> mChallenge;
  Ref<UIModuleArenaRewards> mRewards;
  Ref<UIModuleArenaLeaderboard> mLeaderboard;
  Ref<UIModuleArenaDefenseRecord> mDefenseRecord;
  Ref<AudioSource> mLoop;
  Ref<Animator> mAnimator;
  bool mArenaParticipateFinished = false;
};
