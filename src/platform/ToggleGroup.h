#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without
// allowSwitchOff, the one that is on cannot be turned off by a tap.

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return mAllowSwitchOff; }
  void SetAllowSwitchOff(bool value) { mAllowSwitchOff = value; }
  // Live members in the order they joined.
  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  void NotifyOn(Toggle& on);  // turns the other members off

  bool mAllowSwitchOff = false;
  std::vector<Ref<Toggle>> mToggles;
};
