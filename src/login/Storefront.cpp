/*
 * Registers the component under its name and does nothing else.
 */
#include "login/Storefront.h"

#include "platform/ComponentRegistry.h"

void Storefront::Register() { ComponentRegistry::Register<Storefront>("Storefront"); }
