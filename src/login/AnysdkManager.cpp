/*
 * Registers the component by name and does nothing else.
 */
#include "login/AnysdkManager.h"

#include "platform/ComponentRegistry.h"

void AnysdkManager::Register() { ComponentRegistry::Register<AnysdkManager>("AnysdkManager"); }
