/*
 * Registers the reward choice with a message saying when it may open.
 */
#include "mapmode/explore/UISystemExploreObtainablePicker.h"

void UISystemExploreObtainablePicker::Register() {
  RegisterAs("UISystemExploreObtainablePicker", "the reward choice opens only with an encounter's rewards");
}
