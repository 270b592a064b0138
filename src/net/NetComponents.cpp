#include "net/NetComponents.h"

#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"

void RegisterNetComponents() {
  ServerProxyManager::Register();
  ServerReplication::Register();
}
