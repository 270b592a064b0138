#pragma once
// UISystemArena: the Arena's screen, the additive scene "Arena". It hosts two pages, the
// entrance ("Entrance") and the four rivals ("Challenge"), exactly one shown at a time,
// and three pop-up panels over them: the reward viewer ("Rewards"), the leaderboard
// ("Leaderboard") and the defence records ("DefenseRecord"). All Arena state lives in
// LocalArena and the account record; the screen asks the server and waits for them.
//
// The screen prepares hidden behind an input blocker: the top players, the defence
// records and (when none are held) the rivals are asked for together, the season state
// is synchronised, and 0.3 s later the participant record is asked for and awaited.
// The check-in from the entrance joins the season when the account has not, else waits
// for the rivals, then shows the challenge page. No wait holds the player for good: a
// reply missing after waitLimit seconds of game time ends it with "server_disconnect"
// (the preparation then closes the screen, the check-in frees the input). The season
// mismatch ends a running check-in and frees the input so that its notice can be
// tapped; dismissing it closes the team entry screen and the blocker and checks in
// again.
// Main thread only.
//
//   UISystemArena::Show(false);              // the mode selection, go-to actions
//   UISystemArena::Show(true);               // back from an Arena battle
//   UISystemArena::ShowAndOpenDefenseRecord();  // back from the replay of a defence

#include <functional>
#include <string_view>

#include "core/BoundedWait.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class AudioSource;
class NetReader;
class UISystem;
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
  // Game seconds a wait for a reply lasts before it gives up.
  static constexpr float waitLimit = BoundedWait::kServerReplyLimit;
  // Seconds before the input blocker darkens, and the blocker's linger.
  static constexpr float kBlockerFadeDelay = 3.0f;
  static constexpr float kLinger = 2.0f;
  static constexpr float kLoopFadeDuration = 1.0f;
  static constexpr const char* kTimeoutKey = "server_disconnect";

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
  // The panels found among the children; null for one the scene lacks.
  UIModuleArenaEntrance* entrance() const;
  UIModuleArenaChallenge* challenge() const;
  UIModuleArenaRewards* rewards() const;
  UIModuleArenaLeaderboard* leaderboard() const;
  UIModuleArenaDefenseRecord* defenseRecord() const;
  bool arenaParticipateFinished() const { return mArenaParticipateFinished; }
  bool checkingIn() const { return mCheckingIn; }

  void HandleArenaParticipate(NetReader& reader);
  void HandleArenaSeasonMismatch(NetReader& reader);
  void HandleArenaResult(NetReader& reader);

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;
  // Back on top (a team settings or shop screen closed): the resource panel's Arena mode
  // again, and the entrance's points, tier and countdown as they are now.
  void BackToFocus(UISystem* prev) override;
  Routine Preparation() override;
  // A screen closed or destroyed while it waits leaves no blocker behind.
  void AboutToClose() override;
  void Clear() override;

 private:
  Routine CheckInSequence();
  // Waits one frame at a time while pending holds, at most waitLimit seconds of game
  // time; on giving up sets *gaveUp and tells the player.
  Routine WaitWhile(std::function<bool()> pending, bool* gaveUp, const char* what);
  // LocalArena's synchronisation; *gaveUp when the state is still outdated after it
  // (LocalArena has told the player).
  Routine SyncArena(bool* gaveUp);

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
  bool mCheckingIn = false;
  RoutineHandle mCheckIn;
  Ref<UISystem> mCheckInBlocker;
  Ref<UISystem> mPreparationBlocker;
};
