#pragma once
// UIModuleSummonAppointHelper: the summon hall's "AppointHelper" panel. It lists the
// appointment's chance steps (the rarity count each needs and the chances it gives),
// marks the player's current step, tells the player's rarity count, and its OK leads to
// the hero merge screen (which closes the hall); a locked merge feature shows its lock
// message and the panel stays open. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "summon/SummonSidePanel.h"

class Animator;
class GameObject;
class Text;

class UIModuleSummonAppointHelper : public SummonSidePanel {
 public:
  // One step's entry, a copy of "Template" or (for the current step) "Current".
  struct ChanceEntry {
    Ref<GameObject> mObject;
    Ref<Text> mRateDesc;    // rarity count the step needs
    Ref<Text> mRateNum;     // chances of the step
    bool mCurrent = false;  // made from "Current": the player's step
  };

  // Rebuilds the step entries and the status label.
  void Refresh() override;
  void OnButtonOK() override;

  const std::vector<ChanceEntry>& entries() const { return mEntries; }
  static void Register();

 protected:
  void Build(GameObject& root) override;

 private:
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mCurrent;
  Ref<Text> mStatusLabel;
  std::vector<ChanceEntry> mEntries;
};
