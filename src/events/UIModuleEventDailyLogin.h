#pragma once
// UIModuleEventDailyLogin: a classic panel of the newcomer login rewards (template
// Prefabs/Events/EventDailyLoginPanel), for whatever template holds it. One day object
// "Day{0}" per reward row anywhere below the panel (reward with tooltips, claimed
// overlay, its own claim button shown on the one day that can be claimed today); the
// next-day banner until more than one day is claimed, the seven-day banner after.
//
// It shows the newcomer counters, so it claims the newcomer reward (141) and redraws on
// that reply, which it answers with the popup box "reward_accept_complete". It draws at
// its first frame and after each reply. 141 has one handler at a time, the newcomer view
// set up last takes it; this panel's goes with it. Main thread only.

#include "events/NewcomerDaysPanel.h"

class NetReader;

class UIModuleEventDailyLogin : public NewcomerDaysPanel {
 public:
  UIModuleEventDailyLogin();
  static void Register();

 protected:
  void AnswerClaim(NetReader& reader) override;
};
