#pragma once
// UIModuleArenaChallenge: the Arena screen's challenge page (child "Challenge"), the four
// rivals the server picked. Main thread only.

#include "ui/framework/UIModule.h"

class UIModuleArenaChallenge : public UIModule {
 public:
  void TransitionIn() override;
  void TransitionOut() override;
  // After a battle the replaced rivals play their effect; otherwise the flags are cleared.
  void RivalRefresh(bool fromBattle);
  void RefreshParticipantInfo();
  void RefreshRivals();

  static void Register();
};
