#pragma once
// UIModuleXarenaAttackSetting: the Xarena screen's attack setting (child "AttackSetting"): the
// rival's three defence teams against the player's three attack teams, one pair at a time
// (rival team n against attack team n) in hero lists; the own side is drawn and edited
// through XarenaTeamEditor. Edits of the attack teams are sent at once.
//
// "ButtonAttack" checks a ticket and an attack hero, reserves the rival, counts five
// seconds of game time on "WaitBattleStart/Title/Label" and asks the server to start;
// the start reply sets up the three rounds. A refused reservation ends the attempt
// before the start request; every wait for the server ends after BoundedWait's limit
// with "server_disconnect". A start reply that no attempt waits for is dropped, and an
// attempt cut short (the panel or the screen hidden mid-wait) leaves the button usable
// and the overlay hidden. Replies to the rival-teams request that this panel did not
// ask for (the target info asks too) are left alone.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/PawnInstance.h"
#include "model/XarenaParticipant.h"
#include "modes/xarena/XarenaTeamEditor.h"
#include "modes/xarena/XarenaTeamSet.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedPanel.h"

class GameObject;
class NetReader;
class SynergyGenerator;
class Text;
class UIModulePawnListing;
class UISystem;

class UIModuleXarenaAttackSetting : public AnimatedPanel {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using RivalTeam = std::array<DataStructure::PawnInstance, XarenaTeamSet::kMembersOfTeam>;
  static constexpr int32_t kWaitSeconds = 5;

  // Prepares the rival's teams, opens the panel and refreshes it.
  void Show(const DataStructure::XarenaParticipant& target);
  // The team highlights, the rival's and the player's teams, the hero list and its marks.
  void Refresh();

  // ---- State read by tests -------------------------------------------------------------
  const DataStructure::XarenaParticipant& targetInfo() const { return mTargetInfo; }
  const std::array<RivalTeam, XarenaTeamSet::kTeams>& targetPawns() const { return mTargetPawns; }
  const std::array<int32_t, XarenaTeamSet::kTeams>& targetBattlePowers() const { return mTargetBattlePowers; }
  int32_t curTeamIndex() const { return mCurTeamIndex; }
  bool stopBattle() const { return mStopBattle; }
  bool waitingForTeams() const { return mWaitingForTeams; }
  bool starting() const { return mStarting; }
  const XarenaTeamSet& teams() const { return mTeams; }
  const XarenaTeamEditor& editor() const { return mEditor; }

  // ---- Player actions, as the panel's widgets call them --------------------------------
  void OnTapRosterPawn(const PawnPtr& pawn);
  void OnTapTeamPawn(const PawnPtr& pawn);
  void OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position);
  void OnButtonTeam(int32_t index);
  void OnButtonPrepare();
  void OnButtonAttack();

  // ---- Replies -------------------------------------------------------------------------
  void HandleXarenaGetParticipantTeams(NetReader& reader);
  void HandleXarenaBattleReserve(NetReader& reader);
  void HandleXarenaBattleStart(NetReader& reader);

  static void Register();

 private:
  void Initialize();
  // The rival's team widget, the own team, the hero list and their handlers.
  void InitializeTeams();
  void HandleUISystemEnd(UISystem* screen);
  // Rival team n: its heroes, power and synergy.
  void RefreshTarget();
  void SendTeam();
  Routine StartBattle();

  bool mInitialized = false;
  DataStructure::XarenaParticipant mTargetInfo;
  std::array<RivalTeam, XarenaTeamSet::kTeams> mTargetPawns{};
  std::array<int32_t, XarenaTeamSet::kTeams> mTargetBattlePowers{};
  int32_t mCurTeamIndex = 0;
  bool mStopBattle = false;
  bool mWaitingForTeams = false;
  bool mStarting = false;
  std::optional<int32_t> mReserveResult;
  bool mStartReplied = false;
  bool mAwaitingStart = false;  // from the start request to its reply or the wait's end
  XarenaTeamSet mTeams{XarenaTeamSet::SideIds(1)};

  Ref<GameObject> mWaitBattleStart;
  Ref<Text> mWaitLabel;
  XarenaTeamEditor mEditor;
  UITeamHelper::TeamPawns mShownTargetPawns{};
  Ref<UIModulePawnListing> mTargetListing;
  Ref<Text> mTargetRating;
  Ref<SynergyGenerator> mTargetSynergy;
};
