/*
 * Passes through the Register function of six net component types, then gives Localization the
 * StringHelper function that replaces server-time tags, so the text code reaches the server clock
 * through a function pointer.
 */
#include "net/NetComponents.h"

#include "core/Localization.h"
#include "net/Addresses.h"
#include "net/ConstantNetworkConnectionEnforcer.h"
#include "net/CustomTimelines.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "net/Timelines.h"

void RegisterNetComponents() {
  ServerProxyManager::Register();
  ConstantNetworkConnectionEnforcer::Register();
  ServerReplication::Register();
  Timelines::Register();
  CustomTimelines::Register();
  Addresses::Register();
  // Localised texts may carry server-time tags, which need the server clock.
  Localization::SetServerTimeTagFilter(&StringHelper::ReplaceServerTimeString);
}
