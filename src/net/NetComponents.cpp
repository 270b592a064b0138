#include "net/NetComponents.h"

#include "net/ServerProxyManager.h"

void RegisterNetComponents() { ServerProxyManager::Register(); }
