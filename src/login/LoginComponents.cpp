#include "login/LoginComponents.h"

#include "login/SDKManager.h"

void RegisterLoginComponents() { SDKManager::Register(); }
