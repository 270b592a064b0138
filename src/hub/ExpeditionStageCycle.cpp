/*
 * Registers the stage decoration component under its name, with its speed ratio and range ends as
 * settable properties.
 */
#include "hub/ExpeditionStageCycle.h"

#include "platform/ComponentRegistry.h"

void ExpeditionStageCycle::Register() {
  ComponentRegistry::Register<ExpeditionStageCycle>("ExpeditionStageCycle")
      .Property("speedRatio", &ExpeditionStageCycle::speedRatio)
      .Property("minPosition", &ExpeditionStageCycle::minPosition)
      .Property("maxPosition", &ExpeditionStageCycle::maxPosition);
}
