/*
 * Keeps the member list behind exclusive toggles. Changes go back through each toggle's SetIsOn,
 * so members turned off here run their own change handlers.
 */
#include "platform/ToggleGroup.h"

#include <algorithm>

#include "platform/Toggle.h"

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : mToggles)
    if (Toggle* live = t.Get()) out.push_back(live);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  bool keep = mAllowSwitchOff;
  // Lifted for the loop, as otherwise the last member on would refuse to go off.
  mAllowSwitchOff = true;
  for (Toggle* t : toggles()) t->SetIsOn(false);
  mAllowSwitchOff = keep;
}

void ToggleGroup::Join(Toggle& toggle) {
  Ref<Toggle> ref(&toggle);
  if (std::find(mToggles.begin(), mToggles.end(), ref) == mToggles.end()) mToggles.push_back(ref);
}

void ToggleGroup::Leave(Toggle& toggle) {
  Ref<Toggle> ref(&toggle);
  // Also drops entries whose toggle is gone.
  std::erase_if(mToggles, [&](const Ref<Toggle>& t) { return t == ref || !t; });
}

void ToggleGroup::NotifyOn(Toggle& on) {
  // toggles() returns a separate list, so handlers that join or leave do not disturb this loop.
  for (Toggle* t : toggles())
    if (t != &on && t->isOn()) t->SetIsOn(false);
}
