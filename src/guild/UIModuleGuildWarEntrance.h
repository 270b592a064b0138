#pragma once
// UIModuleGuildWarEntrance: the guild war screen's home page. It shows the season's
// phase with its countdown (refreshed once a second on the server clock), the guild's
// registration (register, participant management) or the battle state (guild points,
// the player's stamina with its purchase, the Battle button), and the approved
// participants with their teams, hidden or shown. The player applies with the guild
// war team (team 102, filled from the active team when empty), registers the guild,
// hides or shows participants and goes to the rival list. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "guild/GuildWarTeamSummary.h"
#include "model/GuildWarParticipant.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;
class Button;
class GameObject;
class Image;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
class UISystemGuildWar;
namespace UIInfoFiller {
class Player;
}

class UIModuleGuildWarEntrance : public UIModule {
 public:
  // The season's phase as the status shows it.
  enum class Phase : int32_t { NoSeason = 0, SignUp = 1, WarRegistered = 2, WarUnregistered = 3 };

  static constexpr float mRefreshInterval = 1.0f;
  static constexpr const char* kStaminaFormat = "<color=#78FF00>{0}</color>/{1}";

  // One approved participant.
  class ParticipantEntry {
   public:
    ParticipantEntry(UIModuleGuildWarEntrance& owner, GameObject& root,
                     const DataStructure::GuildWarParticipant& entry);
    ~ParticipantEntry();
    ParticipantEntry(const ParticipantEntry&) = delete;
    ParticipantEntry& operator=(const ParticipantEntry&) = delete;

    void Refresh();
    void OnButtonHide();
    void OnButtonShow();

    GameObject* root() const;
    const DataStructure::GuildWarParticipant& participant() const { return mParticipant; }
    const GuildWarTeamSummary& team() const { return *mTeam; }

   private:
    void SendFlag(bool hide);

    UIModuleGuildWarEntrance& mOwner;
    Ref<GameObject> mRoot;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    std::unique_ptr<GuildWarTeamSummary> mTeam;
    Ref<Button> mButtonHide;
    Ref<Button> mButtonShow;
    Ref<Image> mHidden;
    Ref<GameObject> mScoreGroup;
    Ref<Text> mScore;
    // A copy: the cache's list may grow or shrink while the row is shown.
    DataStructure::GuildWarParticipant mParticipant;
  };

  UIModuleGuildWarEntrance();
  ~UIModuleGuildWarEntrance() override;

  // The row order, ratings computed once per entry.
  static int CompareGuildWarParticipant(const DataStructure::GuildWarParticipant& a,
                                        const DataStructure::GuildWarParticipant& b);
  static float CalcGuildWarParticipantPowerRating(const DataStructure::GuildWarParticipant& entry);
  // The phase at the server time now.
  static Phase PhaseAt(int64_t now);
  // The player's own member entry has the guild-war permission; false without one.
  static bool HasWarPermission();

  void Refresh();
  void TransitionIn() override;
  void TransitionInWithoutAnimation();
  void TransitionOut() override;
  void RefreshStatus();
  void RefreshRegisterStatus();
  void RefreshBattleStatus();
  void RefreshParticipants();
  void RefreshScore();
  void RefreshStamina();
  void SetInWarState(bool inWar);
  // The close button gives way while one of the screen's windows stands over the page:
  // each window brings its own, and two would stand side by side.
  void RefreshCloseButton();
  // Loads the rival list behind the input blocker; opens the rival list when asked.
  RoutineHandle SyncRivals(bool shouldViewRivals);

  // ---- Buttons ----------------------------------------------------------------------
  void OnButtonRegister();
  void OnButtonGuide();
  void OnButtonParticipantManage();
  void OnButtonBattleHistory();
  void OnButtonTeamSettings();
  void OnButtonApply();
  void OnButtonAddBattleTimes();
  void OnStaminaPurchaseConfirm();
  void OnButtonBattle();
  void OnButtonClose();

  void HandleGuildWarRivalMatch(NetReader& reader);
  void HandleGuildWarStaminaPurchase(NetReader& reader);

  // ---- Read-outs ----------------------------------------------------------------------
  bool initialized() const { return mInitialized; }
  bool inWarState() const { return mInWarState; }
  bool rivalSynced() const { return mRivalSynced; }
  const std::vector<std::unique_ptr<ParticipantEntry>>& participantEntries() const { return mParticipantEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void Initialize();
  Routine SyncRivalsSequence(bool shouldViewRivals);
  UISystemGuildWar* owner() const;

  bool mInitialized = false;
  bool mRivalSynced = false;
  bool mInWarState = false;
  float mRefreshTimer = 0.0f;
  // The phase the rows were built in: rows show Hide and Show in the sign-up, points after.
  Phase mRowsPhase = Phase::NoSeason;
  RoutineHandle mSync;

  Ref<GameObject> mButtonClose;
  Ref<Text> mStatus;
  Ref<GameObject> mRegisterGroup;
  Ref<GameObject> mRegisterOperation;
  Ref<GameObject> mRegisterStatus;
  Ref<Text> mRegisterStatusText;
  Ref<GameObject> mBattleGroup;
  Ref<Text> mScore;
  Ref<GameObject> mStaminaGroup;
  Ref<Text> mStamina;
  Ref<Button> mButtonBattle;
  Ref<Button> mButtonApply;
  Ref<Button> mButtonBattleHistory;
  Ref<GameObject> mContent;
  Ref<GameObject> mEntryTemplate;
  Ref<Text> mApproves;
  Ref<Animator> mAnimator;
  std::vector<std::unique_ptr<ParticipantEntry>> mParticipantEntries;
};
