#pragma once
// UIModuleXarenaDefenseSetting: the Xarena screen's defence setting (child "DefenseSetting"): the
// player's three defence teams (shown and edited through XarenaTeamEditor), edited on the client until "ButtonSave"
// sends every team that changed and then the three teams' powers. "ButtonReturn" puts the teams back as they were when
// the panel opened (or last saved). The copy is held by team id, so a new team order confirmed meanwhile restores each
// team to its own heroes. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "modes/xarena/XarenaTeamEditor.h"
#include "modes/xarena/XarenaTeamSet.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedPanel.h"

class UISystem;

class UIModuleXarenaDefenseSetting : public AnimatedPanel {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  void TransitionIn() override;
  // With updateCache, takes a new snapshot of the defence teams first.
  void Refresh(bool updateCache);

  int32_t curTeamIndex() const { return mCurTeamIndex; }
  const XarenaTeamSet& teams() const { return mTeams; }
  const XarenaTeamEditor& editor() const { return mEditor; }

  // ---- Player actions, as the panel's widgets call them --------------------------------
  void OnTapRosterPawn(const PawnPtr& pawn);
  void OnTapTeamPawn(const PawnPtr& pawn);
  void OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position);
  void OnButtonTeam(int32_t index);
  void OnButtonSave();
  void OnButtonReturn();
  void OnButtonPrepare();

  static void Register();

 private:
  void Initialize();
  void RefreshTeam();
  void HandleUISystemEnd(UISystem* screen);

  bool mInitialized = false;
  int32_t mCurTeamIndex = 0;
  XarenaTeamSet mTeams{XarenaTeamSet::SideIds(0)};
  XarenaTeamSnapshot mTeamBrief;
  XarenaTeamEditor mEditor;
};
