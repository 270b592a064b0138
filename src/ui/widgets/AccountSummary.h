#pragma once
// AccountSummary: the parts of a screen that show the player's own account, filled from
// the account record: the nickname (shown as typed, never read as markup), "ID: {0}",
// the VIP level with its label, the level, the experience "{0:N0}/{1:N0}" with its bar (full
// past the last level) and the milestone's icon and name. The player profile and the
// account details show them alike. Main thread only.

#include <string>

#include "platform/Ref.h"

class GameObject;
class RawImage;
class Slider;
class Text;

struct AccountSummary {
  Ref<Text> nickname;
  Ref<Text> id;
  Ref<Text> vip;
  Ref<Text> vipLabel;
  Ref<Text> level;
  Ref<Text> experience;
  Ref<Slider> experienceBar;
  Ref<RawImage> milestoneIcon;
  Ref<Text> milestoneName;
  // The experience in short-hand digits ("12.3K") rather than whole numbers with
  // thousands separators.
  bool shortExperience = false;

  // The parts "Nickname", "ID", "VipFrame/VIP", "VipFrame/VIPLabel", "Level", "Exp" (the
  // bar) and "Exp/Value" below frame, and the milestone's icon and name at their paths
  // below it; a missing part is left out.
  void Find(GameObject& frame, const std::string& milestoneIconPath, const std::string& milestoneNamePath);
  // Fills every part found; nothing without an account record.
  void Refresh() const;
};
