#pragma once
// UIModuleEventsNewComerLogin: the newcomer login panel of the events hub (template
// Prefabs/Events/NewComerLoginPanel, nested in the hub's scene; the hub only shows and
// hides it). One day object "Day{0}" per reward row, searched anywhere below the panel,
// each with its reward (tooltips on every day but the last), its claimed overlay and its
// own claim button, shown on the one day that can be claimed today. The next-day banner
// shows until more than one day is claimed, the seven-day banner after.
//
// The panel draws when it first runs and after each claim reply (141), never on its own:
// a service day that begins while it is shown changes nothing until it is set up again.
// The claim (141) names no day, the server claims the next; the reply's reward goes to
// the collected-loot popup. 141 has one handler at a time, the newcomer view set up last
// takes it; this panel's goes with it. Main thread only.

#include "events/NewcomerDaysPanel.h"

class NetReader;

class UIModuleEventsNewComerLogin : public NewcomerDaysPanel {
 public:
  UIModuleEventsNewComerLogin();
  static void Register();

 protected:
  void AnswerClaim(NetReader& reader) override;
};
