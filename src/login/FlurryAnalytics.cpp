/*
 * Registers the component under its name, with no properties of its own.
 */
#include "login/FlurryAnalytics.h"

#include "platform/ComponentRegistry.h"

void FlurryAnalytics::Register() { ComponentRegistry::Register<FlurryAnalytics>("FlurryAnalytics"); }
