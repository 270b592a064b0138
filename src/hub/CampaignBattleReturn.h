#pragma once
// CampaignBattleReturn: performs, on the castle session's start, what the campaign cache
// decides a return from a campaign, paralogue, Ranging or challenge-tower battle reopens
// (LocalCampaign::BattleReturnSteps): the tray's tab, the next chapter's battle entrance,
// the paralogue or Ranging screen, the tower's selection and floors, and the mode map
// after a tower battle when it is not open, and the expedition of a challenge battle
// (LocalExpedition::BattleReturnChapter). It reads the last battle from its set-up
// record. A component of the scene "Castle", subscribed when it wakes, before the
// session object raises the start. Main thread only.

#include <vector>

#include "hub/CastleSession.h"
#include "platform/Component.h"
#include "state/LocalCampaign.h"

class CampaignBattleReturn : public Component {
 public:
  using FromSessionType = CastleSession::FromSessionType;
  using ToDestinationType = CastleSession::ToDestinationType;

  void OnCastleSessionStart(FromSessionType from, ToDestinationType toDest);
  static void Perform(const std::vector<LocalCampaign::ReturnStep>& steps);

  static void Register();

 protected:
  void Awake() override;
};
