#include "core/CoreComponents.h"

#include "core/ClientVersion.h"
#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/PersistentGameObject.h"

void RegisterCoreComponents() {
  ConfigManager::Register();
  Config::Register();
  ClientVersion::Register();
  PersistentGameObject::Register();
}
