/*
 * Registers the loot choice's type name together with a reason text.
 */
#include "mapmode/realm/UISystemRealmObtainablePicker.h"

void UISystemRealmObtainablePicker::Register() {
  RegisterAs("UISystemRealmObtainablePicker", "the loot choice opens only with a chest's rewards");
}
